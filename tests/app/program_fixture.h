#pragma once
// The whole program offscreen, as the tests of tests/app drive it: the
// program over a copy of the data and help folders, its file dialog
// answering from a script, the menus chosen as a user opens them, and the
// steps of a user's road that several tests take (a sounding imported, a
// pile entered, both profilings and every pile method run).

#include "app/program.h"

#include "core/analysis_index.h"
#include "core/core_state.h"
#include "core/menu_table.h"
#include "core/ui/ascii_format_dialog.h"
#include "core/ui/menu_bar_builder.h"
#include "core/ui/pile_info_dialog.h"
#include "core/ui/vor_form.h"
#include "piles/ui/pile_method_dialog.h"
#include "piles/ui/soil_layer_window.h"
#include "platform/scripted_file_dialog.h"
#include "results/ui/profile_param_dialog.h"

#include "support/fake_ui_services.h"
#include "support/fixtures.h"
#include "support/menu_choice.h"
#include "support/modal_script.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sondrix::testing {

inline void Type(QLineEdit* box, const char* text)
{
    ASSERT_NE(box, nullptr);
    box->selectAll();
    QTest::keyClicks(box, text);
}

template <typename T>
T* Child(QWidget& parent, const char* name)
{
    return parent.findChild<T*>(QString::fromLatin1(name));
}

struct Layer {
    const char* thickness;
    int soil; // 0 Clay, 1 Sand
};

// The user types the layers into a soil layer window and presses OK.
inline std::unique_ptr<ModalScript> OnLayerWindow(std::vector<Layer> layers)
{
    return OnModal<SoilLayerWindow>([layers](SoilLayerWindow& window) {
        Type(window.NumberBox(), std::to_string(layers.size()).c_str());
        for (size_t i = 0; i < layers.size(); ++i) {
            Type(window.IndexBox(), std::to_string(i + 1).c_str());
            Type(window.ThicknessBox(), layers[i].thickness);
            window.SoilOption(layers[i].soil)->click();
        }
        window.OkButton()->click();
    });
}

// A pile method as the Analysis menu runs it.
struct PileMethodItems {
    MenuId run, results, graph;
    const char* method;
    bool hasLayers;
};

// Every pile method of the table of analyses, in the order of the menus. A
// method whose pile graph item is hidden has MenuId::Bar for its graph.
inline const std::vector<PileMethodItems>& EveryPileMethod()
{
    static const std::vector<PileMethodItems> methods = [] {
        std::vector<PileMethodItems> list;
        for (int pos = 0; pos <= kLastPileMenuPos; ++pos) {
            const AnalysisRow* row = AnalysisByMenuPos(pos);
            if (!row)
                continue;
            const MenuId graph = MenuRowOf(MPr(pos)).visible ? MPr(pos) : MenuId::Bar;
            // The Eslami-Fellenius layers stand in only for a missing fs,
            // which the sample sounding has.
            const bool layers = !row->SoilLayerWindow.empty() && row->Id != AnalysisId::EslamiFelleniusPile;
            list.push_back({MAnalysis(pos), MResults(pos), graph, row->SummaryName.data(), layers});
        }
        return list;
    }();
    return methods;
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = MakeTempDir();
        StartProgram();
    }
    void TearDown() override { program.reset(); }

    // A program as it starts, over the same folders (a second one replaces
    // the first), with the project named on its command line, if any.
    void StartProgram(const std::string& commandLine = std::string())
    {
        namespace fs = std::filesystem;
        program.reset();
        const std::string programFolder = root + "/program";
        if (!fs::exists(programFolder)) {
            fs::copy(DataPath(""), programFolder, fs::copy_options::recursive);
            fs::copy(HelpPath(""), programFolder + "/help", fs::copy_options::recursive);
        }
        program = std::make_unique<Program>(ui, programFolder);
        auto backend = std::make_unique<ScriptedFileDialogBackend>();
        files = backend.get();
        Form().FileMan_dlg().SetBackend(std::move(backend));
        program->Start(root + "/config", commandLine);
        QApplication::processEvents();
    }

    // The sample project's copy in the program folder.
    std::string SampleProject() const { return root + "/program/samples/sample.sdx"; }

    VorForm& Form() { return program->Form(); }
    CoreState& Core() { return program->Core(); }
    // The user opens the menus down to the item, then chooses it.
    bool Choose(MenuId id) { return ChooseMenuItem(Form(), Core().Menus, id); }
    // The caption of the window the last step left active.
    std::string ActiveCaption()
    {
        QMdiSubWindow* sub = Form().MdiArea()->activeSubWindow();
        return sub ? sub->windowTitle().toStdString() : std::string();
    }
    void NoMessages() { ASSERT_TRUE(ui.messages.empty()) << ui.LastMessage(); }

    // --- Steps of the road -------------------------------------------------
    // File > Import ASCII: the public CPTU sample sounding (100 readings to
    // 19.81 m), comma-separated, values from row 2.
    void ImportSampleSounding()
    {
        files->choices.push_back(FileDialogChoice{DataPath("samples/sample_cpt.csv"), 0});
        auto import = OnModal<AsciiFormatDialog>([](AsciiFormatDialog& d) {
            Child<QRadioButton>(d, "Deli_1")->click();
            Type(Child<QLineEdit>(d, "Row_val"), "2");
            Child<QPushButton>(d, "OK")->click();
        });
        ASSERT_TRUE(Choose(menu::ImportAscii));
    }
    // Input > Pile: a square pile of that width (mm) with its toe at the depth (m).
    void EnterSquarePile(const char* width, const char* toe)
    {
        auto pile = OnModal<PileInfoDialog>([width, toe](PileInfoDialog& d) {
            d.ShapeList()->setCurrentRow(1);
            Type(d.WidthBox(), width);
            Type(d.DepthBox(), toe);
            d.OkButton()->click();
        });
        ASSERT_TRUE(Choose(menu::Pile));
    }
    // Analysis > Soil Profiling: Eslami-Fellenius, then Robertson (1991)
    // with the soil's density.
    void RunBothProfilings(const char* density = "1835")
    {
        {
            auto dialog = OnModal<ProfilingDialog>([](ProfilingDialog& d) { d.ProceedButton()->click(); });
            ASSERT_TRUE(Choose(menu::RunEslamiFelleniusProfiling));
        }
        auto dialog = OnModal<RobertsonParamDialog>([density](RobertsonParamDialog& d) {
            Type(d.DensityBox(), density);
            d.ProceedButton()->click();
        });
        ASSERT_TRUE(Choose(menu::RunRobertsonProfiling));
    }
    // One pile method from the Analysis menu, Proceed, its layers typed in.
    void RunPileMethod(const PileMethodItems& m, const std::vector<Layer>& layers)
    {
        SCOPED_TRACE(m.method);
        auto dialog = OnModal<PileMethodDialog>([](PileMethodDialog& d) { d.ProceedButton()->click(); });
        std::unique_ptr<ModalScript> layerWindow;
        if (m.hasLayers)
            layerWindow = OnLayerWindow(layers);
        ASSERT_TRUE(Choose(m.run));
    }
    // The sample sounding, a square pile (by default 400 mm wide to 15 m),
    // both profilings and every pile method over the layers (by default three
    // of 24 m together): a project with every analysis.
    void AnalyseEverything(const char* width = "400", const char* toe = "15",
                           const std::vector<Layer>& layers = {{"6", 0}, {"8", 1}, {"10", 1}})
    {
        ImportSampleSounding();
        EnterSquarePile(width, toe);
        RunBothProfilings();
        for (const PileMethodItems& m : EveryPileMethod())
            RunPileMethod(m, layers);
    }
    // File > Save All to the path.
    void SaveAllAs(const std::string& path)
    {
        files->choices.push_back(FileDialogChoice{path, 0});
        ASSERT_TRUE(Choose(menu::SaveAll));
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path;
    }

    FakeUiServices ui;
    std::string root;
    std::unique_ptr<Program> program;
    ScriptedFileDialogBackend* files = nullptr;
};

} // namespace sondrix::testing
