#pragma once
// The ranges of the five axes of the CPT graph (depth, q_t, f_s, u and R_f),
// the number of depth grid divisions, and the state of the "Graph Scales
// Control" dialog that edits them: the texts of its boxes, which ranges the
// last edit changed, and its OK, Cancel and Reset.

#include <array>
#include <optional>
#include <string>

namespace sondrix {

class Data;

class Scales {
public:
    static constexpr const char* kCaption = "Graph Scales Control";

    // Index of a range: depth, q_t (called qc by the properties), f_s, u, R_f.
    enum Axis { DepthAxis = 0, QtAxis = 1, FsAxis = 2, UAxis = 3, RfAxis = 4 };
    static constexpr int kAxes = 5;
    // The boxes of the dialog.
    enum Box {
        DepthMin, DepthMax, qtMin, qtMax, fsMin, fsMax, uMin, uMax, RfMin, RfMax, nGridLines_Text
    };
    static constexpr int kBoxes = 11;

    static constexpr long kMinGrids = 1;
    static constexpr long kMaxGrids = 100;

    Scales();

    // --- the stored ranges (depth and pressures in the sounding's display
    // units, R_f as a ratio). A setter stores the value and shows it in its
    // box, cut down to three decimals (R_f: in percent, to one decimal). ---
    float Mind() const { return min_[DepthAxis]; }
    float Maxd() const { return max_[DepthAxis]; }
    float Minqc() const { return min_[QtAxis]; }
    float Maxqc() const { return max_[QtAxis]; }
    float Minfs() const { return min_[FsAxis]; }
    float Maxfs() const { return max_[FsAxis]; }
    float Minu() const { return min_[UAxis]; }
    float Maxu() const { return max_[UAxis]; }
    float MinRf() const { return min_[RfAxis]; }
    float MaxRf() const { return max_[RfAxis]; }
    void SetMind(float v) { SetMin(DepthAxis, v); }
    void SetMaxd(float v) { SetMax(DepthAxis, v); }
    void SetMinqc(float v) { SetMin(QtAxis, v); }
    void SetMaxqc(float v) { SetMax(QtAxis, v); }
    void SetMinfs(float v) { SetMin(FsAxis, v); }
    void SetMaxfs(float v) { SetMax(FsAxis, v); }
    void SetMinu(float v) { SetMin(UAxis, v); }
    void SetMaxu(float v) { SetMax(UAxis, v); }
    void SetMinRf(float v) { SetMin(RfAxis, v); }
    void SetMaxRf(float v) { SetMax(RfAxis, v); }
    float Min(Axis axis) const { return min_.at(axis); }
    float Max(Axis axis) const { return max_.at(axis); }
    void SetMin(Axis axis, float v);
    void SetMax(Axis axis, float v);

    // The unit labels beside the rows ("m", "MPa" at start; R_f "%"). Whoever
    // loads a sounding sets them.
    std::string DepthUnit = "m";
    std::string qtUnit = "MPa";
    std::string fsUnit = "MPa";
    std::string uUnit = "MPa";
    std::string RfUnit = "%";

    // Set to 1 by the ASCII import (not by opening a project); nothing reads it.
    float RfFactor = 0.0f;
    // Opened by a graph window and not yet confirmed.
    bool OnDisplay = false;
    // Kept for the graph window; nothing reads it.
    long nTicks = 2;
    // Which ranges the last edit changed (the grid count counts as depth).
    bool DepthChanged = false;
    bool qtChanged = false;
    bool fsChanged = false;
    bool uChanged = false;
    bool RfChanged = false;

    // Major divisions of the depth axis: 10 at start, always 1 to 100 (the
    // axis draws a labelled tick at every division).
    long nGrids() const { return nGrids_; }
    void SetnGrids(long n);
    // Why OK cannot take the grid count typed in its box (more divisions
    // than the axis draws), or nothing when it can. A count below 1 is
    // taken as 1.
    std::optional<std::string> GridCountRefusal() const;
    // Why OK cannot take what a box holds: the first box (row by row, then
    // the grid count) whose text is not wholly a number, named with its row
    // ("15,5" is not 15), then GridCountRefusal.
    struct BoxRefusal {
        Box box;
        std::string message;
    };
    std::optional<BoxRefusal> Refusal() const;

    // --- the dialog -------------------------------------------------------
    const std::string& Text(Box box) const { return text_.at(box); }
    // A change of a box's text, by the user or by a setter: marks the
    // dialog changed and the box's range edited. The same text again is no
    // change.
    void ChangeText(Box box, std::string text);
    bool Dirty() const { return dirty_; }

    // Each showing of the dialog: the grid count in its box, and nothing
    // changed yet.
    void Activate();
    // Stores every box (R_f boxes divided by 100) and the grid count; sets
    // modified when a box was changed. Clears OnDisplay.
    void OK(bool& modified);
    // Shows the stored values again, stores nothing. Clears OnDisplay.
    void Cancel();
    // Fills the range boxes from the sounding, in its units, storing nothing.
    void Reset(const Data& sounding);
    // A new sounding came in (imported or opened with a project): the unit
    // labels become the sounding's, every minimum 0 and every maximum the
    // sounding's own, in its units.
    void FollowSounding(const Data& sounding);

    // The text a setter shows: the value cut down (not rounded) to three
    // decimals, or for R_f the ratio in percent cut down to one decimal.
    static std::string RangeText(Axis axis, float v);

private:
    void SetRange(int k, bool isMax, float v);

    std::array<float, kAxes> min_{};
    std::array<float, kAxes> max_{};
    std::array<std::string, kBoxes> text_;
    long nGrids_ = 10;
    bool dirty_ = false;
};

} // namespace sondrix
