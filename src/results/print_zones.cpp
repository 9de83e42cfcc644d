/*
 * Builds zoned lines and writes them either as padded text or to a sink. ZonedLine records texts
 * with or without a zone step. ZoneTextWriter turns each step into blanks up to the next zone
 * column. ZoneLineCollector rebuilds ZonedLines from the items a sink receives, so the same items
 * can feed a file or a printout.
 */
#include "results/print_zones.h"

namespace sondrix {

ZonedLine& ZonedLine::Zone(std::string text)
{
    items_.push_back(ZoneItem{std::move(text), true});
    return *this;
}

ZonedLine& ZonedLine::Text(std::string text)
{
    items_.push_back(ZoneItem{std::move(text), false});
    return *this;
}

std::string ZonedLineText(const ZonedLine& line, std::size_t zoneColumns)
{
    std::string out;
    ZoneTextWriter writer(out, zoneColumns);
    for (const ZoneItem& item : line.Items())
        writer.Item(item.text, item.zoneStep);
    return out;
}

std::string ZonedLinesText(const std::vector<ZonedLine>& lines, std::size_t zoneColumns)
{
    std::string out;
    for (const ZonedLine& line : lines) {
        out += ZonedLineText(line, zoneColumns);
        out += "\r\n";
    }
    return out;
}

void ZoneSink::Line(const ZonedLine& line)
{
    for (const ZoneItem& item : line.Items())
        Item(item.text, item.zoneStep);
    EndLine();
}

void ZoneTextWriter::Item(std::string_view text, bool zoneStep)
{
    out_ += text;
    column_ += PrintColumns(text);
    if (zoneStep) {
        // The padding is next - column_ blanks, and both column_ and itemStart_ move to next, so
        // the texts that follow count from the new zone.
        const std::size_t next = NextPrintZoneColumn(itemStart_, column_, zoneColumns_);
        out_.append(next - column_, ' ');
        column_ = next;
        itemStart_ = next;
    }
}

void ZoneTextWriter::EndLine()
{
    out_ += "\r\n";
    column_ = 0;
    itemStart_ = 0;
}

void ZoneLineCollector::Item(std::string_view text, bool zoneStep)
{
    if (zoneStep)
        current_.Zone(std::string(text));
    else
        current_.Text(std::string(text));
}

void ZoneLineCollector::EndLine()
{
    // current_ is reset after the move, so the next line starts with no items.
    lines_.push_back(std::move(current_));
    current_ = ZonedLine();
}

} // namespace sondrix
