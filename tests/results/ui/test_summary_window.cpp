/*
 * Tests the summary window and the commands that show and print it. SummaryWindowTest builds a
 * SummaryClass with its method table, a set of result forms, a SummaryForm model that reads both,
 * and a SummaryWindowHost on a shown MDI area. Its Run helper fills the result form behind one
 * summary row with fixed totals and marks that row used. The tests check that totals are read
 * again at each activation, that rows appear in table order, reset and copy, and that closing
 * depends on the closing-without-save flag. SummaryCommandsTest connects a host to a full main
 * form and checks the Results menu and Print Summary, including its failure messages.
 */
#include "results/ui/summary_window.h"

#include "../result_test_runs.h"
#include "core/core_state.h"
#include "core/project_controller.h"
#include "core/ui/vor_form.h"
#include "pdf_pages.h"
#include "platform/printer_surface.h"
#include "results/result_forms.h"
#include "results/ui/summary_commands.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace sondrix {
namespace {

class SummaryWindowTest : public ::testing::Test {
protected:
    SummaryWindowTest()
    {
        // The method table is filled before anything calls MethodIndex or reads the summary rows.
        summary.FillMethodTable();
        mdi.resize(800, 600);
        mdi.show();
        // The MDI area is shown first, so the host's window can be activated inside it.
        host.SetMdiArea(&mdi);
    }

    void Run(int summaryIndex, double rt, double rs, double ru)
    {
        // MethodIndex turns the summary row index into the index of the result form behind that
        // row.
        ResultForm& form = forms(summary.MethodIndex(summaryIndex));
        testing::FillSmallPileResult(form);
        form.Rt(rt);
        form.Rs(rs);
        form.Ru(ru);
        summary.SetUsed(summaryIndex, true);
    }

    testing::FakeUiServices ui;
    SummaryClass summary;
    ResultForms forms;
    // The model gets the summary through a callback at each use, so it always sees the current
    // summary object.
    SummaryForm model{[this]() -> SummaryClass& { return summary; }, forms};
    // The host's close callback reads this flag when the window closes, so a test can change it
    // between closes.
    bool closingWithoutSave = false;
    QMdiArea mdi;
    SummaryWindowHost host{model, ui, [this] { return closingWithoutSave; }};
};

TEST_F(SummaryWindowTest, EveryActivationShowsTheTotalsOfTheUsedMethods)
{
    Run(1, 640.0, 410.5, 1050.5);
    Run(3, 512.0, 388.0, 900.0);
    host.Show();
    QApplication::processEvents();
    SummaryWindow* window = host.Find();
    ASSERT_NE(window, nullptr);
    // The decimal separator is fixed to '.', so the expected texts do not depend on locale.
    window->SetDecimalSeparator('.');
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Summary");

    EXPECT_EQ(window->MethodName(1)->text(), "Eslami-Fellenius");
    // The three columns format differently. Rt 640.0 gives "640. KN", Rs 410.5 is rounded to
    // "411.KN", and Ru 1050.5 keeps one decimal with a leading space.
    EXPECT_EQ(window->RtVal(1)->text(), "640. KN");
    EXPECT_EQ(window->RsVal(1)->text(), "411.KN");
    EXPECT_EQ(window->RuVal(1)->text(), " 1050.5KN");
    EXPECT_TRUE(window->RtVal(3)->isEnabled());
    // Unused row 2 is greyed out and empty, but its reset button stays enabled.
    EXPECT_FALSE(window->MethodName(2)->isEnabled());
    EXPECT_EQ(window->RtVal(2)->text(), "");
    EXPECT_TRUE(window->ResetBtn(2)->isEnabled());

    // A run made while another window was active shows at the next
    // activation.
    Run(2, 300.0, 200.0, 500.0);
    // A row run after the window was shown stays empty until the window is activated again.
    EXPECT_EQ(window->RtVal(2)->text(), "");
    // Another sub-window is made active first, so that the next host.Show is a new activation.
    auto* other = mdi.addSubWindow(new QLabel("other"));
    other->show();
    mdi.setActiveSubWindow(other);
    QApplication::processEvents();
    host.Show();
    QApplication::processEvents();
    EXPECT_EQ(window->RtVal(2)->text(), "300. KN");
    EXPECT_TRUE(window->MethodName(2)->isEnabled());
}

// One row per pile method of the table, each below the one before and all
// above the copy button, inside the window.
TEST_F(SummaryWindowTest, EveryPileMethodHasARowOfItsOwnInTableOrder)
{
    host.Show();
    QApplication::processEvents();
    SummaryWindow* window = host.Find();
    ASSERT_NE(window, nullptr);
    // above holds the bottom of the previous row's value. It starts at -1, so a first row at top 0
    // passes.
    int above = -1;
    for (int i = 1; i <= kPileMethodCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(window->MethodName(i)->text().toStdString(), AnalysisBySummaryIndex(i)->SummaryName);
        // The top of the reset button is taken as the row's top, and the value label must not
        // start above it.
        const int top = window->ResetBtn(i)->geometry().top();
        EXPECT_GT(top, above);
        EXPECT_GE(window->RtVal(i)->geometry().top(), top);
        above = window->RtVal(i)->geometry().bottom();
    }
    // The copy button must sit below the last row and inside the window's height.
    EXPECT_GT(window->CopyButton()->geometry().top(), above);
    EXPECT_LE(window->CopyButton()->geometry().bottom(), window->height());
    EXPECT_THROW(window->ResetBtn(kPileMethodCount + 1), std::out_of_range);
}

TEST_F(SummaryWindowTest, ResetGreysARowOutAndCopyPutsTheTableOnTheClipboard)
{
    Run(1, 640.0, 410.5, 1050.5);
    Run(2, 300.0, 200.0, 500.0);
    host.Show();
    QApplication::processEvents();
    SummaryWindow* window = host.Find();
    ASSERT_NE(window, nullptr);

    // Clicking reset clears the used flag and greys the row out at once, with no new activation.
    window->ResetBtn(1)->click();
    EXPECT_FALSE(summary.Used(1));
    EXPECT_FALSE(window->MethodName(1)->isEnabled());
    EXPECT_EQ(window->RtVal(1)->text(), "");

    window->SetDecimalSeparator('.');
    window->CopyButton()->click();
    // The clipboard holds a header line of four tabs and then Rt, Rs and Ru. Only the Dutch row
    // follows, because row 1 was reset. Every line ends in CRLF, and the data row has a tab before
    // its CRLF.
    EXPECT_EQ(ui.clipboard, "\t\t\t\tRt\tRs\tRu\r\n"
                            "Dutch\t\t\t\t300. KN\t200.KN\t 500KN\t\r\n");
}

TEST_F(SummaryWindowTest, ClosingHidesTheWindowUnlessTheProgramEndsWithoutSaving)
{
    host.Show();
    QApplication::processEvents();
    // QPointer becomes null if closing deletes the window, so the assert below shows that the
    // window survived.
    QPointer<SummaryWindow> window = host.Find();
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_NE(sub, nullptr);
    // The sub-window has no minimize or maximize buttons.
    EXPECT_FALSE(sub->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(sub->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

    // Closing the frame while the flag is false only hides it.
    sub->close();
    QApplication::processEvents();
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(sub->isVisible());

    // With the flag set, the window accepts the close and close returns true.
    closingWithoutSave = true;
    EXPECT_TRUE(window->close());
}

class SummaryCommandsTest : public ::testing::Test {
protected:
    SummaryCommandsTest()
    {
        root = testing::MakeTempDir();
        core.ProgramFolder = root;
        // The current summary's method table is filled before the form and the host use it.
        core.CurrentSummary->FillMethodTable();
        form = std::make_unique<VorForm>(core, project);
        form->show();
        host = std::make_unique<SummaryWindowHost>(model, ui, [] { return false; });
        // The Print Summary command prints the model through the fixture's printer and reports to
        // ui.
        RegisterSummaryCommands(*form, *host, [this] { PrintSummary(model, core.Info, printer, ui, 1440); });
    }
    ~SummaryCommandsTest() override
    {
        // The host is destroyed before the form, and both before the members they refer to.
        host.reset();
        form.reset();
    }

    testing::FakeUiServices ui;
    CoreState core{ui};
    ProjectController project{core};
    std::string root;
    ResultForms forms;
    SummaryForm model{[this]() -> SummaryClass& { return *core.CurrentSummary; }, forms};
    PrinterSurface printer;
    std::unique_ptr<VorForm> form;
    std::unique_ptr<SummaryWindowHost> host;
};

TEST_F(SummaryCommandsTest, TheResultsMenuShowsTheWindowAndPrintSummaryPrintsOnePage)
{
    MenuState& menus = form->Menus();
    // The test enables the Results Summary item itself before choosing it.
    menus.SetEnabled(menu::ResultsSummary, true);
    ASSERT_TRUE(menus.Choose(menu::ResultsSummary));
    QApplication::processEvents();
    ASSERT_NE(host->Find(), nullptr);
    EXPECT_TRUE(host->Find()->isVisible());
    // The window's third ancestor is the form's MDI area: window, then sub-window, then the area's
    // viewport, then the area.
    EXPECT_EQ(host->Find()->parentWidget()->parentWidget()->parentWidget(), form->MdiArea());

    // A used method whose results are not yet computed prints its totals.
    SummaryClass& summary = *core.CurrentSummary;
    summary.SetUsed(6, true);
    forms(5).ID = 6;
    forms.RegisterRun(6, [&] {
        ResultForm& tumay = forms(5);
        testing::FillSmallPileResult(tumay);
        tumay.Rt(150.0);
    });
    const std::string pdf = root + "/summary.pdf";
    printer.SetPdfOutputFile(pdf);
    ASSERT_TRUE(menus.Choose(menu::PrintSummary));
    EXPECT_EQ(forms(5).Rt_val(), "150. KN");
    EXPECT_EQ(printer.PageCount(), 1);
    // The page count is checked on the surface and again by reading the PDF file.
    EXPECT_EQ(testing::PdfPageCount(pdf), 1);
    EXPECT_TRUE(ui.messages.empty());

    // With nowhere to print, the user is told.
    printer.SetPdfOutputFile("");
    // There is no output file and the chooser returns an empty name, so there is nowhere to print.
    // This case is only checked when the surface prints to PDF.
    printer.SetPdfFileChooser([] { return std::string(); });
    if (printer.PrintsToPdf()) {
        ASSERT_TRUE(menus.Choose(menu::PrintSummary));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.LastMessage().find("could not be printed"), std::string::npos);
    }

    // A file that cannot be written is named, with the reason.
    ui.messages.clear();
    const std::string unwritable = root + "/no such folder/summary.pdf";
    printer.SetPdfOutputFile(unwritable);
    ASSERT_TRUE(menus.Choose(menu::PrintSummary));
    ASSERT_EQ(ui.messages.size(), 1u);
    // The message names the unwritable path and gives the system's reason for the failure.
    EXPECT_EQ(ui.LastMessage(), "The summary could not be printed: the file \"" + unwritable +
                                    "\" cannot be written (No such file or directory).");
}

} // namespace
} // namespace sondrix
