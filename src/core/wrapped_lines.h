#pragma once
// A line of text broken into lines no wider than a width on a surface, in
// the font selected there: at blanks where it can be, inside a word only
// where the word alone is wider.

#include <string>
#include <vector>

namespace sondrix {

class Surface;

// The pieces of the text, in order; a text that fits (or an empty one, or
// a width not positive) is its one piece. The blanks at a break are
// dropped.
std::vector<std::string> WrapToWidth(Surface& device, const std::string& text, double width);

} // namespace sondrix
