/*
 * Keeps six text lines, checks each index against kLineCount, and moves the lines to and from
 * section kSection or onto a printout. Save_to writes a count and bounds before the lines, and
 * Load_from reads them back in that order through a SectionReader. LPrint wraps the four header
 * lines to the width left of `right`; when wrapping makes them taller than PrintHeight, it shrinks
 * the font step by step until they fit.
 */
#include "core/info_form.h"

#include "surface/surface.h"
#include "core/ini_file.h"
#include "core/section_reader.h"
#include "core/wrapped_lines.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>

namespace sondrix {
namespace {

void CheckIndex(int index)
{
    if (index < 0 || index >= InfoForm::kLineCount)
        throw std::out_of_range("information line " + std::to_string(index) + " out of range");
}

} // namespace

std::string InfoForm::LineKey(int index) { return "Line" + std::to_string(index); }

const std::string& InfoForm::InfoLine(int index) const
{
    CheckIndex(index);
    return lines_[static_cast<size_t>(index)];
}

void InfoForm::SetInfoLine(int index, const std::string& text)
{
    CheckIndex(index);
    std::string& line = lines_[static_cast<size_t>(index)];
    // Only a real change sets changed_, so storing the text a line already holds leaves Changed as
    // it was.
    if (line != text) {
        line = text;
        changed_ = true;
    }
}

void InfoForm::Save_to(IniFile& ini, const std::string& fileName) const
{
    ini.WriteIniValue(kSection, "nItems", int32_t{kLineCount}, fileName);
    ini.WriteIniValue(kSection, "lb", int32_t{0}, fileName);
    // The bounds describe indexes 0..5 (lb 0, ub 5).
    ini.WriteIniValue(kSection, "ub", int32_t{kLineCount - 1}, fileName);
    for (int i = 0; i < kLineCount; ++i)
        ini.WriteIniValue(kSection, LineKey(i), lines_[static_cast<size_t>(i)], fileName);
}

bool InfoForm::Load_from(IniFile& ini, const std::string& fileName)
{
    SectionReader in(ini, kSection, fileName);
    // The count and bounds that the writer puts first: read to keep the file
    // order, and as keys a whole section holds.
    int32_t count = 0, lb = 0, ub = 0;
    in.Whole("nItems", count);
    in.Whole("lb", lb);
    in.Whole("ub", ub);
    for (int i = 0; i < kLineCount; ++i) {
        // A missing line reads as empty, never as the line before it.
        std::string text;
        in.Text(LineKey(i), text);
        // Every line is assigned, so a line that this file lacks loses the text an earlier load
        // left in it.
        lines_[static_cast<size_t>(i)] = text;
    }
    return !in.Damaged();
}

void InfoForm::Print2File(std::ostream& out) const
{
    for (int i = 0; i < kHeaderLineCount; ++i)
        out << lines_[static_cast<size_t>(i)] << "\r\n";
    out << "\r\n";
}

std::vector<std::string> InfoForm::PrintedLines(Surface& device, double width) const
{
    std::vector<std::string> printed;
    for (int i = 0; i < kHeaderLineCount; ++i)
        for (std::string& piece : WrapToWidth(device, lines_[static_cast<size_t>(i)], width))
            printed.push_back(std::move(piece));
    return printed;
}

void InfoForm::LPrint(Surface& device, double headerOffset, std::optional<double> right) const
{
    // With ScaleLeft 0, ScaleWidth 11000 and headerOffset 500, the lines may be 10500 wide.
    const double width = (right ? *right : device.ScaleLeft() + device.ScaleWidth()) - headerOffset;
    std::vector<std::string> printed = PrintedLines(device, width);
    const double points = device.FontSize();
    const bool wrapped = printed.size() > static_cast<std::size_t>(kHeaderLineCount);
    if (wrapped) {
        // Smaller steps than this would not be seen; a header this small
        // is the last resort of very long lines.
        constexpr double kStep = 0.9;
        constexpr double kSmallestPoints = 4;
        // Each pass rewraps at the smaller size, since the breaks move as the font shrinks. From
        // 10 points it tries 9, then 8.1, and so on. std::max stops at exactly 4, which ends the
        // loop even when the lines still do not fit.
        for (double size = points;
             static_cast<double>(printed.size()) * device.TextHeight("H") > PrintHeight() && size > kSmallestPoints;) {
            size = std::max(kSmallestPoints, size * kStep);
            device.SetFontSize(size);
            printed = PrintedLines(device, width);
        }
    }
    device.SetCurrentY(headerOffset);
    for (const std::string& line : printed) {
        device.SetCurrentX(headerOffset);
        device.PrintLine(line);
    }
    // The font is only restored when it may have been shrunk, so the empty line is printed in the
    // caller's font.
    if (wrapped)
        device.SetFontSize(points);
    device.PrintLine(std::string());
}

// 8 × 225 = 1800 twips.
int InfoForm::PrintHeight() const { return 8 * kDialogLineHeightTwips; }

void InfoForm::Reset()
{
    for (std::string& line : lines_)
        line.clear();
}

} // namespace sondrix
