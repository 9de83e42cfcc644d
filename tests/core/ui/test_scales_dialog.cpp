/*
 * Tests the dialog that edits a Scales model for one sounding. The fixture builds a two-reading
 * sounding and a model whose maximum depth is 20, maximum Rf is 0.05 and qt unit is KPa, with
 * OnDisplay set. Each test builds the dialog over the model, the sounding, the modified flag and
 * the fake UI services, then calls Activate before show. It types into boxes with simulated key
 * presses and presses OK, Cancel or Reset, or sends Esc. It then checks the model, the modified
 * flag and the messages the fake UI recorded.
 */
#include "core/ui/scales_dialog.h"

#include "core/data.h"
#include "support/fake_ui_services.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace sondrix {
namespace {

// Replaces the box's whole text the way a user would: focus and select-all first, so the first key
// press overwrites the selection. Each character is sent as its own key press with key code 0 and
// the character as text, so "7.5" becomes three events.
void Type(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

struct ScalesDialogTest : ::testing::Test {
    Scales model;
    Data sounding;
    bool modified = false;
    testing::FakeUiServices ui;

    void SetUp() override
    {
        sounding.DepthUnit = "m";
        sounding.qcUnit = sounding.fsUnit = sounding.uUnit = "MPa";
        // Each row is depth, qc, fs and u2, in the units set just above.
        const double readings[][4] = {{0.5, 2.0, 0.02, -0.01}, {15.0, 8.0, 0.1, 0.2}};
        for (const auto& r : readings) {
            sounding.AddItem();
            const int32_t i = sounding.UBnd();
            sounding.SetDepth(i, "m", r[0]);
            sounding.SetQc(i, "MPa", r[1]);
            sounding.SetFs(i, "MPa", r[2]);
            sounding.SetU2(i, "MPa", r[3]);
            // The fs/qc ratios are 0.01 and 0.0125. The Reset test expects the larger one to show
            // as 1.3 and to be stored as 0.013.
            sounding.WidenRfRange(r[2] / r[1]);
        }
        // The boxes start from these values: DepthMax shows "20". OnDisplay starts true so tests
        // can see OK, Cancel and close clear it.
        model.SetMaxd(20.0f);
        model.SetMaxRf(0.05f);
        model.qtUnit = "KPa";
        model.OnDisplay = true;
    }
    // Looks the button up by its object name. A missing name gives null, and the click that
    // follows would fail.
    QPushButton* Button(ScalesDialog& d, const char* name) { return d.findChild<QPushButton*>(name); }
};

TEST_F(ScalesDialogTest, OkStoresWhatWasTypedAndMarksTheProject)
{
    ScalesDialog d(model, sounding, modified, ui);
    d.Activate();
    d.show();
    EXPECT_EQ(d.windowTitle(), "Graph Scales Control");
    EXPECT_EQ(d.Box(Scales::DepthMax)->text(), "20");
    EXPECT_EQ(d.findChild<QLabel*>("qtUnit")->text(), "KPa");
    EXPECT_EQ(d.Box(Scales::nGridLines_Text)->text(), "10");
    // Rf is typed as a percentage: 7.5 is stored as 0.075.
    Type(d.Box(Scales::RfMax), "7.5");
    // A grid count of 0 is stored as 1, as the check below shows.
    Type(d.Box(Scales::nGridLines_Text), "0");
    Button(d, "OK")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FLOAT_EQ(model.MaxRf(), 0.075f);
    EXPECT_EQ(model.nGrids(), 1);
    EXPECT_TRUE(model.RfChanged);
    EXPECT_TRUE(model.DepthChanged); // the grid count counts as depth
    EXPECT_FALSE(model.OnDisplay);
    EXPECT_TRUE(modified);
}

TEST_F(ScalesDialogTest, OkWithoutEditsLeavesTheProjectAlone)
{
    ScalesDialog d(model, sounding, modified, ui);
    d.Activate();
    d.show();
    Button(d, "OK")->click();
    // An OK with nothing edited leaves the project unmarked but still clears OnDisplay.
    EXPECT_FALSE(modified);
    EXPECT_FALSE(model.OnDisplay);
}

TEST_F(ScalesDialogTest, OkRefusesMoreGridDivisionsThanTheAxisShowsAndNamesTheBox)
{
    ScalesDialog d(model, sounding, modified, ui);
    d.Activate();
    d.show();
    // 150 is over the limit. The second half of this test shows that 100 is accepted, so the bound
    // is inclusive.
    Type(d.Box(Scales::nGridLines_Text), "150");
    Button(d, "OK")->click();
    EXPECT_TRUE(d.isVisible()); // still open, nothing stored
    EXPECT_EQ(d.Box(Scales::nGridLines_Text)->text(), "150");
    EXPECT_EQ(model.nGrids(), 10);
    // Exactly one message for the refusal, naming both the box and the typed value.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.LastMessage().find("Grid Divisions"), std::string::npos) << ui.LastMessage();
    EXPECT_NE(ui.LastMessage().find("150"), std::string::npos) << ui.LastMessage();

    // Up to 100 divisions are taken as typed.
    Type(d.Box(Scales::nGridLines_Text), "100");
    Button(d, "OK")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(model.nGrids(), 100);
    // The accepted OK adds no second message.
    EXPECT_EQ(ui.messages.size(), 1u);
}

// A box that is not wholly a number keeps the dialog open, named with its
// row and unit, and ready to retype; nothing is stored.
TEST_F(ScalesDialogTest, OkRefusesABoxThatIsNotWhollyANumberNamingIt)
{
    // The expected message quotes the box caption and the typed text, then ends with this fixed
    // advice.
    const char* advice = ", which is not a number. Type the number alone, using a point as the decimal separator "
                         "(15.5, not 15,5).";
    const struct {
        Scales::Box box;
        const char* typed;
        std::string caption;
    } cases[] = {
        {Scales::DepthMax, "15,5", "Depth Max (m)"},
        {Scales::qtMin, "2 KPa", "qt Min (KPa)"},
        {Scales::RfMax, "5%", "Rf Max (%)"},
        {Scales::nGridLines_Text, "10x", "Grid Divisions"},
    };
    // Each case gets a fresh dialog, and the messages are cleared so the count checks only this
    // case.
    for (const auto& c : cases) {
        ScalesDialog d(model, sounding, modified, ui);
        d.Activate();
        d.show();
        ui.messages.clear();
        Type(d.Box(c.box), c.typed);
        Button(d, "OK")->click();
        EXPECT_TRUE(d.isVisible()) << c.typed;
        ASSERT_EQ(ui.messages.size(), 1u) << c.typed;
        EXPECT_EQ(ui.LastMessage(), "The box \"" + c.caption + "\" holds \"" + c.typed + "\"" + advice);
        // The refused text is left selected, so the user's next keystroke replaces it.
        EXPECT_EQ(d.Box(c.box)->selectedText(), c.typed);
        EXPECT_FLOAT_EQ(model.Maxd(), 20.0f) << c.typed;
        EXPECT_EQ(model.nGrids(), 10) << c.typed;
        // Closes this dialog before the next case builds its own over the same model.
        d.reject();
    }
}

// Cancel puts the model's value back into the box and stores nothing.
TEST_F(ScalesDialogTest, CancelRestoresTheTexts)
{
    ScalesDialog d(model, sounding, modified, ui);
    d.Activate();
    d.show();
    Type(d.Box(Scales::DepthMax), "99");
    Button(d, "Cancel")->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(d.Box(Scales::DepthMax)->text(), "20");
    EXPECT_FLOAT_EQ(model.Maxd(), 20.0f);
    EXPECT_FALSE(model.OnDisplay);
    EXPECT_FALSE(modified);

    // Closing the window is a Cancel too.
    d.Activate();
    d.show();
    model.OnDisplay = true;
    Type(d.Box(Scales::DepthMax), "98");
    d.close();
    EXPECT_EQ(model.Text(Scales::DepthMax), "20");
    EXPECT_FALSE(model.OnDisplay);
}

TEST_F(ScalesDialogTest, ResetAndEscFillTheBoxesFromTheSounding)
{
    ScalesDialog d(model, sounding, modified, ui);
    d.Activate();
    d.show();
    // Reset fills the boxes from the sounding's readings. 15 is the deeper reading's depth and
    // -0.01 is the lowest u2.
    Button(d, "Reset")->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.Box(Scales::DepthMax)->text(), "15");
    EXPECT_EQ(d.Box(Scales::uMin)->text(), "-0.01");
    EXPECT_EQ(d.Box(Scales::RfMax)->text(), "1.3");
    EXPECT_FLOAT_EQ(model.Maxd(), 20.0f); // not stored yet

    Type(d.Box(Scales::DepthMax), "30");
    // Esc is sent to the dialog itself rather than to a box.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&d, &esc);
    EXPECT_TRUE(d.isVisible()); // Esc resets, it does not close
    EXPECT_EQ(d.Box(Scales::DepthMax)->text(), "15");

    // OK after Reset stores the reset values and marks the project.
    Button(d, "OK")->click();
    EXPECT_FLOAT_EQ(model.Maxd(), 15.0f);
    EXPECT_FLOAT_EQ(model.Minu(), -0.01f);
    EXPECT_FLOAT_EQ(model.MaxRf(), 0.013f);
    EXPECT_TRUE(modified);
}

} // namespace
} // namespace sondrix
