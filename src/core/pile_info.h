#pragma once
// The pile: description, shape, depth to the toe, width and the areas that
// follow from them, kept as the texts the user typed (or the program wrote)
// into the "Pile Information" dialog. The pile methods read it through the
// SI getters; the dialog edits it; the project file stores it as section
// "Pile Data".
//
// The numbers are held in the unit system of UnitSystemOfValues(), which the
// unit switch keeps equal to the program's system (Units::System()).

#include "core/unit_system.h"

#include <array>
#include <optional>
#include <string>

namespace sondrix {

class IniFile;
class UiServices;

// The unit labels beside the boxes.
struct PileUnitLabels {
    const char* depth;          // depth to toe D
    const char* width;          // diameter b
    const char* shaftArea;      // As
    const char* sectionArea;    // Asz
    const char* toeArea;        // At
    const char* disregardDepth; // hidden box
    const char* sampleInterval; // hidden box
};
PileUnitLabels PileUnitLabelsFor(UnitSystem system);

// Pile values that no computation of the program uses, carried with the
// pile through the project file and the pile exchange file (the separate
// pile program writes them).
struct PileCarriedValues {
    float Extra1 = 0;
    float Extra2 = 0;
    float E = 0;
    std::array<float, 10> Extra3{};     // the files' indices 1..10 at 0..9
    std::array<std::string, 11> Geom{}; // the files' indices 1..11 at 0..10
};

class Pile_Info {
public:
    static constexpr const char* kCaption = "Pile Information";
    static constexpr const char* kSection = "Pile Data";
    static constexpr int kShapeCount = 4;
    // The list of the dialog; the list index + 1 is the shape number.
    static constexpr std::array<const char*, kShapeCount> kShapeNames = {"Round", "Square", "Hexagonal",
                                                                         "Octagonal"};
    // A geometry line that is empty is written (and kept) as this text.
    static constexpr const char* kEmptyGeometry = "0,0,0,0,0,0";

    // A pile with the dialog's defaults, expressed in `system` (the defaults
    // are metric; in English they are converted), not Initialized.
    static Pile_Info Fresh(UnitSystem system);

    // Pile data have been entered: set by every change that reaches an area
    // box and by a shape click. The pile method dialogs open the pile dialog
    // first while it is False.
    bool Initialized = false;

    PileCarriedValues Carried;
    // Geometry line i (0..10) as the files hold it: an empty line stands as
    // kEmptyGeometry.
    std::string GeometryLine(std::size_t i) const;

    // --- The boxes, as texts --------------------------------------------
    const std::string& Description() const { return description_; }
    const std::string& DepthText() const { return depth_; }
    const std::string& WidthText() const { return width_; }
    const std::string& ShaftAreaText() const { return shaftArea_; }
    const std::string& SectionAreaText() const { return sectionArea_; }
    const std::string& ToeAreaText() const { return toeArea_; }
    const std::string& DisregardDepthText() const { return disregardDepth_; }
    const std::string& SampleIntervalText() const { return sampleInterval_; }
    // -1 while no shape is selected.
    int ShapeIndex() const { return shapeIndex_; }
    // The selected shape's name, empty while none is selected.
    std::string ShapeName() const;
    bool ClosedToeTicked() const { return closedToe_; }
    // The shaft-area and toe-area boxes and their labels are enabled.
    bool AreaBoxesEnabled() const { return areaBoxesEnabled_; }

    // --- Changes, with the effects of the dialog's events --------------
    // Sets the changed flag.
    void SetDescription(const std::string& text);
    // A change of the depth box by the program; the user's typing also
    // calls NoteDepthEdited.
    void SetDepthText(const std::string& text);
    void NoteDepthEdited() { changed_ = true; }
    // Sets the changed flag; with a shape selected, recomputes the shaft and
    // section areas from the width (the toe area follows the section area).
    void SetWidthText(const std::string& text);
    // The next three set Initialized and the changed flag. A section area is
    // copied into the toe-area box.
    void SetShaftAreaText(const std::string& text);
    void SetSectionAreaText(const std::string& text);
    void SetToeAreaText(const std::string& text);
    void SetDisregardDepthText(const std::string& text) { disregardDepth_ = text; }
    void SetSampleIntervalText(const std::string& text) { sampleInterval_ = text; }
    // A click on a shape of the list (index 0..3): selects it, sets
    // Initialized and the changed flag, recomputes the areas. An index
    // outside the list is ignored.
    void ClickShape(int index);
    // Selects the first shape of that name as a click would; false (and the
    // selection stays) when no shape has that name.
    bool SelectShapeByName(const std::string& name);
    // A click on "Closed Toe" that leaves it ticked or not. Ticking a round
    // or square pile writes its full (untruncated) shaft and toe areas.
    void ClickClosedToe(bool ticked);
    // The user changed something since the model was created.
    bool Changed() const { return changed_; }

    // --- Units ------------------------------------------------------------
    UnitSystem UnitSystemOfValues() const { return units_; }
    PileUnitLabels UnitLabels() const { return PileUnitLabelsFor(units_); }
    // The numbers now count in `to`; nothing is converted.
    void RelabelUnits(UnitSystem to) { units_ = to; }
    // Converts every number box from `from` into `to` (and counts in `to`
    // afterwards). With a shape selected the areas end as computed from the
    // converted width.
    void ConvertUnits(UnitSystem from, UnitSystem to);

    // --- SI values for the computations, read from the boxes at each call --
    float Ap() const; // shaft area per unit length, m²/m
    float At() const; // toe area, m²
    float B() const;  // width, m
    float d() const;  // depth to toe, m
    float di() const; // disregard depth, m
    // 1..4, 0 while no shape is selected.
    int Shape() const { return shapeIndex_ + 1; }
    bool ClosedToe() const { return closedToe_; }

    // The first of the depth, width and area boxes that holds no number the
    // runs can compute with (a positive number, finite in SI units as a
    // single), as a message naming the box; nothing when all are usable.
    std::optional<std::string> UnusableBox() const;
    // The first of those boxes whose text begins with a number but holds
    // more ("15,5", "400 mm"), as the message refusing it: what Cancel and
    // the close box refuse too, since the runs read the boxes they leave.
    std::optional<std::string> BoxHoldingMoreThanANumber() const;

    // --- Section "Pile Data" of the project file -------------------------
    // With the carried values. Save_to lets the engine's errors reach the
    // caller; with services given, the status line and the pointer are
    // restored on every path. Values stored in the other unit system are
    // converted into ours. Load_from is false when the section is missing,
    // short or holds an extra value that is no finite number; what was read
    // is kept.
    void Save_to(IniFile& ini, const std::string& fileName, UiServices* ui = nullptr) const;
    bool Load_from(IniFile& ini, const std::string& fileName, UiServices* ui = nullptr);

private:
    struct NumberBox {
        const char* caption;
        const std::string& text;
        const char* unit;
        double toSI;
        bool followsWidth;
    };
    std::array<NumberBox, 5> NumberBoxes() const;
    static std::string NamedBox(const NumberBox& box);
    void RecomputeAreas();

    std::string description_;
    int shapeIndex_ = -1;
    std::string depth_ = "10";
    std::string width_ = "100";
    std::string shaftArea_ = "1";
    std::string sectionArea_ = "1";
    std::string toeArea_ = "1";
    bool closedToe_ = true;
    bool areaBoxesEnabled_ = true;
    std::string disregardDepth_ = "0";
    std::string sampleInterval_ = "25";
    UnitSystem units_ = UnitSystem::Metric;
    bool changed_ = false;
};

// The plain text that the program writes into a number box: invariant, with
// a leading zero ("0.314"), 7 significant digits for a single and 15 for a
// double.
std::string BoxText(double value);
std::string BoxText(float value);

// The pile made fresh: its defaults brought into the program's unit system.
// What File > New does to the pile dialog; the carried values stay.
Pile_Info& ResetPileInfo(Pile_Info& pile, UnitSystem system);

} // namespace sondrix
