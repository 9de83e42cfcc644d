/*
 * Drives the CPT data window through DataFormCommands against a sounding, scales, units, info
 * form, menu state and fake UI that the fixture owns, then checks the grid's cells, the stored
 * readings, the menu states, the files written and the print output. Every test opens the window
 * through Open(), which runs Input > CPT Data and flushes the event queue, then works the grid
 * with typed keys, clicks and Edit commands. The window shows the sounding's values but holds none
 * of them: each check reads back through the Data object. Closing or resetting the window must
 * leave that object unchanged. The modified flag, set by the context's change callback, stands for
 * the project's unsaved state.
 */
#include "core/ui/data_form_window.h"

#include "base/number_text.h"
#include "charting/recording_surface.h"
#include "core/cpt_listing.h"
#include "core/data.h"
#include "core/data_form.h"
#include "core/info_form.h"
#include "core/menu_table.h"
#include "core/scales.h"
#include "core/ui/data_form_commands.h"
#include "core/unit_system.h"
#include "platform/common_dialog.h"
#include "platform/event_helpers.h"
#include "platform/scripted_file_dialog.h"
#include "platform/twips.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sondrix {
namespace {

using testing::FakeUiServices;

class DataFormWindowTest : public ::testing::Test {
protected:
    // Builds two readings with every quantity entered in MPa, while fs and u2 are shown in KPa, so
    // the grid must convert: fs 0.012 MPa shows as 12 kPa and u2 −0.02 MPa as −20 kPa.
    DataFormWindowTest()
    {
        sounding.DepthUnit = "m";
        sounding.qcUnit = "MPa";
        sounding.fsUnit = "KPa";
        sounding.uUnit = "KPa";
        const double readings[][4] = {{1.5, 0.5, 0.012, 0.1}, {2.25, 12.24, 0.1, -0.02}};
        for (const auto& r : readings) {
            sounding.AddItem();
            // UBnd is the index of the reading just added, so each setter below writes that
            // reading.
            const int32_t i = sounding.UBnd();
            sounding.SetDepth(i, "m", r[0]);
            sounding.SetQc(i, "MPa", r[1]);
            sounding.SetFs(i, "MPa", r[2]);
            sounding.SetU2(i, "MPa", r[3]);
        }
        info.SetInfoLine(0, "Quay wall, berth 4");
        // The scripted backend answers each file dialog from files->choices in order and records
        // each request; fileDialog owns it for the fixture's life, so the raw pointer stays
        // usable.
        auto backend = std::make_unique<ScriptedFileDialogBackend>();
        files = backend.get();
        fileDialog.SetBackend(std::move(backend));
    }

    // Input > CPT Data; the window it opens.
    DataFormWindow& Open()
    {
        commands.OpenCptData();
        EXPECT_NE(commands.Window(), nullptr);
        // Lets queued activation signals reach the menu state before the caller checks it.
        QApplication::processEvents();
        return *commands.Window();
    }

    // Types a text into the current cell and presses a key in the editor.
    static void Type(DataFormWindow& w, const QString& text, int finalKey = Qt::Key_Return)
    {
        // The first character goes to the grid, which opens the editor with it; the rest goes to
        // the editor, and finalKey commits the cell, Return moving down and Space moving right.
        QTest::keyClicks(w.DataSet(), text.left(1));
        QTest::keyClicks(w.EditBox(), text.mid(1));
        QTest::keyClick(w.EditBox(), static_cast<Qt::Key>(finalKey));
    }

    static void ClickCell(Grid* grid, int row, int col)
    {
        const QRect cell = grid->CellRect(row, col);
        // Fixed rows are drawn in the horizontal header, so a click on them must go to the
        // header's viewport; the cell centre is mapped from grid coordinates into whichever widget
        // is chosen.
        QWidget* target = row < grid->FixedRows() ? static_cast<QWidget*>(grid->horizontalHeader()->viewport())
                                                  : grid->viewport();
        testing::Click(target, target->mapFrom(grid, cell.center()));
    }

    Data sounding;
    Scales scales;
    Units units;
    InfoForm info;
    // Set true only by the context's change callback; tests clear it to tell which step marked the
    // project changed.
    bool modified = false;
    std::string projectFileName;
    int headerOffset = 1440;
    MenuState menus;
    FakeUiServices ui;
    CommonDialog fileDialog{ui};
    ScriptedFileDialogBackend* files = nullptr;
    RecordingSurface printer{RecordingSurfaceOptions{true}};
    // Declared last, so every object the context refers to is built before it and destroyed after
    // it.
    DataFormCommands commands{
        DataFormContext{sounding, scales, units, info, [this] { modified = true; }, projectFileName, headerOffset, menus, ui}, fileDialog,
        [this]() -> Surface& { return printer; }};
};

TEST_F(DataFormWindowTest, TheGridShowsTheReadingsWithoutHoldingThem)
{
    DataFormWindow& w = Open();
    Grid* grid = w.DataSet();
    EXPECT_EQ(w.windowTitle(), "CPT Data");
    // Two fixed rows (titles and units) plus two readings give 4 rows; the row-number column plus
    // depth, qt, fs and u2 give 5 columns.
    EXPECT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->Cols(), 5);
    EXPECT_EQ(grid->FixedRows(), 2);
    EXPECT_EQ(grid->TextAt(0, 1), "depth");
    EXPECT_EQ(grid->TextAt(1, 2), "MPa");
    // Column 2 shows qt, not the stored qc: 0.600 for the first reading, whose qc is 0.5 MPa.
    EXPECT_EQ(grid->TextAt(2, 2), "0.600");
    EXPECT_EQ(grid->TextAt(3, 4), "-20.0");
    // Cell texts come from the model, so writing one directly throws.
    EXPECT_THROW(grid->SetTextAt(2, 1, "x"), std::logic_error); // the model's texts
    EXPECT_EQ(grid->ColAlignment(2), kGridAlignCentre);
    // Activation: the Edit menu and File > Print CPT Data come alive.
    EXPECT_TRUE(menus.Enabled(menu::EditMenu));
    EXPECT_TRUE(menus.Enabled(menu::PrintCptData));
    // Nothing has been copied yet, so pasting stays disabled.
    EXPECT_FALSE(menus.Enabled(menu::InsertCopiedRows));
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(w.GWTEdit()->text(), "none");
    EXPECT_EQ(w.UnitWeightBox()->text(), "10");

    // OK must clear the commands' window pointer and disable the menus that activation enabled.
    w.OkButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(commands.Window(), nullptr);
    EXPECT_FALSE(menus.Enabled(menu::EditMenu));
    EXPECT_FALSE(menus.Enabled(menu::PrintCptData));
}

TEST_F(DataFormWindowTest, ClosingTheWindowWithASelectionKeepsTheReadingsAndTheProjectAsTheyWere)
{
    // The grid lets go of its rows as the window closes; nothing of that
    // reaches the sounding, the project or the menus.
    for (int i = 0; i < 2000; ++i) {
        // Two thousand extra readings make a large grid and selection for the close to let go of.
        sounding.AddItem();
        sounding.SetDepth(sounding.UBnd(), "m", 3 + 0.01 * i);
        sounding.SetQc(sounding.UBnd(), "MPa", 1);
    }
    const int32_t readings = sounding.Count();
    DataFormWindow& w = Open();
    Grid* grid = w.DataSet();
    // Selects every reading cell and moves to the last row; the reset below must drop this without
    // writing anything back.
    grid->SelectBlock(grid->FixedRows(), 1, grid->Rows() - 1, grid->Cols() - 1);
    grid->SetRow(grid->Rows() - 1);
    QApplication::processEvents();
    // Taken before the reset so the last depth can be compared as text afterwards.
    const std::string lastDepth = NumText(sounding.depth(sounding.UBnd(), "m"));

    commands.Reset();
    QApplication::processEvents();
    EXPECT_EQ(commands.Window(), nullptr);
    EXPECT_EQ(sounding.Count(), readings);
    EXPECT_EQ(NumText(sounding.depth(sounding.UBnd(), "m")), lastDepth);
    EXPECT_FALSE(modified);
    EXPECT_FALSE(menus.Enabled(menu::EditMenu));
    // And it opens again over every reading.
    EXPECT_EQ(Open().DataSet()->Rows(), readings + 2);
}

TEST_F(DataFormWindowTest, TypingInACellStoresTheValueAndMovesOn)
{
    sounding.a = 0.8f;
    sounding.SetU2(0, "MPa", 0.2);
    DataFormWindow& w = Open();
    Grid* grid = w.DataSet();
    grid->SetRow(2);
    grid->SetCol(2);
    // With a = 0.8 and u2 0.2 MPa, a qt of 5 typed in column 2 is stored as qc = 5 − (1 − 0.8) ×
    // 0.2 = 4.96 MPa.
    Type(w, "5");
    EXPECT_NEAR(sounding.qc(0, "MPa"), 4.96, 1e-6);
    EXPECT_EQ(grid->TextAt(2, 2), "5.0");
    EXPECT_FALSE(w.EditBox()->isVisible());
    EXPECT_EQ(grid->Row(), 3); // Enter moves down
    EXPECT_TRUE(modified);

    // Space moves right, and from the last column to the next row.
    grid->SetRow(2);
    grid->SetCol(4);
    // Column 4 is u2 in KPa, so 150 stores 150 kPa; Space from the last column wraps to column 1
    // of the next row.
    Type(w, "150", Qt::Key_Space);
    EXPECT_FLOAT_EQ(sounding.u2(0, "KPa"), 150);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), 1);
    // The last cell of all: a beep and no move.
    grid->SetCol(4);
    // Row 3 is the last reading row and column 4 the last column, so Space has nowhere to go and
    // the fake counts one beep.
    Type(w, "7", Qt::Key_Space);
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(grid->Row(), 3);

    // A key other than a digit opens the editor on the cell's value.
    grid->SetRow(2);
    grid->SetCol(1);
    // A non-digit key opens the editor on the stored value with all of it selected, so the next
    // typing replaces it.
    QTest::keyClicks(grid, "x");
    EXPECT_TRUE(w.EditBox()->isVisible());
    EXPECT_EQ(w.EditBox()->text(), "1.5");
    EXPECT_EQ(w.EditBox()->selectedText(), "1.5");
    // A text that is not a number: refused with a message, the cell as it was.
    QTest::keyClicks(w.EditBox(), "deep");
    // Return on a text that is no number gives one message and restores the cell's formatted text.
    QTest::keyClick(w.EditBox(), Qt::Key_Return);
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(grid->TextAt(2, 1), "1.500");
    EXPECT_FALSE(w.EditBox()->isVisible());
}

TEST_F(DataFormWindowTest, TheUnitRowOffersItsListAndConvertsTheColumn)
{
    // A max depth of 10 m lets the check below see the depth scale converted along with the
    // column.
    scales.SetMaxd(10);
    DataFormWindow& w = Open();
    Grid* grid = w.DataSet();
    // Clicking a unit cell drops that column's unit list and selects only that column's reading
    // rows, 2 to 3.
    ClickCell(grid, 1, 1);
    QListWidget* list = w.UnitList(1);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->currentItem()->text(), "m");
    EXPECT_EQ(grid->SelStartRow(), 2);
    EXPECT_EQ(grid->SelEndRow(), 3);
    EXPECT_EQ(grid->SelStartCol(), 1); // the column's readings, not widened
    EXPECT_EQ(grid->SelEndCol(), 1);
    // The unit row grows to the list's height, compared in twips because the grid keeps row
    // heights in twips.
    EXPECT_EQ(grid->RowHeight(1), PixelsToTwips(list->height()));

    QListWidgetItem* feet = list->findItems("ft", Qt::MatchExactly).front();
    list->setCurrentItem(feet);
    // Emitting itemClicked, not only changing the current item, is what applies the unit.
    emit list->itemClicked(feet);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(grid->TextAt(1, 1), "ft");
    // 1.5 m shows as 4.921 ft, while depth(0, "m") still gives 1.5: the reading itself is kept,
    // only the display unit changes, and Maxd becomes 10 × 3.2808 ft.
    EXPECT_EQ(grid->TextAt(2, 1), "4.921");
    EXPECT_EQ(sounding.DepthUnit, "ft");
    EXPECT_FLOAT_EQ(sounding.depth(0, "m"), 1.5f);
    EXPECT_FLOAT_EQ(scales.Maxd(), static_cast<float>(10 * 3.280839895013124));
    EXPECT_TRUE(modified);

    // The pressure columns offer the pressure units.
    ClickCell(grid, 1, 3);
    EXPECT_FALSE(w.UnitList(1)->isVisible());
    ASSERT_TRUE(w.UnitList(3)->isVisible());
    // The pressure columns list 11 units, with the column's own unit current.
    EXPECT_EQ(w.UnitList(3)->count(), 11);
    EXPECT_EQ(w.UnitList(3)->currentItem()->text(), "KPa");
    ClickCell(grid, 2, 2); // elsewhere: the lists hide
    EXPECT_FALSE(w.UnitList(3)->isVisible());
}

TEST_F(DataFormWindowTest, BoxesFilterAndRecalibration)
{
    sounding.SetU2Present(false); // qt takes u0 below the table
    DataFormWindow& w = Open();
    Grid* grid = w.DataSet();
    // Without u2 the u2 column is dropped, leaving 4 columns.
    EXPECT_EQ(grid->Cols(), 4);
    EXPECT_EQ(w.GWTLabel()->text(), "Depth to Ground Water Table (m):");
    w.GWTEdit()->setText("1");
    // With the water table at 1 m and unit weight 10, u0 is (depth − 1) × 10: 5 kPa at 1.5 m and
    // 12.5 kPa at 2.25 m, added to qc in the qt column.
    QTest::keyClick(w.GWTEdit(), Qt::Key_Return);
    EXPECT_EQ(w.GWTEdit()->text(), "1.00");
    EXPECT_EQ(grid->TextAt(2, 2), "0.505"); // 0.5 MPa + u0 of 5 kPa
    EXPECT_EQ(grid->TextAt(3, 2), "12.3");  // 12.24 MPa + 12.5 kPa
    w.UnitWeightBox()->setText("abc");
    QTest::keyClick(w.UnitWeightBox(), Qt::Key_Return);
    EXPECT_EQ(w.UnitWeightBox()->text(), "10"); // refused, the stored value again
    EXPECT_EQ(ui.messages.size(), 1u);
    w.GWTEdit()->setText("none");
    QTest::keyClick(w.GWTEdit(), Qt::Key_Return);
    // Typing none turns the water table off.
    EXPECT_FALSE(sounding.Use_GWT);

    // Faulty data: only readings without positive qt or fs stay visible.
    sounding.SetFs(1, "KPa", 0);
    w.FaultyData()->setChecked(true);
    EXPECT_FALSE(grid->RowVisible(2));
    EXPECT_TRUE(grid->RowVisible(3));
    w.FaultyData()->setChecked(false);
    EXPECT_TRUE(grid->RowVisible(2));

    // Recalibration: the frame follows the check box and the selection.
    EXPECT_FALSE(w.RecalFrame()->isEnabled());
    // Checking Check1 enables the recalibration frame, whose title names the selected column.
    w.Check1()->setChecked(true);
    EXPECT_TRUE(w.RecalFrame()->isEnabled());
    grid->SelectBlock(2, 2, 2, 2);
    EXPECT_EQ(w.RecalFrame()->title(), "qc");
    // Option 1 with value 2 changes the whole qc column, not only the selected cell: 0.5 → 1 and
    // 12.24 → 24.48 MPa.
    w.CalOption(1)->setChecked(true);
    EXPECT_EQ(w.CalValue()->text(), "1");
    w.CalValue()->setText("2");
    w.ReCal()->click();
    EXPECT_NEAR(sounding.qc(0, "MPa"), 1, 1e-6);
    EXPECT_NEAR(sounding.qc(1, "MPa"), 24.48, 1e-5);
    EXPECT_EQ(grid->TextAt(2, 2), "1.0");
    // Several rows take whole readings: the selection widens to every column.
    grid->SelectBlock(2, 3, 3, 3);
    EXPECT_EQ(grid->SelStartCol(), 1);
    EXPECT_EQ(grid->SelEndCol(), 3);
    EXPECT_EQ(w.RecalFrame()->title(), "depth");
}

// A value typed into a box is kept however the user leaves the box, with
// Tab or a click as with Enter, or refused with a message.
TEST_F(DataFormWindowTest, ABoxKeepsItsTypedValueWhenTheUserLeavesIt)
{
    DataFormWindow& w = Open();
    // Each way leaves the box through a FocusOut event with that reason and no Return key.
    const struct {
        const char* name;
        Qt::FocusReason reason;
        const char* gwt;
        double depth;
        const char* weight;
    } ways[] = {{"Tab", Qt::TabFocusReason, "1.75", 1.75, "9.81"}, {"a click", Qt::MouseFocusReason, "1.25", 1.25, "9.9"}};
    for (const auto& way : ways) {
        ui.messages.clear();
        modified = false;
        const auto type = [&](QLineEdit* box, const char* text) {
            // Selecting all first makes the typed text replace the box's content.
            box->selectAll();
            QTest::keyClicks(box, text);
            QFocusEvent out(QEvent::FocusOut, way.reason);
            QApplication::sendEvent(box, &out);
        };
        type(w.GWTEdit(), way.gwt);
        EXPECT_TRUE(sounding.Use_GWT) << way.name;
        EXPECT_NEAR(sounding.GWT("m"), way.depth, 1e-6) << way.name;
        EXPECT_EQ(w.GWTEdit()->text(), way.gwt) << way.name;
        EXPECT_TRUE(modified) << way.name;

        type(w.UnitWeightBox(), way.weight);
        EXPECT_EQ(NumText(sounding.UnitWeight), way.weight) << way.name;

        // Refused: the message, and the box shows what is kept.
        type(w.GWTEdit(), "2 m");
        ASSERT_EQ(ui.messages.size(), 1u) << way.name;
        EXPECT_NE(ui.messages[0].text.find("\"2 m\""), std::string::npos) << ui.messages[0].text;
        EXPECT_NEAR(sounding.GWT("m"), way.depth, 1e-6) << way.name;
        EXPECT_EQ(w.GWTEdit()->text(), way.gwt) << way.name;
        // Leaving again without typing asks nothing.
        QFocusEvent out(QEvent::FocusOut, way.reason);
        QApplication::sendEvent(w.GWTEdit(), &out);
        EXPECT_EQ(ui.messages.size(), 1u) << way.name;
    }
}

TEST_F(DataFormWindowTest, EditMenuCommandsActOnTheSelectionAndRebuildTheGrid)
{
    DataFormWindow& w = Open();
    Grid* grid = w.DataSet();
    // Copies reading row 2, then inserts it at row 3; this empties the clipboard and gives 5 rows,
    // and the row-number column renumbers so row 4 reads 3.
    grid->SelectBlock(2, 1, 2, 4);
    commands.RunEdit(EditCommand::CopyRows);
    EXPECT_TRUE(menus.Enabled(menu::InsertCopiedRows));
    grid->SelectBlock(3, 1, 3, 4);
    commands.RunEdit(EditCommand::InsertCopiedRows);
    EXPECT_FALSE(menus.Enabled(menu::InsertCopiedRows));
    ASSERT_EQ(grid->Rows(), 5);
    EXPECT_EQ(grid->TextAt(3, 1), "1.500");
    EXPECT_EQ(grid->TextAt(4, 0), "3");
    // The fake answers the row-count prompt with 2, taking the grid from 5 to 7 rows.
    ui.inputs.push_back(std::string("2"));
    commands.RunEdit(EditCommand::AddMultipleRows);
    EXPECT_EQ(grid->Rows(), 7);
    grid->SelectBlock(2, 1, 6, 4);
    // Deleting every reading empties the sounding, but the grid keeps one blank row, and typing
    // into it creates the first reading again.
    commands.RunEdit(EditCommand::DeleteRows);
    EXPECT_TRUE(sounding.Uninitialized());
    EXPECT_EQ(grid->Rows(), 3); // one blank row to type into
    EXPECT_EQ(grid->TextAt(2, 1), "");
    grid->SetRow(2);
    grid->SetCol(1);
    Type(w, "0.25");
    ASSERT_EQ(sounding.Count(), 1);
    EXPECT_EQ(grid->TextAt(2, 1), "0.250");
    // The fake's pointer stack is empty again after the commands.
    EXPECT_TRUE(ui.pointerStack.empty());

    // While the grid is without the focus the Edit menu is disabled, and its
    // shortcuts do nothing.
    menus.SetEnabled(menu::EditMenu, false);
    commands.RunEdit(EditCommand::AddRow);
    EXPECT_EQ(sounding.Count(), 1);
}

TEST_F(DataFormWindowTest, PrintCptDataWritesTheGridsListings)
{
    Open();
    const std::string folder = testing::MakeTempDir();
    // The queued choice answers the next dialog request, here the Save dialog.
    files->choices.push_back(FileDialogChoice{folder + "/cpt.prn", 0});
    commands.PrintToFile();
    ASSERT_EQ(files->requests.size(), 1u);
    EXPECT_EQ(files->requests[0].kind, FileDialogKind::Save);
    EXPECT_EQ(files->requests[0].title, kPrintCptTitle);
    // Compared byte for byte with the listing built from the window's model and the info form.
    EXPECT_EQ(testing::ReadFileBytes(folder + "/cpt.prn"), CptListingText(commands.Window()->Model(), info));

    files->choices.push_back(FileDialogChoice{folder + "/cpt.csv", 1});
    commands.ExportToAscii();
    EXPECT_EQ(files->requests[1].title, kExportCptTitle);
    EXPECT_EQ(files->requests[1].nameFilters.size(), 3);
    EXPECT_EQ(testing::ReadFileBytes(folder + "/cpt.csv"), CptExportText(commands.Window()->Model(), info));

    files->choices.push_back(std::nullopt); // Cancel writes nothing
    commands.ExportToAscii();
    // A path into a folder that does not exist fails to write and gives the only message, naming
    // the file; the cancel above added none.
    files->choices.push_back(FileDialogChoice{folder + "/missing/cpt.prn", 0});
    commands.PrintToFile();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("cpt.prn"), std::string::npos);

    commands.SendToPrinter();
    EXPECT_EQ(printer.DocumentsEnded(), 1);
    const std::vector<std::string> printed = printer.PrintedTexts();
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.front(), "Quay wall, berth 4");
}

TEST_F(DataFormWindowTest, ANewProjectGetsOneReadingInTheUnitSystemsUnits)
{
    // A reset sounding with an empty depth unit stands for a new project: opening it adds one
    // reading in the unit system's m and KPa.
    sounding.Reset();
    sounding.DepthUnit.clear();
    DataFormWindow& w = Open();
    EXPECT_EQ(sounding.Count(), 1);
    EXPECT_EQ(w.DataSet()->TextAt(1, 1), "m");
    EXPECT_EQ(w.DataSet()->TextAt(1, 3), "KPa");
    EXPECT_EQ(w.DataSet()->Cols(), 5);
    // With a project file open, an empty sounding stays empty.
    commands.Reset();
    QApplication::processEvents();
    EXPECT_EQ(commands.Window(), nullptr);
    sounding.Reset();
    // With a project file name set, opening adds no reading.
    projectFileName = "/tmp/p.sdx";
    Open();
    EXPECT_TRUE(sounding.Uninitialized());
}

} // namespace
} // namespace sondrix
