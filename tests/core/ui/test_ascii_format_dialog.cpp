/*
 * Tests the ASCII import dialog and the commands around it. AsciiFormatDialogTest opens an
 * AsciiFormatDialog over an ASCII_Format model and a GEF sounding. It drives the dialog only
 * through child widgets found by object name and through synthetic key events, then checks both
 * the preview grid and the model. ImportCommandTest runs ImportAscii with scripted
 * ImportAsciiSteps and a scripted file dialog over a two-reading project that has a water table.
 * The last tests trigger Save Pile and Import Pile from the menu and check the import pattern and
 * filter helpers.
 */
#include "core/ui/ascii_format_dialog.h"

#include "core/core_state.h"
#include "core/ui/import_commands.h"
#include "platform/common_dialog.h"
#include "platform/scripted_file_dialog.h"

#include "core/data.h"
#include "core/pile_info.h"
#include "core/scales.h"
#include "core/ui/menu_bar_builder.h"
#include "core/ui/vor_form.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace sondrix {
namespace {

using testing::FakeUiServices;

// Types into a box as the keyboard would: the old text selected and
// replaced, one key per character.
void Type(QLineEdit* box, const QString& text)
{
    // Focus and a full selection make the first character replace the old text, as a user retyping
    // does.
    box->setFocus();
    box->selectAll();
    for (const QChar c : text) {
        // Key code 0 with the character as text makes QLineEdit insert it. Each press is a
        // separate edit, so the box's own correction runs after every character.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

void PressEnter(QWidget* w)
{
    // Return is sent straight to the widget, so it reaches the box or the dialog without any
    // change of focus.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// Lets a test act while an operation yields to the event loop: onEvents runs after each
// LetEventsRun of the fake.
class EventfulUi : public FakeUiServices {
public:
    std::function<void()> onEvents;
    void LetEventsRun() override
    {
        FakeUiServices::LetEventsRun();
        if (onEvents)
            onEvents();
    }
};

struct AsciiFormatDialogTest : ::testing::Test {
    EventfulUi ui;
    Data sounding;
    Scales scales;
    bool modified = false;
    ASCII_Format model;
    std::unique_ptr<AsciiFormatDialog> dialog;

    void Open(const std::string& path)
    {
        model.SetFileName(path);
        // Target holds references to the fixture's UI, sounding, scales and flag. Because dialog
        // is declared last, it is destroyed before them.
        dialog = std::make_unique<AsciiFormatDialog>(model, AsciiFormatDialog::Target{ui, sounding, scales, modified});
        // Activate must succeed before show. An ASSERT inside this helper ends only Open, not the
        // calling test.
        ASSERT_TRUE(dialog->Activate());
        dialog->show();
    }
    template <class T>
    T* Find(const char* name)
    {
        // findChild searches all descendants by objectName; a missing widget is reported under its
        // name.
        T* w = dialog->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Viewer is the preview table, and its model is the grid the tests inspect.
    QAbstractItemModel* Grid() { return dialog->Viewer()->model(); }
    // A user's set-up for the GEF sounding of the pygef project.
    void ChooseGef()
    {
        // Selects Deli_3, clears Consec, starts the values at file row 83, and sets data columns 2
        // and 3 to file columns 4 and 6.
        Find<QRadioButton>("Deli_3")->click();
        QCheckBox* consec = dialog->findChild<QCheckBox*>("Consec");
        ASSERT_NE(consec, nullptr);
        // A click toggles the box, so it is clicked only when checked, which leaves it off
        // whatever its default.
        if (consec->isChecked())
            consec->click();
        Type(Find<QLineEdit>("Row_val"), "83");
        Type(Find<QLineEdit>("DataCol_val_2"), "4");
        Type(Find<QLineEdit>("DataCol_val_3"), "6");
    }
};

TEST_F(AsciiFormatDialogTest, PreviewsTheRealSoundingAsTheUserSetsItUp)
{
    Open(testing::SoundingPath("pygef_cpt.gef"));
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Import ASCII File: " + testing::SoundingPath("pygef_cpt.gef"));
    // Before set-up the preview shows 24 rows from file row 1. Afterwards it starts at row 83 and
    // is split into 11 columns.
    EXPECT_EQ(Grid()->rowCount(), 24);
    EXPECT_EQ(Grid()->headerData(0, Qt::Vertical).toString(), "1");
    ChooseGef();
    EXPECT_EQ(model.ValuesStart(), 83);
    EXPECT_EQ(Grid()->columnCount(), 11);
    EXPECT_EQ(Grid()->headerData(0, Qt::Vertical).toString(), "83");
    // Cells keep the field's raw text, leading blanks included.
    EXPECT_EQ(Grid()->index(1, 1).data().toString(), "  0.013");
    // Every column at least 600 twips wide.
    for (int c = 0; c < Grid()->columnCount(); ++c)
        EXPECT_GE(dialog->Viewer()->columnWidth(c), 40);
    // Only what the preview shows has been read.
    EXPECT_EQ(model.Cache().Count(), 106);
}

TEST_F(AsciiFormatDialogTest, ProceedImportsAndClosesTheDialog)
{
    Open(testing::SoundingPath("pygef_cpt.gef"));
    ChooseGef();
    // Proceed runs within the click. The dialog ends Accepted and is hidden.
    Find<QPushButton>("OK")->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->Imported());
    EXPECT_FALSE(dialog->isVisible());
    // The file declares -999999 void: its first line and its last four,
    // which hold it in the fs column, are left out.
    ASSERT_EQ(sounding.Count(), 999);
    // Index 998 is the last of the 999 readings. qc and u2 take the unit to answer in.
    EXPECT_FLOAT_EQ(sounding.qc(998, "MPa"), 14.698f);
    EXPECT_FLOAT_EQ(sounding.u2(998, "MPa"), 0.21f);
    EXPECT_TRUE(modified);
    // The depth scale's maximum is set from the imported depths.
    EXPECT_EQ(scales.Text(Scales::DepthMax), "19.97");
}

TEST_F(AsciiFormatDialogTest, EnterInTheRowBoxIsTheBoxsOwn)
{
    Open(testing::SoundingPath("pygef_cpt.gef"));
    QLineEdit* row = Find<QLineEdit>("Row_val");
    // A 0 is accepted while typing. Enter makes the box correct it to 1 instead of triggering the
    // dialog's Proceed.
    Type(row, "0");
    EXPECT_EQ(row->text(), "0");
    PressEnter(row);
    EXPECT_EQ(row->text(), "1");
    EXPECT_TRUE(dialog->isVisible()); // not Proceed
    // Each key is a change: "2." is rewritten as "2" before the "6" comes.
    Type(row, "2.6");
    EXPECT_EQ(row->text(), "26");
    // The spin buttons step the row by one, and the preview header follows the new start row.
    Find<QToolButton>("Row_Spin_up")->click();
    EXPECT_EQ(row->text(), "27");
    EXPECT_EQ(Grid()->headerData(0, Qt::Vertical).toString(), "27");
    // Stepping down leaves TitleRow at 1.
    Find<QToolButton>("TitleSpin_down")->click();
    EXPECT_EQ(Find<QLineEdit>("TitleRow")->text(), "1");
    // None of these edits imports anything.
    EXPECT_EQ(sounding.Count(), 0);
}

TEST_F(AsciiFormatDialogTest, ControlsFollowCptAndTheFsSwitch)
{
    Open(testing::SoundingPath("pygef_cpt.gef"));
    EXPECT_TRUE(Find<QRadioButton>("CPT_1")->isChecked());
    // CPT_0 takes the model out of isPP. Column 3's box, unit list and button, and a_val, are
    // disabled, while column 2 stays enabled.
    Find<QRadioButton>("CPT_0")->click();
    EXPECT_FALSE(model.isPP());
    EXPECT_FALSE(Find<QLineEdit>("DataCol_val_3")->isEnabled());
    EXPECT_FALSE(Find<QComboBox>("unit_3")->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>("a_val")->isEnabled());
    EXPECT_FALSE(Find<QToolButton>("ColBut_3")->isEnabled());
    EXPECT_TRUE(Find<QLineEdit>("DataCol_val_2")->isEnabled());

    QPushButton* fs = Find<QPushButton>("fs_switch");
    EXPECT_EQ(fs->text(), "ON");
    // The fs button toggles its own caption. When it is OFF, column 2's box and unit list are
    // disabled.
    fs->click();
    EXPECT_EQ(fs->text(), "OFF");
    EXPECT_FALSE(model.fsin());
    EXPECT_FALSE(Find<QLineEdit>("DataCol_val_2")->isEnabled());
    EXPECT_FALSE(Find<QComboBox>("unit_2")->isEnabled());

    QComboBox* unit = Find<QComboBox>("unit_1");
    EXPECT_EQ(unit->count(), 11);
    unit->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the test
    // emits it to reach the dialog's handler.
    emit unit->activated(1);
    EXPECT_EQ(model.Unit(1), "KPa");
}

TEST_F(AsciiFormatDialogTest, AColumnButtonTakesTheClickedColumn)
{
    Open(testing::SoundingPath("pygef_cpt.gef"));
    ChooseGef();
    QToolButton* depth = Find<QToolButton>("ColBut_0");
    // A checked column button waits for a click in the preview, and meanwhile shows the current
    // depth column as selected.
    depth->click();
    EXPECT_TRUE(depth->isChecked());
    // The depth column (1) is selected in the preview.
    EXPECT_TRUE(dialog->Viewer()->selectionModel()->isColumnSelected(0, QModelIndex()));
    // Clicking zero-based grid column 9 sets the one-based column number 10 in both the box and
    // the model, and moves the selection there.
    emit dialog->Viewer()->clicked(Grid()->index(3, 9));
    EXPECT_EQ(Find<QLineEdit>("DataCol_val_0")->text(), "10");
    EXPECT_EQ(model.dCol(), 10);
    EXPECT_TRUE(dialog->Viewer()->selectionModel()->isColumnSelected(9, QModelIndex()));
    // Unchecking clears the selection, and later clicks leave the depth column unchanged.
    depth->click();
    EXPECT_FALSE(dialog->Viewer()->selectionModel()->hasSelection());
    emit dialog->Viewer()->clicked(Grid()->index(3, 4));
    EXPECT_EQ(model.dCol(), 10);
}

TEST_F(AsciiFormatDialogTest, CancelKeepsTheChoicesAndImportsNothing)
{
    Open(testing::SoundingPath("pygef_cpt.gef"));
    Find<QRadioButton>("CPT_0")->click();
    // Cancel rejects the dialog and closes the file cache, but it keeps the user's choices in the
    // model.
    Find<QPushButton>("Cancel")->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->Imported());
    EXPECT_FALSE(model.isPP());
    EXPECT_FALSE(model.Cache().IsOpen());
    EXPECT_EQ(sounding.Count(), 0);
    EXPECT_FALSE(modified);
}

TEST_F(AsciiFormatDialogTest, CancelAndCloseDuringTheImportAreIgnored)
{
    Open(testing::SoundingPath("pygef_cpt.gef"));
    ChooseGef();
    // tries proves that the hook actually ran during the import.
    int tries = 0;
    ui.onEvents = [&] {
        ++tries;
        // Each of reject, close and Enter is tried while the import is running. The dialog must
        // ignore them, so the result stays Accepted with all 999 readings.
        dialog->reject();
        dialog->close();
        PressEnter(dialog.get());
    };
    Find<QPushButton>("OK")->click();
    EXPECT_GT(tries, 0);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(sounding.Count(), 999);
}

TEST_F(AsciiFormatDialogTest, AFileWithBinaryBytesLeavesTheSoundingAlone)
{
    // About 100000 bytes of plain text come first, so the preview sees only text and the NUL bytes
    // are met during the import itself.
    std::string bytes;
    while (bytes.size() < 100000)
        bytes += "1 2 3 4\n";
    bytes += std::string("\0\0\0\0", 4);
    const std::string path = testing::MakeTempDir() + "/late_binary.dat";
    testing::WriteFileBytes(path, bytes);
    // One existing reading must survive the failed import.
    sounding.AddItem();
    Open(path);
    Find<QPushButton>("OK")->click();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.LastMessage().find("is not a text file"), std::string::npos);
    // The failure shows one message and rejects the dialog.
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(sounding.Count(), 1);
    EXPECT_FALSE(modified);
}

TEST_F(AsciiFormatDialogTest, AFileThatCannotBeOpenedIsNotShown)
{
    // When the file cannot be opened, Run returns false without ever showing the dialog.
    model.SetFileName(testing::MakeTempDir() + "/missing.txt");
    AsciiFormatDialog d(model, AsciiFormatDialog::Target{ui, sounding, scales, modified});
    EXPECT_FALSE(d.Run());
    EXPECT_FALSE(d.isVisible());
}

// --- File > Import ASCII --------------------------------------------------------

struct ImportCommandTest : ::testing::Test {
    FakeUiServices ui;
    // core owns the CPT data, the scales, the import model and the remembered pattern that
    // ImportAscii works on.
    CoreState core{ui};
    // Points into the backend that fileDialog owns, so it stays valid as long as fileDialog does.
    ScriptedFileDialogBackend* files = nullptr;
    std::unique_ptr<CommonDialog> fileDialog;
    int questions = 0;
    // The project's modified flag, as the project controller keeps it.
    bool modified = false;
    // What askToSave returns when it is asked; false stands for Cancel.
    bool answer = true;
    int resets = 0;
    int dialogs = 0;
    int importsTaken = 0;
    // What the user does in the import dialog; by default Proceed as it
    // stands. The second argument is what Proceed runs before it takes the
    // sounding (the project's reset).
    std::function<bool(ASCII_Format&, const std::function<void()>&)> inDialog;

    void SetUp() override
    {
        // The raw pointer is taken before ownership moves into CommonDialog.
        auto backend = std::make_unique<ScriptedFileDialogBackend>();
        files = backend.get();
        fileDialog = std::make_unique<CommonDialog>(ui, std::move(backend));
        // A project with one reading and a water table at 2 m.
        Data& d = core.CPTData;
        d.DepthUnit = "m";
        // Two readings at 1 m and 5 m, so an untouched project shows Count 2 and MaxDepth 5.
        for (double depth : {1.0, 5.0}) {
            d.AddItem();
            d.SetDepth(d.UBnd(), "m", depth);
        }
        d.SetGWT("m", 2.0);
        ASSERT_TRUE(d.Use_GWT);
    }
    // Each call builds fresh callbacks that count into the fixture, so tests can see which stages
    // ran and how often.
    ImportAsciiSteps Steps()
    {
        ImportAsciiSteps steps;
        // The save question comes only when the project is modified.
        steps.askToSave = [this] {
            if (!modified)
                return true;
            ++questions;
            return answer;
        };
        steps.resetFile = [this] {
            ++resets;
            core.CPTData.Reset();
        };
        steps.fileDialog = fileDialog.get();
        steps.defaultFolder = "/tmp";
        steps.showDialog = [this](ASCII_Format& model, const std::function<void()>& beforeTaking) {
            ++dialogs;
            // Returns false without importing when Activate fails. dialogs is counted before that
            // check.
            if (!model.Activate())
                return false;
            if (inDialog)
                return inDialog(model, beforeTaking);
            // beforeTaking is handed on, so the reset runs only when Proceed is about to take the
            // sounding.
            return model.Proceed(ui, core.CPTData, core.Scales, modified, beforeTaking);
        };
        // After an import the sounding's file is the project, so modified is cleared.
        steps.imported = [this] {
            ++importsTaken;
            modified = false;
        };
        return steps;
    }
    // Queues one answer for the next file dialog; with nothing queued the dialog is cancelled.
    void Choose(const std::string& path) { files->choices.push_back(FileDialogChoice{path, 0}); }
};

TEST_F(ImportCommandTest, ImportsTheChosenFileAndRemembersItsPattern)
{
    Choose(testing::DataPath("samples/sample_cpt.csv"));
    inDialog = [this](ASCII_Format& model, const std::function<void()>& beforeTaking) {
        // Sets delimiter option 1 and starts the values at row 2 before proceeding.
        model.ClickDeli(1);
        model.ChangeRowText("2");
        return model.Proceed(ui, core.CPTData, core.Scales, modified, beforeTaking);
    };
    EXPECT_TRUE(ImportAscii(core, Steps()));
    EXPECT_EQ(questions, 0); // nothing was modified
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(importsTaken, 1);
    ASSERT_EQ(files->requests.size(), 1u);
    const FileDialogRequest& first = files->requests[0];
    EXPECT_EQ(first.title, "Import ASCII File");
    EXPECT_TRUE(first.fileMustExist);
    EXPECT_EQ(first.nameFilters.size(), 3);
    // filterIndex is zero-based; 0 picks the first entry, "*.*".
    EXPECT_EQ(first.filterIndex, 0);
    EXPECT_EQ(first.folder, "/tmp");
    EXPECT_EQ(core.CPTData.Count(), 100);
    // The project is the sounding's file now: nothing to ask about.
    EXPECT_FALSE(modified);
    EXPECT_EQ(core.Scales.Text(Scales::DepthMax), "19.81");
    EXPECT_EQ(core.ImportFilePattern, "*.csv");
    // The water table of the sounding before is kept.
    EXPECT_TRUE(core.CPTData.Use_GWT);
    // The water table of the project before, 2 m, is still stored.
    EXPECT_FLOAT_EQ(core.CPTData.StoredGWT(), 2.0f);
    // After a completed import the dialog answers its defaults.
    EXPECT_TRUE(core.ASCII_Format.isPP());

    // The next import offers the pattern as a fourth entry, chosen.
    modified = false;
    // No choice is queued, so the file dialog is cancelled, but its request is still recorded.
    EXPECT_FALSE(ImportAscii(core, Steps())); // cancelled
    ASSERT_EQ(files->requests.size(), 2u);
    const FileDialogRequest& second = files->requests[1];
    ASSERT_EQ(second.nameFilters.size(), 4);
    // The remembered pattern is added as a fourth filter at zero-based index 3 and prefilled as
    // the file name.
    EXPECT_EQ(second.filterIndex, 3);
    EXPECT_TRUE(second.nameFilters[3].contains("*.csv"));
    EXPECT_EQ(second.fileName, "*.csv");
}

TEST_F(ImportCommandTest, TheSaveQuestionComesFirstAndItsCancelStopsEverything)
{
    modified = true;
    answer = false;
    Choose(testing::DataPath("samples/sample_cpt.csv"));
    // With modified set and the answer Cancel, ImportAscii stops before any file dialog, reset or
    // data change.
    EXPECT_FALSE(ImportAscii(core, Steps()));
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(files->requests.empty());
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(core.CPTData.Count(), 2);
    EXPECT_TRUE(modified);

    answer = true;
    EXPECT_TRUE(ImportAscii(core, Steps()));
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(files->requests.size(), 1u);
}

TEST_F(ImportCommandTest, ACancelledFileDialogOrAnUnusableFileLeavesTheProject)
{
    const std::string dir = testing::MakeTempDir();
    testing::WriteFileBytes(dir + "/empty.txt", "");
    // Two unusable files: one empty, and one holding binary bytes.
    testing::WriteFileBytes(dir + "/picture.dat", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    const struct {
        const char* name;
        std::optional<std::string> path; // nothing: Cancel
        const char* says;
    } cases[] = {
        {"cancel", std::nullopt, nullptr},
        {"empty", dir + "/empty.txt", "is empty"},
        {"binary", dir + "/picture.dat", "is not a text file"},
    };
    // Empty and binary files are refused before the import dialog, each with one message; a
    // cancelled file dialog is silent. None of them resets the project, counts a dialog or changes
    // the pattern.
    for (const auto& c : cases) {
        ui.messages.clear();
        if (c.path)
            Choose(*c.path);
        EXPECT_FALSE(ImportAscii(core, Steps())) << c.name;
        EXPECT_EQ(resets, 0) << c.name;
        EXPECT_EQ(dialogs, 0) << c.name;
        EXPECT_EQ(core.CPTData.Count(), 2) << c.name;
        EXPECT_FALSE(modified) << c.name;
        EXPECT_EQ(core.ImportFilePattern, "*.*") << c.name;
        if (c.says) {
            ASSERT_EQ(ui.messages.size(), 1u) << c.name;
            EXPECT_NE(ui.LastMessage().find(c.says), std::string::npos) << c.name;
        } else {
            EXPECT_TRUE(ui.messages.empty());
        }
    }
}

// Choosing a file and then pressing Cancel in the import dialog, or a file
// without readings, leaves the project as it was: the reset comes only
// when the import takes its sounding, so nothing can be saved over the
// file afterwards with the sounding gone.
TEST_F(ImportCommandTest, ACancelledOrFailedImportLeavesTheProjectAsItWas)
{
    const std::string dir = testing::MakeTempDir();
    testing::WriteFileBytes(dir + "/two.txt", "1 2 3 4\n2 3 4 5\n");
    struct Case {
        const char* name;
        std::function<bool(ASCII_Format&, const std::function<void()>&)> inDialog;
    } cases[] = {
        {"Cancel",
         [](ASCII_Format& model, const std::function<void()>&) {
             // The CPT choice is changed before the Cancel so that the final check can show the
             // choice survives.
             model.ClickCPT(false);
             model.Cancel();
             return false;
         }},
        {"no readings from the row chosen",
         [this](ASCII_Format& model, const std::function<void()>& beforeTaking) {
             // Row 9 lies past the file's two lines, so Proceed finds no readings and fails
             // without running the reset.
             model.ChangeRowText("9");
             EXPECT_FALSE(model.Proceed(ui, core.CPTData, core.Scales, modified, beforeTaking));
             model.Cancel();
             return false;
         }},
    };
    modified = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Choose(dir + "/two.txt");
        inDialog = c.inDialog;
        EXPECT_FALSE(ImportAscii(core, Steps()));
        EXPECT_EQ(dialogs, 1);
        // dialogs is cleared per case so that each case checks exactly one dialog.
        dialogs = 0;
        EXPECT_EQ(resets, 0);
        EXPECT_EQ(importsTaken, 0);
        ASSERT_EQ(core.CPTData.Count(), 2);
        EXPECT_FLOAT_EQ(core.CPTData.MaxDepth("m"), 5.0f);
        EXPECT_TRUE(core.CPTData.Use_GWT);
        EXPECT_TRUE(modified); // the project before still holds its changes
    }
    EXPECT_FALSE(core.ASCII_Format.isPP()); // the user's choice in the dialog stays
    // The pattern is remembered once the file reached the dialog, even though the import was
    // cancelled.
    EXPECT_EQ(core.ImportFilePattern, "*.txt");
}

// A CPT sounding (no u2) that keeps the water table of the sounding before
// has the hydrostatic pressure below it as its u: the graph scale's u
// maximum follows it instead of staying 0.
TEST_F(ImportCommandTest, ACptImportThatKeepsTheWaterTableScalesUToTheHydrostaticPressure)
{
    const std::string dir = testing::MakeTempDir();
    // Three readings to 20 m, with depth, qc and fs columns only.
    testing::WriteFileBytes(dir + "/cpt.txt", "0 1 .01\n10 2 .02\n20 3 .03\n");
    Choose(dir + "/cpt.txt");
    inDialog = [this](ASCII_Format& model, const std::function<void()>& beforeTaking) {
        model.ClickCPT(false);
        return model.Proceed(ui, core.CPTData, core.Scales, modified, beforeTaking);
    };
    ASSERT_TRUE(ImportAscii(core, Steps()));
    const Data& d = core.CPTData;
    EXPECT_FALSE(d.u2Present());
    ASSERT_TRUE(d.Use_GWT);
    EXPECT_FLOAT_EQ(d.StoredGWT(), 2.0f);
    EXPECT_FLOAT_EQ(d.Maxu2("MPa"), 0.18f); // 10 kN/m3 x 18 m
    // The u scale maximum follows that hydrostatic maximum.
    EXPECT_FLOAT_EQ(core.Scales.Maxu(), 0.18f);
}

// --- File > Save Pile and File > Import Pile -------------------------------

TEST(PileCommands, SaveAndImportPileRunFromTheMenuThroughTheCommonDialog)
{
    FakeUiServices ui;
    // The controller and the form build the menu bar; RegisterImportCommands attaches the pile
    // commands to it.
    CoreState core(ui);
    ProjectController project(core);
    VorForm form(core, project);
    RegisterImportCommands(form);
    auto backend = std::make_unique<ScriptedFileDialogBackend>();
    ScriptedFileDialogBackend& files = *backend;
    // The form's file dialog takes ownership of the scripted backend; the reference stays valid
    // while the form lives.
    form.FileMan_dlg().SetBackend(std::move(backend));
    const std::string path = testing::MakeTempDir() + "/pile.pil";
    Pile_Info& pile = core.Pile_Info;
    pile.SetDescription("Tube 406");

    files.choices.push_back(FileDialogChoice{path, 0});
    // Triggering the action runs the save synchronously to the chosen path.
    form.MenuBar().Action(menu::SavePile)->trigger();
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].kind, FileDialogKind::Save);
    EXPECT_EQ(files.requests[0].title, "Save Pile Data");
    EXPECT_EQ(files.requests[0].fileName, "");
    ASSERT_EQ(files.requests[0].nameFilters.size(), 1);
    EXPECT_TRUE(files.requests[0].nameFilters[0].contains("*.pil"));
    // rfind from position 0 can only match at the start, so this checks that the file begins with
    // the header line.
    EXPECT_EQ(testing::ReadFileBytes(path).rfind("\"PALVION 2.0. PILE DATA\"\r\n", 0), 0u);

    pile.SetDescription("changed");
    files.choices.push_back(FileDialogChoice{path, 0});
    form.MenuBar().Action(menu::ImportPile)->trigger();
    ASSERT_EQ(files.requests.size(), 2u);
    EXPECT_EQ(files.requests[1].kind, FileDialogKind::Open);
    EXPECT_EQ(files.requests[1].title, "Load Pile Data");
    EXPECT_TRUE(files.requests[1].fileMustExist);
    // Importing brings back the saved description over the changed one.
    EXPECT_EQ(pile.Description(), "Tube 406");

    // Cancel does nothing.
    pile.SetDescription("kept");
    // No choices are queued, so both dialogs are cancelled, though still recorded.
    form.MenuBar().Action(menu::ImportPile)->trigger();
    form.MenuBar().Action(menu::SavePile)->trigger();
    EXPECT_EQ(files.requests.size(), 4u);
    EXPECT_EQ(pile.Description(), "kept");
    EXPECT_TRUE(ui.messages.empty());
}

TEST(ImportPatterns, FilterAndPatternOfTheLastFile)
{
    const struct {
        const char* path;
        const char* pattern;
    } patterns[] = {
        {"/data/Sounding.CSV", "*.csv"},
        {"/data/site.v2.TXT", "*.v2.txt"},
        {"/data/my.folder/sounding", "*.*"},
        {"C:\\dir.x\\name", "*.*"},
        {"/data/cpt.gef", "*.gef"},
    };
    for (const auto& p : patterns)
        EXPECT_EQ(ImportPatternOf(p.path), p.pattern) << p.path;

    const struct {
        const char* pattern;
        int index;
    } filters[] = {{"*.*", 1}, {"", 1}, {"*.dat", 2}, {"*.txt", 3}, {"*.csv", 4}};
    // The index is one-based. "*.*" or empty gives 1, dat and txt give 2 and 3, and any other
    // pattern is appended as a fourth entry at 4. ParseFilter splits the pipe-separated
    // description and pattern pairs into entries.
    for (const auto& f : filters) {
        const ImportFilter filter = ImportFilterFor(f.pattern);
        EXPECT_EQ(filter.index, f.index) << f.pattern;
        EXPECT_EQ(ParseFilter(filter.filter).size(), f.index == 4 ? 4u : 3u) << f.pattern;
    }
    // The full string shows the appended user entry after the three fixed ones.
    EXPECT_EQ(ImportFilterFor("*.csv").filter,
              "All (*.*)|*.*|Data (*.dat)|*.dat|Text (*.txt)|*.txt| User (*.csv) |*.csv");
}

} // namespace
} // namespace sondrix
