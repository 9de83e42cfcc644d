#pragma once
// The result of one analysis: what a pile or profiling run writes and what
// every later reader (summary, graphs, export, reports) reads back. One
// ResultForm per results window; ResultForms (result_forms.h) holds them.
//
// A run fills it in a fixed order of calls:
//   pile:      Reset; Method; Toe_TitleList; Toe_UnitList; Add_ToeLine per toe
//              point; rtt; (HaveFirstLine = false;) Shaft_TitleList;
//              Shaft_UnitList; per shaft point Mobilized and Add_ShaftLine;
//              Rt; Rs; Ru; GotData.
//   profiling: Reset; Method; Shaft_TitleList; ProfileForm; (Density;)
//              Shaft_UnitList; Add_ShaftLine per depth; GotData = true.
//
// Shaft rows are kept in base units (metres, MPa) whatever unit the run
// wrote them in; toe rows exactly as passed. The totals rtt, Rt and Rs exist
// only as their captions (number and unit), which the summary and the
// reports copy unchanged; Ru is kept as a number as well.
//
// The model is lazy: while Computed is false, Update and the readers
// DataCount, Maxd, Maxrs and ColCat first run the analysis of ID again.

#include "core/annotation.h"
#include "core/units.h"
#include "results/result_layout.h"
#include "results/result_table.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace sondrix {

class IniFile;
class UiServices;
class ResultForm;

// What a results model asks of the program around it. Without a host a
// model computes in metric units, shows no messages and recomputes nothing.
class ResultFormHost {
public:
    virtual ~ResultFormHost() = default;
    // The unit system at the time of the call.
    virtual bool MetricUnits() const = 0;
    // Where error boxes and the status line go; may be null.
    virtual UiServices* Ui() = 0;
    // Runs the analysis of the code into its results window. False when no
    // analysis has that code.
    virtual bool RunAnalysis(int id, ResultForm& requester) = 0;
};

// What changed, for the window that shows the model.
enum class ResultChange { Tables, Totals, Layout };

// One point that Plot Values sends to a classification chart.
struct ChartPoint {
    double X = 0;
    double Y = 0;
};

class ResultForm {
public:
    static constexpr int kNoteCount = 16;
    // The project section of the third profiling slot.
    static constexpr const char* kCampanellaSection = "Profile/Campanella";
    // The window a shaft table is named after in error boxes.
    static constexpr const char* kModuleName = "ResultForm";

    explicit ResultForm(ResultFormHost* host = nullptr);
    ResultForm(const ResultForm&) = delete;
    ResultForm& operator=(const ResultForm&) = delete;

    void SetHost(ResultFormHost* host) { host_ = host; }
    ResultFormHost* Host() const { return host_; }
    // Called after every change that a view shows (once per row while a
    // table fills); one listener, the window.
    void SetChangeListener(std::function<void(ResultChange)> listener) { listener_ = std::move(listener); }

    // --- Public state -----------------------------------------------------
    // Analysis code: 2 Eslami-Fellenius pile, 3 Dutch, 4 LCPC, 5 Schmertmann,
    // 6 Tumay, 7 Meyerhof, 8 Eslami-Fellenius profiling, 9 Robertson (1991),
    // 10 Robertson-Campanella; any other value means no analysis.
    int ID = 0;
    std::string Method;
    bool HaveFirstLine = false;
    bool GotData = false;
    bool Computed = false;
    bool ConversionsSet = false;

    // --- Writing a result -------------------------------------------------
    void Reset();
    // Comma-separated titles: Cols = number of titles + 1.
    void Toe_TitleList(std::string_view titles);
    // Comma-separated unit names for the columns the title list made. Throws
    // std::out_of_range when there are fewer names than columns (the columns
    // before the first missing one keep their units).
    void Toe_UnitList(std::string_view units);
    // One value per column 1..Cols-1, in title order; extra values are
    // ignored. Throws std::out_of_range, changing nothing, when values are
    // missing.
    void Add_ToeLine(const std::vector<CellValue>& values);
    void Shaft_TitleList(std::string_view titles);
    // Reset, then Shaft_TitleList: a run that fills its window's table
    // afresh. The extremes of the rows dropped are not taken in first, as
    // Reset alone must do for a later reader: the titles replace them.
    void ResetWithShaftTitles(std::string_view titles);
    void Shaft_UnitList(std::string_view units);
    void Add_ShaftLine(const std::vector<CellValue>& values);
    // Add_ShaftLine of the values given one by one (numbers, texts, numbers
    // shown as texts), each straight into the table: the rows of a long run.
    template <class... Values>
    void AddShaftValues(const Values&... values)
    {
        BeginShaftLine(sizeof...(Values));
        shaftGrid_.AppendValues(1.25, values...);
        ShaftRowAdded();
    }
    // A run that knows how many shaft rows at most are coming may say so
    // after its title list; the table then fills without moving.
    void ReserveShaftRows(int rows) { shaftGrid_.ReserveRows(rows); }

    // How the shaft table keeps its rows: every row of a run of up to
    // storedRowsAtMost rows (the readings of any sounding a user brings,
    // and more), the rows of a longer run only block by block, computed
    // again when read, so that a million rows do not hold memory many times
    // the project's size.
    struct RowStorage {
        int storedRowsAtMost = 1 << 17;
        int blockRows = 1024;
    };
    const RowStorage& ShaftRowStorage() const { return rowStorage_; }
    void SetShaftRowStorage(const RowStorage& storage) { rowStorage_ = storage; }
    // Whether a run of that many shaft rows gives them a source to be read
    // again from, rather than have every row kept.
    bool KeepsShaftRowsOf(int64_t rows) const { return rows <= rowStorage_.storedRowsAtMost; }
    // After the title and unit lists, before the first row: the rows come
    // again from the source when read (ResultTable::ComputeRowsWhenRead),
    // in blocks of ShaftRowStorage().blockRows.
    void ComputeShaftRowsWhenRead(std::shared_ptr<const ResultRowSource> source)
    {
        shaftGrid_.ComputeRowsWhenRead(std::move(source), rowStorage_.blockRows);
    }

    // Takes what a run wrote into `run`, a form of the same host filled from
    // its construction: the method name, the tables with their units and
    // extremes, the mobilised curve and the totals (`run` is left with this
    // window's earlier ones). This window's layout,
    // notes, dividers, colour map and density stay. A pile run fills a form
    // of its own and hands it over only once every number in it is usable,
    // so a refused run leaves this window as it was.
    void TakeRunFrom(ResultForm& run);

    // Mobilised (cumulative) shaft resistance in kN; kept in kip in English
    // units. rssIndex is not used.
    void Mobilized(int rssIndex, double kN);
    // The same for the points of one run, the unit asked for once: a run
    // adds a point for every reading. A run that starts the curve afresh
    // (HaveFirstLine false) may say how many points are coming.
    class MobilizedPoints {
    public:
        explicit MobilizedPoints(ResultForm& form, std::size_t expected = 0) : form_(form), metric_(form.Metric())
        {
            if (!form.HaveFirstLine && expected > 0) {
                form.unitShaft_.clear();
                form.unitShaft_.reserve(expected);
            }
        }
        void Add(double kN) { form_.AddMobilized(metric_ ? kN : kN * kKipPerKN); }

    private:
        ResultForm& form_;
        bool metric_;
    };
    // Totals: rtt in MPa (ksi in English units), the forces in kN (kip).
    void rtt(double value);
    void Rt(double value);
    void Rs(double value);
    void Ru(double value);
    // Soil unit weight of the Robertson (1991) run.
    void Density(double value);
    // Empties the colour map, then adds colours[i] under names[i]. Keys
    // compare without regard to letter case; a repeated name throws
    // std::invalid_argument (the names before it stay in the map), as does
    // a names list shorter than the colours.
    void SetColorMap(const std::vector<std::string>& names, const std::vector<int32_t>& colours);
    // Switches to the single-table profiling layout for good.
    void ProfileForm(const std::optional<std::string>& profileMethodUsed = std::nullopt);

    // --- Reading a result -------------------------------------------------
    // Number of shaft rows (lazy).
    int DataCount();
    // Column 1 (depth), 2 (qt), 3 (fs), 5 (u2) of shaft row index (1-based)
    // in the target unit; 0 for a unit that does not convert. Throw
    // std::out_of_range for a row outside 1..DataCount.
    float depth(int index, std::string_view targetUnit) const;
    float qt(int index, std::string_view targetUnit) const;
    float fs(int index, std::string_view targetUnit) const;
    float u2(int index, std::string_view targetUnit) const;
    // A target unit looked up once, for a caller that reads many rows in
    // it: the same values as the forms above that take its name.
    class ColumnUnit {
    public:
        static ColumnUnit Length(std::string_view targetUnit) { return ColumnUnit(UnitFactorOr0("m", targetUnit)); }
        static ColumnUnit Pressure(std::string_view targetUnit) { return ColumnUnit(UnitFactorOr0("MPa", targetUnit)); }

    private:
        friend class ResultForm;
        explicit ColumnUnit(double fromBase) : fromBase_(fromBase) {}
        double fromBase_;
    };
    float depth(int index, const ColumnUnit& length) const { return ShaftColumnIn(index, 1, length); }
    float qt(int index, const ColumnUnit& pressure) const { return ShaftColumnIn(index, 2, pressure); }
    float fs(int index, const ColumnUnit& pressure) const { return ShaftColumnIn(index, 3, pressure); }
    float u2(int index, const ColumnUnit& pressure) const { return ShaftColumnIn(index, 5, pressure); }
    // Column Cols-2 as stored (the friction ratio in percent).
    float Rf(int index) const;
    // The column of Rf, read as Rf reads it.
    int RfColumn() const { return shaftGrid_.Cols() - 2; }
    // A shaft column in base units, as ShaftValue gives it, for a reader of
    // many rows (a plot), who keeps them within the table: the column and
    // its factor are looked up once, not for every value.
    class ShaftColumnValues {
    public:
        // Throws as ShaftValue does for a column the table lacks.
        ShaftColumnValues(const ResultForm& form, int column);
        double At(int dataRow) const { return numbers_.At(dataRow) * factor_; }
        // The stored numbers from data row `first` on, where the table keeps
        // them as written and none is a text (nullptr otherwise): a plot's
        // loop over them, each taken times Factor() as At takes it.
        const double* Kept(int first) const
        {
            if (first <= numbers_.KeptAfter() || numbers_.KeptNumbers() == nullptr || numbers_.KeptTexts() != nullptr)
                return nullptr;
            return numbers_.KeptNumbers() + (first - 1 - numbers_.KeptAfter());
        }
        double Factor() const { return factor_; }

    private:
        ResultTable::NumberColumn numbers_;
        double factor_ = 1.0;
    };
    // The colour of the soil type in the last column; white when the map
    // lacks it or the row does not exist.
    int32_t SoilTypeColor(int index) const;
    // The shaft rows of a part of the table, for a reader of every row (a
    // plot) that reads the parts on several threads at once: the values as
    // ShaftValue and the ColumnUnit forms above give them, and the colours
    // as SoilTypeColor gives them, each soil name of the part looked up once.
    class ShaftRowsPart {
    public:
        int First() const { return part_.First(); }
        int Last() const { return part_.Last(); }
        double Value(int dataRow, int column) const
        {
            return part_.Number(dataRow, column) * form_.ShaftFactor(column);
        }
        float In(int dataRow, int column, const ColumnUnit& unit) const
        {
            return static_cast<float>(Value(dataRow, column) * unit.fromBase_);
        }
        int32_t SoilTypeColor(int dataRow) const;

    private:
        friend class ResultForm;
        ShaftRowsPart(const ResultForm& form, const ResultTable::RowsPart& part) : form_(form), part_(part) {}
        const ResultForm& form_;
        const ResultTable::RowsPart& part_;
        mutable std::vector<std::optional<int32_t>> byText_; // by the part's text index
    };
    // Calls visit for each part of the shaft rows, the parts together
    // covering every row once, as ResultTable::ReadRowsInParts reads them:
    // on several threads where the table computes its rows again, on this
    // one otherwise. The form must not change meanwhile.
    void ReadShaftRowsInParts(const std::function<void(const ShaftRowsPart&)>& visit) const;
    // Largest depth, in the depth column's unit (lazy); 0 when unknown.
    float Maxd();
    // Largest value of the "rs" column in its unit (lazy).
    float Maxrs();
    // The "rs" value of data row rssIndex in that column's unit.
    float rss(int rssIndex);
    float Mobilized(int rssIndex) const;
    // How many mobilised values the last run stored (none for a run that
    // keeps no mobilised curve).
    int MobilizedCount() const { return static_cast<int>(unitShaft_.size()); }
    float Ru() const { return ru_; }
    double Density() const { return density_; }
    // Data row of the first shaft row whose depth (in the depth column's
    // unit) is not below depthVal; the last row when none is, 1 for an
    // empty table.
    int32_t DepthIndex(double depthVal) const;
    // The shaft column titled exactly category (lazy); 0, with an error box,
    // when none is.
    int ColCat(std::string_view category);

    const Annotation& Note(int index) const;
    void Note(int index, const Annotation& note);
    const DividerInfo& Divider(int index) const;
    void Divider(int index, const DividerInfo& divider);

    // The captions of the total labels.
    const std::string& rtt_val() const { return rttCaption_; }
    const std::string& Rt_val() const { return rtCaption_; }
    const std::string& Rs_val() const { return rsCaption_; }
    const std::string& Ru_val() const { return ruCaption_; }

    // The tables as the grids show them. Texts use "." as decimal separator.
    const ResultTable& ToeGrid() const { return toeGrid_; }
    const ResultTable& ShaftGrid() const { return shaftGrid_; }
    int ShaftEntryCount() const { return shaftGrid_.DataRows(); }
    int ToeEntryCount() const { return toeGrid_.DataRows(); }
    // Column c (1-based) of a shaft row in base units, and its unit.
    double ShaftValue(int index, int column) const;
    const std::string& ShaftUnit(int column) const;

    // The window's geometry and layout state.
    ResultLayout& Layout() { return layout_; }
    const ResultLayout& Layout() const { return layout_; }

    // --- Lazy results -----------------------------------------------------
    // Recomputes when not computed; nothing else.
    void Update();
    // Runs the analysis of ID again into this window. Does nothing while a
    // run is filling this window (a reader called back from inside that run).
    void Recompute();
    // Marks the window as being filled for the lifetime of the guard: the
    // runs take one, so that a lazy read arriving through pending window
    // events cannot start a second run into the table being filled.
    class FillGuard {
    public:
        explicit FillGuard(ResultForm& form) : form_(form), was_(form.filling_) { form_.filling_ = true; }
        ~FillGuard() { form_.filling_ = was_; }
        FillGuard(const FillGuard&) = delete;
        FillGuard& operator=(const FillGuard&) = delete;

    private:
        ResultForm& form_;
        bool was_;
    };
    bool Filling() const { return filling_; }

    // --- Plot Values ------------------------------------------------------
    // The points of the data rows first..last (1-based, clipped to the
    // table) taken from the numbers the model keeps: for the
    // Eslami-Fellenius profiling (fs in KPa, qE in MPa), for the Robertson
    // (1991) profiling (Fr, Qt) with the unit weight in MN/m3. A row whose
    // Fr or Qt cannot be computed (qt equal to the vertical stress, or that
    // stress equal to u0) gives no point.
    std::vector<ChartPoint> EslamiPlotPoints(int first, int last) const;
    std::vector<ChartPoint> RobertsonPlotPoints(int first, int last, double unitWeight) const;

    // --- Project file -----------------------------------------------------
    // Reads the section "Profile/Campanella" (the only results section a
    // project may hold). Sizes and bounds that no table could have are
    // ignored.
    void Load_from(IniFile& ini, const std::string& fileName);
    // Writes the same keys in the order Load_from reads them. The project
    // writer does not call it (results are recomputed, not stored); it makes
    // the reader testable and the section reproducible.
    void Save_to(IniFile& ini, const std::string& fileName) const;

private:
    struct Extremes {
        int lowerBound = 1;
        std::vector<float> values; // lowerBound .. lowerBound + size - 1
        bool Has(int index) const
        {
            return index >= lowerBound && index < lowerBound + static_cast<int>(values.size());
        }
        float& At(int index) { return values[static_cast<std::size_t>(index - lowerBound)]; }
        float At(int index) const { return values[static_cast<std::size_t>(index - lowerBound)]; }
        void Redim(int lb, int ub)
        {
            lowerBound = lb;
            values.assign(ub >= lb ? static_cast<std::size_t>(ub - lb + 1) : 0u, 0.0f);
        }
        // Takes a value into a column's extremes, without a branch, as the
        // lowest never lies above the highest (a value or extreme that is
        // not a number leaves the extreme as it is).
        static void Take(float& lowest, float& highest, float v)
        {
            lowest = v < lowest ? v : lowest;
            highest = highest < v ? v : highest;
        }
    };
    // The columns from 1 to lastCol that both extremes hold, first and last
    // (none when first > last).
    static std::pair<int, int> HeldColumns(const Extremes& maxes, const Extremes& mins, int lastCol);
    bool Metric() const;
    UiServices* Ui() const;
    void Notify(ResultChange change) const
    {
        if (listener_)
            listener_(change);
    }
    void ShowGridError(int number, const std::string& text) const;
    void SetTitleList(ResultTable& grid, std::string_view titles, Extremes& maxes, Extremes& mins, bool widen);
    void SetUnitList(ResultTable& grid, std::string_view units, bool widen);
    void WidenForTitle(ResultTable& grid, int col, const std::string& text);
    static void CentreColumns(ResultTable& grid, bool firstRow);
    // Each column of the row that both extremes hold (1..cols-1).
    // valueAt(col) is the row's value of column col (1..count) as
    // ExtremeOf counts it.
    template <class ValueAt>
    static void UpdateExtremes(Extremes& maxes, Extremes& mins, ValueAt valueAt, std::size_t count, int cols,
                               bool firstRow);
    // What a toe row's value counts as in the extremes: a number itself,
    // a text 0.
    static double ExtremeOf(const CellValue& value)
    {
        const double* number = std::get_if<double>(&value);
        return number ? *number : 0.0;
    }
    // What Add_ShaftLine does before the table's new row: throws when
    // values are missing. Most rows of a run find the units taken and the
    // columns centred, and go no further than here.
    void BeginShaftLine(std::size_t valueCount)
    {
        const int cols = shaftGrid_.Cols();
        if (ConversionsSet && shaftRowsSetUpFor_ == cols && static_cast<int>(valueCount) >= cols - 1)
            return;
        SetUpShaftLine(valueCount);
    }
    void SetUpShaftLine(std::size_t valueCount);
    // The shaft extremes take in the rows the table gained since they were
    // last brought up to date: column by column when they are read, not
    // cell by cell while a long run writes its rows.
    void CatchUpShaftExtremes() const;
    // After a shaft row: a full block of a table whose rows are computed
    // when read has its rows taken into the extremes before the table lets
    // them go.
    void ShaftRowAdded()
    {
        if (shaftGrid_.BlockFull())
            LetShaftBlockGo();
        RowAdded();
    }
    void LetShaftBlockGo();
    // A mobilised point already in the unit kept.
    void AddMobilized(double value)
    {
        if (HaveFirstLine) {
            unitShaft_.push_back(static_cast<float>(value));
        } else {
            unitShaft_.assign(1, static_cast<float>(value));
            HaveFirstLine = true;
        }
    }
    // Empties the shaft table, its extremes kept with every row taken in.
    void ResetShaftGrid();
    void RowAdded()
    {
        Computed = true;
        Notify(ResultChange::Tables);
    }
    void CheckShaftRow(int index) const;
    void CheckShaftColumn(int column) const;
    double ShaftFactor(int column) const;
    float ShaftColumnIn(int index, int column, std::string_view baseUnit, std::string_view targetUnit) const;
    float ShaftColumnIn(int index, int column, const ColumnUnit& unit) const
    {
        return static_cast<float>(ShaftValue(index, column) * unit.fromBase_);
    }
    // The number shown at grid row r, column c: the row's value where the
    // model keeps it, else the cell text read back.
    double ShownNumber(int gridRow, int col) const;
    int FindColumn(std::string_view title) const;
    std::string TotalCaption(double value, std::string_view metricPattern, std::string_view metricUnit,
                             std::string_view englishUnit) const;

    ResultFormHost* host_ = nullptr;
    std::function<void(ResultChange)> listener_;
    bool filling_ = false;

    ResultTable toeGrid_;
    ResultTable shaftGrid_;
    // The column count of the shaft table whose units are taken and whose
    // columns are centred, for the rows after its first (0 before one).
    int shaftRowsSetUpFor_ = 0;
    RowStorage rowStorage_;
    std::vector<std::string> shaftUnits_; // 1..Cols-1 (index 0 unused)
    std::vector<double> shaftFactors_;    // 1..Cols-1; 1 where a column has no factor
    bool toePatternsSet_ = false;
    mutable Extremes maxShaft_, minShaft_;
    mutable int shaftExtremeRows_ = 0; // the shaft rows the extremes hold
    Extremes maxToe_, minToe_;
    std::vector<float> unitShaft_;
    float ru_ = 0;
    double density_ = 0;
    std::string rttCaption_, rtCaption_, rsCaption_, ruCaption_;
    struct ColourEntry {
        std::string key; // lower case
        int32_t colour;
    };
    std::vector<ColourEntry> colorMap_;
    // The colour of a soil named by text (any letter case), or of a
    // collection item by its position.
    int32_t ColourOfName(const std::string& name) const;
    int32_t ColourAtPosition(double position) const;
    std::array<Annotation, kNoteCount> notes_{};
    std::array<DividerInfo, kNoteCount> dividers_{};
    ResultLayout layout_;
};

} // namespace sondrix
