#pragma once
// Geometry of a results window in twips, kept with its model: the pile
// layout (toe table above the shaft table, totals beside them) and the
// profiling layout (one table filling the window). The window widget only
// applies these rectangles; the arithmetic lives here so that the project
// file's margins and the profiling switch work whether or not the window has
// been shown yet.

#include <optional>
#include <string>

namespace sondrix {

struct ControlRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool visible = true;

    double Right() const { return left + width; }
    double Bottom() const { return top + height; }
};

inline constexpr const char* kProfileFormTag = "Profile Form";

class ResultLayout {
public:
    // The window as it loads: design positions, starting size 7785 x 5745
    // twips, margins measured from them.
    ResultLayout();

    // Controls. The toe grid and the toe totals lie in the toe frame, the
    // shaft grid and its total in the shaft frame, in their frame's
    // coordinates; the frames, Ru and the Plot Values button in the window's.
    ControlRect ToeFrame, ToeGrid, rtt_label, rtt_val, Rt_label, Rt_val;
    ControlRect ShaftFrame, ShaftGrid, Rs_label, Rs_val;
    ControlRect Ru_label, Ru_val, PlotButton;

    std::string ToeFrameCaption = "Toe Resistance";
    std::string ShaftFrameCaption = "Shaft Resistance";

    // The window's outer size in twips.
    double FormWidth = 7785;
    double FormHeight = 5745;

    // Margins (also the keys of the results section of a project file).
    int HeightDifference = 0;
    int TFdW = 0, TFdH = 0, TGdW = 0, TGdH = 0;
    int SFdW = 0, SFdH = 0, SGdW = 0, SGdH = 0;
    int dh = 0, dv = 0;
    // The window's starting height and width.
    int HO = 5745, WO = 7785;
    bool LayoutBusy = false;

    // "Profile Form" selects the profiling layout and report.
    std::string Tag;
    bool IsProfile() const { return Tag == kProfileFormTag; }

    // Lays the controls out for the given outer size; nothing while
    // LayoutBusy or when minimised (the size is then only remembered when
    // not minimised).
    void ResizeForm(double formWidth, double formHeight, bool minimised = false);
    void ResizeForm() { ResizeForm(FormWidth, FormHeight); }

    // Switches to the profiling layout for good. The shaft frame caption
    // names the method (Eslami-Fellenius when none is given).
    void ProfileForm(const std::optional<std::string>& profileMethodUsed = std::nullopt);

private:
    void MeasureMargins(bool withHeightDifference);
};

} // namespace sondrix
