// The CPT graph's two views: the sounding's readings as the data charts'
// series and, in the profile view, the profiling's averaged values and its
// soil column.
#include "graphs/cpt_graph.h"

#include "core/data.h"
#include "base/number_text.h"
#include "core/scales.h"
#include "results/result_form.h"

#include <array>
#include <exception>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace sondrix {

namespace {

constexpr std::array<Colour, 4> kRawColours{0x000000, 0x0000FF, 0xFF0000, 0x004F00};
constexpr std::array<Colour, 4> kAverageColours{0x000070, 0x00007F, 0x7F0000, 0x004000};

} // namespace

void CPTGraph::SetDepthRangeFromScales()
{
    depthAxis_.Min = static_cast<float>(Val(in_.scales.Text(Scales::DepthMax)));
    depthAxis_.Max = static_cast<float>(Val(in_.scales.Text(Scales::DepthMin)));
}

void CPTGraph::LoadSoundingSeries()
{
    const Data& data = in_.sounding;
    for (std::size_t j = 0; j < dataCharts_.size(); ++j)
        dataCharts_[j].Reset();
    gwtChart_.Reset();
    if (!data.Uninitialized()) {
        const auto n = static_cast<std::size_t>(data.Count());
        // The values are computed from the sounding as it stands now
        // whenever they are drawn, not kept per series: the snapshot is the
        // one the profilings' tables already hold while the sounding stays
        // as it is. At 1,000,000 readings, peak memory with the data grid
        // and the three CPT views 276 -> 219 MB; CPT Data Only shown 154 ->
        // 115 ms; its full repaint, which now computes them, 63 -> 85 ms.
        const std::shared_ptr<const Data> sounding = data.Snapshot();
        // One array of depths that every series of every view reads.
        const SeriesPoints y = in_.depths->Of(sounding, data.DepthUnit);
        depthAxis_.Title = "Depth (" + data.DepthUnit + ")";
        SetDepthRangeFromScales();

        auto computed = [&](Data::Shown what, Data::PressureUnit unit) {
            return SeriesPoints::Computed(n, [sounding, what, unit](std::size_t from, std::size_t count, float* out) {
                sounding->ShownValues(what, unit, from, count, out);
            });
        };
        struct ChartSource {
            std::string title;
            float min, max;
            Data::Shown what;
            Data::PressureUnit unit;
        };
        const Scales& s = in_.scales;
        const Data::PressureUnit qcUnit(data.qcUnit), fsUnit(data.fsUnit), uUnit(data.uUnit);
        const std::array<ChartSource, 4> sources{
            ChartSource{"q_t (" + data.qcUnit + ")", s.Minqc(), s.Maxqc(), Data::Shown::qt, qcUnit},
            ChartSource{"f_s (" + data.fsUnit + ")", s.Minfs(), s.Maxfs(), Data::Shown::fs, fsUnit},
            ChartSource{"u (" + data.uUnit + ")", s.Minu(), s.Maxu(), Data::Shown::u2, uUnit},
            ChartSource{"R_f (%)", s.MinRf() * 100, s.MaxRf() * 100, Data::Shown::RfPercent, qcUnit},
        };
        // The windows of drawn points follow the depth axis only while the
        // depths ascend.
        const bool ascending = data.DepthsAscend();
        for (std::size_t j = 0; j < sources.size(); ++j) {
            xAxes_[j].Title = sources[j].title;
            xAxes_[j].Min = sources[j].min;
            xAxes_[j].Max = sources[j].max;
            if (j == 2) {
                dataCharts_[j].AddSeries("hydrostatic", computed(Data::Shown::u0, uUnit), y, kBlack);
                const float g = data.GWT(data.DepthUnit);
                gwtChart_.AddSeries("GWT", {0.0f, 1.0f}, {g, g}, kBlack);
            }
            dataCharts_[j].AddSeries("raw", computed(sources[j].what, sources[j].unit), y, kRawColours[j]);
            if (ascending)
                dataCharts_[j].YTimeSeries();
        }
    }
    profilePointer_ = tools_[kProfileTool].Enabled() ? MousePointer::Crosshair : MousePointer::Default;
}

void CPTGraph::LoadProfileSeries()
{
    ResultForm& p = *profileObject_;
    const Data& data = in_.sounding;
    const std::string& depthUnit = data.DepthUnit;
    profileColumn_.Reset();
    for (std::size_t j = 0; j < resultCharts_.size(); ++j)
        resultCharts_[j].Reset();
    const int rows = p.DataCount();
    if (rows <= 0)
        return;

    // The rows in parts, every value of a row together: a long profiling's
    // table computes its rows again when they are read, which its parts do
    // on several threads at once. The arrays are not set to 0 first, so
    // that those threads take the first touch of their memory as well.
    // Both profile views at 1,000,000 readings, whole program, three runs
    // each: 480-650 ms read on one thread, 332-339 with the parts on
    // threads, 252-265 with the arrays first touched there.
    const auto n = static_cast<std::size_t>(rows);
    SeriesRoom y(n);
    std::array<SeriesRoom, kCharts> x{SeriesRoom(n), SeriesRoom(n), SeriesRoom(n), SeriesRoom(n)};
    const auto length = ResultForm::ColumnUnit::Length(depthUnit);
    const auto qtUnit = ResultForm::ColumnUnit::Pressure(data.qcUnit);
    const auto fsUnit = ResultForm::ColumnUnit::Pressure(data.fsUnit);
    const auto uUnit = ResultForm::ColumnUnit::Pressure(data.uUnit);
    const int rfColumn = p.RfColumn();
    for (const int column : {1, 2, 3, 5, rfColumn})
        static_cast<void>(ResultForm::ShaftColumnValues(p, column)); // throws for a column the table lacks
    // Where each part's soil colours change (its first row's included), by
    // its first row.
    struct ColourRun {
        int from;
        Colour colour;
    };
    std::map<int, std::vector<ColourRun>> runs;
    std::mutex runsTaken;
    // Each soil name's colour is looked up once per part, not for every
    // row: about 50 ms of both views at 1,000,000 readings, sampled.
    p.ReadShaftRowsInParts([&](const ResultForm::ShaftRowsPart& part) {
        std::vector<ColourRun> changes;
        for (int r = part.First(); r <= part.Last(); ++r) {
            const auto k = static_cast<std::size_t>(r - 1);
            y[k] = part.In(r, 1, length);
            x[0][k] = part.In(r, 2, qtUnit);
            x[1][k] = part.In(r, 3, fsUnit);
            x[2][k] = part.In(r, 5, uUnit);
            x[3][k] = static_cast<float>(part.Value(r, rfColumn));
            const Colour colour = static_cast<Colour>(part.SoilTypeColor(r)) & 0xFFFFFF;
            if (changes.empty() || changes.back().colour != colour)
                changes.push_back({r, colour});
        }
        const std::lock_guard<std::mutex> lock(runsTaken);
        runs.emplace(part.First(), std::move(changes));
    });

    // Each row's colour stands around the row's own depth, changing halfway
    // to the next row, so that the bands agree with the averaged curves.
    std::vector<ColourRun> changes;
    for (auto& [first, partChanges] : runs)
        changes.insert(changes.end(), partChanges.begin(), partChanges.end());
    std::size_t change = 0;
    Colour colour = kBlack;
    for (std::size_t k = 0; k < n; ++k) {
        const Colour before = colour;
        while (change < changes.size() && static_cast<std::size_t>(changes[change].from) <= k + 1)
            colour = changes[change++].colour;
        profileColumn_.Add(k == 0 ? y[k] : 0.5f * (y[k - 1] + y[k]), k == 0 ? colour : before);
    }
    profileColumn_.Add(y[n - 1], colour);

    depthAxis_.Title = "Depth (" + depthUnit + ")";
    SetDepthRangeFromScales();
    const Scales& s = in_.scales;
    const std::array<std::string, 4> titles{"q_t (" + data.qcUnit + ")", "f_s (" + data.fsUnit + ")",
                                            "u (" + data.uUnit + ")", "R_f (%)"};
    const std::array<float, 4> mins{s.Minqc(), s.Minfs(), s.Minu(), s.MinRf() * 100};
    const std::array<float, 4> maxs{s.Maxqc(), s.Maxfs(), s.Maxu(), s.MaxRf() * 100};
    const SeriesPoints depths(std::move(y)); // read by every chart's series
    for (std::size_t j = 0; j < resultCharts_.size(); ++j) {
        xAxes_[j].Title = titles[j];
        xAxes_[j].Min = mins[j];
        xAxes_[j].Max = maxs[j];
        resultCharts_[j].AddSeries("average", std::move(x[j]), depths, kAverageColours[j]);
    }
}

void CPTGraph::Display()
{
    caption_ = kCPTDataCaption;
    tools_[kProfileTool].SetValue(false);
    for (PushButton& tool : tools_)
        tool.SetEnabled(false);
    profileAxis_.Visible = false;
    dataOnly_ = true;
    profileObject_ = nullptr;
    LoadSoundingSeries();
    loading_ = true;
    RefreshCharts();
    loading_ = false;
}

void CPTGraph::DisplayProfile(ResultForm& profile, SoilColourMap colourMap)
{
    profileObject_ = &profile;
    dataOnly_ = false;
    colourMap_ = std::move(colourMap);
    if (Tag == kEslamiGraphKey)
        caption_ = kEslamiProfileCaption;
    else if (Tag == kRobertsonGraphKey)
        caption_ = kRobertsonProfileCaption;
    try {
        std::vector<int32_t> colours;
        for (Colour c : colourMap_.colours)
            colours.push_back(static_cast<int32_t>(c));
        profile.SetColorMap(colourMap_.names, colours);
    } catch (const std::exception& e) {
        Report("Setting the soil colours", &e);
    }
    tools_[kProfileTool].SetValue(true);
    for (PushButton& tool : tools_)
        tool.SetEnabled(true);
    profileAxis_.Visible = true;
    LoadSoundingSeries();
    try {
        LoadProfileSeries();
    } catch (const std::exception& e) {
        Report("Loading the profile", &e);
    }
    loading_ = true;
    RefreshCharts();
    loading_ = false;
}
} // namespace sondrix
