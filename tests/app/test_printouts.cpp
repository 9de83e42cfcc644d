// Printouts one after another over the sample project, offscreen: what a
// failed printout leaves for the next one.

#include "app/program.h"

#include "core/core_state.h"
#include "core/menu_table.h"
#include "core/ui/vor_form.h"
#include "piles/ui/pile_method_dialog.h"
#include "platform/printer_surface.h"
#include "platform/scripted_file_dialog.h"

#include "support/fake_ui_services.h"
#include "support/fixtures.h"
#include "support/menu_choice.h"
#include "support/modal_script.h"

#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace sondrix {
namespace {

namespace fs = std::filesystem;

// The fixture copies the data folder into a temporary program folder, starts the program on the
// sample project with a scripted file dialog, and runs the Eslami-Fellenius pile method through
// its dialog, so each test starts with results and charts to print. The test repeats three rounds.
// In each round a chart printout is sent to a PDF in a folder that does not exist, and the two
// messages it leaves are checked. Then the printer gets a writable path, and the next printout
// must write its file with no failure message. Answers queued in the fake UI stand for the user's
// replies and must all be used.
class PrintoutsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = testing::MakeTempDir();
        const std::string programFolder = root + "/program";
        // The program runs on its own copy of the data files under the temporary root.
        fs::copy(testing::DataPath(""), programFolder, fs::copy_options::recursive);
        program = std::make_unique<Program>(ui, programFolder);
        auto backend = std::make_unique<ScriptedFileDialogBackend>();
        Form().FileMan_dlg().SetBackend(std::move(backend));
        program->Start(root + "/config", programFolder + "/samples/sample.sdx");
        QApplication::processEvents();
        ASSERT_GT(Core().CPTData.Count(), 0);
        // The handler is registered before Choose, because the method dialog is modal and the menu
        // call returns only after the dialog closes.
        auto dialog = testing::OnModal<PileMethodDialog>([](PileMethodDialog& d) { d.ProceedButton()->click(); });
        ASSERT_TRUE(Choose(menu::RunEslamiFelleniusPile));
        ASSERT_TRUE(ui.messages.empty()) << ui.LastMessage();
    }
    void TearDown() override { program.reset(); }

    VorForm& Form() { return program->Form(); }
    CoreState& Core() { return program->Core(); }
    bool Choose(MenuId id) { return testing::ChooseMenuItem(Form(), Core().Menus, id); }

    testing::FakeUiServices ui;
    std::string root;
    std::unique_ptr<Program> program;
};

TEST_F(PrintoutsTest, AChartThatCannotBePrintedSaysWhyAndTheNextPrintoutStartsAfresh)
{
    const struct {
        const char* what;
        MenuId window; // shown before the printout; Bar for none
        MenuId print;
    } nextPrintouts[] = {
        {"results", menu::EslamiFelleniusPileResults, menu::PrintResultsWindow},
        {"summary", MenuId::Bar, menu::PrintSummary},
        {"chart", menu::EslamiFelleniusChart, menu::PrintGraphWindow},
    };
    for (const auto& next : nextPrintouts) {
        SCOPED_TRACE(next.what);
        ASSERT_TRUE(Choose(menu::EslamiFelleniusChart));
        // Nothing creates the "missing" folder under the fresh root, so the PDF cannot be written
        // there.
        const std::string bad = root + "/missing/" + next.what + ".pdf";
        Form().Printer().SetPdfOutputFile(bad);
        ui.messages.clear();
        // Yes answers the colour question that a chart printout asks before it prints.
        ui.answers.push_back(MsgResult::Yes);
        ASSERT_TRUE(Choose(menu::PrintGraphWindow));
        // The colour question, then the printer's failure: its file and
        // the system's reason, not the picture.
        ASSERT_EQ(ui.messages.size(), 2u);
        // The first message is the colour question and the second is the printer's failure.
        const std::string& told = ui.messages[1].text;
        EXPECT_EQ(told.rfind("The chart could not be printed: ", 0), 0u) << told;
        EXPECT_NE(told.find("\"" + bad + "\""), std::string::npos) << told;
        EXPECT_NE(told.find("No such file or directory"), std::string::npos) << told;
        EXPECT_EQ(told.find("ef_c.svg"), std::string::npos) << told;

        const std::string good = root + "/" + next.what + ".pdf";
        Form().Printer().SetPdfOutputFile(good);
        if (next.window != MenuId::Bar) {
            ASSERT_TRUE(Choose(next.window));
        }
        ui.messages.clear();
        // Only the graph-window printout asks the colour question, so only it gets a queued
        // answer. The results and summary printouts take none.
        if (next.print == menu::PrintGraphWindow)
            ui.answers.push_back(MsgResult::No);
        ASSERT_TRUE(Choose(next.print));
        EXPECT_TRUE(fs::is_regular_file(good));
        for (const auto& m : ui.messages)
            EXPECT_EQ(m.text.find("could not be printed"), std::string::npos) << m.text;
        // An empty queue shows that every queued reply was used.
        EXPECT_TRUE(ui.answers.empty());
    }
}

} // namespace
} // namespace sondrix
