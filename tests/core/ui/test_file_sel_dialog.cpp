/*
 * Tests the project file chooser, the folder chooser and the About box against temporary folders.
 * FileSelTest saves a real project with info lines, a pile description and method 2 totals, then
 * clears method 2 in the live summary so the preview can be told apart from the project's own.
 * Each test works the dialog through its accessors and helpers such as ClickFile, PressOK and
 * OpenRow, or through OnModal, which runs a script on the dialog once it shows modally while
 * Action or Display waits. Messages the dialog raises land in the fake UI's message list, where
 * the tests count and search them.
 */
#include "core/ui/file_sel_dialog.h"

#include "core/core_state.h"
#include "core/pile_info.h"
#include "core/project_file.h"
#include "core/ui/about_dialog.h"
#include "core/ui/dir_sel_dialog.h"
#include "support/fake_ui_services.h"
#include "support/modal_script.h"
#include "support/fixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace sondrix {
namespace {

using testing::FakeUiServices;
using testing::MakeTempDir;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

// Formats a number as the preview is expected to: current locale, no group separator and at most 7
// significant digits, so 1234.5 stays 1234.5 with no thousands mark.
QString LocaleNumber(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 7);
}

QStringList Names(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// Returns the first row whose text matches exactly, or -1 when none does.
int RowOf(const QListWidget* list, const QString& name)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == name)
            return i;
    return -1;
}

// A folder with a saved project, a text file and a subfolder.
class FileSelTest : public ::testing::Test {
protected:
    FileSelTest()
    {
        // Applies the start-up settings before anything is set or saved.
        app().ApplyStartUpSettings();
        dir = MakeTempDir();
        app().Info.SetInfoLine(0, "Site: Harbour quay");
        app().Info.SetInfoLine(3, "CPT 7");
        app().Info.SetInfoLine(5, "water at 1.2 m");
        app().Pile_Info.SetDescription("Precast square 300");
        // Method 2 is marked used with totals Rt 1234.5, Rs 250.25 and R 1484.75 for the save,
        // then unmarked after it, so the file and the live summary differ.
        app().ProjectSummary.SetUsed(2, true);
        app().ProjectSummary.SetRt(2, 1234.5f);
        app().ProjectSummary.SetRs(2, 250.25f);
        app().ProjectSummary.SetR(2, 1484.75f);
        EXPECT_TRUE(SaveProject(dir + "/quay.sdx", app()).saved);
        app().ProjectSummary.SetUsed(2, false);
        // A text file with no project content, and a subfolder holding a minimal project file.
        WriteFileBytes(dir + "/notes.txt", "[Info]\r\nLine0=not a project\r\n");
        std::filesystem::create_directory(dir + "/older");
        WriteFileBytes(dir + "/older/old.sdx", "[Sondrix]\r\nVersion=1.1\r\n");
        // Activate reads the initial folder and the filter, so both are set before it.
        dialog.SetInitDir(dir);
        dialog.SetFilter(kProjectFileFilter);
        dialog.Activate();
    }
    CoreState& app() { return core; }

    FakeUiServices ui;
    CoreState core{ui};
    std::string dir;
    // Built from core, which is declared earlier and so is already constructed.
    FileSel dialog{app()};
};

TEST_F(FileSelTest, ListsTheProjectsOfTheInitialFolder)
{
    EXPECT_EQ(dialog.windowTitle(), "Open");
    ASSERT_EQ(dialog.FilterBox()->count(), 1);
    EXPECT_EQ(dialog.FilterBox()->itemText(0), "Sondrix (*.sdx)");
    // Only quay.sdx matches *.sdx in the top folder; old.sdx sits in the subfolder.
    EXPECT_EQ(Names(dialog.FileList()), QStringList{"quay.sdx"});
    EXPECT_EQ(dialog.DirName()->text(), QDir::toNativeSeparators(QString::fromStdString(dir)));
    EXPECT_EQ(dialog.DirName()->textFormat(), Qt::PlainText); // a folder name is no markup
    // The path down to the folder, then its subfolder.
    const QListWidget* folders = dialog.DirList();
    // The folder list starts at the root and ends with the subfolder, which is indented, hence the
    // trim.
    EXPECT_EQ(folders->item(0)->text(), "/");
    EXPECT_EQ(folders->item(folders->count() - 1)->text().trimmed(), "older");

    // A filter text without "|" leaves the list of types empty.
    dialog.SetFilter("Sondrix");
    EXPECT_EQ(dialog.FilterBox()->count(), 0);
}

TEST_F(FileSelTest, ClickingAProjectShowsItsInformationPileAndSummary)
{
    dialog.ClickFile(RowOf(dialog.FileList(), "quay.sdx"));
    EXPECT_EQ(dialog.FileBox()->text(), "quay.sdx");
    EXPECT_EQ(dialog.InfoLine(0)->text(), "Site: Harbour quay");
    EXPECT_EQ(dialog.InfoLine(1)->text(), "");
    EXPECT_EQ(dialog.InfoLine(3)->text(), "CPT 7");
    EXPECT_EQ(dialog.InfoLine(5)->text(), "water at 1.2 m");
    EXPECT_EQ(dialog.PileDescription()->text(), "Precast square 300");

    // Only method 2 was used in the save, so only its name and totals are enabled and filled.
    EXPECT_TRUE(dialog.MethodName(2)->isEnabled());
    EXPECT_EQ(dialog.RtVal(2)->text(), LocaleNumber(1234.5));
    EXPECT_FALSE(dialog.RtVal(2)->text().contains(QLocale().groupSeparator()));
    EXPECT_EQ(dialog.RsVal(2)->text(), LocaleNumber(250.25));
    EXPECT_EQ(dialog.RuVal(2)->text(), LocaleNumber(1484.75));
    for (int m : {1, 3, 4, 5, 6}) {
        EXPECT_FALSE(dialog.MethodName(m)->isEnabled()) << m;
        EXPECT_FALSE(dialog.RtVal(m)->isEnabled());
        EXPECT_EQ(dialog.RtVal(m)->text(), "");
    }
    // The preview went into its own summary; the project's is untouched.
    EXPECT_EQ(app().CurrentSummary, &app().ProjectSummary);
    EXPECT_TRUE(app().PreviewSummary.Used(2));
    EXPECT_FALSE(app().ProjectSummary.Used(2));
}

// The totals stand in the project's own units, as its summary window shows
// them, and the headings name the unit; with no project shown, none.
TEST_F(FileSelTest, ThePreviewShowsTheTotalsInTheProjectsOwnUnitsAndNamesThem)
{
    // Copies the saved project with its Units key switched from Metric to English; the ASSERT
    // stops the test if that key text is not found.
    std::string english = ReadFileBytes(dir + "/quay.sdx");
    const std::string metricKey = "\r\nUnits=Metric\r\n";
    const size_t at = english.find(metricKey);
    ASSERT_NE(at, std::string::npos);
    english.replace(at, metricKey.size(), "\r\nUnits=English\r\n");
    WriteFileBytes(dir + "/harbour.sdx", english);
    // Activating again lists the new file as well.
    dialog.SetInitDir(dir);
    dialog.Activate();

    struct Case {
        const char* file;
        const char* unit;
        double rt, rs, ru; // method 2's totals
    };
    const Case cases[] = {
        {"quay.sdx", " (KN)", 1234.5, 250.25, 1484.75},
        {"harbour.sdx", " (kip)", 277.5405, 56.26124, 333.8017}, // kN / 4.448
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_GE(RowOf(dialog.FileList(), c.file), 0);
        dialog.ClickFile(RowOf(dialog.FileList(), c.file));
        EXPECT_EQ(dialog.TotalHeading(0)->text(), QString("R<sub>t</sub>") + c.unit);
        EXPECT_EQ(dialog.TotalHeading(1)->text(), QString("R<sub>s</sub>") + c.unit);
        EXPECT_EQ(dialog.TotalHeading(2)->text(), QString("R<sub>u</sub>") + c.unit);
        EXPECT_EQ(dialog.RtVal(2)->text(), LocaleNumber(c.rt));
        EXPECT_EQ(dialog.RsVal(2)->text(), LocaleNumber(c.rs));
        EXPECT_EQ(dialog.RuVal(2)->text(), LocaleNumber(c.ru));
    }

    // A pattern in the name box re-lists only text files; notes.txt is no project, so the headings
    // lose their unit and the values clear.
    dialog.FileBox()->setText("*.txt");
    dialog.PressOK();
    dialog.ClickFile(RowOf(dialog.FileList(), "notes.txt"));
    EXPECT_EQ(dialog.TotalHeading(0)->text(), "R<sub>t</sub>");
    EXPECT_EQ(dialog.RtVal(2)->text(), "");
}

TEST_F(FileSelTest, AFileThatIsNoProjectShowsAnEmptyPreview)
{
    dialog.ClickFile(RowOf(dialog.FileList(), "quay.sdx"));
    dialog.FileBox()->setText("*.txt");
    dialog.PressOK(); // a pattern: the list follows and the dialog stays
    EXPECT_EQ(Names(dialog.FileList()), QStringList{"notes.txt"});
    // A pattern is not a choice, so the dialog is not accepted.
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    dialog.ClickFile(0);
    EXPECT_EQ(dialog.InfoLine(0)->text(), "");
    EXPECT_EQ(dialog.InfoLine(5)->text(), "");
    EXPECT_EQ(dialog.PileDescription()->text(), "");
    for (int m = 1; m <= 6; ++m) {
        EXPECT_FALSE(dialog.MethodName(m)->isEnabled());
        EXPECT_EQ(dialog.RuVal(m)->text(), "");
    }
}

TEST_F(FileSelTest, EnterInTheNameBoxListsWhatItMatches)
{
    // * matches both files in the top folder, listed in name order.
    dialog.FileBox()->setText("*");
    QTest::keyClick(dialog.FileBox(), Qt::Key_Return);
    EXPECT_EQ(Names(dialog.FileList()), (QStringList{"notes.txt", "quay.sdx"}));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

TEST_F(FileSelTest, TheTypedNameIsOpenedBeforeTheSelectedOne)
{
    const QString folder = QString::fromStdString(dir);
    // With nothing typed or selected, the file name is the folder with a trailing slash.
    EXPECT_EQ(dialog.FileName(), dir + "/"); // nothing typed or selected

    dialog.ClickFile(RowOf(dialog.FileList(), "quay.sdx"));
    EXPECT_EQ(dialog.FileName(), dir + "/quay.sdx");
    EXPECT_EQ(dialog.FileTitle(), "quay.sdx");

    // A typed relative path is joined to the listed folder; a typed full path is taken as it is.
    dialog.FileBox()->setText("older/old.sdx");
    EXPECT_EQ(dialog.FileName(), dir + "/older/old.sdx");
    dialog.FileBox()->setText(folder + "/elsewhere.sdx");
    EXPECT_EQ(dialog.FileName(), dir + "/elsewhere.sdx");

    // No such file: told, and the dialog stays.
    dialog.PressOK();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The file \"" + dir + "/elsewhere.sdx\" does not exist.");
    dialog.FileBox()->setText("older/old.sdx");
    dialog.PressOK();
    // Accepted for the existing old.sdx; Path still gives the listed folder, while LastFolder
    // takes the folder the file is in.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Path(), dir);
    EXPECT_EQ(dialog.FileName(), dir + "/older/old.sdx");
    // The folder the user chose in is the program's, for the next dialog
    // without a folder of its own.
    EXPECT_EQ(app().LastFolder, dir + "/older");
    // A dialog whose initial folder does not exist falls back to LastFolder.
    FileSel next(core);
    next.SetFilter(kProjectFileFilter);
    next.SetInitDir(dir + "/gone");
    next.Activate();
    EXPECT_EQ(next.DirList()->Folder().toStdString(), dir + "/older");
    EXPECT_EQ(Names(next.FileList()), QStringList{"old.sdx"});
}

TEST_F(FileSelTest, AGoneDefaultFolderIsToldAndTheHomeFolderListed)
{
    // The saved default folder was removed since, and no file was chosen
    // in this run: neither can be listed.
    const std::string home = MakeTempDir();
    WriteFileBytes(home + "/at-home.sdx", "[Sondrix]\r\nVersion=1.1\r\n");
    // HOME is swapped for a temporary folder and put back straight after Activate, before any
    // assertion could end the test early.
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QByteArray::fromStdString(home));
    // The default folder is gone and LastFolder is empty, so the listing falls back to HOME and
    // one message names both folders.
    app().Settings.DefaultDir = dir + "/removed";
    app().LastFolder.clear();
    ui.messages.clear();

    FileSel open(core);
    open.SetFilter(kProjectFileFilter);
    open.SetInitDir(app().Settings.DefaultDir);
    open.Activate();
    qputenv("HOME", oldHome);

    EXPECT_EQ(std::filesystem::path(open.DirList()->Folder().toStdString()), std::filesystem::path(home));
    EXPECT_EQ(Names(open.FileList()), QStringList{"at-home.sdx"});
    ASSERT_EQ(ui.messages.size(), 1u);
    const std::string& text = ui.messages[0].text;
    EXPECT_NE(text.find("The default folder " + dir + "/removed no longer exists."), std::string::npos) << text;
    EXPECT_NE(text.find(home), std::string::npos) << text;

    // A folder that is there is listed without a word.
    ui.messages.clear();
    // A folder that exists is listed with no message.
    open.SetInitDir(dir);
    open.Activate();
    EXPECT_EQ(Names(open.FileList()), QStringList{"quay.sdx"});
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FileSelTest, OpeningASubfolderListsItsFiles)
{
    // The subfolder is the folder list's last row; opening it lists its files and shows its path.
    const int row = dialog.DirList()->count() - 1;
    ASSERT_EQ(dialog.DirList()->item(row)->text().trimmed(), "older");
    dialog.DirList()->OpenRow(row);
    EXPECT_EQ(Names(dialog.FileList()), QStringList{"old.sdx"});
    EXPECT_TRUE(dialog.DirName()->text().endsWith("older"));
    // The next showing starts from the initial folder again.
    dialog.Activate();
    EXPECT_EQ(Names(dialog.FileList()), QStringList{"quay.sdx"});
}

TEST_F(FileSelTest, TheSummaryPanelFoldsAwayOnEachShowing)
{
    // isVisibleTo checks the panel against the dialog itself, because the dialog is never shown.
    EXPECT_FALSE(dialog.Summarize()->isVisibleTo(&dialog));
    dialog.ViewSummary()->setChecked(true);
    EXPECT_TRUE(dialog.Summarize()->isVisibleTo(&dialog));
    // Each Activate unchecks View Summary and hides the panel again.
    dialog.Activate();
    EXPECT_FALSE(dialog.ViewSummary()->isChecked());
    EXPECT_FALSE(dialog.Summarize()->isVisibleTo(&dialog));
}

TEST_F(FileSelTest, CancelReportsTheCancelErrorWhenAsked)
{
    {
        // OnModal runs its script on the dialog once Action shows it modally; each OnModal lasts
        // only for its block.
        auto modal = testing::OnModal<FileSel>([](FileSel& d) { d.CancelButton()->click(); });
        EXPECT_EQ(dialog.Action(1), DialogResult::Cancelled);
    }
    // With the cancel error on, Cancel throws CommonDialogCancelled instead of returning
    // Cancelled.
    dialog.SetCancelError(true);
    {
        auto modal = testing::OnModal<FileSel>([](FileSel& d) { d.CancelButton()->click(); });
        EXPECT_THROW(dialog.Action(1), CommonDialogCancelled);
    }
    {
        auto modal = testing::OnModal<FileSel>([](FileSel& d) {
            // Choosing a file and pressing OK returns Chosen and leaves the full path in FileName.
            d.ClickFile(RowOf(d.FileList(), "quay.sdx"));
            d.OkButton()->click();
        });
        EXPECT_EQ(dialog.Action(1), DialogResult::Chosen);
    }
    EXPECT_EQ(dialog.FileName(), dir + "/quay.sdx");

    // A double click on a file chooses it at once (a dialog left open fails
    // the test and is closed).
    {
        auto modal = testing::OnModal<FileSel>([](FileSel& d) {
            // The name box is cleared first, so only the double click can name the file.
            d.FileBox()->clear();
            QListWidgetItem* item = d.FileList()->item(RowOf(d.FileList(), "quay.sdx"));
            emit d.FileList()->itemDoubleClicked(item);
        });
        EXPECT_EQ(dialog.Action(1), DialogResult::Chosen);
    }
    EXPECT_EQ(dialog.FileName(), dir + "/quay.sdx");
}

// The name typed is taken when OK is pressed: whatever the file list does
// to the box while the dialog goes cannot change what is opened. A typed
// full path of an existing file opens it; a name that matches nothing is
// told and the dialog stays.
TEST_F(FileSelTest, OkTakesTheTypedNameAsItStandsWhenPressed)
{
    ASSERT_TRUE(SaveProject(dir + "/another.sdx", app()).saved);
    ASSERT_TRUE(SaveProject(dir + "/older/deep.sdx", app()).saved);
    struct Case {
        const char* name;
        std::string typed;
        std::string opened;
    } cases[] = {
        {"a name in the folder listed", "quay.sdx", dir + "/quay.sdx"},
        {"a full path elsewhere", dir + "/older/deep.sdx", dir + "/older/deep.sdx"},
        {"a path from the folder listed", "older/deep.sdx", dir + "/older/deep.sdx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // After OK, ClickFile(0) writes the first row into the box as the file list would; the
        // opened name must still be the typed one.
        auto modal = testing::OnModal<FileSel>([&](FileSel& d) {
            d.FileBox()->setText(QString::fromStdString(c.typed));
            d.OkButton()->click();
            // As the dialog goes, the file list (taking the focus) makes its
            // first row the current one, which writes it into the box.
            d.ClickFile(0);
        });
        ASSERT_EQ(dialog.Action(1), DialogResult::Chosen);
        EXPECT_EQ(dialog.FileName(), c.opened);
    }
    EXPECT_TRUE(ui.messages.empty());

    // A name that names no file: the user is told, the dialog stays open.
    {
        auto modal = testing::OnModal<FileSel>([&](FileSel& d) {
            // A misspelt name that matches no file: the message names it, the dialog stays
            // visible, and Cancel then ends Action with Cancelled.
            d.FileBox()->setText("qauy.sdx");
            d.OkButton()->click();
            EXPECT_TRUE(d.isVisible());
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_NE(ui.messages[0].text.find("qauy.sdx"), std::string::npos) << ui.messages[0].text;
            d.CancelButton()->click();
        });
        EXPECT_EQ(dialog.Action(1), DialogResult::Cancelled);
    }
}

// ------------------------------------------------------------ DirSel --

TEST(DirSelTest, OkTakesTheFolderAndCancelKeepsThePath)
{
    const std::string dir = MakeTempDir();
    std::filesystem::create_directory(dir + "/projects");
    // The folder holds one project file and one subfolder.
    WriteFileBytes(dir + "/a.sdx", "x");
    DirSel chooser;
    EXPECT_EQ(chooser.windowTitle(), "Directory");
    chooser.SetPath(QString::fromStdString(dir));
    chooser.Activate();
    // The folder chooser lists the files for reference, with its file list disabled.
    EXPECT_FALSE(chooser.FileList()->isEnabled());
    EXPECT_EQ(Names(chooser.FileList()), QStringList{"a.sdx"});
    // Opens projects, the last row of the folder list.
    chooser.DirList()->OpenRow(chooser.DirList()->count() - 1);
    EXPECT_EQ(chooser.DirName()->text(), QDir::toNativeSeparators(QString::fromStdString(dir + "/projects")));

    {
        auto modal = testing::OnModal<DirSel>([](DirSel& d) { d.CancelButton()->click(); });
        // Cancel makes Display return false and keeps the path set before, even though projects
        // was opened.
        EXPECT_FALSE(chooser.Display());
    }
    EXPECT_EQ(chooser.Path().toStdString(), dir);

    {
        auto modal = testing::OnModal<DirSel>([](DirSel& d) {
            // Moving into projects and pressing OK makes Display return true and Path give that
            // folder.
            d.DirList()->OpenRow(d.DirList()->count() - 1);
            d.OkButton()->click();
        });
        EXPECT_TRUE(chooser.Display());
    }
    EXPECT_EQ(chooser.Path().toStdString(), dir + "/projects");
}

// ------------------------------------------------------------- About --

TEST(AboutTest, ShowsTheTitleVersionAndNotice)
{
    About box;
    box.Prepare(QIcon());
    EXPECT_EQ(box.windowTitle(), "About Sondrix");
    EXPECT_EQ(box.Title()->text(),
              QString("Sondrix (%1 bit)\n      version 1.2 build 7").arg(sizeof(void*) * 8));
    EXPECT_EQ(box.Notice()->text(), "Copyright 2026 by Sondrix developers");
    // The & marks O as the button's keyboard mnemonic.
    EXPECT_EQ(box.OkButton()->text(), "&OK");
}

} // namespace
} // namespace sondrix
