#include "results/print_zones.h"

#include <cmath>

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

std::size_t NextZoneColumn(std::size_t column, std::size_t zoneColumns)
{
    if (zoneColumns == 0)
        return column;
    return (column / zoneColumns + 1) * zoneColumns;
}

double NextZoneX(double x, double zoneWidth)
{
    if (!(zoneWidth > 0))
        return x;
    return (std::floor(x / zoneWidth) + 1) * zoneWidth;
}

std::size_t CharacterCount(std::string_view utf8)
{
    std::size_t count = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

std::string ZonedLineText(const ZonedLine& line, std::size_t zoneColumns)
{
    std::string out;
    std::size_t column = 0;
    for (const ZoneItem& item : line.Items()) {
        out += item.text;
        column += CharacterCount(item.text);
        if (item.zoneStep) {
            const std::size_t next = NextZoneColumn(column, zoneColumns);
            out.append(next - column, ' ');
            column = next;
        }
    }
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
    column_ += CharacterCount(text);
    if (zoneStep) {
        const std::size_t next = NextZoneColumn(column_, zoneColumns_);
        out_.append(next - column_, ' ');
        column_ = next;
    }
}

void ZoneTextWriter::EndLine()
{
    out_ += "\r\n";
    column_ = 0;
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
    lines_.push_back(std::move(current_));
    current_ = ZonedLine();
}

} // namespace sondrix
