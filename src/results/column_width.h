#pragma once
// The width of one results column and the rules its numbers are written
// by. A column widens under its cells: a cell's text wider than the column
// makes it a factor times that text's width. Writing and measuring the text
// of every number of a long run would cost more than the run itself, so
// the column works out, from its format and width, which numbers its width
// holds already (their texts' widths follow from their counts of digits)
// and measures the texts of the others only. Measured with callgrind,
// bench_analyses 100000, against measuring the text of every number: a
// pile run takes 60 M instructions against 290 M, a profiling 64-73 M
// against 207-244 M.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace sondrix {

// How a column shows its numbers.
struct CellFormat {
    enum class Kind : uint8_t {
        General, // the shortest general text ("12.5", "0.25")
        ByUnit,  // FormatByUnit with the unit in `text`
        Pattern, // Format with the pattern in `text`
    };
    Kind kind = Kind::General;
    std::string text;
};

// Width of a text in twips in the results window's font (Arial 9.75 bold),
// from the font's advance widths. The model decides column widths with it,
// so the widths do not depend on the screen it runs on.
double ResultFontTextWidth(std::string_view utf8);

class ColumnWidth {
public:
    static constexpr int kDefaultTwips = 975; // as every grid of the program

    int Twips() const { return width_; }
    void Set(int twips);

    const CellFormat& Format() const { return format_; }
    void SetFormat(CellFormat format);
    // The text of a number of the column's format.
    std::string NumberText(double value) const;

    // The pattern of the column's numbers shown as texts ("" until one is
    // given; then kept until cleared).
    const std::string& TextPattern() const { return textPattern_; }
    void SetTextPattern(std::string_view pattern);
    void ClearTextPattern();

    // A number of the column's format: the width widens where it does not
    // hold the number's text, which is measured only where the width's
    // digits do not settle it.
    void WidenForNumber(double value, double widenFactor);
    // A number shown as a text of the column's pattern, the same way.
    void WidenForNumberText(double value, double widenFactor);
    // A text of that width.
    void WidenForText(double textWidth, double widenFactor);

    // Whether the column holds numbers alone: only then does the next
    // number go through PlainNumber.
    void SetNumbersAlone(bool alone);
    // A number that cannot widen the column, known with two comparisons:
    // the most common cell of a long run. False whenever unsure (the
    // column holds texts, or its width or format changed since it last
    // measured), and then the number goes through WidenForNumber.
    bool PlainNumber(double value) const { return value > plainAbove_ && value < plainBelow_; }
    // A number shown as a text of the column's pattern whose text the width
    // holds (false whenever unsure, as for PlainNumber).
    bool HoldsPatternNumber(double value) const
    {
        return fitsWidth_ == width_ && std::fabs(value) < textFitsBelow_;
    }

private:
    // The column's width holds the number's text, as measured for its
    // width and format (false when not measured).
    bool NumberFits(double value) const
    {
        if (fitsWidth_ != width_)
            return false;
        if (value >= 1 ? value < fitsUpTo_ : value >= 0 ? fitsBelowOne_ : value > fitsDownTo_)
            return true;
        return generalFits_ && std::fabs(value) >= 1 && std::fabs(value) < 1e14;
    }
    double TextWidthOf(double value) const;
    void MeasureFits();
    // Every change of the width goes through here: what the width holds
    // was measured for the width before.
    void SetWidth(int twips)
    {
        if (twips != width_)
            ClearPlainInterval();
        width_ = twips;
    }
    void SetPlainInterval();
    void ClearPlainInterval() { plainAbove_ = plainBelow_ = 0; }

    int width_ = kDefaultTwips;
    CellFormat format_;
    std::string textPattern_;
    // For a ByUnit format: the decimals of the unit's pattern for values
    // below 1 and from 1 on (-1 when it is no fixed-decimals pattern),
    // taken once, since every cell of a long run asks for its width.
    int decimalsBelowOne_ = -1;
    int decimalsFromOne_ = -1;
    // What the width holds, for the width `fitsWidth_`: the numbers that
    // cannot widen it. A number's text there has a width that follows from
    // its count of whole digits (and its sign): numbers from 1 up to below
    // fitsUpTo_, from 0 to below 1 when fitsBelowOne_, from above
    // fitsDownTo_ to below 0; for numbers shown as texts, those of a
    // magnitude below textFitsBelow_.
    int fitsWidth_ = -1; // -1: not measured for the current width and rules
    double fitsUpTo_ = 0;
    double fitsDownTo_ = 0;
    bool fitsBelowOne_ = false;
    double textFitsBelow_ = 0;
    // For the general format: whether the width holds the widest text of a
    // number from 1 up to below 1e14 (fifteen digits, a point and a minus),
    // so that such numbers need no text written to measure.
    bool generalFits_ = false;
    // While the column holds numbers alone and its width is the one
    // measured: the open interval of numbers that the width holds (as
    // NumberFits gives them). Empty otherwise.
    double plainAbove_ = 0;
    double plainBelow_ = 0;
};

} // namespace sondrix
