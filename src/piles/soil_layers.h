#pragma once
// The soil layer windows of the pile methods that need a layered soil:
// SoilPile (Eslami-Fellenius without sleeve friction), SoilEuro (Dutch),
// SoilLCPC (LCPC) and SoilSchmer (Schmertmann). Each model holds the layer
// table as the window's grid shows it (row 0 the titles, rows 1..n the
// layers from the ground surface down; column 0 the layer number, column 1
// the thickness in the display length unit, column 2 the soil type text,
// SoilEuro's column 3 the consolidation condition) and the state of the
// window's editors. The Qt window (piles/ui/soil_layer_window.h) only shows
// this model and passes the user's edits to the handlers below.
//
// The four windows share one design; SoilLayerDesign gives what each does
// otherwise (caption, soil choices, rounding of the total and of a typed
// thickness, project section, message ending).

#include "core/unit_system.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sondrix {

class IniFile;
class SectionReader;
class UiServices;

enum class SoilLayerKind { Pile, Euro, LCPC, Schmer };

// How a thickness typed into the thickness box goes into the grid.
enum class TypedThickness {
    Single,           // as typed, in single precision
    Double,           // as typed, in double precision
    TwoDecimals,      // rounded to 2 decimals, a tie to the even neighbour
};

struct SoilLayerDesign {
    SoilLayerKind kind;
    const char* name;        // "SoilEuro"
    const char* caption;     // "Soil Layers: [Dutch Method]"
    int columns;             // 3, or 4 with the condition column
    // The soil editor's choices: the option buttons' captions, or (SoilPile)
    // the drop-down list's entries.
    std::vector<std::string> soilChoices;
    bool soilIsList;         // a drop-down list instead of option buttons
    const char* totalCaption; // caption of the total label
    int totalFirstRow;       // first row summed (0: the title row counts 0)
    int totalDecimals;
    bool totalRoundsDown;    // else to the nearest
    bool activateShowsTotalToTwoDecimals;
    TypedThickness typedThickness;
    bool unitsButton;
    bool cancelAnswersEscape;
    const char* section;     // project section
    // The close box's thickness message after the number (OK's ends with
    // kOkMetricEnding or kOkEnglishEnding).
    const char* metricEnding;
    const char* englishEnding;
};

const SoilLayerDesign& SoilLayerDesignOf(SoilLayerKind kind);

// The texts of the soil choices and conditions.
inline constexpr const char* kClay = "Clay";
inline constexpr const char* kSand = "Sand";
inline constexpr const char* kNC = "NC";
inline constexpr const char* kOC = "OC";
inline constexpr const char* kThicknessMetricTitle = "Thickness (m)";
inline constexpr const char* kThicknessEnglishTitle = "Thickness (ft)";
inline constexpr const char* kSoilTypeTitle = "Soil Type";
inline constexpr const char* kConditionTitle = "Condition";
inline constexpr const char* kThicknessMessageStart = "The cumulative thickness of the layers must be greater than ";
inline constexpr const char* kOkMetricEnding = "m due to the pile length and  diameter.";
inline constexpr const char* kOkEnglishEnding = "ft due to the pile length and  diameter.";
inline constexpr int32_t kMaxLayers = 32767;

class SoilLayerModel : public UnitConversionParticipant {
public:
    // A window as it loads: one layer of thickness 0 and soil "Clay" (SoilPile:
    // "Soft-Sensitive"), the thickness title of the unit system given.
    SoilLayerModel(SoilLayerKind kind, UnitSystem units);
    ~SoilLayerModel() override;

    const SoilLayerDesign& Design() const { return *design_; }
    SoilLayerKind Kind() const { return design_->kind; }

    // --- What the pile runs read --------------------------------------------
    // The number in the layer-count box, rounded (halves to even).
    int32_t Number() const;
    // The number in cell (layer, 1), in the display unit; 0 outside the grid.
    double Thickness(int32_t layer) const;
    // The trimmed text of cell (layer, 2); empty outside the grid.
    std::string SoilType(int32_t layer) const;
    // From cell (layer, 3): 1 for "NC" or "Loose", 2 for "OC" or a text
    // holding "Medium", 3 for "Dense"; nothing for any other text, and in
    // the windows without that column.
    std::optional<int> SoilCondition(int32_t layer) const;
    // The sum of the thickness column over the window's rows, in single
    // precision, rounded decimally with the window's rule.
    double TotalThickness() const;
    // The layer whose top ≤ depth ≤ bottom (depth in the display unit), the
    // lower one at a shared boundary; 0 below the last layer.
    int32_t LayerAtDisplayDepth(double depth) const;
    // The unit system of the thickness column.
    UnitSystem Units() const { return units_; }

    // --- The grid -----------------------------------------------------------
    int32_t Rows() const { return static_cast<int32_t>(cells_.size()); }
    int Columns() const { return columns_; }
    // Empty outside the grid.
    const std::string& Cell(int32_t row, int col) const;
    // Throws std::out_of_range outside the grid.
    void SetCell(int32_t row, int col, const std::string& text);

    // --- The editors, as the window shows them ------------------------------
    const std::string& NumberText() const { return numberText_; }
    const std::string& IndexText() const { return indexText_; }
    const std::string& ThicknessText() const { return thicknessText_; }
    // The selected soil choice (index into Design().soilChoices), -1 for none.
    int SoilChoice() const { return soilChoice_; }
    const std::string& TotalText() const { return totalText_; }
    // The pile's embedment in the unit of the thicknesses.
    const std::string& EmbedmentText() const { return embedText_; }
    // The layer the editors show (the number in the index box, clamped).
    int32_t CurrentLayer() const;

    // --- The user's edits (the window's event handlers) -------------------
    // The layer-count box changed: clamps to 1..32767, sizes the grid,
    // numbers the rows and fills empty cells with the defaults. A text that
    // begins with a number but holds more ("3,5", "2x") is kept for OK to
    // refuse and leaves the grid as it is (as in the index box).
    void SetNumberText(const std::string& text);
    // The index box changed: clamps and shows that layer in the editors.
    void SetIndexText(const std::string& text);
    // The thickness box changed: the number goes into the current layer with
    // the window's rounding.
    void SetThicknessText(const std::string& text);
    // The user chose a soil (option or list entry); an index outside the
    // choices is ignored.
    virtual void ChooseSoil(int index);
    // A click or a key on the grid's row: that layer becomes the current one
    // (row 1 for the title row).
    void SelectRow(int32_t row);
    // The spin buttons: +1 or -1 on the box's number.
    void SpinNumber(int step);
    void SpinIndex(int step);
    // The soil option of that index is selected, without writing the cell.
    void SetSoilTypeIndex(int index);
    int SoilTypeIndex() const { return soilChoice_; }

    // --- Showing the window and closing it ------------------------------------
    // The window comes up for the user: Cancel will bring the layers back to
    // what they are now.
    void BeginShowing();
    // The pile's width and embedment in metres, taken at every activation;
    // the total and the embedment labels are shown again.
    void Activate(float pileWidth, float embedDepth);
    float PileWidth() const { return pileWidth_; }
    float EmbedDepth() const { return embedDepth_; }
    // The depth in metres the layers must reach: embedment + 6 widths + 2
    // reading intervals.
    double RequiredThickness() const;
    // The message the window shows when the layers are too thin, or nothing:
    // OK's, or the close box's (which adds how to abort the analysis).
    std::optional<std::string> ThicknessShortfall(bool closeBox = false) const;
    // The message refusing a layer whose thickness is no number (or another
    // box of the window that holds none), or nothing. OK and the close box
    // ask this first, then whether the layers are deep enough, then
    // NotPositiveLayer: a fresh layer of 0 hears of the depth it needs.
    virtual std::optional<std::string> NotANumberBox() const;
    // The message refusing a layer of zero or negative thickness, or nothing.
    std::optional<std::string> NotPositiveLayer() const;
    // OK: true when the layers are deep enough (the window may close);
    // otherwise the message is shown and the window stays. Either way the
    // project is marked modified.
    bool Ok(UiServices& ui, bool& modified);
    // The close box keeps the layers as OK does, with its own message.
    bool CloseBox(UiServices& ui, bool& modified);
    // Cancel: the layers as they were when the window was shown.
    void Cancel();
    // The last showing ended with Cancel.
    bool Cancelled() const { return cancelled_; }

    // --- Project section ------------------------------------------------------
    void SaveTo(IniFile& ini, const std::string& fileName) const;
    // False when the section is damaged: a key missing, a row or column
    // count that no grid of this window has, or no section where the file
    // promises one (what could be read is kept). The Eslami-Fellenius
    // window's section and the Dutch OCR are kept by this program's writer
    // only: a file of an earlier writer (fromThisWriter false,
    // Data::ReadFromThisWriter) may lack them and then leaves them as they are.
    bool LoadFrom(IniFile& ini, const std::string& fileName, bool fromThisWriter = true);

    // --- Unit switch ------------------------------------------------------------
    void RelabelUnits(UnitSystem to) override;
    void ConvertUnits(UnitSystem from, UnitSystem to) override;

protected:
    // After a thickness or soil change (SoilEuro's OCR rule).
    virtual void LayersChanged() {}
    // The current layer was shown in the editors.
    virtual void LayerShown(int32_t /*layer*/) {}
    // A new layer row got its default soil type.
    virtual void DefaultCellsFilled(int32_t /*row*/) {}
    // Keys of the project section after the cells.
    virtual void SaveExtra(IniFile&, const std::string&) const {}
    virtual void LoadExtra(SectionReader&, bool /*fromThisWriter*/) {}
    // What Cancel brings back besides the grid and the editors.
    virtual std::vector<std::string> ExtraState() const { return {}; }
    virtual void RestoreExtraState(const std::vector<std::string>&) {}
    void ShowTotal();
    void ShowEmbedment();

private:
    struct Snapshot {
        std::vector<std::vector<std::string>> cells;
        std::string numberText, indexText, thicknessText;
        int soilChoice;
        std::vector<std::string> extra;
    };
    // OK's and the close box's checks: true (after the message) when the
    // window must stay.
    bool Refused(UiServices& ui, bool closeBox) const;
    // "The thickness of layer 2 (m) is "-6"": the start of a refusal.
    std::string LayerNamed(int32_t layer) const;
    void Resize(int32_t rows);
    void FillDefaults();
    // The editors show layer k; with writeBack the thickness box's change
    // writes the shown thickness back into the cell with the window's rounding.
    void ShowLayer(int32_t k, bool writeBack);
    std::string TypedThicknessText(const std::string& typed) const;

    const SoilLayerDesign* design_;
    UnitSystem units_;
    int columns_;
    std::vector<std::vector<std::string>> cells_;
    std::string numberText_ = "1";
    std::string indexText_ = "1";
    int32_t shownLayer_ = 1; // the layer the editors show
    std::string thicknessText_ = "0";
    int soilChoice_ = 0;
    std::string totalText_ = "0";
    std::string embedText_ = "0";
    float pileWidth_ = 0;
    float embedDepth_ = 0;
    double readingInterval_ = 0; // the import sets no nominal reading interval
    bool cancelled_ = false;
    std::optional<Snapshot> shown_;
};

// The Eslami-Fellenius layers: a drop-down list of five soil types.
class SoilPile : public SoilLayerModel {
public:
    explicit SoilPile(UnitSystem units = UnitSystem::Metric);
};

// The Dutch layers: clay or sand, a consolidation condition for clay, and the
// overconsolidation ratio at the toe.
class SoilEuro : public SoilLayerModel {
public:
    explicit SoilEuro(UnitSystem units = UnitSystem::Metric);

    // The layer at a depth given in metres (feet in English units).
    int32_t GetLayer(double depthMetres) const;
    double OCR() const;
    const std::string& OcrText() const { return ocrText_; }
    void SetOcrText(const std::string& text) { ocrText_ = text; }
    // The OCR box is usable: the layer at the pile toe is sand.
    bool OcrEnabled() const { return ocrEnabled_; }
    // The condition of the current layer: 0 NC, 1 OC, -1 none selected.
    int ConditionChoice() const { return conditionChoice_; }
    bool ConditionEnabled() const { return conditionEnabled_; }
    void ChooseSoil(int index) override;
    std::optional<std::string> NotANumberBox() const override;
    void ChooseCondition(int index);

    void SetSoilType_List(int index) { SetSoilTypeIndex(index); }
    int SoilType_List() const { return SoilTypeIndex(); }

protected:
    void LayersChanged() override;
    void LayerShown(int32_t layer) override;
    void DefaultCellsFilled(int32_t row) override;
    std::vector<std::string> ExtraState() const override;
    void RestoreExtraState(const std::vector<std::string>& state) override;
    void SaveExtra(IniFile& ini, const std::string& fileName) const override;
    void LoadExtra(SectionReader& in, bool fromThisWriter) override;

private:
    std::string ocrText_ = "1";
    bool ocrEnabled_ = false;
    int conditionChoice_ = 0;
    bool conditionEnabled_ = true;
};

class SoilLCPC : public SoilLayerModel {
public:
    explicit SoilLCPC(UnitSystem units = UnitSystem::Metric);
};

class SoilSchmer : public SoilLayerModel {
public:
    explicit SoilSchmer(UnitSystem units = UnitSystem::Metric);
    // The layer at a depth in the display unit (not converted).
    int32_t GetLayer(double depth) const { return LayerAtDisplayDepth(depth); }
};

} // namespace sondrix
