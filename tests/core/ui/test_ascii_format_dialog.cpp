#include "core/ui/ascii_format_dialog.h"

#include "core/data.h"
#include "core/scales.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"

#include <QAbstractItemModel>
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
    box->setFocus();
    box->selectAll();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

void PressEnter(QWidget* w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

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

struct DialogFixture : ::testing::Test {
    EventfulUi ui;
    Data sounding;
    Scales scales;
    bool modified = false;
    ASCII_Format model;
    std::unique_ptr<AsciiFormatDialog> dialog;

    void Open(const std::string& path)
    {
        model.SetFileName(path);
        dialog = std::make_unique<AsciiFormatDialog>(model, AsciiFormatDialog::Target{ui, sounding, scales, modified});
        ASSERT_TRUE(dialog->Activate());
        dialog->show();
    }
    template <class T>
    T* Find(const char* name)
    {
        T* w = dialog->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QAbstractItemModel* Grid() { return dialog->Viewer()->model(); }
    // A user's set-up for the GEF sounding of the pygef project.
    void ChooseGef()
    {
        Find<QRadioButton>("Deli_3")->click();
        QCheckBox* consec = dialog->findChild<QCheckBox*>("Consec");
        ASSERT_NE(consec, nullptr);
        if (consec->isChecked())
            consec->click();
        Type(Find<QLineEdit>("Row_val"), "83");
        Type(Find<QLineEdit>("DataCol_val_2"), "4");
        Type(Find<QLineEdit>("DataCol_val_3"), "6");
    }
};

TEST_F(DialogFixture, PreviewsTheRealSoundingAsTheUserSetsItUp)
{
    Open(testing::SoundingPath("pygef_cpt.gef"));
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Import ASCII File: " + testing::SoundingPath("pygef_cpt.gef"));
    EXPECT_EQ(Grid()->rowCount(), 24);
    EXPECT_EQ(Grid()->headerData(0, Qt::Vertical).toString(), "1");
    ChooseGef();
    EXPECT_EQ(model.ValuesStart(), 83);
    EXPECT_EQ(Grid()->columnCount(), 11);
    EXPECT_EQ(Grid()->headerData(0, Qt::Vertical).toString(), "83");
    EXPECT_EQ(Grid()->index(1, 1).data().toString(), "  0.013");
    // Every column at least 600 twips wide.
    for (int c = 0; c < Grid()->columnCount(); ++c)
        EXPECT_GE(dialog->Viewer()->columnWidth(c), 40);
    // Only what the preview shows has been read.
    EXPECT_EQ(model.Cache().Count(), 106);
}

TEST_F(DialogFixture, ProceedImportsAndClosesTheDialog)
{
    Open(testing::SoundingPath("pygef_cpt.gef"));
    ChooseGef();
    Find<QPushButton>("OK")->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->Imported());
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_EQ(sounding.Count(), 1004);
    EXPECT_FLOAT_EQ(sounding.qc(1003, "MPa"), 14.766f);
    EXPECT_FLOAT_EQ(sounding.u2(1003, "MPa"), 0.209f);
    EXPECT_TRUE(modified);
    EXPECT_EQ(scales.Text(Scales::DepthMax), "20.05");
}

TEST_F(DialogFixture, EnterInTheRowBoxIsTheBoxsOwn)
{
    Open(testing::SoundingPath("pygef_cpt.gef"));
    QLineEdit* row = Find<QLineEdit>("Row_val");
    Type(row, "0");
    EXPECT_EQ(row->text(), "0");
    PressEnter(row);
    EXPECT_EQ(row->text(), "1");
    EXPECT_TRUE(dialog->isVisible()); // not Proceed
    // Each key is a change: "2." is rewritten as "2" before the "6" comes.
    Type(row, "2.6");
    EXPECT_EQ(row->text(), "26");
    Find<QToolButton>("Row_Spin_up")->click();
    EXPECT_EQ(row->text(), "27");
    EXPECT_EQ(Grid()->headerData(0, Qt::Vertical).toString(), "27");
    Find<QToolButton>("TitleSpin_down")->click();
    EXPECT_EQ(Find<QLineEdit>("TitleRow")->text(), "1");
    EXPECT_EQ(sounding.Count(), 0);
}

TEST_F(DialogFixture, ControlsFollowCptAndTheFsSwitch)
{
    Open(testing::SoundingPath("pygef_cpt.gef"));
    EXPECT_TRUE(Find<QRadioButton>("CPT_1")->isChecked());
    Find<QRadioButton>("CPT_0")->click();
    EXPECT_FALSE(model.isPP());
    EXPECT_FALSE(Find<QLineEdit>("DataCol_val_3")->isEnabled());
    EXPECT_FALSE(Find<QComboBox>("unit_3")->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>("a_val")->isEnabled());
    EXPECT_FALSE(Find<QToolButton>("ColBut_3")->isEnabled());
    EXPECT_TRUE(Find<QLineEdit>("DataCol_val_2")->isEnabled());

    QPushButton* fs = Find<QPushButton>("fs_switch");
    EXPECT_EQ(fs->text(), "ON");
    fs->click();
    EXPECT_EQ(fs->text(), "OFF");
    EXPECT_FALSE(model.fsin());
    EXPECT_FALSE(Find<QLineEdit>("DataCol_val_2")->isEnabled());
    EXPECT_FALSE(Find<QComboBox>("unit_2")->isEnabled());

    QComboBox* unit = Find<QComboBox>("unit_1");
    EXPECT_EQ(unit->count(), 11);
    unit->setCurrentIndex(1);
    emit unit->activated(1);
    EXPECT_EQ(model.Unit(1), "KPa");
}

TEST_F(DialogFixture, AColumnButtonTakesTheClickedColumn)
{
    Open(testing::SoundingPath("pygef_cpt.gef"));
    ChooseGef();
    QToolButton* depth = Find<QToolButton>("ColBut_0");
    depth->click();
    EXPECT_TRUE(depth->isChecked());
    // The depth column (1) is selected in the preview.
    EXPECT_TRUE(dialog->Viewer()->selectionModel()->isColumnSelected(0, QModelIndex()));
    emit dialog->Viewer()->clicked(Grid()->index(3, 9));
    EXPECT_EQ(Find<QLineEdit>("DataCol_val_0")->text(), "10");
    EXPECT_EQ(model.dCol(), 10);
    EXPECT_TRUE(dialog->Viewer()->selectionModel()->isColumnSelected(9, QModelIndex()));
    depth->click();
    EXPECT_FALSE(dialog->Viewer()->selectionModel()->hasSelection());
    emit dialog->Viewer()->clicked(Grid()->index(3, 4));
    EXPECT_EQ(model.dCol(), 10);
}

TEST_F(DialogFixture, CancelKeepsTheChoicesAndImportsNothing)
{
    Open(testing::SoundingPath("pygef_cpt.gef"));
    Find<QRadioButton>("CPT_0")->click();
    Find<QPushButton>("Cancel")->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->Imported());
    EXPECT_FALSE(model.isPP());
    EXPECT_FALSE(model.Cache().IsOpen());
    EXPECT_EQ(sounding.Count(), 0);
    EXPECT_FALSE(modified);
}

TEST_F(DialogFixture, CancelAndCloseDuringTheImportAreIgnored)
{
    Open(testing::SoundingPath("pygef_cpt.gef"));
    ChooseGef();
    int tries = 0;
    ui.onEvents = [&] {
        ++tries;
        dialog->reject();
        dialog->close();
        PressEnter(dialog.get());
    };
    Find<QPushButton>("OK")->click();
    EXPECT_GT(tries, 0);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(sounding.Count(), 1004);
}

TEST_F(DialogFixture, AFileWithBinaryBytesLeavesTheSoundingAlone)
{
    std::string bytes;
    while (bytes.size() < 100000)
        bytes += "1 2 3 4\n";
    bytes += std::string("\0\0\0\0", 4);
    const std::string path = testing::MakeTempDir() + "/late_binary.dat";
    testing::WriteFileBytes(path, bytes);
    sounding.AddItem();
    Open(path);
    Find<QPushButton>("OK")->click();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.LastMessage().find("is not a text file"), std::string::npos);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(sounding.Count(), 1);
    EXPECT_FALSE(modified);
}

TEST_F(DialogFixture, AFileThatCannotBeOpenedIsNotShown)
{
    model.SetFileName(testing::MakeTempDir() + "/missing.txt");
    AsciiFormatDialog d(model, AsciiFormatDialog::Target{ui, sounding, scales, modified});
    EXPECT_FALSE(d.Run());
    EXPECT_FALSE(d.isVisible());
}

} // namespace
} // namespace sondrix
