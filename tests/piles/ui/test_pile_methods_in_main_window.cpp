// Every pile method as a user reaches it, one case for each row of the
// method table: a sounding imported, the pile entered, Analysis > Pile
// Capacity > the method, its dialog's choices (and soil layers), Proceed;
// then Save All, New and Open, after which the method's results window and
// summary entry hold the same totals again and its choices are back.
#include "piles/pile_method_table.h"
#include "piles/ui/dutch_dialog.h"
#include "piles/ui/pile_methods.h"
#include "piles/ui/eslami_dialog.h"
#include "piles/ui/lcpc_dialog.h"
#include "piles/ui/meytum_dialogs.h"
#include "piles/ui/pile_main_window_fixture.h"
#include "piles/ui/schmertman_dialog.h"
#include "results/ui/chart_file_dialog.h"

#include <QComboBox>
#include <QGroupBox>

#include <algorithm>
#include <cctype>
#include <functional>

namespace sondrix {
namespace {

namespace fs = std::filesystem;
using testing::OnLayerWindow;
using testing::Type;

using Scripts = std::vector<std::unique_ptr<testing::ModalScript>>;

// What a case's own checks after the run may look at and use.
struct Scene {
    CoreState& core;
    ResultsState& results;
    VorForm& form;
    ScriptedFileDialogBackend& files;
    const std::string& root;
};

// A method's own part of its round trip.
struct MethodCase {
    AnalysisId id;
    // The user's part while the Analysis item is open (the scripts live
    // until the item returns).
    std::function<Scripts()> script;
    // What the run shows besides what every method's run shows.
    std::function<void(Scene)> checkRun;
    // What the opened project shows of the dialog's choices.
    std::function<void(PilesState&)> checkParameters;
};

void NothingMore(Scene) {}

const MethodCase kMethodCases[] = {
    {AnalysisId::EslamiFelleniusPile,
     [] {
         Scripts s;
         s.push_back(testing::OnModal<EslamiDialog>([](EslamiDialog& d) {
             Type(d.UpperZoneBox(), "6");
             Type(d.ToeAdjustmentBox(), "0.8");
             d.ProceedButton()->click();
         }));
         return s;
     },
     [](Scene s) {
         EXPECT_TRUE(s.form.Menus().Checked(menu::RunEslamiFelleniusPile));
         // File > Print Results prints the window that is up.
         QApplication::processEvents();
         ASSERT_TRUE(s.form.Menus().Enabled(menu::PrintResults));
         s.core.ProjectFileName = s.root + "/quay.sdx";
         s.files.choices.push_back(FileDialogChoice{s.root + "/quay.txt", 0});
         ASSERT_TRUE(s.form.Menus().Choose(menu::PrintResultsToFile));
         const std::string report = testing::ReadFileBytes(s.root + "/quay.txt");
         EXPECT_NE(report.find("Toe Resistance Computation"), std::string::npos);
         EXPECT_NE(report.find("Soil Denotation"), std::string::npos);
         EXPECT_NE(report.find("Silty Sand-Sandy Silt"), std::string::npos);
     },
     [](PilesState& p) {
         EXPECT_EQ(p.sondrix.UpperZone(), 6.0f);
         EXPECT_DOUBLE_EQ(p.sondrix.ToeAdjust(), 0.8);
     }},
    {AnalysisId::Dutch,
     [] {
         Scripts s;
         s.push_back(testing::OnModal<DutchDialog>([](DutchDialog& d) {
             Type(d.LowerZoneBox(), "3");
             d.ProceedButton()->click();
         }));
         s.push_back(OnLayerWindow({{"12.3", 0, 0}, {"5.7", 1, 0}, {"4", 1, 0}}, "3"));
         return s;
     },
     NothingMore,
     [](PilesState& p) {
         EXPECT_EQ(p.dutch.LowerZoneText(), "3");
         EXPECT_EQ(p.soilEuro.OCR(), 3.0);
         EXPECT_EQ(p.soilEuro.Number(), 3);
     }},
    {AnalysisId::LCPC,
     [] {
         Scripts s;
         s.push_back(testing::OnModal<LCPCDialog>([](LCPCDialog& d) {
             d.MatOp(1)->click();
             d.InstalOp(1)->click();
             d.ProceedButton()->click();
         }));
         s.push_back(OnLayerWindow({{"12.3", 0, 0}, {"5.7", 1, 0}, {"4", 1, 0}}));
         return s;
     },
     NothingMore,
     [](PilesState& p) {
         EXPECT_EQ(p.lcpc.Material(), LCPC::kConcrete);
         EXPECT_TRUE(p.lcpc.Bored());
     }},
    // Concrete, mechanical cone, lower zone 3, clay at the toe: the frame of
    // the clay type becomes usable once the layers are in, and the dialog
    // stays for the user to choose OC before the run.
    {AnalysisId::Schmertmann,
     [] {
         Scripts s;
         s.push_back(OnLayerWindow({{"12.3", 1}, {"5.7", 0}, {"4", 1}}));
         s.push_back(testing::OnModal<SchmertmanDialog>([](SchmertmanDialog& d) {
             Type(d.LowerZoneBox(), "3");
             d.MaterialOption(1)->click();
             d.ConeTypeOp(1)->click();
             EXPECT_FALSE(d.OcFrame()->isEnabled());
             d.ProceedButton()->click(); // the layer window, then back here
             ASSERT_TRUE(d.isVisible());
             EXPECT_TRUE(d.OcFrame()->isEnabled());
             EXPECT_TRUE(d.OcOption(0)->isChecked());
             d.OcOption(1)->click();
             d.ProceedButton()->click();
         }));
         return s;
     },
     NothingMore,
     [](PilesState& p) {
         EXPECT_EQ(p.schmertman.LowerZoneText(), "3");
         EXPECT_EQ(p.schmertman.Material(), Schmertman::kConcrete);
         EXPECT_EQ(p.schmertman.ConeType(), Schmertman::kMechanical);
         EXPECT_EQ(p.schmertman.ClayType(), Schmertman::kOC);
         EXPECT_EQ(p.soilSchmer.Number(), 3);
     }},
    {AnalysisId::Tumay,
     [] {
         Scripts s;
         s.push_back(testing::OnModal<TumayDialog>([](TumayDialog& d) { d.ProceedButton()->click(); }));
         return s;
     },
     NothingMore, [](PilesState&) {}},
    {AnalysisId::Meyerhof,
     [] {
         Scripts s;
         s.push_back(testing::OnModal<MeytumDialog>([](MeytumDialog& d) {
             d.SoilConditionList()->setCurrentIndex(1);
             d.BoredList()->setCurrentIndex(0);
             Type(d.PenetrationEdit(), "1.5");
             d.ProceedButton()->click();
         }));
         return s;
     },
     NothingMore,
     [](PilesState& p) {
         EXPECT_EQ(p.meyTum.meyerhof.SoilCondition, 2);
         EXPECT_EQ(p.meyTum.meyerhof.Bored, 0);
         EXPECT_FLOAT_EQ(p.meyTum.meyerhof.Penetration, 1.5f);
     }},
};

const MethodCase* CaseOf(AnalysisId id)
{
    const auto found = std::find_if(std::begin(kMethodCases), std::end(kMethodCases),
                                    [id](const MethodCase& c) { return c.id == id; });
    return found == std::end(kMethodCases) ? nullptr : &*found;
}

class PileMethodInMainWindowTest : public testing::PileMainWindowTest,
                                   public ::testing::WithParamInterface<PileMethodInfo> {
protected:
    void RegisterMethods() override
    {
        chartFiles = std::make_unique<CommonDialogChartFileHost>(form->FileMan_dlg(), root);
        pilesUi->SetChartLocator(ChartFileLocator(*chartFiles));
        RegisterPileMethods(*pilesUi);
    }

    void SaveNewAndOpen()
    {
        ASSERT_NO_FATAL_FAILURE(SaveAllAs("quay.sdx"));
        project.New();
        ASSERT_EQ(core.CPTData.Count(), 0);
        for (const PileMethodInfo& m : kPileMethods) {
            ASSERT_FALSE(core.ProjectSummary.Used(m.SummaryIndex));
            ASSERT_EQ(results.Forms(m.WindowIndex).ShaftEntryCount(), 0);
        }
        // The dialogs back to their design, so that only the project can
        // bring the choices back.
        piles.meyTum.meyerhof.Unload();
        piles.schmertman.Unload();
        OpenFromList("quay.sdx");
    }

    Scene SceneNow() { return {core, results, *form, *files, root}; }

    std::unique_ptr<CommonDialogChartFileHost> chartFiles;
};

TEST_P(PileMethodInMainWindowTest, RoundTripThroughSaveNewAndOpenShowsTheSameTotals)
{
    const PileMethodInfo& m = GetParam();
    const MethodCase* c = CaseOf(m.Id);
    ASSERT_TRUE(c) << "no round trip written for " << m.Method;
    const std::string method(m.Method);
    const int w = m.WindowIndex;

    fs::copy_file(testing::DataPath("e-f.cla"), root + "/e-f.cla");
    ImportSoundingAndEnterPile();
    ASSERT_TRUE(core.CPTData.fsPresent());
    {
        const Scripts scripts = c->script();
        ASSERT_TRUE(form->Menus().Choose(MAnalysis(m.MenuPos)));
    }
    ASSERT_TRUE(ui.messages.empty()) << ui.LastMessage();
    EXPECT_TRUE(files->requests.empty()); // the chart was beside the program
    ASSERT_TRUE(core.ProjectSummary.Used(m.SummaryIndex));
    ASSERT_TRUE(windows.Find(w) && windows.Find(w)->isVisible());
    EXPECT_EQ(windows.Find(w)->windowTitle().toStdString(), "Pile Capacity Results: " + method);
    EXPECT_EQ(results.Forms(w).Method, method);
    EXPECT_EQ(results.Forms(w).GotData, m.GotData);
    EXPECT_TRUE(form->Menus().Enabled(MResults(m.MenuPos)));
    EXPECT_TRUE(form->Menus().Enabled(MPr(m.MenuPos)));
    const Totals before = TotalsOf(w, m.SummaryIndex);
    EXPECT_GT(before.summaryRt, 0);
    EXPECT_GT(before.summaryRs, 0);
    EXPECT_GT(before.rows, 0);
    ASSERT_NO_FATAL_FAILURE(c->checkRun(SceneNow()));

    SaveNewAndOpen();
    c->checkParameters(piles);
    // Results > Pile Capacity > the method shows the window computed again.
    ASSERT_TRUE(form->Menus().Choose(MResults(m.MenuPos)));
    EXPECT_EQ(windows.Find(w)->windowTitle().toStdString(), "Pile Capacity: " + method);
    const Totals after = TotalsOf(w, m.SummaryIndex);
    EXPECT_EQ(after.rtt, before.rtt);
    EXPECT_EQ(after.Rt, before.Rt);
    EXPECT_EQ(after.Rs, before.Rs);
    EXPECT_EQ(after.Ru, before.Ru);
    EXPECT_EQ(after.rows, before.rows);
    EXPECT_EQ(after.summaryRt, before.summaryRt);
    EXPECT_EQ(after.summaryRs, before.summaryRs);
    EXPECT_EQ(after.summaryR, before.summaryR);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
}

std::string CaseName(const ::testing::TestParamInfo<PileMethodInfo>& info)
{
    std::string name;
    for (char ch : info.param.Method)
        if (std::isalnum(static_cast<unsigned char>(ch)))
            name += ch;
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryPileMethod, PileMethodInMainWindowTest, ::testing::ValuesIn(kPileMethods), CaseName);

} // namespace
} // namespace sondrix
