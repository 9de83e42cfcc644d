#include "results/column_width.h"

#include "base/number_text.h"
#include "core/units.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace sondrix {

namespace {

// Advance widths of Arial Bold (the same as Liberation Sans Bold) in
// thousandths of an em, for the printable ASCII characters 32..126.
constexpr std::array<short, 95> kArialBoldWidths = {
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278, // ' '..'/'
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556,                               // '0'..'9'
    333, 333, 584, 584, 584, 611, 975,                                              // ':'..'@'
    722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833,                // 'A'..'M'
    722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611,                // 'N'..'Z'
    333, 278, 333, 584, 556, 333,                                                   // '['..'`'
    556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889,                // 'a'..'m'
    611, 611, 611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500,                // 'n'..'z'
    389, 280, 389, 584,                                                             // '{'..'~'
};
constexpr int kDigitWidth = 556;
constexpr int kPointWidth = 278;
constexpr int kMinusWidth = 333;
// The significant digits a number's text keeps.
constexpr int kSignificantDigits = 15;

// 9.75 points is 195 twips per em.
constexpr double kTwipsPerEm = 9.75 * 20.0;

// The decimals of a pattern made of "0"s and at most one point, or -1 for
// any other pattern.
int FixedDecimals(std::string_view pattern)
{
    const std::size_t point = pattern.find('.');
    const std::string_view whole = pattern.substr(0, point);
    if (whole.empty() || whole.find_first_not_of('0') != std::string_view::npos)
        return -1;
    if (point == std::string_view::npos)
        return 0;
    const std::string_view fraction = pattern.substr(point + 1);
    if (fraction.empty() || fraction.find_first_not_of('0') != std::string_view::npos)
        return -1;
    return static_cast<int>(fraction.size());
}

// The magnitude below which every number's text by a pattern of digits and
// one point fits the width; 0 for any other pattern, or where not even one
// whole digit fits.
double DigitPatternFitsBelow(std::string_view pattern, int width)
{
    double below = 0;
    if (pattern.empty() || pattern.find_first_not_of("0#.") != std::string_view::npos ||
        std::count(pattern.begin(), pattern.end(), '.') > 1)
        return below;
    // A pattern of digits and a point writes at most the whole digits, its
    // decimals, the point and a minus; below 10^digits - 1 no rounding
    // carries a number to one more whole digit.
    const std::size_t point = pattern.find('.');
    const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
    for (int digits = 1; digits <= 15; ++digits) {
        const double widest = ((digits + decimals) * kDigitWidth + kPointWidth + kMinusWidth) * kTwipsPerEm / 1000.0;
        if (widest > width)
            break;
        below = std::pow(10.0, digits) - 1;
    }
    return below;
}

} // namespace

double ResultFontTextWidth(std::string_view utf8)
{
    long units = 0;
    for (unsigned char c : utf8) {
        if (c >= 32 && c <= 126)
            units += kArialBoldWidths[static_cast<std::size_t>(c - 32)];
        else if (c >= 0xC0)
            units += 611; // a letter outside ASCII: a typical bold letter
    }
    return units * kTwipsPerEm / 1000.0;
}

void ColumnWidth::Set(int twips)
{
    SetWidth(twips);
}

void ColumnWidth::SetFormat(CellFormat format)
{
    format_ = std::move(format);
    decimalsBelowOne_ = decimalsFromOne_ = -1;
    fitsWidth_ = -1;
    ClearPlainInterval();
    if (format_.kind == CellFormat::Kind::ByUnit) {
        // The pattern of a unit depends on the value only in whether it is below 1.
        decimalsBelowOne_ = FixedDecimals(FormatPatternForUnit(0.0, format_.text));
        decimalsFromOne_ = FixedDecimals(FormatPatternForUnit(1.0, format_.text));
    }
}

void ColumnWidth::SetTextPattern(std::string_view pattern)
{
    textPattern_ = pattern;
    fitsWidth_ = -1;
    ClearPlainInterval();
}

void ColumnWidth::ClearTextPattern()
{
    SetTextPattern({});
}

std::string ColumnWidth::NumberText(double value) const
{
    switch (format_.kind) {
    case CellFormat::Kind::ByUnit:
        return FormatByUnit(value, format_.text);
    case CellFormat::Kind::Pattern:
        if (!format_.text.empty())
            return sondrix::Format(value, format_.text);
        break;
    case CellFormat::Kind::General:
        break;
    }
    return sondrix::Format(value, "");
}

double ColumnWidth::TextWidthOf(double value) const
{
    if (format_.kind == CellFormat::Kind::ByUnit && std::isfinite(value) && std::fabs(value) < 1e15) {
        // Digits share one width, so a fixed-decimals text's width follows
        // from its digit count without writing it.
        const int decimals = value < 1 ? decimalsBelowOne_ : decimalsFromOne_;
        if (decimals >= 0) {
            constexpr double kPowersOfTen[] = {1, 10, 100, 1000, 1e4, 1e5, 1e6, 1e7, 1e8};
            const double scale = decimals < 9 ? kPowersOfTen[decimals] : std::pow(10.0, decimals);
            const double rounded = std::floor(std::fabs(value) * scale + 0.5) / scale;
            // The digits of the whole part: 1 below 10, one more for each
            // power of ten it reaches.
            constexpr double kDecades[] = {1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7, 1e8,
                                           1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
            const double whole = std::floor(rounded);
            int intDigits = 1;
            while (intDigits <= static_cast<int>(std::size(kDecades)) && whole >= kDecades[intDigits - 1])
                ++intDigits;
            // The text rounds the number's fifteen significant digits, not
            // its binary value: the two can round to a different count of
            // digits within half a decimal of the next power of ten, and a
            // number of more digits is rounded to fifteen first. Such
            // numbers are measured.
            const bool nearNextPower = intDigits <= static_cast<int>(std::size(kDecades)) &&
                                       kDecades[intDigits - 1] - std::fabs(value) < 1 / scale;
            if (intDigits + decimals <= kSignificantDigits && !nearNextPower) {
                long units = static_cast<long>(intDigits + decimals) * kDigitWidth;
                if (decimals > 0)
                    units += kPointWidth;
                if (value < 0)
                    units += kMinusWidth;
                return units * kTwipsPerEm / 1000.0;
            }
        }
    }
    return ResultFontTextWidth(NumberText(value));
}

void ColumnWidth::MeasureFits()
{
    ClearPlainInterval();
    fitsWidth_ = width_;
    fitsUpTo_ = fitsDownTo_ = textFitsBelow_ = 0;
    fitsBelowOne_ = false;
    // The general text of a number of 1 or more below 1e14 has no exponent
    // and at most fifteen significant digits, all before or around its point.
    const bool general = format_.kind == CellFormat::Kind::General ||
                         (format_.kind == CellFormat::Kind::Pattern && format_.text.empty());
    generalFits_ = general && width_ >= (15 * kDigitWidth + kPointWidth + kMinusWidth) * kTwipsPerEm / 1000.0;
    if (format_.kind == CellFormat::Kind::ByUnit) {
        // The bound below which numbers of a sign have at most as many whole
        // digits as the widest text that fits: the first number of each
        // count of digits measures the texts of that count.
        auto bound = [&](double sign, int decimals) {
            double below = 0;
            if (decimals < 0)
                return below;
            for (int digits = 1; digits + decimals <= kSignificantDigits; ++digits) {
                if (TextWidthOf(sign * std::pow(10.0, digits - 1)) > width_)
                    break;
                below = std::pow(10.0, digits) - std::pow(10.0, -decimals);
            }
            return below;
        };
        fitsUpTo_ = bound(1, decimalsFromOne_);
        fitsDownTo_ = -bound(-1, decimalsBelowOne_);
        fitsBelowOne_ = decimalsBelowOne_ >= 0 && TextWidthOf(0.5) <= width_;
    }
    textFitsBelow_ = DigitPatternFitsBelow(textPattern_, width_);
    if (format_.kind == CellFormat::Kind::Pattern) {
        // The numbers of a column of such a pattern (a toe table's): those
        // of a magnitude below the bound fit, whatever their sign.
        const double below = DigitPatternFitsBelow(format_.text, width_);
        if (below > 0) {
            fitsUpTo_ = below;
            fitsDownTo_ = -below;
            fitsBelowOne_ = true;
        }
    }
}

void ColumnWidth::WidenForNumber(double value, double widenFactor)
{
    if (NumberFits(value))
        return;
    if (fitsWidth_ != width_)
        MeasureFits();
    if (NumberFits(value))
        return;
    WidenForText(TextWidthOf(value), widenFactor);
}

void ColumnWidth::WidenForNumberText(double value, double widenFactor)
{
    if (fitsWidth_ != width_)
        MeasureFits();
    if (std::fabs(value) < textFitsBelow_)
        return;
    WidenForText(ResultFontTextWidth(sondrix::Format(value, textPattern_)), widenFactor);
}

void ColumnWidth::WidenForText(double textWidth, double widenFactor)
{
    if (textWidth > width_)
        SetWidth(CLng(widenFactor * textWidth));
}

void ColumnWidth::SetNumbersAlone(bool alone)
{
    ClearPlainInterval();
    if (!alone || fitsWidth_ != width_)
        return;
    // From 1 up to `below`, numbers fit; where those below 1 fit too (in a
    // column of a unit's pattern), so do the negative ones down to theirs.
    double below = std::max(fitsUpTo_, 1.0);
    if (generalFits_)
        below = std::max(below, 1e14);
    if (fitsBelowOne_) {
        plainAbove_ = std::min(fitsDownTo_, 0.0);
        plainBelow_ = below;
    } else if (below > 1) {
        plainAbove_ = 1;
        plainBelow_ = below;
    }
}

} // namespace sondrix
