// The Dutch and LCPC methods as a user reaches them: a sounding imported,
// the pile entered, Analysis > Pile Capacity > Dutch (or LCPC) with its soil
// layers typed into the layer window, Proceed; then Save All, New and Open,
// after which the results window holds the same totals again.
#include "core/ascii_format.h"
#include "core/core_state.h"
#include "core/project_controller.h"
#include "core/ui/dir_sel_dialog.h"
#include "core/ui/file_sel_dialog.h"
#include "core/ui/vor_form.h"
#include "piles/piles_state.h"
#include "piles/ui/dutch_dialog.h"
#include "piles/ui/dutch_lcpc_commands.h"
#include "piles/ui/lcpc_dialog.h"
#include "piles/ui/pile_commands.h"
#include "piles/ui/soil_layer_window.h"
#include "platform/scripted_file_dialog.h"
#include "results/results_state.h"
#include "results/ui/result_window.h"
#include "results/ui/results_commands.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"
#include "support/modal_script.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sondrix {
namespace {

namespace fs = std::filesystem;

struct TypedLayer {
    const char* thickness;
    int soil;      // 0 Clay, 1 Sand
    int condition; // 0 NC, 1 OC; Dutch clay only
};

void Type(QLineEdit* box, const char* text)
{
    box->selectAll();
    QTest::keyClicks(box, text);
}

// The user types the layers into the layer window and presses OK.
std::unique_ptr<testing::ModalScript> OnLayerWindow(std::vector<TypedLayer> layers, const char* ocr = nullptr)
{
    return testing::OnModal<SoilLayerWindow>([layers, ocr](SoilLayerWindow& window) {
        Type(window.NumberBox(), std::to_string(layers.size()).c_str());
        for (size_t i = 0; i < layers.size(); ++i) {
            Type(window.IndexBox(), std::to_string(i + 1).c_str());
            Type(window.ThicknessBox(), layers[i].thickness);
            window.SoilOption(layers[i].soil)->click();
            // Only the Dutch window has the consolidation condition.
            if (layers[i].soil == 0 && window.ConditionOption(layers[i].condition))
                window.ConditionOption(layers[i].condition)->click();
        }
        if (ocr)
            Type(window.OcrBox(), ocr);
        window.OkButton()->click();
    });
}

class DutchLcpcInMainWindowTest : public ::testing::Test {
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
        RegisterDutchMethod(*pilesUi);
        RegisterLcpcMethod(*pilesUi);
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

    // The sample sounding, every reading of it, and a 400 mm square pile
    // with its toe at 15 m.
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
        const std::string target = root + "/berth.sdx";
        files->choices.push_back(FileDialogChoice{target, 0});
        ASSERT_TRUE(form->Menus().Choose(menu::SaveAll));
        ASSERT_FALSE(project.Modified());
        project.New();
        ASSERT_EQ(core.CPTData.Count(), 0);
        ASSERT_FALSE(core.ProjectSummary.Used(2));
        ASSERT_FALSE(core.ProjectSummary.Used(3));
        ASSERT_EQ(results.Forms(2).ShaftEntryCount(), 0);
        ASSERT_EQ(results.Forms(3).ShaftEntryCount(), 0);
        form->SetDefaultDir(root);
        {
            auto modal = testing::OnModal<FileSel>([](FileSel& dialog) {
                for (int i = 0; i < dialog.FileList()->count(); ++i)
                    if (dialog.FileList()->item(i)->text() == "berth.sdx")
                        dialog.ClickFile(i);
                dialog.OkButton()->click();
            });
            ASSERT_TRUE(form->Menus().Choose(menu::Open));
        }
        ASSERT_EQ(core.ProjectFileName, target);
    }

    struct Totals {
        std::string rtt, Rt, Rs, Ru;
        int rows = 0;
    };
    Totals TotalsOf(int w)
    {
        ResultForm& r = results.Forms(w);
        return {r.rtt_val(), r.Rt_val(), r.Rs_val(), r.Ru_val(), r.ShaftEntryCount()};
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

TEST_F(DutchLcpcInMainWindowTest, DutchRoundTripShowsTheSameTotalsAfterOpen)
{
    ImportSoundingAndEnterPile();
    {
        auto dialog = testing::OnModal<DutchDialog>([](DutchDialog& d) {
            Type(d.LowerZoneBox(), "3");
            d.ProceedButton()->click();
        });
        auto layers = OnLayerWindow({{"12.3", 0, 0}, {"5.7", 1, 0}, {"4", 1, 0}}, "3");
        ASSERT_TRUE(form->Menus().Choose(menu::RunDutchPile));
    }
    ASSERT_TRUE(ui.messages.empty()) << ui.LastMessage();
    ASSERT_TRUE(core.ProjectSummary.Used(2));
    ASSERT_TRUE(windows.Find(2) && windows.Find(2)->isVisible());
    EXPECT_EQ(windows.Find(2)->windowTitle(), "Pile Capacity Results: Dutch");
    EXPECT_TRUE(form->Menus().Enabled(menu::DutchPileResults));
    const Totals before = TotalsOf(2);
    const float Rt = core.ProjectSummary.Rt(2);
    const float Rs = core.ProjectSummary.Rs(2);
    EXPECT_GT(Rt, 0);
    EXPECT_GT(Rs, 0);

    SaveNewAndOpen();
    EXPECT_EQ(piles.dutch.LowerZoneText(), "3");
    EXPECT_EQ(piles.soilEuro.OCR(), 3.0);
    EXPECT_EQ(piles.soilEuro.Number(), 3);
    // Results > Pile Capacity > Dutch shows the window computed again.
    ASSERT_TRUE(form->Menus().Choose(menu::DutchPileResults));
    EXPECT_EQ(windows.Find(2)->windowTitle(), "Pile Capacity: Dutch");
    const Totals after = TotalsOf(2);
    EXPECT_EQ(after.rtt, before.rtt);
    EXPECT_EQ(after.Rt, before.Rt);
    EXPECT_EQ(after.Rs, before.Rs);
    EXPECT_EQ(after.Ru, before.Ru);
    EXPECT_EQ(after.rows, before.rows);
    EXPECT_EQ(core.ProjectSummary.Rt(2), Rt);
    EXPECT_EQ(core.ProjectSummary.Rs(2), Rs);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
}

TEST_F(DutchLcpcInMainWindowTest, LcpcRoundTripKeepsMaterialInstallationAndTotals)
{
    ImportSoundingAndEnterPile();
    {
        auto dialog = testing::OnModal<LCPCDialog>([](LCPCDialog& d) {
            d.MatOp(1)->click();
            d.InstalOp(1)->click();
            d.ProceedButton()->click();
        });
        auto layers = OnLayerWindow({{"12.3", 0, 0}, {"5.7", 1, 0}, {"4", 1, 0}});
        ASSERT_TRUE(form->Menus().Choose(menu::RunLcpcPile));
    }
    ASSERT_TRUE(ui.messages.empty()) << ui.LastMessage();
    ASSERT_TRUE(core.ProjectSummary.Used(3));
    EXPECT_EQ(windows.Find(3)->windowTitle(), "Pile Capacity Results: LCPC");
    const Totals before = TotalsOf(3);

    SaveNewAndOpen();
    EXPECT_EQ(piles.lcpc.Material(), LCPC::kConcrete);
    EXPECT_TRUE(piles.lcpc.Bored());
    ASSERT_TRUE(form->Menus().Choose(menu::LcpcPileResults));
    const Totals after = TotalsOf(3);
    EXPECT_EQ(after.Rt, before.Rt);
    EXPECT_EQ(after.Rs, before.Rs);
    EXPECT_EQ(after.Ru, before.Ru);
    EXPECT_EQ(after.rows, before.rows);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
}

TEST_F(DutchLcpcInMainWindowTest, ACancelledLayerWindowShowsNoResults)
{
    ImportSoundingAndEnterPile();
    {
        auto dialog = testing::OnModal<DutchDialog>([](DutchDialog& d) { d.ProceedButton()->click(); });
        auto layers = testing::OnModal<SoilLayerWindow>([](SoilLayerWindow& w) { w.CancelButton()->click(); });
        ASSERT_TRUE(form->Menus().Choose(menu::RunDutchPile));
    }
    EXPECT_FALSE(core.ProjectSummary.Used(2));
    EXPECT_TRUE(windows.Find(2) == nullptr || !windows.Find(2)->isVisible());
}

} // namespace
} // namespace sondrix
