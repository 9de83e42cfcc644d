#include "core/pile_exchange.h"

#include "base/number_text.h"
#include "core/pile_info.h"
#include "core/shared_routines.h"
#include "core/text_files.h"
#include "core/unit_system.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <limits>
#include <optional>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>


namespace sondrix {
namespace {

namespace fs = std::filesystem;

constexpr const char* kEol = "\r\n";

// A text item of the quoted list. The list has no escape for a double
// quote, so one inside a text would end the item early for every reader:
// it is written as an apostrophe.
std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text)
        out += c == '"' ? '\'' : c;
    out += '"';
    return out;
}

// ---- Writing -------------------------------------------------------------

std::string ErrnoText(int error) { return std::strerror(error); }

// ---- Reading -------------------------------------------------------------

// The platform's list input: items separated by commas or line ends, texts
// in double quotes, and whole lines after the items.
class ListReader {
public:
    explicit ListReader(std::string text) : text_(std::move(text)) {}

    // The next item; nothing at the end of the file.
    std::optional<std::string> Item()
    {
        SkipBlanks();
        if (pos_ >= text_.size())
            return std::nullopt;
        std::string item;
        if (text_[pos_] == '"') {
            ++pos_;
            const size_t close = text_.find('"', pos_);
            if (close == std::string::npos)
                unclosedQuote_ = true;
            const size_t end = close == std::string::npos ? text_.size() : close;
            item = text_.substr(pos_, end - pos_);
            pos_ = close == std::string::npos ? end : end + 1;
            // Anything between the closing quote and the delimiter is dropped.
            while (pos_ < text_.size() && text_[pos_] != ',' && !AtLineEnd())
                ++pos_;
        } else {
            const size_t start = pos_;
            while (pos_ < text_.size() && text_[pos_] != ',' && !AtLineEnd())
                ++pos_;
            item = Trim(text_.substr(start, pos_ - start));
        }
        endedWithComma_ = pos_ < text_.size() && text_[pos_] == ',';
        if (endedWithComma_)
            ++pos_;
        else
            SkipLineEnd();
        return item;
    }

    // After an item that ended with a comma at the end of its line, steps to
    // the next line, so that the whole lines that follow start there. False
    // when the line holds more items.
    bool FinishLine()
    {
        if (!endedWithComma_)
            return true;
        SkipBlanks();
        const bool atLineEnd = pos_ >= text_.size() || AtLineEnd();
        SkipLineEnd();
        endedWithComma_ = false;
        return atLineEnd;
    }

    // The last item ended its line (or the file), not at a comma.
    bool EndedLine() const { return !endedWithComma_; }

    // The rest of the current line; nothing at the end of the file.
    std::optional<std::string> Line()
    {
        if (pos_ >= text_.size())
            return std::nullopt;
        const size_t start = pos_;
        while (pos_ < text_.size() && !AtLineEnd())
            ++pos_;
        std::string line = text_.substr(start, pos_ - start);
        lineEnded_ = pos_ < text_.size();
        SkipLineEnd();
        return line;
    }

    // A quoted text ran to the end of the file.
    bool UnclosedQuote() const { return unclosedQuote_; }
    // The last whole line read had its line end (the file did not stop
    // inside it).
    bool LineEnded() const { return lineEnded_; }

private:
    bool AtLineEnd() const { return text_[pos_] == '\r' || text_[pos_] == '\n'; }
    void SkipBlanks()
    {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t'))
            ++pos_;
    }
    void SkipLineEnd()
    {
        if (pos_ < text_.size() && text_[pos_] == '\r')
            ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '\n')
            ++pos_;
    }
    static std::string Trim(const std::string& s)
    {
        const size_t first = s.find_first_not_of(" \t");
        if (first == std::string::npos)
            return std::string();
        const size_t last = s.find_last_not_of(" \t");
        return s.substr(first, last - first + 1);
    }

    std::string text_;
    size_t pos_ = 0;
    bool endedWithComma_ = false;
    bool unclosedQuote_ = false;
    bool lineEnded_ = false;
};

// Everything a pile file holds after its header, as read before any of it
// is taken.
struct PileFileItems {
    std::string units;
    std::string description;
    float extra1 = 0;
    std::string shape;
    float extra2 = 0;
    std::array<float, 5> boxes{}; // depth, width, shaft area, section area, toe area
    float e = 0;
    std::array<float, 10> extra3{};
    std::array<std::string, 11> geometry;
};

// A number item: a finite number that a single holds, and nothing after it
// (the writer writes nothing else, so "1.-715E+07" is a damaged byte, not 1).
std::optional<float> SingleOf(const std::optional<std::string>& item)
{
    if (!item)
        return std::nullopt;
    const NumberReading r = ReadNumber(*item);
    if (!r.isNumber || !r.finite || !r.whole || std::fabs(r.value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(r.value);
}

// A number item of the lines the writer writes from numbers, which never
// end in a point: "2.," is "2.5," with its last digit damaged into a comma.
std::optional<float> WrittenSingleOf(const std::optional<std::string>& item)
{
    if (item && !item->empty() && item->back() == '.')
        return std::nullopt;
    return SingleOf(item);
}

// A geometry line as its writer writes it: numbers separated by commas
// ("0,0,0,0,0,0"), or nothing.
bool NumberList(const std::string& line)
{
    if (line.empty())
        return true;
    for (std::size_t start = 0;;) {
        const std::size_t comma = line.find(',', start);
        std::string item = line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        item.erase(item.find_last_not_of(' ') + 1);
        if (!SingleOf(item))
            return false;
        if (comma == std::string::npos)
            return true;
        start = comma + 1;
    }
}

// The items after the header, all of them: nothing when the file ends
// before its last geometry line is complete, a quote is not closed, an item
// or a geometry line that holds numbers holds anything else, or a line of
// items holds more or fewer than its writer writes (a comma damaged into a
// number splits it, shifting every item after it).
std::optional<PileFileItems> ReadPileItems(ListReader& in)
{
    PileFileItems items;
    std::optional<std::string> text;
    // Each item read ends its line exactly when it is the last of it.
    auto inPlace = [&](bool last) { return in.EndedLine() == last; };
    auto number = [&](float& target, bool last = false) {
        const std::optional<float> v = WrittenSingleOf(in.Item());
        if (v)
            target = *v;
        return v.has_value() && inPlace(last);
    };
    auto textItem = [&](std::string& target, bool last = false) {
        text = in.Item();
        if (text)
            target = *text;
        return text.has_value() && inPlace(last);
    };
    std::string emptyItem;
    if (!textItem(emptyItem, true) || !textItem(items.units, true) || !textItem(items.description) ||
        !number(items.extra1) || !textItem(items.shape) || !number(items.extra2, true))
        return std::nullopt;
    for (float& box : items.boxes)
        if (!number(box))
            return std::nullopt;
    if (!number(items.e))
        return std::nullopt;
    // The line's last item is written with a comma after it, or without.
    for (std::size_t i = 0; i + 1 < items.extra3.size(); ++i)
        if (!number(items.extra3[i]))
            return std::nullopt;
    const std::optional<float> lastExtra = WrittenSingleOf(in.Item());
    if (!lastExtra || !in.FinishLine())
        return std::nullopt;
    items.extra3.back() = *lastExtra;
    for (std::string& geometry : items.geometry) {
        const std::optional<std::string> line = in.Line();
        if (!line || !in.LineEnded() || !NumberList(*line))
            return std::nullopt;
        geometry = *line;
    }
    if (in.UnclosedQuote())
        return std::nullopt;
    return items;
}

// Takes what the file held: its unit system first (the switch runs when it
// changes the system), then the pile and its carried values.
void ApplyPileItems(const PileFileItems& items, UiServices& ui, Units& units, Pile_Info& pile, bool& modified)
{
    if (items.units == UnitSystemName(UnitSystem::Metric))
        units.Select(UnitSystem::Metric, ui, pile, modified);
    else if (items.units == UnitSystemName(UnitSystem::English))
        units.Select(UnitSystem::English, ui, pile, modified);

    pile.SetDescription(items.description);
    pile.Carried.Extra1 = items.extra1;
    pile.SelectShapeByName(items.shape);
    pile.Carried.Extra2 = items.extra2;
    // In the file's order, so that the stored areas win over those the
    // width gives.
    pile.SetDepthText(BoxText(items.boxes[0]));
    pile.SetWidthText(BoxText(items.boxes[1]));
    pile.SetShaftAreaText(BoxText(items.boxes[2]));
    pile.SetSectionAreaText(BoxText(items.boxes[3]));
    pile.SetToeAreaText(BoxText(items.boxes[4]));
    pile.Carried.E = items.e;
    pile.Carried.Extra3 = items.extra3;
    pile.Carried.Geom = items.geometry;
}

// The first line of the file, at most this long: all the header check
// needs, however large a file the user picked. Read up to its line end
// only, so nothing past it is even waited for.
constexpr std::streamsize kHeaderLineBytes = 512;

std::string FirstLineOf(std::ifstream& in)
{
    std::string head;
    std::streambuf* buffer = in.rdbuf();
    for (int c = buffer->sbumpc(); c != std::char_traits<char>::eof() && c != '\r' && c != '\n' &&
                                   head.size() < static_cast<size_t>(kHeaderLineBytes);
         c = buffer->sbumpc())
        head.push_back(static_cast<char>(c));
    return head;
}

} // namespace

std::string PileExchangeText(const Pile_Info& pile)
{
    const PileCarriedValues& carried = pile.Carried;
    std::string out;
    out += Quoted(kPileFileHeader) + kEol;
    out += Quoted("") + kEol;
    out += Quoted(UnitSystemName(pile.UnitSystemOfValues())) + kEol;
    out += Quoted(pile.Description()) + "," + NumText(carried.Extra1) + "," + Quoted(pile.ShapeName()) + "," +
           NumText(carried.Extra2) + kEol;

    const std::string* boxes[] = {&pile.DepthText(), &pile.WidthText(), &pile.ShaftAreaText(),
                                  &pile.SectionAreaText(), &pile.ToeAreaText()};
    for (const std::string* box : boxes)
        out += NumText(Val(*box)) + ",";
    out += NumText(carried.E) + ",";
    for (float extra : carried.Extra3)
        out += NumText(extra) + ",";
    out += kEol;

    for (std::size_t i = 0; i < carried.Geom.size(); ++i)
        out += pile.GeometryLine(i) + kEol;
    return out;
}

bool ExportPileData(const Pile_Info& pile, const std::string& path, UiServices& ui)
{
    const std::string bytes = PileExchangeText(pile);
    try {
        WriteFileAtomically(path, bytes);
        return true;
    } catch (const std::exception& e) {
        ui.Message(std::string(e.what()) + ".", MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
}

bool ImportPileData(const std::string& path, UiServices& ui, Units& units, Pile_Info& pile, bool& modified)
{
    std::error_code ec;
    if (!fs::exists(fs::path(path), ec)) {
        ui.Message(kPileFileMissingMessage, MsgButtons::Ok, MsgIcon::None);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    const int openError = errno;
    if (!in || fs::is_directory(fs::path(path), ec)) {
        const std::string reason = fs::is_directory(fs::path(path), ec) ? "it is a folder" : ErrnoText(openError);
        ui.Message("Cannot read the pile data file \"" + path + "\": " + reason + ".", MsgButtons::Ok,
                   MsgIcon::Exclamation);
        return false;
    }

    // The header is checked on the first line alone, so that a large file
    // of another kind is not read whole first.
    ListReader header(TextAsUtf8(FirstLineOf(in)));
    const std::vector<std::string> words = SplitLine(header.Item().value_or(std::string()), ' ');
    auto word = [&](size_t i) { return i < words.size() ? words[i] : std::string(); };
    if (word(0) != "PALVION" || word(2) != "PILE") {
        ui.Message(kPileFileFormatMessage, MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    if (word(1) != "2.0.") {
        ui.Message(kPileFileVersionMessage, MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }

    in.clear();
    in.seekg(0);
    std::string bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
    if (in.bad()) {
        ui.Message("Cannot read the pile data file \"" + path + "\": " + ErrnoText(errno) + ".", MsgButtons::Ok,
                   MsgIcon::Exclamation);
        return false;
    }
    ListReader reader(TextAsUtf8(bytes));
    reader.Item(); // the header, checked above
    const std::optional<PileFileItems> items = ReadPileItems(reader);
    if (!items) {
        // A pile of values shifted or left over from before would pass for
        // the file's: nothing is taken.
        ui.Message(DamagedPileFileMessage(path), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }

    ApplyPileItems(*items, ui, units, pile, modified);
    modified = true;
    return true;
}

std::string DamagedPileFileMessage(const std::string& path)
{
    return "The pile data file \"" + path + "\" ends early or is damaged: nothing was imported from it.";
}

FileChoiceRequest ImportPileDialogRequest(const std::string& defaultFolder)
{
    FileChoiceRequest r;
    r.title = "Load Pile Data";
    r.filter = "Pile (*.pil)|*.pil";
    r.filterIndex = 1;
    r.initialFolder = defaultFolder;
    r.fileMustExist = true;
    return r;
}

FileChoiceRequest SavePileDialogRequest(const std::string& defaultFolder)
{
    FileChoiceRequest r;
    r.title = "Save Pile Data";
    r.filter = "Pile (*.pil)|*.pil";
    r.filterIndex = 1;
    r.initialFolder = defaultFolder;
    r.askBeforeOverwrite = true;
    return r;
}

bool ImportPileCommand(const FileChooser& chooseFileToOpen, const std::string& defaultFolder, UiServices& ui,
                       Units& units, Pile_Info& pile, bool& modified)
{
    const std::optional<std::string> path = chooseFileToOpen(ImportPileDialogRequest(defaultFolder));
    if (!path || path->empty())
        return false;
    return ImportPileData(*path, ui, units, pile, modified);
}

bool SavePileCommand(const FileChooser& chooseFileToSave, const std::string& defaultFolder, UiServices& ui,
                     const Pile_Info& pile)
{
    FileChoiceRequest request = SavePileDialogRequest(defaultFolder);
    for (;;) {
        const std::optional<std::string> path = chooseFileToSave(request);
        if (!path || path->empty())
            return false;
        if (!GetExtension(*path).empty())
            return ExportPileData(pile, *path, ui);
        // A name without an extension gets the pile file's (a point in a
        // folder name does not count), and the file of that name is
        // replaced only with the user's word too.
        const std::string target = ChangeExtension(*path, "pil");
        std::error_code ec;
        if (!fs::exists(target, ec) ||
            ui.Message(StripPath(target) + " already exists.\rDo you want to replace it?", MsgButtons::YesNo,
                       MsgIcon::Exclamation, request.title) == MsgResult::Yes)
            return ExportPileData(pile, target, ui);
        request.fileName = target;
    }
}

} // namespace sondrix
