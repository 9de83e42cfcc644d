// The main window with the results and pile commands, as a user meets a
// pile method: the sample sounding imported, the pile entered, the project
// saved and opened again through the File menu. Each method's test derives
// from it and registers its own methods.
#pragma once

#include "core/ascii_format.h"
#include "core/core_state.h"
#include "core/project_controller.h"
#include "core/ui/dir_sel_dialog.h"
#include "core/ui/file_sel_dialog.h"
#include "core/ui/vor_form.h"
#include "piles/piles_state.h"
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

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sondrix {
namespace testing {

inline void Type(QLineEdit* box, const char* text)
{
    box->selectAll();
    QTest::keyClicks(box, text);
}

struct TypedLayer {
    const char* thickness;
    int soil;           // the soil option's index in the layer window
    int condition = -1; // 0 NC, 1 OC where the window has them; -1 leaves it
};

// The user types the layers (and the OCR, where given) into the layer
// window and presses OK.
inline std::unique_ptr<ModalScript> OnLayerWindow(std::vector<TypedLayer> layers, const char* ocr = nullptr)
{
    return OnModal<SoilLayerWindow>([layers, ocr](SoilLayerWindow& window) {
        Type(window.NumberBox(), std::to_string(layers.size()).c_str());
        for (size_t i = 0; i < layers.size(); ++i) {
            Type(window.IndexBox(), std::to_string(i + 1).c_str());
            Type(window.ThicknessBox(), layers[i].thickness);
            window.SoilOption(layers[i].soil)->click();
            const int condition = layers[i].condition;
            if (condition >= 0 && layers[i].soil == 0 && window.ConditionOption(condition))
                window.ConditionOption(condition)->click();
        }
        if (ocr)
            Type(window.OcrBox(), ocr);
        window.OkButton()->click();
    });
}

class PileMainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startFolder_ = std::filesystem::current_path();
        root = MakeTempDir();
        core.ProgramFolder = root;
        form = std::make_unique<VorForm>(core, project);
        auto backend = std::make_unique<ScriptedFileDialogBackend>();
        files = backend.get();
        form->FileMan_dlg().SetBackend(std::move(backend));
        RegisterResultsCommands(*form, results, windows);
        pilesUi = std::make_unique<PilesUi>(core, results, windows, piles, *form);
        RegisterPilesCommands(*pilesUi, core, results, windows, *form);
        RegisterMethods();
        StartProgram(*form, root + "/config", std::string());
        QApplication::processEvents();
    }
    void TearDown() override
    {
        pilesUi.reset();
        form.reset();
        std::error_code ec;
        std::filesystem::current_path(startFolder_, ec);
    }

    // The methods under test, registered on pilesUi.
    virtual void RegisterMethods() = 0;

    // The sample sounding, every reading of it, and a 400 mm square pile
    // with its toe at 15 m.
    void ImportSoundingAndEnterPile()
    {
        ASCII_Format import;
        import.SetFileName(DataPath("samples/sample_cpt.csv"));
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

    // File > Save All to a new project named `name` in the temporary folder.
    void SaveAllAs(const std::string& name)
    {
        files->choices.push_back(FileDialogChoice{root + "/" + name, 0});
        ASSERT_TRUE(form->Menus().Choose(menu::SaveAll));
        ASSERT_FALSE(project.Modified());
    }

    // File > Open with `name` picked from the Open dialog's file list.
    void OpenFromList(const std::string& name)
    {
        form->SetDefaultDir(root);
        {
            auto modal = OnModal<FileSel>([name](FileSel& dialog) {
                for (int i = 0; i < dialog.FileList()->count(); ++i)
                    if (dialog.FileList()->item(i)->text() == QString::fromStdString(name))
                        dialog.ClickFile(i);
                dialog.OkButton()->click();
            });
            ASSERT_TRUE(form->Menus().Choose(menu::Open));
        }
        ASSERT_EQ(core.ProjectFileName, root + "/" + name);
    }

    // The results window's totals, with summary entry s's when one is given.
    struct Totals {
        std::string rtt, Rt, Rs, Ru;
        int rows = 0;
        float summaryRt = 0, summaryRs = 0, summaryR = 0;
    };
    Totals TotalsOf(int w, int s = 0)
    {
        ResultForm& r = results.Forms(w);
        Totals t{r.rtt_val(), r.Rt_val(), r.Rs_val(), r.Ru_val(), r.ShaftEntryCount()};
        if (s > 0) {
            t.summaryRt = core.ProjectSummary.Rt(s);
            t.summaryRs = core.ProjectSummary.Rs(s);
            t.summaryR = core.ProjectSummary.R(s);
        }
        return t;
    }

    FakeUiServices ui;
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
    std::filesystem::path startFolder_;
};

} // namespace testing
} // namespace sondrix
