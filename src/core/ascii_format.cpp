#include "core/ascii_format.h"

#include "core/data.h"
#include "base/number_text.h"
#include "core/scales.h"
#include "core/shared_routines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace sondrix {

namespace {
// The nearest whole number, halves to even, held to the 32-bit range.
long WholeNumber(double v)
{
    if (std::isnan(v))
        return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<std::int32_t>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    if (v <= lo)
        return static_cast<long>(std::numeric_limits<std::int32_t>::min());
    if (v >= hi)
        return static_cast<long>(std::numeric_limits<std::int32_t>::max());
    return CLng(v);
}
} // namespace

long WholeNumberOf(std::string_view text) { return WholeNumber(Val(text)); }

float ASCII_Format::a() const { return static_cast<float>(Val(areaText_)); }

long ASCII_Format::ColumnNumber(int k) const { return WholeNumberOf(columnText_.at(k)); }

std::string ASCII_Format::Marker() const { return std::string(1, MarkerChar()); }

char ASCII_Format::MarkerChar() const
{
    static constexpr char markers[] = {' ', ',', '\t', ';'};
    return markers[delimiter_ >= 0 && delimiter_ < 4 ? delimiter_ : 0];
}

long ASCII_Format::ValuesStart() const { return WholeNumberOf(rowText_); }

long ASCII_Format::TitleRowNumber() const { return WholeNumberOf(titleRowText_); }

void ASCII_Format::ClickDeli(int index)
{
    if (index < 0 || index > 3)
        return;
    delimiter_ = index;
    if (index == 0)
        consec_ = true;
    Refresh();
}

void ASCII_Format::SetConsec(bool on)
{
    consec_ = on;
    Refresh();
}

namespace {
// The change rule of the two row boxes: a whole number of 1 or more is
// written back as such; true when it was.
bool TakeWholeRow(std::string& text)
{
    const long n = WholeNumberOf(text);
    if (n < 1)
        return false;
    text = std::to_string(n);
    return true;
}

std::string EnteredRow(const std::string& text)
{
    const long n = WholeNumberOf(text);
    return std::to_string(n < 1 ? 1 : n);
}

std::string SpunRow(const std::string& text, bool up)
{
    const double v = Val(text);
    if (up) {
        const double next = std::floor(v) + 1.0;
        return std::to_string(next >= 2147483647.0 ? 2147483647L : static_cast<long>(next));
    }
    const long down = WholeNumber(v - 1.0);
    return std::to_string(down < 1 ? 1 : down);
}
} // namespace

void ASCII_Format::ChangeRowText(std::string text)
{
    rowText_ = std::move(text);
    if (TakeWholeRow(rowText_))
        Refresh();
}

void ASCII_Format::EnterRowText() { ChangeRowText(EnteredRow(rowText_)); }

void ASCII_Format::SpinRow(bool up) { ChangeRowText(SpunRow(rowText_, up)); }

void ASCII_Format::ChangeTitleRowText(std::string text)
{
    titleRowText_ = std::move(text);
    if (TakeWholeRow(titleRowText_))
        Refresh();
}

void ASCII_Format::EnterTitleRowText() { ChangeTitleRowText(EnteredRow(titleRowText_)); }

void ASCII_Format::SpinTitleRow(bool up) { ChangeTitleRowText(SpunRow(titleRowText_, up)); }

int ASCII_Format::ClickViewerColumn(int column)
{
    for (int k = 3; k >= 0; --k) {
        if (columnButton_[k] && ColumnButtonEnabled(k)) {
            columnText_[k] = std::to_string(column);
            return k;
        }
    }
    return -1;
}

bool ASCII_Format::Activate()
{
    cache_.Close();
    preview_ = Preview{};
    unit_ = {DepthUnitChoices().front(), PressureUnitChoices().front(), PressureUnitChoices().front(),
             PressureUnitChoices().front()};
    if (!cache_.Open(fileName_)) {
        cache_.Close();
        return false;
    }
    Refresh();
    return true;
}

void ASCII_Format::ViewFrom(long long lineNo)
{
    const char marker = MarkerChar();
    preview_.columnCount = 1;
    preview_.rows.clear();
    preview_.rows.reserve(Preview::kRows);
    for (int j = 1; j <= Preview::kRows; ++j) {
        PreviewRow row;
        row.lineNo = lineNo + j - 1;
        row.fields = SplitLine(cache_.Line(row.lineNo), marker, consec_);
        if (row.fields.size() > static_cast<size_t>(Preview::kMaxColumns))
            row.fields.resize(static_cast<size_t>(Preview::kMaxColumns));
        preview_.columnCount = std::max(preview_.columnCount, static_cast<int>(row.fields.size()));
        preview_.rows.push_back(std::move(row));
    }
    preview_.header.clear();
    for (int c = 1; c <= preview_.columnCount; ++c)
        preview_.header.push_back(std::to_string(c));
    const long title = TitleRowNumber();
    if (cache_.Cached(title)) {
        const std::vector<std::string> titles = SplitLine(cache_.Line(title), marker, consec_);
        for (std::size_t c = 0; c < titles.size() && c < preview_.header.size(); ++c)
            preview_.header[c] = titles[c];
    }
}

AsciiImportOptions ASCII_Format::Options() const
{
    AsciiImportOptions o;
    o.delimiter = MarkerChar();
    o.collapse = consec_;
    o.u2Present = isPP();
    o.fsPresent = fsin();
    o.depthColumn = dCol();
    o.qcColumn = qcCol();
    o.fsColumn = fsCol();
    o.uColumn = ucol();
    o.depthUnit = unit_[0];
    o.qcUnit = unit_[1];
    o.fsUnit = unit_[2];
    o.uUnit = unit_[3];
    o.valuesStart = ValuesStart();
    return o;
}

bool ASCII_Format::Proceed(UiServices& ui, Data& sounding, Scales& scales, bool& modified,
                           const std::function<void()>& beforeTaking)
{
    if (importing_)
        return false;
    importing_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{importing_};

    const AsciiImportOptions options = Options();

    // The import fills a copy; the project's sounding changes only when the
    // whole file has been read.
    Data fresh = sounding;
    fresh.Reset();
    // The comments of the CPT graph belong to the sounding they were put on:
    // a new one starts without them, as in a fresh program.
    for (int i = 1; i <= Data::kNoteCount; ++i)
        fresh.SetNote(i, Annotation{});
    fresh.a = a();
    LabelForImport(fresh, options);

    cache_.Close();
    lastOutcome_ = ReadSounding(fileName_, options, ui, fresh);
    const ImportOutcome& outcome = lastOutcome_;
    if (outcome.status != ImportStatus::Imported) {
        ui.Message(outcome.message, MsgButtons::Ok, MsgIcon::Exclamation, kCaption);
        // The preview goes on from where it was.
        if (cache_.Open(fileName_))
            Refresh();
        return false;
    }

    if (!options.u2Present) {
        // No pore pressure measured: the water table below the sounding. It
        // stays off also where twice the deepest reading is no deeper (a
        // sounding of negative depths), rather than land inside it.
        fresh.Use_GWT = false;
        fresh.SetGWT("m", 2.0 * fresh.MaxDepth("m"));
        fresh.Use_GWT = false;
    }
    if (beforeTaking)
        beforeTaking();
    sounding = std::move(fresh);

    scales.FollowSounding(sounding);
    scales.RfFactor = 1.0f;
    modified = true;

    // The dialog is discarded after an import: its settings return to their
    // defaults, the file name stays.
    const std::string fileName = fileName_;
    delimiter_ = 0;
    consec_ = true;
    cptu_ = true;
    fsOn_ = true;
    areaText_ = ".8";
    columnText_ = {"1", "2", "3", "4"};
    unit_ = {"m", "MPa", "MPa", "MPa"};
    columnButton_ = {false, false, false, false};
    titleRowText_ = "1";
    rowText_ = "1";
    preview_ = Preview{};
    fileName_ = fileName;

    // The readings follow the import rules; what they cannot show (columns
    // that the lines lack, text read as 0, depths that are negative or go
    // back up) the user hears of, to correct the set-up.
    const std::string notes = ImportNotes(outcome);
    if (!notes.empty())
        ui.Message(notes, MsgButtons::Ok, MsgIcon::Exclamation, kCaption);
    return true;
}

bool ASCII_Format::Cancel()
{
    if (importing_)
        return false;
    cache_.Close();
    preview_ = Preview{};
    return true;
}

} // namespace sondrix
