#include "core/wrapped_lines.h"

#include "surface/surface.h"

#include <cstddef>

namespace sondrix {

namespace {

// The end of the UTF-8 character that starts at i.
std::size_t CharacterEnd(const std::string& text, std::size_t i)
{
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
        ++i;
    return i;
}

// How much of a word fits the width, in whole characters, and at least
// one character, so that every piece moves the text on.
std::size_t FittingPrefix(Surface& device, const std::string& word, double width)
{
    std::size_t end = CharacterEnd(word, 0);
    for (std::size_t next = end; next < word.size(); end = next) {
        next = CharacterEnd(word, next);
        if (device.TextWidth(word.substr(0, next)) > width)
            break;
    }
    return end;
}

} // namespace

std::vector<std::string> WrapToWidth(Surface& device, const std::string& text, double width)
{
    if (!(width > 0) || text.empty() || device.TextWidth(text) <= width)
        return {text};
    std::vector<std::string> pieces;
    std::string line;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t wordStart = text.find_first_not_of(' ', i);
        if (wordStart == std::string::npos)
            break;
        std::size_t wordEnd = text.find(' ', wordStart);
        if (wordEnd == std::string::npos)
            wordEnd = text.size();
        // The blanks before a word stay inside a line, and at the start of
        // the first, never at the start of a line that a break began.
        const bool keepGap = !line.empty() || (pieces.empty() && i == 0);
        const std::string gap = keepGap ? text.substr(i, wordStart - i) : std::string();
        std::string word = text.substr(wordStart, wordEnd - wordStart);
        i = wordEnd;
        if (device.TextWidth(line + gap + word) <= width) {
            line += gap + word;
            continue;
        }
        if (!line.empty())
            pieces.push_back(line);
        line.clear();
        while (device.TextWidth(word) > width) {
            const std::size_t fits = FittingPrefix(device, word, width);
            pieces.push_back(word.substr(0, fits));
            word.erase(0, fits);
        }
        line = word;
    }
    if (!line.empty() || pieces.empty())
        pieces.push_back(line);
    return pieces;
}

} // namespace sondrix
