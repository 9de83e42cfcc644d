/*
 * Keeps the stored axis ranges and the dialog's box texts in step. Every setter goes through
 * SetRange, which stores the value and then shows its RangeText through ChangeText; ChangeText is
 * also where the user's edits land, and it marks the dialog dirty and sets the changed flag of the
 * box's axis. Activate clears those marks at each showing. OK parses every box back into the
 * ranges and then puts back the marks the user's edits made, because its own SetRange calls would
 * add more; Cancel shows the stored values again. Reset fills only the boxes from a sounding,
 * while FollowSounding stores the sounding's ranges.
 */
#include "core/scales.h"

#include "core/data.h"
#include "base/number_text.h"
#include "base/typed_number.h"

#include <cmath>

namespace sondrix {
namespace {

// A number as a text box shows it: the general text with a leading zero
// before the point ("0.5", "-0.001").
std::string WithLeadingZero(std::string t)
{
    // Covers both ".5" and "-.5"; the size check leaves a lone "-" and an empty text as they are.
    if (!t.empty() && t[0] == '.')
        t.insert(t.begin(), '0');
    else if (t.size() > 1 && t[0] == '-' && t[1] == '.')
        t.insert(t.begin() + 1, '0');
    return t;
}
std::string BoxNumber(float v) { return WithLeadingZero(NumText(v)); }

// The minimum box of each axis in Axis order; with kMaxBox this ties the index k used below to the
// Box enum.
constexpr Scales::Box kMinBox[Scales::kAxes] = {Scales::DepthMin, Scales::qtMin, Scales::fsMin, Scales::uMin,
                                                 Scales::RfMin};
constexpr Scales::Box kMaxBox[Scales::kAxes] = {Scales::DepthMax, Scales::qtMax, Scales::fsMax, Scales::uMax,
                                                 Scales::RfMax};

// The grid count a box's text asks for, held to 1..100. Very large or
// non-numeric texts cannot overflow the count.
long GridCountOf(const std::string& text)
{
    // A text that is not a number ends up at kMinGrids, because the negated test also catches NaN.
    const double v = Val(text);
    if (!(v > 0.5)) // 0, negative, empty, NaN
        return Scales::kMinGrids;
    // Large values are held to 100 before CLng sees them, so the conversion cannot overflow:
    // "1E30" gives 100.
    if (v >= static_cast<double>(Scales::kMaxGrids))
        return Scales::kMaxGrids;
    // Only values between 0.5 and 100 reach CLng, which rounds: "0.6" gives 1, and "100.5" never
    // gets here because it was held to 100 above.
    const long n = CLng(v);
    return n < Scales::kMinGrids ? Scales::kMinGrids : n;
}

} // namespace

// The range boxes show RangeText of 0, matching min_ and max_, which start at zero; the grid box
// shows the starting count of 10.
Scales::Scales()
{
    for (int k = 0; k < kAxes; ++k) {
        text_[kMinBox[k]] = RangeText(static_cast<Axis>(k), 0.0f);
        text_[kMaxBox[k]] = RangeText(static_cast<Axis>(k), 0.0f);
    }
    text_[nGridLines_Text] = std::to_string(nGrids_);
}

// Worked: 12.3456f gives floor(12345.6) = 12345, then 12.345; for R_f, a ratio of 0.0123 gives
// floor(12.3) = 12, then 1.2 (percent); -0.0004 gives floor(-0.4) = -1, then "-0.001".
std::string Scales::RangeText(Axis axis, float v)
{
    // Cut down, not rounded: 12.3456 shows 12.345, -0.0004 shows -0.001. The
    // arithmetic stays in single precision, as the value is, so that 19.81
    // (a little below in binary) still shows 19.81.
    const float cut = std::floor(1000.0f * v);
    return BoxNumber(axis == RfAxis ? cut / 10.0f : cut / 1000.0f);
}

// at(k) throws std::out_of_range for k outside 0..4. When the value's text equals what the box
// already shows, ChangeText marks nothing.
void Scales::SetRange(int k, bool isMax, float v)
{
    (isMax ? max_ : min_).at(k) = v;
    ChangeText(isMax ? kMaxBox[k] : kMinBox[k], RangeText(static_cast<Axis>(k), v));
}

void Scales::SetMin(Axis axis, float v) { SetRange(axis, false, v); }
void Scales::SetMax(Axis axis, float v) { SetRange(axis, true, v); }

// Only the count is clamped; the grid box's text is rewritten by Activate, not here.
void Scales::SetnGrids(long n)
{
    nGrids_ = n < kMinGrids ? kMinGrids : (n > kMaxGrids ? kMaxGrids : n);
}

// Only counts above 100.5 are refused; texts that are not numbers fail this test, and Refusal has
// already reported them.
std::optional<std::string> Scales::GridCountRefusal() const
{
    const std::string& text = text_[nGridLines_Text];
    // The count is rounded with halves to the even one: 100.5 is still 100.
    if (!(Val(text) > static_cast<double>(kMaxGrids) + 0.5))
        return std::nullopt;
    return "The Grid Divisions box asks for " + text + " divisions; the depth axis shows at most " +
           std::to_string(kMaxGrids) + ". Give a number from " + std::to_string(kMinGrids) + " to " +
           std::to_string(kMaxGrids) + ".";
}

// Boxes are checked Depth Min, Depth Max, qt Min and so on; the unit in a caption such as "qt Max
// (MPa)" is read from the current labels through the pointers.
std::optional<Scales::BoxRefusal> Scales::Refusal() const
{
    static constexpr const char* kRows[kAxes] = {"Depth", "qt", "fs", "u", "Rf"};
    const std::string* units[kAxes] = {&DepthUnit, &qtUnit, &fsUnit, &uUnit, &RfUnit};
    for (int k = 0; k < kAxes; ++k) {
        for (const bool isMax : {false, true}) {
            const Box box = isMax ? kMaxBox[k] : kMinBox[k];
            const std::string caption =
                std::string(kRows[k]) + (isMax ? " Max" : " Min") + " (" + *units[k] + ")";
            if (std::optional<std::string> problem = TypedNumberProblem(caption, text_[box]))
                return BoxRefusal{box, std::move(*problem)};
        }
    }
    if (std::optional<std::string> problem = TypedNumberProblem("Grid Divisions", text_[nGridLines_Text]))
        return BoxRefusal{nGridLines_Text, std::move(*problem)};
    if (std::optional<std::string> problem = GridCountRefusal())
        return BoxRefusal{nGridLines_Text, std::move(*problem)};
    return std::nullopt;
}

// at(box) throws for a value outside the enum. An unchanged text returns before dirty_ or any flag
// is touched.
void Scales::ChangeText(Box box, std::string text)
{
    std::string& current = text_.at(box);
    if (current == text)
        return;
    current = std::move(text);
    dirty_ = true;
    switch (box) {
    case DepthMin:
    case DepthMax:
    case nGridLines_Text:
        DepthChanged = true;
        break;
    case qtMin:
    case qtMax:
        qtChanged = true;
        break;
    case fsMin:
    case fsMax:
        fsChanged = true;
        break;
    case uMin:
    case uMax:
        uChanged = true;
        break;
    case RfMin:
    case RfMax:
        RfChanged = true;
        break;
    }
}

// Writing the count may set dirty_ and DepthChanged; the next lines clear them, so only later
// edits count.
void Scales::Activate()
{
    ChangeText(nGridLines_Text, std::to_string(nGrids_));
    dirty_ = false;
    DepthChanged = qtChanged = fsChanged = uChanged = RfChanged = false;
}

void Scales::OK(bool& modified)
{
    // The marks are taken before the loop, because SetRange rewrites every box: a typed "12.3456"
    // comes back as "12.345" and would count as an edit.
    const bool dirty = dirty_;
    const bool flags[kAxes] = {DepthChanged, qtChanged, fsChanged, uChanged, RfChanged};

    for (int k = 0; k < kAxes; ++k) {
        // R_f boxes hold percent: a typed "1.5" is stored as the ratio 0.015.
        const double scale = k == RfAxis ? 100.0 : 1.0;
        const float lo = static_cast<float>(Val(text_[kMinBox[k]]) / scale);
        const float hi = static_cast<float>(Val(text_[kMaxBox[k]]) / scale);
        SetRange(k, false, lo);
        SetRange(k, true, hi);
    }

    // Storing showed the values again; what counts is what the user edited.
    dirty_ = dirty;
    DepthChanged = flags[0];
    qtChanged = flags[1];
    fsChanged = flags[2];
    uChanged = flags[3];
    RfChanged = flags[4];
    // modified is only ever set here, never cleared, so the caller's earlier value survives an
    // unchanged dialog.
    if (dirty_)
        modified = true;
    OnDisplay = false;
    // The grid count is read last; SetnGrids leaves the box text as typed until the next Activate.
    SetnGrids(GridCountOf(text_[nGridLines_Text]));
}

void Scales::Cancel()
{
    // Showing the stored values goes through ChangeText, so boxes that differ from them set dirty_
    // and their flags again. The grid box is left as typed.
    for (int k = 0; k < kAxes; ++k) {
        SetRange(k, false, min_[k]);
        SetRange(k, true, max_[k]);
    }
    OnDisplay = false;
}

void Scales::Reset(const Data& sounding)
{
    // A minimum is shown as 0 unless the sounding's own minimum is negative.
    const auto minText = [](float v) { return v < 0.0f ? BoxNumber(v) : std::string("0"); };
    ChangeText(DepthMin, minText(sounding.MinDepth(sounding.DepthUnit)));
    ChangeText(qtMin, minText(sounding.Minqc(sounding.qcUnit)));
    ChangeText(fsMin, minText(sounding.Minfs(sounding.fsUnit)));
    ChangeText(uMin, minText(sounding.Minu2(sounding.uUnit)));
    const float minRf = sounding.MinRf();
    // R_f is shown as 100 × the ratio with one decimal; the maxima below go through BoxNumber and
    // are not cut down as RangeText cuts them.
    ChangeText(RfMin, minRf < 0.0f ? Format(100.0 * minRf, "0.0") : std::string("0"));

    ChangeText(DepthMax, BoxNumber(sounding.MaxDepth(sounding.DepthUnit)));
    ChangeText(qtMax, BoxNumber(sounding.Maxqc(sounding.qcUnit)));
    ChangeText(fsMax, BoxNumber(sounding.Maxfs(sounding.fsUnit)));
    ChangeText(uMax, BoxNumber(sounding.Maxu2(sounding.uUnit)));
    ChangeText(RfMax, Format(100.0 * sounding.MaxRf(), "0.0"));
}

void Scales::FollowSounding(const Data& sounding)
{
    // RfUnit is not touched and stays as it was.
    DepthUnit = sounding.DepthUnit;
    qtUnit = sounding.qcUnit;
    fsUnit = sounding.fsUnit;
    uUnit = sounding.uUnit;
    for (int axis = 0; axis < kAxes; ++axis)
        SetMin(static_cast<Axis>(axis), 0.0f);
    SetMaxd(sounding.MaxDepth(sounding.DepthUnit));
    SetMaxqc(sounding.Maxqc(sounding.qcUnit));
    SetMaxfs(sounding.Maxfs(sounding.fsUnit));
    SetMaxu(sounding.Maxu2(sounding.uUnit));
    SetMaxRf(sounding.MaxRf());
}

} // namespace sondrix
