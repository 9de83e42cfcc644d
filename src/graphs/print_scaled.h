#pragma once
// The "Print Scaled" dialog's model: a scale 1:N or a depth per page for
// printing the CPT graph to scale, and whether to print the full data set.
// The two boxes follow each other when Enter is pressed in one of them:
// the page depth is N times the window's depth axis in paper length, and
// the scale is the page depth over that length. The paper length per unit of
// depth follows the sounding's depth unit (a metre or a foot of paper).
//
// The Qt dialog (graphs/ui/print_scaled_dialog.h) shows the boxes and asks
// Refusal before it closes with OK.

#include <functional>
#include <optional>
#include <string>

namespace sondrix {

inline constexpr const char* kPrintScaledCaption = "Print Scaled";
inline constexpr const char* kScaleRefused = "The scale must be a number above 0.";
inline constexpr const char* kPageDepthRefused = "The depth per page must be a number above 0.";
inline constexpr const char* kNoPagesRefused = "This depth per page gives no page to print.";

// Twips of paper per unit of depth.
inline constexpr long kPaperPerMetre = 56700;
inline constexpr long kPaperPerFoot = 17280;

class PrintScaled {
public:
    // The number of pages a print of depthPerPage would take (allData: the
    // full data set); may be empty (no check then).
    using PageCounter = std::function<int(double depthPerPage, bool allData)>;

    // The dialog as it opens: scale "100", the page depth that it gives for
    // the window's depth axis of axisLength twips, the unit label the
    // sounding's depth unit.
    PrintScaled(double axisLength, const std::string& depthUnit, PageCounter pages = {});

    // The boxes and the check box as they stand.
    std::string ScaleVal = "100";
    std::string PageDepth;
    bool AllDataOption = false;
    const std::string& UnitLabel() const { return unit_; }

    // Enter in the scale box: the page depth for that scale ("#.##").
    void ScaleValEnter();
    // Enter in the page depth box: the scale for that depth, cut (not
    // rounded) to two decimals.
    void PageDepthEnter();

    // Why OK cannot print with the values as they stand (a scale or a page
    // depth not above 0, or no page for that depth); nothing when it can.
    // When both boxes are refused, the message names the one the user last
    // pressed Enter in: the other one only followed it.
    // A box that holds more than a number ("1:100", "2,5") comes first,
    // named: it is not taken as the number it begins with.
    std::optional<std::string> Refusal() const;
    // That refusal alone: Enter in a box works nothing out from such a text.
    std::optional<std::string> MoreThanANumberBox() const;

    // What the dialog answers: 1/N, the page depth (Val of its box as it
    // stands) and 1 or 0 for the check box.
    struct Values {
        double reciprocalScale = 0;
        double pageDepth = 0;
        int allData = 0;
    };
    Values ScaleValue() const;

    long PaperPerUnit() const { return paperPerUnit_; }
    // The depth axis's length on paper, in metres or feet.
    double AxisPaperLength() const { return axisPaperLength_; }
    // The last page depth confirmed with Enter.
    double PageDepthValue() const { return pageDepthValue_; }

private:
    std::string unit_;
    PageCounter pages_;
    long paperPerUnit_ = kPaperPerMetre;
    float axisPaperLength_ = 0;
    float scaleDenominator_ = 100;
    float pageDepthValue_ = 0;
    bool pageDepthEntered_ = false; // Enter was last pressed in the page depth box
};

} // namespace sondrix
