#include "core/pile_exchange.h"

#include "core/number_text.h"
#include "core/pile_info.h"
#include "core/shared_routines.h"
#include "core/text_files.h"
#include "core/unit_system.h"

#include <cerrno>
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
    // the next line, so that the whole lines that follow start there.
    void FinishLine()
    {
        if (!endedWithComma_)
            return;
        SkipBlanks();
        SkipLineEnd();
        endedWithComma_ = false;
    }

    // The rest of the current line; nothing at the end of the file.
    std::optional<std::string> Line()
    {
        if (pos_ >= text_.size())
            return std::nullopt;
        const size_t start = pos_;
        while (pos_ < text_.size() && !AtLineEnd())
            ++pos_;
        std::string line = text_.substr(start, pos_ - start);
        SkipLineEnd();
        return line;
    }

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
};

float SingleOf(const std::string& item) { return static_cast<float>(Val(item)); }

// Reads the items after the header into the pile, stopping quietly where
// the file ends.
void ReadPileItems(ListReader& in, UiServices& ui, Units& units, Pile_Info& pile, bool& modified)
{
    if (!in.Item()) // the empty item of line 2
        return;
    auto system = in.Item();
    if (!system)
        return;
    if (*system == UnitSystemName(UnitSystem::Metric))
        units.Select(UnitSystem::Metric, ui, pile, modified);
    else if (*system == UnitSystemName(UnitSystem::English))
        units.Select(UnitSystem::English, ui, pile, modified);

    auto item = in.Item();
    if (!item)
        return;
    pile.SetDescription(*item);
    if (!(item = in.Item()))
        return;
    pile.Carried.Extra1 = SingleOf(*item);
    if (!(item = in.Item()))
        return;
    pile.SelectShapeByName(*item);
    if (!(item = in.Item()))
        return;
    pile.Carried.Extra2 = SingleOf(*item);

    using Setter = void (Pile_Info::*)(const std::string&);
    const Setter boxes[] = {&Pile_Info::SetDepthText, &Pile_Info::SetWidthText, &Pile_Info::SetShaftAreaText,
                            &Pile_Info::SetSectionAreaText, &Pile_Info::SetToeAreaText};
    for (Setter set : boxes) {
        if (!(item = in.Item()))
            return;
        (pile.*set)(BoxText(SingleOf(*item)));
    }
    if (!(item = in.Item()))
        return;
    pile.Carried.E = SingleOf(*item);
    for (float& extra : pile.Carried.Extra3) {
        if (!(item = in.Item()))
            return;
        extra = SingleOf(*item);
    }

    in.FinishLine();
    for (std::string& geometry : pile.Carried.Geom) {
        auto line = in.Line();
        if (!line)
            return;
        geometry = *line;
    }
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
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        const int openError = errno;
        if (!in || fs::is_directory(fs::path(path), ec)) {
            const std::string reason = fs::is_directory(fs::path(path), ec) ? "it is a folder"
                                                                             : ErrnoText(openError);
            ui.Message("Cannot read the pile data file \"" + path + "\": " + reason + ".", MsgButtons::Ok,
                       MsgIcon::Exclamation);
            return false;
        }
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            ui.Message("Cannot read the pile data file \"" + path + "\": " + ErrnoText(errno) + ".",
                       MsgButtons::Ok, MsgIcon::Exclamation);
            return false;
        }
    }
    ListReader in(TextAsUtf8(bytes));
    const std::vector<std::string> words = SplitLine(in.Item().value_or(std::string()), ' ');
    auto word = [&](size_t i) { return i < words.size() ? words[i] : std::string(); };
    if (word(0) != "PALVION" || word(2) != "PILE") {
        ui.Message(kPileFileFormatMessage, MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    if (word(1) != "2.0.") {
        ui.Message(kPileFileVersionMessage, MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }

    ReadPileItems(in, ui, units, pile, modified);
    modified = true;
    return true;
}

PileFileRequest ImportPileDialogRequest(const std::string& defaultFolder)
{
    PileFileRequest r;
    r.title = "Load Pile Data";
    r.filter = "Pile (*.pil)|*.pil";
    r.filterIndex = 1;
    r.initialFolder = defaultFolder;
    r.fileMustExist = true;
    return r;
}

PileFileRequest SavePileDialogRequest(const std::string& defaultFolder)
{
    PileFileRequest r;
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
    const std::optional<std::string> path = chooseFileToSave(SavePileDialogRequest(defaultFolder));
    if (!path || path->empty())
        return false;
    return ExportPileData(pile, *path, ui);
}

} // namespace sondrix
