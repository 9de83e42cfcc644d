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

    // The rows in one pass, every value of a row together: a long
    // profiling's table computes its rows again when they are read.
    const auto n = static_cast<std::size_t>(rows);
    std::vector<float> y(n);
    std::array<std::vector<float>, kCharts> x;
    for (std::vector<float>& values : x)
        values.resize(n);
    const auto length = ResultForm::ColumnUnit::Length(depthUnit);
    const auto qtUnit = ResultForm::ColumnUnit::Pressure(data.qcUnit);
    const auto fsUnit = ResultForm::ColumnUnit::Pressure(data.fsUnit);
    const auto uUnit = ResultForm::ColumnUnit::Pressure(data.uUnit);
    // Each column looked up once, not for every value (both profile views
    // at 1,000,000 readings: 550 -> 400 ms in this loop, sampled), and each
    // soil name's colour once, not for every row (about 50 ms of both views
    // at 1,000,000 readings, sampled).
    using Column = ResultForm::ShaftColumnValues;
    const Column depthColumn(p, 1), qtColumn(p, 2), fsColumn(p, 3), uColumn(p, 5), rfColumn(p, p.RfColumn());
    ResultForm::SoilTypeColours soilColours(p);
    // Each row's colour stands around the row's own depth, changing halfway
    // to the next row, so that the bands agree with the averaged curves.
    Colour colour = kBlack;
    for (int r = 1; r <= rows; ++r) {
        const auto k = static_cast<std::size_t>(r - 1);
        y[k] = depthColumn.In(r, length);
        const Colour before = colour;
        colour = static_cast<Colour>(soilColours.At(r)) & 0xFFFFFF;
        profileColumn_.Add(k == 0 ? y[k] : 0.5f * (y[k - 1] + y[k]), k == 0 ? colour : before);
        x[0][k] = qtColumn.In(r, qtUnit);
        x[1][k] = fsColumn.In(r, fsUnit);
        x[2][k] = uColumn.In(r, uUnit);
        x[3][k] = static_cast<float>(rfColumn.At(r));
    }
    profileColumn_.Add(y.back(), colour);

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
