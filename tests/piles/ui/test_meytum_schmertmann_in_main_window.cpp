// The Meyerhof, Tumay and Schmertmann methods as a user reaches them: a
// sounding imported, the pile entered, Analysis > Pile Capacity > the method,
// its dialog's choices, Proceed (Schmertmann's soil layers typed into its
// layer window); then Save All, New and Open, after which the results
// window and the summary hold the same totals again.
#include "core/ascii_format.h"
#include "core/core_state.h"
#include "core/project_controller.h"
#include "core/ui/dir_sel_dialog.h"
#include "core/ui/file_sel_dialog.h"
#include "core/ui/vor_form.h"
#include "piles/piles_state.h"
#include "piles/ui/meytum_dialogs.h"
#include "piles/ui/meytum_schmertmann_commands.h"
#include "piles/ui/pile_commands.h"
#include "piles/ui/schmertman_dialog.h"
#include "piles/ui/soil_layer_window.h"
#include "platform/scripted_file_dialog.h"
#include "results/results_state.h"
#include "results/ui/result_window.h"
#include "results/ui/results_commands.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"
#include "support/modal_script.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sondrix {
namespace {

namespace fs = std::filesystem;

void Type(QLineEdit* box, const char* text)
{
    box->selectAll();
    QTest::keyClicks(box, text);
}

struct TypedLayer {
    const char* thickness;
    int soil; // 0 Clay, 1 Sand
};

std::unique_ptr<testing::ModalScript> OnLayerWindow(std::vector<TypedLayer> layers)
{
    return testing::OnModal<SoilLayerWindow>([layers](SoilLayerWindow& window) {
        Type(window.NumberBox(), std::to_string(layers.size()).c_str());
        for (size_t i = 0; i < layers.size(); ++i) {
            Type(window.IndexBox(), std::to_string(i + 1).c_str());
            Type(window.ThicknessBox(), layers[i].thickness);
            window.SoilOption(layers[i].soil)->click();
        }
        window.OkButton()->click();
    });
}

class MeyTumSchmertmannInMainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startFolder_ = fs::current_path();
        root = testing::MakeTempDir();
        core.ProgramFolder = root;
        form = std::make_unique<VorForm>(core, project);
        auto backend = std::make_unique<ScriptedFileDialogBackend>();
        files = backend.get();
        form->FileMan_dlg().SetBackend(std::move(backend));
        RegisterResultsCommands(*form, results, windows);
        pilesUi = std::make_unique<PilesUi>(core, results, windows, piles, *form);
        RegisterPilesCommands(*pilesUi, core, results, windows, *form);
        RegisterMeyerhofMethod(*pilesUi);
        RegisterSchmertmannMethod(*pilesUi);
        RegisterTumayMethod(*pilesUi);
        StartProgram(*form, root + "/config", std::string());
        QApplication::processEvents();
    }
    void TearDown() override
    {
        pilesUi.reset();
        form.reset();
        std::error_code ec;
        fs::current_path(startFolder_, ec);
    }

    // The sample sounding and a 400 mm square pile with its toe at 15 m.
    void ImportSoundingAndEnterPile()
    {
        ASCII_Format import;
        import.SetFileName(testing::DataPath("samples/sample_cpt.csv"));
        import.ClickDeli(1);
        import.ChangeRowText("2");
        ASSERT_TRUE(import.Activate());
        bool imported = false;
        ASSERT_TRUE(import.Proceed(ui, core.CPTData, core.Scales, imported));
        ASSERT_TRUE(imported);
        project.MarkModified();
        core.Pile_Info.ClickShape(1);
        core.Pile_Info.SetWidthText("400");
        core.Pile_Info.SetDepthText("15");
    }

    void SaveNewAndOpen()
    {
        const std::string target = root + "/quay.sdx";
        files->choices.push_back(FileDialogChoice{target, 0});
        ASSERT_TRUE(form->Menus().Choose(MFile(6)));
        ASSERT_FALSE(project.Modified());
        project.New();
        ASSERT_EQ(core.CPTData.Count(), 0);
        for (int s = 1; s <= 6; ++s)
            ASSERT_FALSE(core.ProjectSummary.Used(s));
        // The dialogs back to their design, so that only the project can
        // bring the choices back.
        piles.meyTum.meyerhof.Unload();
        piles.schmertman.Unload();
        form->SetDefaultDir(root);
        {
            auto modal = testing::OnModal<FileSel>([](FileSel& dialog) {
                for (int i = 0; i < dialog.FileList()->count(); ++i)
                    if (dialog.FileList()->item(i)->text() == "quay.sdx")
                        dialog.ClickFile(i);
                dialog.OkButton()->click();
            });
            ASSERT_TRUE(form->Menus().Choose(MFile(2)));
        }
        ASSERT_EQ(core.ProjectFileName, target);
    }

    struct Totals {
        std::string rtt, Rt, Rs, Ru;
        int rows = 0;
        float summaryRt = 0, summaryRs = 0, summaryR = 0;
    };
    Totals TotalsOf(int w, int s)
    {
        ResultForm& r = results.Forms(w);
        return {r.rtt_val(),           r.Rt_val(),           r.Rs_val(),          r.Ru_val(), r.ShaftEntryCount(),
                core.ProjectSummary.Rt(s), core.ProjectSummary.Rs(s), core.ProjectSummary.R(s)};
    }

    testing::FakeUiServices ui;
    CoreState core{ui};
    ProjectController project{core};
    ResultsState results{core};
    ResultWindows windows{results, core};
    PilesState piles;
    std::string root;
    std::unique_ptr<VorForm> form;
    std::unique_ptr<PilesUi> pilesUi;
    ScriptedFileDialogBackend* files = nullptr;

private:
    fs::path startFolder_;
};

struct RoundTrip {
    const char* method;
    int menuPos, window, summary;
    // The user's part while the Analysis item is open (the scripts live
    // until the item returns).
    std::function<std::vector<std::unique_ptr<testing::ModalScript>>()> script;
    // What the opened project shows of the dialog's choices.
    std::function<void(PilesState&)> checkParameters;
};

const RoundTrip kRoundTrips[] = {
    {"Meyerhof", 4, 6, 4,
     [] {
         std::vector<std::unique_ptr<testing::ModalScript>> s;
         s.push_back(testing::OnModal<MeytumDialog>([](MeytumDialog& d) {
             d.SoilConditionList()->setCurrentIndex(1);
             d.BoredList()->setCurrentIndex(0);
             Type(d.PenetrationEdit(), "1.5");
             d.ProceedButton()->click();
         }));
         return s;
     },
     [](PilesState& p) {
         EXPECT_EQ(p.meyTum.meyerhof.SoilCondition, 2);
         EXPECT_EQ(p.meyTum.meyerhof.Bored, 0);
         EXPECT_FLOAT_EQ(p.meyTum.meyerhof.Penetration, 1.5f);
     }},
    {"Tumay", 6, 5, 6,
     [] {
         std::vector<std::unique_ptr<testing::ModalScript>> s;
         s.push_back(testing::OnModal<TumayDialog>([](TumayDialog& d) { d.ProceedButton()->click(); }));
         return s;
     },
     [](PilesState&) {}},
    // Concrete, mechanical cone, lower zone 3, clay at the toe: the frame of
    // the clay type becomes usable once the layers are in, and the dialog
    // stays for the user to choose OC before the run.
    {"Schmertmann", 5, 4, 5,
     [] {
         std::vector<std::unique_ptr<testing::ModalScript>> s;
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
     [](PilesState& p) {
         EXPECT_EQ(p.schmertman.LowerZoneText(), "3");
         EXPECT_EQ(p.schmertman.Material(), Schmertman::kConcrete);
         EXPECT_EQ(p.schmertman.ConeType(), Schmertman::kMechanical);
         EXPECT_EQ(p.schmertman.ClayType(), Schmertman::kOC);
         EXPECT_EQ(p.soilSchmer.Number(), 3);
     }},
};

TEST_F(MeyTumSchmertmannInMainWindowTest, RoundTripThroughSaveNewAndOpenShowsTheSameTotals)
{
    ImportSoundingAndEnterPile();
    std::vector<Totals> before;
    for (const RoundTrip& r : kRoundTrips) {
        SCOPED_TRACE(r.method);
        {
            auto scripts = r.script();
            ASSERT_TRUE(form->Menus().Choose(MAnalysis(r.menuPos)));
        }
        ASSERT_TRUE(ui.messages.empty()) << ui.LastMessage();
        ASSERT_TRUE(core.ProjectSummary.Used(r.summary));
        ASSERT_TRUE(windows.Find(r.window) && windows.Find(r.window)->isVisible());
        EXPECT_EQ(windows.Find(r.window)->windowTitle().toStdString(), "Pile Capacity Results: " + std::string(r.method));
        EXPECT_EQ(results.Forms(r.window).Method, r.method);
        EXPECT_TRUE(form->Menus().Enabled(MResults(r.menuPos)));
        EXPECT_TRUE(form->Menus().Enabled(MPr(r.menuPos)));
        before.push_back(TotalsOf(r.window, r.summary));
        EXPECT_GT(before.back().summaryRt, 0);
        EXPECT_GT(before.back().summaryRs, 0);
    }
    // Each method filled its own window and summary entry.
    EXPECT_NE(before[0].summaryR, before[1].summaryR);

    SaveNewAndOpen();
    for (size_t k = 0; k < std::size(kRoundTrips); ++k) {
        const RoundTrip& r = kRoundTrips[k];
        SCOPED_TRACE(r.method);
        r.checkParameters(piles);
        ASSERT_TRUE(form->Menus().Choose(MResults(r.menuPos)));
        EXPECT_EQ(windows.Find(r.window)->windowTitle().toStdString(), "Pile Capacity: " + std::string(r.method));
        const Totals after = TotalsOf(r.window, r.summary);
        EXPECT_EQ(after.rtt, before[k].rtt);
        EXPECT_EQ(after.Rt, before[k].Rt);
        EXPECT_EQ(after.Rs, before[k].Rs);
        EXPECT_EQ(after.Ru, before[k].Ru);
        EXPECT_EQ(after.rows, before[k].rows);
        EXPECT_EQ(after.summaryRt, before[k].summaryRt);
        EXPECT_EQ(after.summaryRs, before[k].summaryRs);
        EXPECT_EQ(after.summaryR, before[k].summaryR);
    }
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
}

TEST_F(MeyTumSchmertmannInMainWindowTest, TumayAgainOverwritesOnlyItsOwnResults)
{
    ImportSoundingAndEnterPile();
    auto proceed = [this](int menuPos, auto dialogType) {
        using Dialog = typename decltype(dialogType)::type;
        auto modal = testing::OnModal<Dialog>([](Dialog& d) { d.ProceedButton()->click(); });
        ASSERT_TRUE(form->Menus().Choose(MAnalysis(menuPos)));
    };
    struct MeytumType {
        using type = MeytumDialog;
    };
    struct TumayType {
        using type = TumayDialog;
    };
    proceed(4, MeytumType{});
    proceed(6, TumayType{});
    const Totals meyerhof = TotalsOf(6, 4);
    const Totals tumay = TotalsOf(5, 6);
    EXPECT_EQ(results.Forms(6).Method, "Meyerhof");
    EXPECT_EQ(results.Forms(5).Method, "Tumay");

    // A longer pile: Tumay again changes its own window and entry only.
    core.Pile_Info.SetDepthText("16");
    proceed(6, TumayType{});
    EXPECT_NE(TotalsOf(5, 6).summaryR, tumay.summaryR);
    const Totals meyerhofAfter = TotalsOf(6, 4);
    EXPECT_EQ(meyerhofAfter.Ru, meyerhof.Ru);
    EXPECT_EQ(meyerhofAfter.summaryR, meyerhof.summaryR);
    EXPECT_EQ(results.Forms(6).Method, "Meyerhof");
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
}

} // namespace
} // namespace sondrix
