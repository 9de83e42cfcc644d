#pragma once
// Text laid out in print zones, the way the reports and listings write their
// tables: a text followed by a zone step is padded up to the start of the next
// zone. In a text file a zone is 14 characters (zones start at columns 1, 15,
// 29, ...); on a printer it is 14 average character widths of the current
// font, so both outputs are built from the same ZonedLine items.

#include "surface/surface.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sondrix {

inline constexpr std::size_t kTextZoneColumns = kPrintZoneColumns;

// One piece of a line: a text, then (when zoneStep) a move to the next zone.
struct ZoneItem {
    std::string text;
    bool zoneStep = false;
};

// One output line as the items written on it, in order.
class ZonedLine {
public:
    ZonedLine() = default;
    // A line holding one text without a zone step.
    explicit ZonedLine(std::string text) { Text(std::move(text)); }

    // The text followed by a zone step.
    ZonedLine& Zone(std::string text);
    // The text alone; the next item follows it directly.
    ZonedLine& Text(std::string text);

    const std::vector<ZoneItem>& Items() const { return items_; }
    bool Empty() const { return items_.empty(); }

private:
    std::vector<ZoneItem> items_;
};

// The line as a file writes it (no line end): every zone step pads with blanks
// up to the next zone, so a line keeps the padding after its last step.
std::string ZonedLineText(const ZonedLine& line, std::size_t zoneColumns = kTextZoneColumns);

// Every line with CR LF after it.
std::string ZonedLinesText(const std::vector<ZonedLine>& lines, std::size_t zoneColumns = kTextZoneColumns);

// Receives the items of zoned lines as they are made, so that a long table
// goes to its output without being held as lines first.
class ZoneSink {
public:
    virtual ~ZoneSink() = default;
    virtual void Item(std::string_view text, bool zoneStep) = 0;
    virtual void EndLine() = 0;
    // See ZoneOutput::KeepRowsWithClosingLines; only a printout has pages.
    virtual void KeepRowsWithClosingLines(int /*rows*/, int /*closingLines*/) {}

    void Zone(std::string_view text) { Item(text, true); }
    void Line(std::string_view text)
    {
        Item(text, false);
        EndLine();
    }
    void Line(const ZonedLine& line);
};

// Appends the lines to a text as a file holds them: zones of the given
// width in characters, CR LF after each line.
class ZoneTextWriter : public ZoneSink {
public:
    explicit ZoneTextWriter(std::string& out, std::size_t zoneColumns = kTextZoneColumns)
        : out_(out), zoneColumns_(zoneColumns)
    {
    }
    void Item(std::string_view text, bool zoneStep) override;
    void EndLine() override;

private:
    std::string& out_;
    std::size_t zoneColumns_;
    std::size_t column_ = 0;
    std::size_t itemStart_ = 0; // where the texts since the last zone step began
};

// Keeps the lines.
class ZoneLineCollector : public ZoneSink {
public:
    void Item(std::string_view text, bool zoneStep) override;
    void EndLine() override;
    // The lines ended so far.
    std::vector<ZonedLine>& Lines() { return lines_; }

private:
    std::vector<ZonedLine> lines_;
    ZonedLine current_;
};

} // namespace sondrix
