#pragma once
// What the graph tests share: a small sounding with a water table, hand
// made profiling rows, and a graph model over them drawing on recording
// surfaces.

#include "charting/recording_surface.h"
#include "core/data.h"
#include "core/scales.h"
#include "graphs/cpt_graph.h"
#include "graphs/graphs_state.h"
#include "results/result_forms.h"
#include "support/fake_ui_services.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sondrix::testing {

struct ProfileRow {
    double depth;
    std::string soil;
};

// Rows as the Robertson (1991) profiling writes them (depth, qt, fs, u0,
// u2, Rf, soil), with qt = 2 x depth MPa, fs 20 kPa, u2 = 10 x depth kPa
// and Rf = depth %.
inline void FillRobertsonProfile(ResultForm& form, const std::vector<ProfileRow>& rows)
{
    form.Reset();
    form.Method = "Robertson (1991)";
    form.Shaft_TitleList("Depth,qt,fs,u0,u2,Rf,Soil Denotation");
    form.ProfileForm();
    form.Shaft_UnitList("m,MPa,KPa,KPa,KPa,%,--");
    for (const ProfileRow& r : rows)
        form.Add_ShaftLine({r.depth, 2 * r.depth, 20.0, 0.0, 10 * r.depth, r.depth, r.soil});
    form.GotData = true;
}

struct GraphFixture {
    FakeUiServices ui;
    Data sounding;
    Scales scales;
    bool modified = false;
    ResultForms results;
    RecordingSurface background{RecordingSurfaceOptions{false, "Background", 7485, 6030, 15, kWhite}};
    RecordingSurface toolbar{RecordingSurfaceOptions{false, "Toolbar", 840, 6375, 15, 0xC8D0D4}};
    GraphsState state{CPTGraphInputs{sounding, scales, [this] { return modified; }, ui}, results};
    std::vector<std::unique_ptr<CPTGraph>> graphs;

    // A new graph of the key on the recording surfaces.
    CPTGraph& Graph(const std::string& key)
    {
        graphs.push_back(state.NewCPTGraph(key));
        CPTGraph& g = *graphs.back();
        g.SetBackground(background);
        g.SetToolbar(toolbar, {nullptr, nullptr, nullptr});
        return g;
    }

    // Five readings 0..4 m (qc 1..5 MPa, fs 10..50 kPa, u2 10 kPa a metre),
    // area ratio 0.8, water table at 1.5 m; every unit metres and MPa.
    // Shown 0..4 m, q_t 0..20, f_s 0..0.1, u 0..0.1 MPa, R_f 0..10 %.
    void FillSounding()
    {
        sounding.DepthUnit = "m";
        sounding.qcUnit = sounding.fsUnit = sounding.uUnit = "MPa";
        sounding.a = 0.8f;
        for (int i = 0; i < 5; ++i) {
            sounding.AddItem();
            sounding.SetDepth(i, "m", i);
            sounding.SetQc(i, "MPa", 1 + i);
            sounding.SetFs(i, "MPa", 0.01 * (1 + i));
            sounding.SetU2(i, "MPa", 0.01 * i);
        }
        sounding.Use_GWT = true;
        sounding.SetGWT("m", 1.5);
        scales.FollowSounding(sounding);
        scales.SetMinqc(0);
        scales.SetMaxqc(20);
        scales.SetMaxfs(0.1f);
        scales.SetMaxu(0.1f);
        scales.SetMinRf(0);
        scales.SetMaxRf(0.1f);
    }
};

} // namespace sondrix::testing
