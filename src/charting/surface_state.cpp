/*
 * Splits text into lines at CR LF, CR or LF; measuring and printing text both share this splitter.
 */
#include "charting/surface_state.h"

namespace sondrix {

std::vector<std::string> SplitTextLines(const std::string& text)
{
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // A CR followed by an LF is a single break, so "a\r\n\nb" gives "a", "", "b".
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

} // namespace sondrix
