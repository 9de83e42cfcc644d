/*
 * Tests ResultWindow, which shows one ResultForm, and the ResultWindows set that keeps such
 * windows in an MDI area. A pile result shows toe and shaft tables with totals; a profiling result
 * shows only the shaft table and a Plot Values button. Geometry comes from the form's layout, kept
 * in twips. Long tables are shown through an inner view that keeps few header sections even for
 * hundreds of thousands of rows. Printing is checked against a page count worked out separately
 * from the report lines, followed by printing to a file, MDI activation tracking and a listener
 * that must outlive nothing.
 */
#include "results/ui/result_window.h"

#include "../result_test_runs.h"
#include "core/core_state.h"
#include "platform/common_dialog.h"
#include "platform/printer_surface.h"
#include "platform/scripted_file_dialog.h"
#include "platform/twips.h"
#include "results/result_forms.h"
#include "results/result_report.h"
#include "results/results_state.h"
#include "results/ui/results_commands.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

namespace sondrix {
namespace {

using testing::FakeUiServices;

class ResultWindowTest : public ::testing::Test {
protected:
    // ui comes first so core can take it, and core before results; forms refers into results.
    FakeUiServices ui;
    CoreState core{ui};
    ResultsState results{core};
    ResultForms& forms = results.Forms;
};

QString Cell(QTableView* view, int row, int col)
{
    // The text a cell shows, read through the view's model.
    return view->model()->index(row, col).data().toString();
}

TEST_F(ResultWindowTest, PileLayoutShowsBothTablesAndTheTotals)
{
    ResultForm& model = forms(3);
    // The window is built before the form is filled and still picks up the rows.
    ResultWindow window(model, core);
    testing::FillSmallPileResult(model);
    window.show();
    QApplication::processEvents();

    auto* toeFrame = window.findChild<QGroupBox*>("ToeFrame");
    auto* shaftFrame = window.findChild<QGroupBox*>("ShaftFrame");
    ASSERT_TRUE(toeFrame && shaftFrame);
    EXPECT_TRUE(toeFrame->isVisible());
    EXPECT_EQ(toeFrame->title(), "Toe Resistance");
    EXPECT_FALSE(window.PlotButton()->isVisible());
    // The shaft frame starts below the toe frame, with one pixel of slack.
    EXPECT_GE(shaftFrame->y(), toeFrame->y() + toeFrame->height() - 1);

    QTableView* shaft = window.ShaftGrid();
    // Row 0 holds the units, so the vertical header of view row 1 reads "1".
    EXPECT_EQ(shaft->model()->rowCount(), 4); // the unit row and three data rows
    EXPECT_EQ(shaft->model()->columnCount(), 6);
    EXPECT_EQ(shaft->model()->headerData(5, Qt::Horizontal).toString(), "Soil Denotation");
    EXPECT_EQ(shaft->model()->headerData(1, Qt::Vertical).toString(), "1");
    EXPECT_EQ(Cell(shaft, 0, 2), "KPa");
    EXPECT_EQ(Cell(shaft, 1, 3), "12.3");
    EXPECT_EQ(Cell(window.ToeGrid(), 2, 1), "12.346");
    EXPECT_EQ(window.TotalLabel("Rt_val")->text(), "12. KN");
    EXPECT_EQ(window.TotalLabel("Ru_val")->text(), " 18KN");
    // Column widths are kept in twips; view column 5 takes the width of model column 6.
    EXPECT_EQ(shaft->columnWidth(5), TwipsToPixels(model.ShaftGrid().ColWidth(6)));

    // Numbers follow the display's decimal separator; the model does not.
    window.SetDecimalSeparator(',');
    EXPECT_EQ(Cell(shaft, 1, 3), "12,3");
    // Only the display of numbers changes; " 18KN" has no separator to change, and the model keeps
    // 12.34.
    EXPECT_EQ(window.TotalLabel("rtt_val")->text(), "8,70 MPa");
    EXPECT_EQ(window.TotalLabel("Ru_val")->text(), " 18KN");
    EXPECT_FLOAT_EQ(model.rss(1), 12.34f);
}

TEST_F(ResultWindowTest, ProfilingLayoutHasOneTableAndThePlotButton)
{
    ResultForm& model = forms(0);
    // ID 8 is the key that RegisterPlotTarget uses below.
    model.ID = 8;
    ResultWindow window(model, core);
    window.show();
    testing::FillSmallProfileResult(model);
    QApplication::processEvents();

    EXPECT_FALSE(window.findChild<QGroupBox*>("ToeFrame")->isVisible());
    EXPECT_FALSE(window.TotalLabel("Ru_val")->isVisible());
    EXPECT_TRUE(window.PlotButton()->isVisible());
    auto* shaftFrame = window.findChild<QGroupBox*>("ShaftFrame");
    EXPECT_EQ(shaftFrame->title(), "Soil Profiling Results: Eslami-Fellenius");
    // With no toe frame, the shaft frame moves to the top.
    EXPECT_EQ(shaftFrame->y(), 0);
    EXPECT_EQ(window.PlotButton()->y(), TwipsToPixels(model.Layout().PlotButton.top));

    // Plot Values sends the selected data rows.
    std::pair<int, int> sent{0, 0};
    forms.RegisterPlotTarget(8, [&](ResultForm&, int first, int last) { sent = {first, last}; });
    window.SetPlotHandler([&](int first, int last) { forms.PlotValues(model, first, last); });
    // Selecting view row 2 alone sends 2 as both the first and the last row.
    window.ShaftGrid()->selectionModel()->select(window.ShaftGrid()->model()->index(2, 0),
                                                 QItemSelectionModel::ClearAndSelect);
    window.PlotButton()->click();
    EXPECT_EQ(sent, (std::pair<int, int>{2, 2}));
}

TEST_F(ResultWindowTest, ResizingFollowsTheLayoutAndMinimisingMovesNothing)
{
    ResultForm& model = forms(2);
    ResultWindow window(model, core);
    window.show();
    window.resize(800, 600);
    QApplication::processEvents();
    const ResultLayout& layout = model.Layout();
    // 800 × 15 = 12000, plus the non-client width.
    EXPECT_DOUBLE_EQ(layout.FormWidth, 800 * 15 + ResultWindow::kNonClientWidth);
    // For example, a 9000 form height with a HeightDifference of 1000 gives a toe frame of 4000.
    EXPECT_DOUBLE_EQ(layout.ToeFrame.height, 0.5 * (layout.FormHeight - layout.HeightDifference));
    // The right edge of Ru_val lines up with the shaft frame's right edge.
    EXPECT_DOUBLE_EQ(layout.Ru_val.left + layout.Ru_val.width, layout.ShaftFrame.left + layout.ShaftFrame.width);
    EXPECT_EQ(window.ShaftGrid()->width(), TwipsToPixels(layout.ShaftGrid.width));

    const double before = layout.ShaftFrame.width;
    // Resizing with true as the last argument leaves the frame as it was, even at 100 by 100.
    model.Layout().ResizeForm(100, 100, true);
    EXPECT_DOUBLE_EQ(layout.ShaftFrame.width, before);
}

TEST_F(ResultWindowTest, EscAndCloseOnlyHideUnlessTheProgramEndsWithoutSaving)
{
    ResultForm& model = forms(1);
    testing::FillSmallPileResult(model);
    auto window = std::make_unique<ResultWindow>(model, core);
    window->show();
    QApplication::processEvents();
    window->ShaftGrid()->setFocus();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Esc goes to the grid, the focused widget, and hides the whole window.
    QApplication::sendEvent(window->ShaftGrid(), &esc);
    QApplication::processEvents();
    EXPECT_FALSE(window->isVisible());

    window->show();
    // close() returns false: the close is refused and the window only hides.
    EXPECT_FALSE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(model.DataCount(), 3); // the rows stay

    // Once the program ends without saving, close is accepted.
    core.ClosingWithoutSave = true;
    window->show();
    EXPECT_TRUE(window->close());
}

TEST_F(ResultWindowTest, AHundredThousandRowsShowAtOnce)
{
    ResultForm& model = forms(0);
    ResultWindow window(model, core);
    window.show();
    model.Reset();
    model.Shaft_TitleList("Depth,qt,fs,u0,u2,qE,Rf,Soil Denotation");
    model.ProfileForm();
    model.Shaft_UnitList("m,MPa,KPa,KPa,KPa,MPa,%, ");
    for (int i = 1; i <= 100000; ++i)
        model.Add_ShaftLine({i * 0.01, 5.0, 40.0, 10.0, 50.0, 4.95, 0.8, std::string("Sand")});
    QApplication::processEvents();
    // 100000 data rows plus the unit row.
    EXPECT_EQ(window.ShaftGrid()->model()->rowCount(), 100001);
    window.ShaftGrid()->scrollToBottom();
    QApplication::processEvents();
    EXPECT_EQ(window.ShaftGrid()->model()->headerData(100000, Qt::Vertical).toString(), "100000");
    // The last depth, 100000 × 0.01 = 1000, shows with three decimals.
    EXPECT_EQ(Cell(window.ShaftGrid(), 100000, 0), "1000.000");
}

TEST_F(ResultWindowTest, ALongTableKeepsNoHeaderSectionARowAndScrollsOverEveryRow)
{
    ResultForm& model = forms(0);
    ResultWindow window(model, core);
    window.show();
    model.Reset();
    model.Shaft_TitleList("Depth,qt");
    model.ProfileForm();
    model.Shaft_UnitList("m,MPa");
    const int readings = 200000;
    for (int i = 1; i <= readings; ++i)
        model.Add_ShaftLine({i * 0.01, 5.0});
    QApplication::processEvents();
    auto expectFewSections = [&](const char* when) {
        // Header sections stay under 100 for 200000 rows, so no header holds one section per row.
        for (const QHeaderView* header : window.findChildren<QHeaderView*>())
            EXPECT_LT(header->count(), 100) << when;
    };
    expectFewSections("shown");

    // The current cell stays on its row of the table as the rows scroll.
    QTableView* shaft = window.ShaftGrid();
    // The rows are drawn by an inner table view; the header check covers its header too, so it
    // holds fewer than 100 rows at a time while the outer table keeps the full numbering.
    QTableView* rows = shaft->findChild<QTableView*>();
    ASSERT_NE(rows, nullptr);
    shaft->selectionModel()->setCurrentIndex(shaft->model()->index(5, 1), QItemSelectionModel::ClearAndSelect);
    shaft->scrollToBottom();
    QApplication::processEvents();
    const int bottom = rows->model()->rowCount() - 1;
    EXPECT_EQ(rows->model()->headerData(bottom, Qt::Vertical).toString(), "200000");
    EXPECT_EQ(rows->model()->index(bottom, 0).data().toString(), "2000.000");
    // Scrolling the inner view does not move the outer current row.
    EXPECT_EQ(shaft->currentIndex().row(), 5);
    EXPECT_EQ(window.SelectedDataRows(), (std::pair<int, int>{5, 5}));
    expectFewSections("at the end");

    // Down from the last row on screen brings the next one in.
    shaft->scrollToTop();
    // Taking the page step as the number of rows on screen from the top, this is the last row
    // shown.
    const int lastShown = rows->verticalScrollBar()->pageStep() - 1;
    shaft->selectionModel()->setCurrentIndex(shaft->model()->index(lastShown, 1), QItemSelectionModel::ClearAndSelect);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(rows, &down);
    EXPECT_EQ(shaft->currentIndex().row(), lastShown + 1);
    // Down from there scrolls by exactly one row, and the inner current cell shows the same text
    // as the outer one.
    EXPECT_EQ(rows->verticalScrollBar()->value(), 1);
    EXPECT_EQ(rows->currentIndex().data().toString(), shaft->currentIndex().data().toString());
}

TEST_F(ResultWindowTest, ScreenshotOfAPileResult)
{
    ResultForm& model = forms(3);
    ResultWindow window(model, core);
    window.setWindowTitle("Pile Capacity Results: LCPC");
    testing::FillSmallPileResult(model);
    window.show();
    QApplication::processEvents();
    // grab().save returns true when the PNG file is written.
    EXPECT_TRUE(window.grab().save("/tmp/result_window.png"));

    ResultForm& profile = forms(-1);
    ResultWindow profileWindow(profile, core);
    testing::FillSmallProfileResult(profile);
    profileWindow.show();
    QApplication::processEvents();
    EXPECT_TRUE(profileWindow.grab().save("/tmp/result_window_profile.png"));
}

// --- Printing ------------------------------------------------------------------

int PdfPageCount(const std::string& path)
{
    const std::string pdf = testing::ReadFileBytes(path);
    int pages = 0;
    // Counts page objects by their type entry; "/Type /Pages" marks the page tree, not a page, and
    // is skipped by comparing 12 characters.
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0)
            ++pages;
    return pages;
}

// The pages the report needs: a line whose text would pass the bottom of
// the page starts the next page at its top.
int ExpectedPages(const std::vector<ZonedLine>& lines, double headerLineHeight, double lineHeight, double top,
                  double bottom)
{
    int pages = 1;
    bool used = false;
    // The report starts below the header offset.
    double y = kReportHeaderOffset;
    for (int i = 0; i < 5; ++i) { // four header lines and an empty one
        used = true;
        y += headerLineHeight;
    }
    for (const ZonedLine& line : lines) {
        bool hasText = false;
        for (const ZoneItem& item : line.Items())
            hasText = hasText || !item.text.empty();
        if (hasText) {
            // A text line that would end below the bottom starts a new page at its top; empty
            // lines only advance y. For example, with bottom 100, y 95 and line height 10, the
            // line moves to the next page and y becomes top + 10.
            if (used && y + lineHeight > bottom) {
                ++pages;
                y = top;
            }
            used = true;
        }
        y += lineHeight;
    }
    return pages;
}

TEST_F(ResultWindowTest, PrintingToPdfGivesTheExpectedPageCount)
{
    ResultForm& model = forms(3);
    testing::FillSmallPileResult(model);
    // 247 more rows make 250 data rows, enough that the report needs at least three pages.
    for (int i = 4; i <= 250; ++i)
        model.Add_ShaftLine({i * 1.0, 2.0, 30.0, 12.0, 5.0 * i, std::string("Clay")});
    ResultWindow window(model, core);

    PrinterSurface probe;
    // The header font is measured before the font size changes.
    const double headerLineHeight = probe.TextHeight("H");
    // The table's font, 12 points on the printable part of the page (it fits).
    probe.SetFontSize(12.0 * probe.ScaleHeight() / probe.Height());
    const double lineHeight = probe.TextHeight("H");

    const std::string dir = testing::MakeTempDir();
    PrinterSurface printer;
    printer.SetPdfOutputFile(dir + "/results.pdf");
    window.LPrint(printer);
    // LPrint ends the document itself.
    EXPECT_FALSE(printer.InDocument());
    const int expected = ExpectedPages(ResultReportLines(model), headerLineHeight, lineHeight,
                                       printer.ScaleTop(), printer.ScaleTop() + printer.ScaleHeight());
    EXPECT_GE(expected, 3);
    EXPECT_EQ(printer.PageCount(), expected);
    EXPECT_EQ(PdfPageCount(dir + "/results.pdf"), expected);
    // Printing leaves the shared header offset at the report value.
    EXPECT_EQ(core.HeaderOffset, kReportHeaderOffset);

    // A small profiling result fits on one page.
    ResultForm& profile = forms(0);
    testing::FillSmallProfileResult(profile);
    ResultWindow profileWindow(profile, core);
    printer.SetPdfOutputFile(dir + "/profile.pdf");
    PrintResultsWindow(&profileWindow, printer, ui);
    EXPECT_EQ(PdfPageCount(dir + "/profile.pdf"), 1);
    // Printing the profile raises no message.
    EXPECT_TRUE(ui.messages.empty());
}

// --- File > Print Results ------------------------------------------------------

TEST_F(ResultWindowTest, PrintToFileProposesTheProjectNameAndWritesTheReport)
{
    ResultForm& model = forms(3);
    testing::FillSmallPileResult(model);
    core.Info.SetInfoLine(0, "Site A: Harbour quay");
    ResultWindow window(model, core);

    auto scripted = std::make_unique<ScriptedFileDialogBackend>();
    ScriptedFileDialogBackend& files = *scripted;
    CommonDialog dialog(ui, std::move(scripted));
    const std::string dir = testing::MakeTempDir();

    files.choices.push_back(FileDialogChoice{dir + "/report.txt", 0});
    // The proposed name is the project's name with .txt, the dot in the folder name untouched:
    // quay.txt.
    PrintResultsToFile(&window, dialog, "/home/user/site.v2/quay.sdx", ui);
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].title, "Print to File");
    EXPECT_EQ(files.requests[0].fileName, "quay.txt");
    EXPECT_EQ(files.requests[0].kind, FileDialogKind::Save);
    // The file holds the same text the report builder gives for the model and the project info.
    EXPECT_EQ(testing::ReadFileBytes(dir + "/report.txt"), ResultReportText(model, core.Info));

    // Cancel writes nothing and says nothing.
    PrintResultsToFile(&window, dialog, "", ui);
    // No choice was queued, so the scripted dialog returned as cancelled.
    EXPECT_TRUE(ui.messages.empty());

    // A file that cannot be written is told to the user.
    files.choices.push_back(FileDialogChoice{dir + "/missing/folder/report.txt", 0});
    // The chosen folder does not exist, so the write fails and the message names the file.
    PrintResultsToFile(&window, dialog, "", ui);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.LastMessage().find("report.txt"), std::string::npos);

    // Only the last part of the path counts: with no extension there, .txt is appended, and .sdx
    // in a Windows path is replaced.
    EXPECT_EQ(ReportFileNameFor("/data/a.b/project"), "/data/a.b/project.txt");
    EXPECT_EQ(ReportFileNameFor("C:\\jobs\\quay.sdx"), "C:\\jobs\\quay.txt");
}

TEST_F(ResultWindowTest, PrintResultsIsEnabledWhileAResultsWindowIsActive)
{
    QMdiArea area;
    area.resize(1000, 800);
    area.show();
    ResultWindows windows(results, core);
    windows.SetMdiArea(&area);
    std::vector<bool> states;
    // The listener hears true when a results window becomes active and false when it stops being
    // active.
    windows.SetActiveListener([&](bool active) { states.push_back(active); });

    testing::FillSmallPileResult(forms(3));
    windows.Show(3, "Pile Capacity Results: LCPC");
    QApplication::processEvents();
    ASSERT_NE(windows.Find(3), nullptr);
    EXPECT_EQ(windows.Active(), windows.Find(3));
    ASSERT_FALSE(states.empty());
    EXPECT_TRUE(states.back());
    EXPECT_EQ(area.activeSubWindow()->windowTitle(), "Pile Capacity Results: LCPC");

    // Another child window becomes active: the item is disabled.
    QWidget* other = new QWidget;
    QMdiSubWindow* otherSub = area.addSubWindow(other);
    otherSub->show();
    area.setActiveSubWindow(otherSub);
    QApplication::processEvents();
    EXPECT_EQ(windows.Active(), nullptr);
    EXPECT_FALSE(states.back());

    // Back to the results window, then Esc hides it.
    area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(windows.Find(3)->parentWidget()));
    QApplication::processEvents();
    EXPECT_TRUE(states.back());
    // Hide hides the MDI frame, and the listener hears false.
    windows.Hide(3);
    QApplication::processEvents();
    EXPECT_FALSE(states.back());
    EXPECT_FALSE(windows.Find(3)->parentWidget()->isVisible());
    // The window and its model live on.
    EXPECT_EQ(&windows.Window(3), windows.Find(3));
}

// The windows belong to the MDI area, which may outlive the object that made
// them: once that object is gone, a window that becomes active or inactive
// reaches nothing of it.
TEST_F(ResultWindowTest, AWindowThatOutlivesItsCommandsReachesNothingOfThem)
{
    QMdiArea area;
    area.resize(1000, 800);
    area.show();
    std::vector<bool> states;
    auto windows = std::make_unique<ResultWindows>(results, core);
    windows->SetMdiArea(&area);
    windows->SetActiveListener([&](bool active) { states.push_back(active); });
    testing::FillSmallPileResult(forms(3));
    windows->Show(3, "Pile Capacity Results: LCPC");
    QApplication::processEvents();
    // QPointer tells whether the window survives its ResultWindows.
    QPointer<ResultWindow> window = windows->Find(3);
    ASSERT_FALSE(states.empty());
    // Destroying the set leaves the window in the area.
    windows.reset();
    const std::size_t heard = states.size();

    ASSERT_FALSE(window.isNull());
    QWidget* other = new QWidget;
    QMdiSubWindow* otherSub = area.addSubWindow(other);
    otherSub->show();
    area.setActiveSubWindow(otherSub);
    QApplication::processEvents();
    area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
    QApplication::processEvents();
    // Activation changes after that reach no listener.
    EXPECT_EQ(states.size(), heard);
}

} // namespace
} // namespace sondrix
