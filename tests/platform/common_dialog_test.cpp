/*
 * Tests the common dialog against a scripted file dialog backend that records each request and
 * answers from a queue of choices, while fake UI services record message boxes and supply their
 * answers. Each test queues choices, then calls ShowOpen, ShowSave, Action or ShowPrinter. It then
 * checks the request built from the dialog's properties, the resulting file name, filter index and
 * folder, and any prompts. The fixture restores the process's current directory after each test,
 * since folder handling is under test.
 */
#include "platform/common_dialog.h"
#include "platform/scripted_file_dialog.h"

#include "support/fake_ui_services.h"
#include "support/fixtures.h"

#include <QDir>
#include <QPrinter>

#include <gtest/gtest.h>

namespace sondrix {
namespace {

class CommonDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved here and restored in TearDown so that a test which moves the process folder cannot
        // affect later tests.
        savedDir_ = QDir::currentPath();
        folder = testing::MakeTempDir();
        auto backend = std::make_unique<ScriptedFileDialogBackend>();
        files = backend.get();
        // The dialog takes ownership of the backend; the raw pointer stays valid while the dialog
        // lives and lets tests queue choices and read requests.
        dialog.SetBackend(std::move(backend));
    }
    void TearDown() override { QDir::setCurrent(savedDir_); }

    std::string Path(const std::string& name) const { return folder + "/" + name; }
    void Choose(const std::string& path, int filterIndex = 0)
    {
        // Each queued choice answers one backend request, in order; a nullopt pushed in its place
        // stands for the user cancelling.
        files->choices.push_back(FileDialogChoice{path, filterIndex});
    }

    testing::FakeUiServices ui;
    CommonDialog dialog{ui};
    ScriptedFileDialogBackend* files = nullptr;
    std::string folder;

private:
    QString savedDir_;
};

TEST(ParseFilter, TurnsPairsIntoQtNameFilters)
{
    struct Case {
        std::string filter;
        std::vector<std::string> expected;
    } cases[] = {
        {"Sondrix (*.sdx)|*.sdx", {"Sondrix (*.sdx)"}},
        {"All (*.*)|*.*|Data (*.dat)|*.dat|Text (*.txt)|*.txt", {"All (*)", "Data (*.dat)", "Text (*.txt)"}},
        {"Print Files|*.prn", {"Print Files (*.prn)"}},
        {"*.cla | *.cla", {"*.cla (*.cla)"}},
        {"Data|*.dat;*.txt", {"Data (*.dat *.txt)"}},
        {"All (*.*)|*.*| User (*.csv) |*.csv", {"All (*)", "User (*.csv)"}},
        {"Kurvex (*.kv*)|*.kv*", {"Kurvex (*.kv*)"}},
        {"Lonely description", {}},
        {"", {}},
    };
    // Each description|pattern pair becomes one Qt filter of the form name (patterns). A
    // parenthesised part already in the description is replaced rather than repeated, *.* becomes
    // *, semicolons become spaces, and surrounding spaces are trimmed. A lone description or an
    // empty string yields no filter.
    for (const auto& c : cases) {
        std::vector<std::string> got;
        for (const auto& f : ParseFilter(c.filter))
            got.push_back(f.ToQt().toStdString());
        EXPECT_EQ(got, c.expected) << c.filter;
    }
}

TEST_F(CommonDialogTest, RequestCarriesFilterIndexTitleFolderAndFlags)
{
    dialog.SetFilter("All (*.*)|*.*|Data (*.dat)|*.dat|Text (*.txt)|*.txt");
    dialog.SetFilterIndex(2);
    dialog.SetDialogTitle("Import ASCII File");
    dialog.SetInitDir(folder);
    dialog.SetFileName("*.dat");
    dialog.SetFlags(kFlagFileMustExist | kFlagNoChangeDir);
    testing::WriteFileBytes(Path("a.dat"), "1\r\n");
    Choose(Path("a.dat"), 1);
    EXPECT_EQ(dialog.ShowOpen(), DialogResult::Chosen);
    ASSERT_EQ(files->requests.size(), 1u);
    const FileDialogRequest& r = files->requests[0];
    EXPECT_EQ(r.kind, FileDialogKind::Open);
    EXPECT_EQ(r.title, "Import ASCII File");
    EXPECT_EQ(r.folder, folder);
    EXPECT_EQ(r.fileName, "*.dat");
    EXPECT_EQ(r.nameFilters.size(), 3);
    // SetFilterIndex counts from one and the request from zero: index 2 selects the second pair,
    // Data, and is sent as 1.
    EXPECT_EQ(r.filterIndex, 1);
    EXPECT_TRUE(r.fileMustExist);
    EXPECT_EQ(dialog.FileName(), Path("a.dat"));
    EXPECT_EQ(dialog.FileTitle(), "a.dat");

    // Index 0 and an index past the filters show the first pair.
    for (int index : {0, 9}) {
        dialog.SetFilterIndex(index);
        Choose(Path("a.dat"));
        dialog.ShowOpen();
        EXPECT_EQ(files->requests.back().filterIndex, 0);
    }
    // The pair the user ends on becomes the FilterIndex.
    Choose(Path("a.dat"), 2);
    dialog.ShowOpen();
    // The choice's zero-based index 2 reads back through FilterIndex as 3, the third pair, Text.
    EXPECT_EQ(dialog.FilterIndex(), 3);
}

TEST_F(CommonDialogTest, PropertiesPersistBetweenCallers)
{
    dialog.SetFilter("Pile (*.pil)|*.pil");
    dialog.SetDialogTitle("Load Pile Data");
    dialog.SetCancelError(true);
    dialog.SetFlags(12);
    Choose(Path("p.pil"));
    dialog.ShowOpen();
    // A later caller that sets only the filter inherits the rest.
    dialog.SetFilter("Print Files|*.prn");
    Choose(Path("out.prn"));
    dialog.ShowSave();
    EXPECT_EQ(files->requests.back().title, "Load Pile Data");
    EXPECT_EQ(dialog.Flags(), 12);
    EXPECT_TRUE(dialog.CancelError());
    EXPECT_EQ(dialog.FileName(), Path("out.prn"));
    // The proposed name now lies in the chosen folder.
    Choose(Path("again.prn"));
    dialog.ShowSave();
    EXPECT_EQ(files->requests.back().folder, folder);
    // Only the earlier file's name is proposed, not its full path.
    EXPECT_EQ(files->requests.back().fileName, "out.prn");
}

TEST_F(CommonDialogTest, CancelKeepsTheFileNameWithAndWithoutCancelError)
{
    dialog.SetFileName(Path("before.sdx"));
    dialog.SetCancelError(false);
    // With CancelError off, a cancel makes ShowSave return Cancelled and leaves the file name as
    // it was.
    files->choices.push_back(std::nullopt);
    EXPECT_EQ(dialog.ShowSave(), DialogResult::Cancelled);
    EXPECT_EQ(dialog.FileName(), Path("before.sdx"));

    dialog.SetCancelError(true);
    files->choices.push_back(std::nullopt);
    try {
        dialog.ShowOpen();
        FAIL() << "no cancel error";
    } catch (const CommonDialogCancelled& e) {
        // With CancelError on, the cancel surfaces as an exception carrying the cancel error
        // number instead of as a return value.
        EXPECT_EQ(e.Number(), kCancelErrorNumber);
    }
    EXPECT_EQ(dialog.FileName(), Path("before.sdx"));
    // The non-throwing form reports the cancel whatever CancelError says.
    EXPECT_EQ(dialog.ChooseOpen(), DialogResult::Cancelled);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CommonDialogTest, SaveAlwaysAsksBeforeReplacingAFile)
{
    testing::WriteFileBytes(Path("old.sdx"), "x");
    dialog.SetFlags(0); // an earlier caller left no overwrite prompt
    dialog.SetDialogTitle("Save Sondrix File");

    // No: the dialog comes back with the name; the second choice is new.
    Choose(Path("old.sdx"));
    Choose(Path("new.sdx"));
    ui.answers.push_back(MsgResult::No);
    // Choosing old.sdx asks whether to replace it; the No answer reopens the dialog, which takes
    // the next queued choice, new.sdx, so one call makes two requests and shows one message.
    EXPECT_EQ(dialog.ShowSave(), DialogResult::Chosen);
    EXPECT_EQ(dialog.FileName(), Path("new.sdx"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "old.sdx already exists.\rDo you want to replace it?");
    EXPECT_EQ(ui.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ui.messages[0].title, "Save Sondrix File");
    ASSERT_EQ(files->requests.size(), 2u);
    EXPECT_EQ(files->requests[1].fileName, "old.sdx");

    // Yes replaces; No and then Cancel cancels.
    Choose(Path("old.sdx"));
    ui.answers.push_back(MsgResult::Yes);
    EXPECT_EQ(dialog.ShowSave(), DialogResult::Chosen);
    EXPECT_EQ(dialog.FileName(), Path("old.sdx"));
    Choose(Path("old.sdx"));
    ui.answers.push_back(MsgResult::No);
    dialog.SetFileName(Path("keep.sdx"));
    // The No answer reopens the dialog, and that second showing ends in a cancel, so ShowSave
    // returns Cancelled and the earlier keep.sdx stays as the file name.
    EXPECT_EQ(dialog.ShowSave(), DialogResult::Cancelled);
    EXPECT_EQ(dialog.FileName(), Path("keep.sdx"));
    // The open dialog never asks it.
    size_t asked = ui.messages.size();
    Choose(Path("old.sdx"));
    dialog.ShowOpen();
    EXPECT_EQ(ui.messages.size(), asked);
}

TEST_F(CommonDialogTest, FileMustExistRefusesAMissingFile)
{
    dialog.SetFlags(kFlagFileMustExist);
    testing::WriteFileBytes(Path("there.pil"), "x");
    // The missing file is refused with a File not found message and the dialog reopens, taking the
    // next choice, there.pil.
    Choose(Path("missing.pil"));
    Choose(Path("there.pil"));
    EXPECT_EQ(dialog.ShowOpen(), DialogResult::Chosen);
    EXPECT_EQ(dialog.FileName(), Path("there.pil"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("File not found."), std::string::npos);
    // Without the flag a new name is taken as typed.
    dialog.SetFlags(0);
    Choose(Path("brand-new.txt"));
    EXPECT_EQ(dialog.ShowOpen(), DialogResult::Chosen);
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(CommonDialogTest, CurrentFolderFollowsTheChoiceUnlessFlagEight)
{
    std::string sub = Path("sub");
    QDir().mkpath(QString::fromStdString(sub));
    const QString processFolder = QDir::currentPath();
    dialog.SetCurrentFolder(folder);
    dialog.SetFlags(kFlagNoChangeDir);
    Choose(sub + "/x.txt");
    dialog.ShowSave();
    // kFlagNoChangeDir keeps the dialog's current folder where it was, despite the choice made in
    // sub.
    EXPECT_EQ(dialog.CurrentFolder(), folder);
    dialog.SetFlags(0);
    Choose(sub + "/x.txt");
    dialog.ShowSave();
    // Paths are compared in canonical form because the chosen folder may come back in a different
    // spelling of the same place.
    EXPECT_EQ(QDir(QString::fromStdString(dialog.CurrentFolder())).canonicalPath(),
              QDir(QString::fromStdString(sub)).canonicalPath());
    // The next dialog without a folder of its own starts there.
    dialog.SetFileName("y.txt");
    dialog.SetInitDir("");
    Choose(sub + "/y.txt");
    dialog.ShowSave();
    EXPECT_EQ(QDir(QString::fromStdString(files->requests.back().folder)).canonicalPath(),
              QDir(QString::fromStdString(sub)).canonicalPath());
    // The process's own current folder never moves.
    EXPECT_EQ(QDir::currentPath(), processFolder);

    // Kept in the program's state, the folder is read and written there.
    std::string programs = folder;
    // The dialog now reads its current folder from programs and writes the chosen folder back into
    // it, so the request starts at folder and programs ends at sub.
    dialog.KeepCurrentFolderIn(programs);
    dialog.SetFileName("z.txt");
    Choose(sub + "/z.txt");
    dialog.ShowSave();
    EXPECT_EQ(files->requests.back().folder, folder);
    EXPECT_EQ(QDir(QString::fromStdString(programs)).canonicalPath(), QDir(QString::fromStdString(sub)).canonicalPath());
    EXPECT_EQ(dialog.CurrentFolder(), programs);
}

TEST_F(CommonDialogTest, ActionCodesAndThePrinterSetUp)
{
    Choose(Path("a.txt"));
    // Action code 2 shows a save dialog and code 1 an open dialog.
    EXPECT_EQ(dialog.Action(2), DialogResult::Chosen);
    EXPECT_EQ(files->requests.back().kind, FileDialogKind::Save);
    Choose(Path("a.txt"));
    dialog.Action(1);
    EXPECT_EQ(files->requests.back().kind, FileDialogKind::Open);

    QPrinter printer;
    dialog.SetPrinter(&printer);
    dialog.SetFlags(kFlagPrintSetup);
    // Each queued printer answer stands for one showing of the printer set-up; true is the user
    // confirming it.
    files->printerAnswers.push_back(true);
    EXPECT_EQ(dialog.ShowPrinter(), DialogResult::Chosen);
    dialog.SetCancelError(true);
    EXPECT_THROW(dialog.ShowPrinter(), CommonDialogCancelled); // nothing queued: cancelled
    // Both calls reached the printer set-up; the second one was cancelled because no answer was
    // left in the queue.
    EXPECT_EQ(files->printerSetUps, 2);
}

} // namespace
} // namespace sondrix
