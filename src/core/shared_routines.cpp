/*
 * Small helpers shared across the program: path and extension handling, line splitting, text
 * substitution, a file check, and status and error display through UiServices. Paths treat both
 * '/' and '\\' as separators. The extension helpers look for the last point after the last
 * separator, so a point in a folder name is never taken as an extension.
 */
#include "core/shared_routines.h"

#include "base/number_text.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace sondrix {

namespace {

bool IsPathSeparator(char c)
{
    return c == '/' || c == '\\';
}

// Index where the file-name part of a path starts.
std::size_t FileNameStart(std::string_view path)
{
    // Worked: in "C:\a\b.txt" the last separator is at index 4, so the name starts at 5; a path
    // without a separator gives 0.
    for (std::size_t i = path.size(); i-- > 0;)
        if (IsPathSeparator(path[i]))
            return i + 1;
    return 0;
}

// Index of the point that starts the extension, or npos.
std::size_t ExtensionPoint(std::string_view name)
{
    const std::size_t start = FileNameStart(name);
    const std::size_t point = name.rfind('.');
    // "dir.v2/file" has no extension, because its point lies before the name; ".profile" has the
    // extension "profile".
    return point != std::string_view::npos && point >= start ? point : std::string_view::npos;
}

} // namespace

void SplitLineViews(std::string_view line, char delimiter, bool collapse, std::vector<std::string_view>& fields)
{
    fields.clear();
    // The fields are views into line, so the caller's text must outlive fields. An empty or
    // all-blank line yields one empty field.
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos)
        line = {};
    else
        line = line.substr(first, line.find_last_not_of(' ') - first + 1);

    std::size_t fieldStart = 0;
    bool previousWasDelimiter = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == delimiter) {
            // With collapse, "a,,b" gives "a","b"; without it, "a","","b". A leading delimiter
            // still yields an empty first field: ",a" gives "","a" even when collapsing.
            if (!(collapse && previousWasDelimiter))
                fields.push_back(line.substr(fieldStart, i - fieldStart));
            fieldStart = i + 1;
            previousWasDelimiter = true;
        } else {
            previousWasDelimiter = false;
        }
    }
    // The delimiter appended after the line ends the last field, except
    // where collapsing merges it with a delimiter that ends the line.
    if (!(collapse && previousWasDelimiter))
        fields.push_back(line.substr(fieldStart));
}

std::vector<std::string> SplitLine(std::string_view line, char delimiter, bool collapse)
{
    std::vector<std::string_view> views;
    SplitLineViews(line, delimiter, collapse, views);
    // Copies the views into owning strings, so the result does not depend on line.
    return std::vector<std::string>(views.begin(), views.end());
}

std::string StripPath(std::string_view path)
{
    return std::string(path.substr(FileNameStart(path)));
}

std::string GetExtension(std::string_view name)
{
    const std::size_t point = ExtensionPoint(name);
    return point == std::string_view::npos ? std::string() : std::string(name.substr(point + 1));
}

std::string ChangeExtension(std::string_view name, std::string_view extension)
{
    if (!extension.empty() && extension.front() == '.')
        extension.remove_prefix(1);
    const std::size_t point = ExtensionPoint(name);
    // "a.txt" with ".csv" gives "a.csv", and "dir.x/a" with "csv" gives "dir.x/a.csv"; an empty
    // extension leaves a trailing point ("a.").
    std::string result(point == std::string_view::npos ? name : name.substr(0, point + 1));
    if (point == std::string_view::npos)
        result += '.';
    result += extension;
    return result;
}

std::string Substitute(std::string_view input, std::string_view search, std::string_view replacement)
{
    std::string text(input);
    if (search.empty())
        return text;
    if (replacement.size() < search.size()) {
        // Each replacement shortens the text, so this ends. Text before the
        // last replacement held no occurrence, so the next one cannot start
        // earlier than search.size() - 1 characters before it.
        std::size_t from = 0;
        // The text is searched again after each replacement, so occurrences formed by one are
        // replaced too: "aabb" with "ab" replaced by "" ends empty.
        for (;;) {
            const std::size_t at = text.find(search, from);
            if (at == std::string::npos)
                return text;
            text.replace(at, search.size(), replacement);
            from = at >= search.size() - 1 ? at - (search.size() - 1) : 0;
        }
    }
    std::string result;
    std::size_t from = 0;
    // A single pass from left to right; the replacement is never searched again, which keeps a
    // replacement that contains search from repeating without end.
    for (;;) {
        const std::size_t at = text.find(search, from);
        if (at == std::string::npos)
            break;
        result.append(text, from, at - from);
        result.append(replacement);
        from = at + search.size();
    }
    result.append(text, from, std::string::npos);
    return result;
}

bool FileExists(const std::string& path)
{
    if (path.empty())
        return false;
    std::error_code ec;
    // Folders and paths that raise an error count as absent; the file must also open for reading.
    if (!std::filesystem::is_regular_file(path, ec) || ec)
        return false;
    std::ifstream file(path, std::ios::binary);
    return file.is_open();
}

void SetStatus(UiServices& ui, const std::string& text)
{
    // Pending events run before the status text is set.
    ui.LetEventsRun();
    ui.SetStatusText(text);
}

std::string ErrorMessageText(int errorNumber, const std::string& errorText, const std::string& moduleName)
{
    // Worked: 5, "text" and "M" give "Error 5,  text\rin module M", with two blanks after the
    // comma.
    return "Error " + NumText(errorNumber) + ",  " + errorText + "\r" + "in module " + moduleName;
}

void ShowError(UiServices& ui, int errorNumber, const std::string& errorText, const std::string& moduleName)
{
    ui.Beep();
    ui.Message(ErrorMessageText(errorNumber, errorText, moduleName), MsgButtons::Ok, MsgIcon::Exclamation);
}

FormPosition CenterForm(UiServices& ui, int formWidthTwips, int formHeightTwips)
{
    // A form larger than the screen gets a negative left or top.
    const double left = (static_cast<double>(ui.ScreenWidthTwips()) - formWidthTwips) / 2;
    const double top = (static_cast<double>(ui.ScreenHeightTwips()) - formHeightTwips) / 2;
    return {CLng(left), CLng(top)};
}

std::string NullTerminate(std::string_view value)
{
    std::string text(value);
    // The result is one character longer than value; any nulls already inside value are kept.
    text.push_back('\0');
    return text;
}

} // namespace sondrix
