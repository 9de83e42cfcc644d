#include "core/ascii_import.h"

#include "core/data.h"
#include "core/number_text.h"
#include "core/scales.h"
#include "core/shared_routines.h"
#include "core/text_files.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace sondrix {
namespace {

constexpr std::size_t kBlockSize = 1 << 16;

// Per line, so that one line in another encoding does not change the rest.
void AppendAsUtf8(std::string& out, const char* s, std::size_t n)
{
    out += TextAsUtf8(std::string_view(s, n));
}

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::string NotTextMessage(const std::string& path)
{
    return "The file " + Quoted(path) + " is not a text file and cannot be imported.";
}

// The number in field `column` (from 1) of the line, or the value kept from
// the line before when the line has no such field.
void ReadColumn(const std::vector<std::string>& fields, long column, float& value)
{
    if (column < 1 || static_cast<std::size_t>(column) > fields.size())
        return;
    value = static_cast<float>(Val(fields[static_cast<std::size_t>(column) - 1]));
}

// Whole percent of the way through the file, as the status line shows it.
int PercentDone(const TextLineReader& reader)
{
    const std::uint64_t length = reader.Length();
    if (length == 0)
        return 100;
    const double p = std::floor((static_cast<double>(reader.Position()) + 1.0) / static_cast<double>(length) * 100.0);
    return p > 100.0 ? 100 : static_cast<int>(p);
}

} // namespace

// ---------------------------------------------------------------- reader --

TextLineReader::TextLineReader() = default;

TextLineReader::~TextLineReader() { Close(); }

bool TextLineReader::Open(const std::string& path)
{
    Close();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    // A folder opens on Linux but cannot be read.
    if (std::fseek(f, 0, SEEK_END) != 0) {
        std::fclose(f);
        return false;
    }
    const long length = std::ftell(f);
    if (length < 0 || std::fseek(f, 0, SEEK_SET) != 0) {
        std::fclose(f);
        return false;
    }
    file_ = f;
    length_ = static_cast<std::uint64_t>(length);
    buffer_.resize(kBlockSize);
    begin_ = end_ = 0;
    consumed_ = 0;
    fileEnd_ = false;
    sawNul_ = false;
    // A folder: the first read fails at once.
    if (!Fill() && std::ferror(file_)) {
        Close();
        return false;
    }
    return true;
}

void TextLineReader::Close()
{
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
    begin_ = end_ = 0;
    fileEnd_ = true;
}

bool TextLineReader::Fill()
{
    if (!file_ || fileEnd_)
        return false;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buffer_.size())
        buffer_.resize(buffer_.size() * 2);
    const std::size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
    if (got == 0) {
        fileEnd_ = true;
        return false;
    }
    end_ += got;
    return true;
}

bool TextLineReader::AtEnd()
{
    if (!file_)
        return true;
    return begin_ == end_ && !Fill();
}

bool TextLineReader::ReadLine(std::string& line)
{
    line.clear();
    if (AtEnd())
        return false;
    std::size_t scan = begin_;
    for (;;) {
        const char* data = buffer_.data();
        std::size_t i = scan;
        while (i < end_ && data[i] != '\n' && data[i] != '\r')
            ++i;
        if (i == end_) {
            scan = end_ - begin_;
            if (Fill()) {
                scan += begin_;
                continue;
            }
            // The last line, without a line end.
            const std::size_t n = end_ - begin_;
            if (std::memchr(buffer_.data() + begin_, '\0', n))
                sawNul_ = true;
            AppendAsUtf8(line, buffer_.data() + begin_, n);
            consumed_ += n;
            begin_ = end_;
            return true;
        }
        const std::size_t n = i - begin_;
        std::size_t ending = 1;
        if (data[i] == '\r') {
            if (i + 1 == end_) {
                // CR at the end of the block: a LF may follow in the next one.
                const std::size_t offset = i - begin_;
                Fill();
                i = begin_ + offset;
            }
            if (i + 1 < end_ && buffer_[i + 1] == '\n')
                ending = 2;
        }
        if (std::memchr(buffer_.data() + begin_, '\0', n))
            sawNul_ = true;
        AppendAsUtf8(line, buffer_.data() + begin_, n);
        begin_ += n + ending;
        consumed_ += n + ending;
        return true;
    }
}

// ----------------------------------------------------------------- cache --

bool LineCache::Open(const std::string& path)
{
    Close();
    if (!reader_.Open(path))
        return false;
    atEnd_ = false;
    return true;
}

void LineCache::Close()
{
    reader_.Close();
    lines_.clear();
    atEnd_ = false;
}

const std::string& LineCache::Line(long long lineNo)
{
    if (lineNo < 1)
        return empty_;
    std::string text;
    while (Count() < lineNo && !atEnd_) {
        if (!reader_.IsOpen() || !reader_.ReadLine(text)) {
            atEnd_ = true;
            break;
        }
        lines_.push_back(std::move(text));
    }
    if (lineNo > Count())
        return empty_;
    return lines_[static_cast<std::size_t>(lineNo - 1)];
}

bool LineCache::Cached(long long lineNo) const { return lineNo == 0 || (lineNo >= 1 && lineNo <= Count()); }

// ---------------------------------------------------------- file checks --

std::optional<std::string> CheckImportFile(const std::string& path)
{
    const std::string cannotOpen = "The file " + Quoted(path) + " cannot be opened.";
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return cannotOpen;
    std::vector<unsigned char> block(kBlockSize);
    const std::size_t n = std::fread(block.data(), 1, block.size(), f);
    const bool failed = std::ferror(f) != 0; // a folder
    std::fclose(f);
    if (failed)
        return cannotOpen;
    if (n == 0)
        return "The file " + Quoted(path) + " is empty: there is nothing to import.";
    std::size_t control = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = block[i];
        if (c == 0)
            return NotTextMessage(path);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v' && c != 0x1A)
            ++control;
    }
    // Text has the odd stray control character; a binary file has many.
    if (control * 10 > n)
        return NotTextMessage(path);
    return std::nullopt;
}

// ---------------------------------------------------------------- import --

const std::vector<std::string>& DepthUnitChoices()
{
    static const std::vector<std::string> units{"m", "ft"};
    return units;
}

const std::vector<std::string>& PressureUnitChoices()
{
    static const std::vector<std::string> units{"MPa", "KPa", "mwc", "at", "bar", "ksf",
                                                "ksi", "psf", "psi", "tsf", "fwc"};
    return units;
}

ImportOutcome ReadSounding(const std::string& path, const AsciiImportOptions& options, UiServices& ui,
                           Data& sounding)
{
    ImportOutcome outcome;
    TextLineReader reader;
    if (!reader.Open(path)) {
        outcome.status = ImportStatus::CannotOpen;
        outcome.message = "The file " + Quoted(path) + " cannot be opened.";
        return outcome;
    }
    if (reader.Length() == 0) {
        outcome.status = ImportStatus::Empty;
        outcome.message = "The file " + Quoted(path) + " is empty: there is nothing to import.";
        return outcome;
    }

    ui.SetStatusText("Importing: " + path);
    BusyPointer busy(ui);
    int shownPercent = -1;
    const auto showProgress = [&] {
        const int percent = PercentDone(reader);
        if (percent != shownPercent) {
            shownPercent = percent;
            ui.SetStatusText("Importing: " + std::to_string(percent) + "%");
        }
    };

    std::string line;
    const long start = options.valuesStart < 1 ? 1 : options.valuesStart;
    for (long skipped = 1; skipped < start; ++skipped) {
        if (!reader.ReadLine(line))
            break;
        showProgress();
    }

    float depth = 0.0f, qc = 0.0f, fs = 0.0f, u = 0.0f;
    long long n = 0;
    while (reader.ReadLine(line)) {
        if (reader.SawNul())
            break;
        ++n;
        const std::vector<std::string> fields = SplitLine(line, options.delimiter, options.collapse);
        ReadColumn(fields, options.depthColumn, depth);
        ReadColumn(fields, options.qcColumn, qc);
        if (options.u2Present)
            ReadColumn(fields, options.uColumn, u);

        const auto index = static_cast<long>(n - 1);
        sounding.AddItem();
        sounding.SetDepth(index, options.depthUnit, depth);
        sounding.SetQc(index, options.qcUnit, qc);
        if (options.fsPresent) {
            ReadColumn(fields, options.fsColumn, fs);
            sounding.SetFs(index, options.fsUnit, fs);
        }
        if (options.u2Present)
            sounding.SetU2(index, options.uUnit, u);
        if (options.fsPresent) {
            const float qcStored = sounding.qc(index, options.qcUnit);
            if (qcStored != 0.0f)
                sounding.SetRf(index, sounding.fs(index, options.qcUnit) / qcStored);
        }
        if (n % 20 == 0) {
            showProgress();
            ui.LetEventsRun();
        }
    }
    ui.SetStatusText("");

    if (reader.SawNul()) {
        outcome.status = ImportStatus::NotText;
        outcome.message = NotTextMessage(path);
        return outcome;
    }
    outcome.readings = n;
    if (n == 0) {
        outcome.status = ImportStatus::NoReadings;
        outcome.message = "The file " + Quoted(path) + " has no lines from row " + std::to_string(start) +
                          " on: nothing was imported.";
    }
    return outcome;
}

// ----------------------------------------------------------- the dialog --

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

bool ASCII_Format::Proceed(UiServices& ui, Data& sounding, Scales& scales, bool& modified)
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
    fresh.a = a();
    fresh.DepthUnit = options.depthUnit;
    fresh.qcUnit = options.qcUnit;
    fresh.fsUnit = options.fsUnit;
    fresh.uUnit = options.uUnit;
    fresh.SetU2Present(options.u2Present);
    fresh.SetFsPresent(options.fsPresent);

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
        // No pore pressure measured: the water table below the sounding.
        fresh.Use_GWT = false;
        fresh.SetGWT("m", 2.0 * fresh.MaxDepth("m"));
    }
    sounding = std::move(fresh);

    scales.DepthUnit = sounding.DepthUnit;
    scales.qtUnit = sounding.qcUnit;
    scales.fsUnit = sounding.fsUnit;
    scales.uUnit = sounding.uUnit;
    scales.RfFactor = 1.0f;
    for (int k = 0; k < Scales::kAxes; ++k)
        scales.SetMin(static_cast<Scales::Axis>(k), 0.0f);
    scales.SetMaxd(sounding.MaxDepth(sounding.DepthUnit));
    scales.SetMaxqc(sounding.Maxqc(sounding.qcUnit));
    scales.SetMaxfs(sounding.Maxfs(sounding.fsUnit));
    scales.SetMaxu(sounding.Maxu2(sounding.uUnit));
    scales.SetMaxRf(sounding.MaxRf());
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
