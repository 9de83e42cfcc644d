#pragma once
// Small routines that the whole program calls: splitting lines into fields,
// taking file names apart, replacing text, testing for a file, the status
// line, the error box, centring a window, the busy indicator.

#include "base/ui_services.h"

#include <string>
#include <string_view>
#include <vector>

namespace sondrix {

// Splits a line into fields on a one-character delimiter (",", " ", tab,
// ";"). The line is trimmed of blanks and one delimiter appended; with
// collapse, runs of delimiters count as one. There is no limit on the number
// of fields. A blank or empty line gives one empty field.
std::vector<std::string> SplitLine(std::string_view line, char delimiter, bool collapse = false);
// The same fields as views into the line, into fields (emptied first): for
// readers of many lines, which need no string for each field.
void SplitLineViews(std::string_view line, char delimiter, bool collapse, std::vector<std::string_view>& fields);

// The file-name part of a path: the text after the last "/" or "\".
std::string StripPath(std::string_view path);
// The extension of the file-name part (text after its last "."), empty when
// the file name holds no "."; a point in a folder name never counts.
std::string GetExtension(std::string_view name);
// Replaces the extension of the file-name part, or appends one. One leading
// "." of the extension is dropped; a name ending in "." gets the extension
// after the point.
std::string ChangeExtension(std::string_view name, std::string_view extension);

// Replaces every occurrence of search by replacement. When the replacement
// is shorter than the search text, occurrences that a replacement creates
// are replaced too (";;" by ";" turns ";;;" into ";"); otherwise the text is
// replaced in one left-to-right pass, so a replacement that holds the search
// text cannot make it endless. An empty search text returns the input.
std::string Substitute(std::string_view input, std::string_view search, std::string_view replacement);

// True when the path names a regular file that can be opened for reading.
bool FileExists(const std::string& path);

// Lets pending events run, then shows the text in the status line.
void SetStatus(UiServices& ui, const std::string& text);
// Beeps, then shows "Error <n>,  <text>\rin module <module>" with the
// exclamation icon and the program's default title.
void ShowError(UiServices& ui, int errorNumber, const std::string& errorText, const std::string& moduleName);
// The text ShowError shows.
std::string ErrorMessageText(int errorNumber, const std::string& errorText, const std::string& moduleName);

struct FormPosition {
    int left;
    int top;
};
// The left and top, in twips, that centre a form of the given size on the
// screen (halves to the even whole number).
FormPosition CenterForm(UiServices& ui, int formWidthTwips, int formHeightTwips);

// The turning bar of progress texts: "/", "-", "\", "|", "/", ...
class Spinner {
public:
    // Inline: the long loops of the file sections turn it at every step.
    char Next()
    {
        static constexpr char kCharacters[] = {'|', '/', '-', '\\'};
        position_ = (position_ + 1) & 3;
        return kCharacters[position_];
    }

private:
    int position_ = 0;
};

// A text with one '\0' appended, the form the INI engine accepts.
std::string NullTerminate(std::string_view value);

// The first value when the flag is not 0, else the second.
template <typename T>
T SelectValue(int flag, T first, T second)
{
    return flag != 0 ? first : second;
}

} // namespace sondrix
