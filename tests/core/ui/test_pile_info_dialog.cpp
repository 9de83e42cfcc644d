/*
 * Drives a PileInfoDialog and a UnitsDialog with synthetic key and mouse events. It checks what
 * reaches the Pile_Info model, the modified flag handed to the dialog and the messages recorded by
 * FakeUiServices. The dialog writes into its model while the user types and refills the area boxes
 * from shape and width. It checks the number boxes when it is left by OK, Cancel or the close box.
 * Escape and Enter depend on a keyboard flag the dialog keeps, so the order of keys matters in
 * several tests.
 */
#include "core/ui/pile_info_dialog.h"
#include "core/ui/units_dialog.h"

#include "core/core_state.h"
#include "support/fake_ui_services.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace sondrix {
namespace {

// Focus and select-all come first so the typed characters replace the box's whole text; each press
// carries only its text with key code 0 and no release is sent, which the tests show is enough for
// the box to take it.
void Type(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

// Sends both press and release, unlike Type, so handlers watching either event see the key.
void PressKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// A real click: the press that the dialog watches, then the release.
void MouseClick(QWidget* target)
{
    // The click lands at the widget's centre with local and global positions both given, so a
    // handler reading either sees a point inside the widget.
    const QPointF at = QRectF(target->rect()).center();
    const QPointF global = target->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// Looks a label up by its object name, such as d_unit, not by its text.
QString LabelText(QWidget& parent, const char* name) { return parent.findChild<QLabel*>(name)->text(); }

// core is declared after ui because it is built from it, and model refers into core, so this
// member order must be kept.
struct PileInfoDialogTest : ::testing::Test {
    testing::FakeUiServices ui;
    CoreState core{ui};
    Pile_Info& model = core.Pile_Info;
    // The dialog receives this flag by reference and sets it when OK follows a change; the tests
    // read it directly.
    bool modified = false;
};

TEST_F(PileInfoDialogTest, ShowsTheModelWithItsCaptionsAndLabels)
{
    PileInfoDialog d(model, modified, ui);
    d.show();
    EXPECT_EQ(d.windowTitle(), "Pile Information");
    QStringList captions;
    // Only visible labels count, so captions of hidden rows such as the disregard depth cannot
    // satisfy the check.
    for (const QLabel* label : d.findChildren<QLabel*>())
        if (label->isVisible())
            captions << label->text();
    for (const char* caption : {"Description :", "Pile type :", "Depth to toe, D :", "Diameter, b :",
                                "Shaft area, As :", "Section area,  Asz :", "Toe area, At :"})
        EXPECT_TRUE(captions.contains(caption)) << caption;
    EXPECT_EQ(LabelText(d, "d_unit"), "(m)");
    EXPECT_EQ(LabelText(d, "b_unit"), "(mm)");
    EXPECT_EQ(LabelText(d, "Ap_unit"), QString::fromUtf8("(m\xC2\xB2/m)"));
    EXPECT_EQ(LabelText(d, "Asz_unit"), QString::fromUtf8("(m\xC2\xB2)"));
    EXPECT_EQ(LabelText(d, "At_unit"), QString::fromUtf8("(m\xC2\xB2)"));

    // These are the values a fresh CoreState gives the pile model; the test set none of them.
    EXPECT_EQ(d.DepthBox()->text(), "10");
    EXPECT_EQ(d.WidthBox()->text(), "100");
    EXPECT_EQ(d.ShaftAreaBox()->text(), "1");
    EXPECT_EQ(d.SectionAreaBox()->text(), "1");
    EXPECT_EQ(d.ToeAreaBox()->text(), "1");
    ASSERT_EQ(d.ShapeList()->count(), 4);
    EXPECT_EQ(d.ShapeList()->item(3)->text(), "Octagonal");
    EXPECT_TRUE(d.ShapeList()->selectedItems().isEmpty());
    EXPECT_FALSE(d.DisregardDepthBox()->isVisible());
    EXPECT_FALSE(d.SampleIntervalBox()->isVisible());
    EXPECT_EQ(d.OkButton()->text(), "&OK");
    EXPECT_EQ(d.CancelButton()->text(), "&Cancel");
    // "Closed Toe" is ticked and lies outside the dialog.
    EXPECT_TRUE(d.ClosedToeCheck()->isChecked());
    EXPECT_FALSE(d.rect().intersects(d.ClosedToeCheck()->geometry()));
    EXPECT_EQ(d.ClosedToeCheck()->text(), "Closed Toe");
}

TEST_F(PileInfoDialogTest, EditsGoIntoTheModelAndTheAreasFollow)
{
    PileInfoDialog d(model, modified, ui);
    d.show();
    // Selecting a row writes the shape name into the model at once, before any OK.
    d.ShapeList()->item(0)->setSelected(true);
    EXPECT_EQ(model.ShapeName(), "Round");
    Type(d.WidthBox(), "300");
    EXPECT_EQ(model.WidthText(), "300");
    // With a round width of 300 mm the areas follow: 0.942 is π × 0.3 m to three places, and 0.07
    // is π × 0.15² ≈ 0.0707 shown to two.
    EXPECT_EQ(d.ShaftAreaBox()->text(), "0.942");
    EXPECT_EQ(d.SectionAreaBox()->text(), "0.07");
    EXPECT_EQ(d.ToeAreaBox()->text(), "0.07");
    // Typing a section area copies it into the toe area, while typing the toe area afterwards
    // changes only the toe area, as the model values show.
    Type(d.SectionAreaBox(), "0.05");
    EXPECT_EQ(d.ToeAreaBox()->text(), "0.05");
    Type(d.ToeAreaBox(), "0.04");
    EXPECT_EQ(model.ToeAreaText(), "0.04");
    EXPECT_EQ(model.SectionAreaText(), "0.05");
    // B() gives the width in metres, so 300 mm becomes 0.3.
    EXPECT_FLOAT_EQ(model.B(), 0.3f);
}

TEST_F(PileInfoDialogTest, EscapeRightAfterOpeningDoesNothingAndCancelKeepsTheEdits)
{
    PileInfoDialog d(model, modified, ui);
    d.show();
    // Escape straight after show leaves the dialog open, while in the OK test it closes once
    // another key has cleared the keyboard flag.
    PressKey(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());

    Type(d.DescriptionBox(), "Driven pile");
    // The description was written to the model while typing; Cancel leaves it there and does not
    // set modified.
    MouseClick(d.CancelButton());
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(model.Description(), "Driven pile");
    EXPECT_FALSE(modified);
}

// Cancel and the close box keep the boxes as typed, and the runs and Save
// All read them: a box holding more than a number would be taken as its
// beginning ("15,5" as 15), so both refuse it, naming the box, and close
// once it is mended. Other texts are kept as before.
TEST_F(PileInfoDialogTest, CancelAndTheCloseBoxRefuseABoxHoldingMoreThanANumber)
{
    PileInfoDialog d(model, modified, ui);
    d.show();
    Type(d.DescriptionBox(), "Driven pile");
    Type(d.DepthBox(), "15,5");
    MouseClick(d.CancelButton());
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The box \"Depth to toe, D\" (m) holds \"15,5\", which is not a number. Type the "
                                   "number alone, using a point as the decimal separator (15.5, not 15,5).");
    // The close box refuses in the same way and adds a second message, one per refusal.
    d.close();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(ui.messages.size(), 2u);

    Type(d.DepthBox(), "15.5");
    MouseClick(d.CancelButton());
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(model.DepthText(), "15.5");
    EXPECT_FLOAT_EQ(model.d(), 15.5f);

    d.show();
    // Unlike OK, which refuses "ten", the close box lets it through, since no number is followed
    // by other text here.
    Type(d.DepthBox(), "ten");
    d.close();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(ui.messages.size(), 2u);
}

TEST_F(PileInfoDialogTest, OkMarksTheProjectOnlyAfterAChange)
{
    {
        PileInfoDialog d(model, modified, ui);
        d.show();
        // Nothing was changed, so OK accepts and hides the dialog but leaves modified false.
        MouseClick(d.OkButton());
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_FALSE(modified);
    }
    // A second dialog over the same model starts with the flag still false, so the change below is
    // what must set it.
    PileInfoDialog d(model, modified, ui);
    d.show();
    Type(d.DepthBox(), "15");
    EXPECT_EQ(model.DepthText(), "15");
    // Enter in the depth box sets the keyboard flag: OK marks the project
    // but the dialog stays.
    PressKey(d.DepthBox(), Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(modified);
    Type(d.DepthBox(), "16"); // another key clears the flag
    PressKey(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
}

// A width, depth or area that no run can compute with keeps the dialog open
// on OK, with a message naming the box; a width whose areas overflow is
// named as the cause of the area it gives.
TEST_F(PileInfoDialogTest, OkRefusesABoxThatHoldsNoPositiveFiniteNumber)
{
    // Each case names its box by a pointer to the accessor, so one loop can type into any of them.
    // In the first case, 1e30 mm is 1e27 m, and π/4 × (1e27)² ≈ 7.854E+53 m² is the section area
    // the message quotes.
    const struct {
        const char* name;
        QLineEdit* (PileInfoDialog::*box)() const;
        const char* text;
        const char* message;
    } cases[] = {
        {"width 1e30", &PileInfoDialog::WidthBox, "1e30",
         "The box \"Section area, Asz\" (m\xC2\xB2) holds \"7.853981635E+53\" (the Round shape gives it from the "
         "diameter, b, of 1e30 (mm)), a number too large or too small to compute with."},
        {"depth 0", &PileInfoDialog::DepthBox, "0",
         "The box \"Depth to toe, D\" (m) holds \"0\": it must be a positive number."},
        {"depth not a number", &PileInfoDialog::DepthBox, "ten",
         "The box \"Depth to toe, D\" (m) holds \"ten\": it must be a positive number."},
        {"negative width", &PileInfoDialog::WidthBox, "-300",
         "The box \"Diameter, b\" (mm) holds \"-300\": it must be a positive number."},
        // A decimal comma or a unit is not read as the number before it.
        {"depth with a decimal comma", &PileInfoDialog::DepthBox, "15,5",
         "The box \"Depth to toe, D\" (m) holds \"15,5\", which is not a number. Type the number alone, using a "
         "point as the decimal separator (15.5, not 15,5)."},
        {"width with a decimal comma", &PileInfoDialog::WidthBox, "400,5",
         "The box \"Diameter, b\" (mm) holds \"400,5\", which is not a number. Type the number alone, using a "
         "point as the decimal separator (15.5, not 15,5)."},
        {"depth with its unit", &PileInfoDialog::DepthBox, "15 m",
         "The box \"Depth to toe, D\" (m) holds \"15 m\", which is not a number. Type the number alone, using a "
         "point as the decimal separator (15.5, not 15,5)."},
        {"toe area beyond a double", &PileInfoDialog::ToeAreaBox, "1e999",
         "The box \"Toe area, At\" (m\xC2\xB2) holds \"1e999\" (the Round shape gives it from the diameter, b, "
         "of 300 (mm)), a number too large or too small to compute with."},
    };
    // Every case gets its own services and state, so the message count starts at zero and no
    // earlier case leaves values behind.
    for (const auto& c : cases) {
        testing::FakeUiServices caseUi;
        CoreState caseCore{caseUi};
        Pile_Info& pile = caseCore.Pile_Info;
        bool changed = false;
        PileInfoDialog d(pile, changed, caseUi);
        d.show();
        // Round is selected and the width typed first, so the toe-area message can name the Round
        // shape and a 300 mm diameter.
        d.ShapeList()->item(0)->setSelected(true);
        d.ClosedToeCheck()->click(); // the area boxes open
        Type(d.WidthBox(), "300");
        Type((d.*c.box)(), c.text);
        MouseClick(d.OkButton());
        EXPECT_TRUE(d.isVisible()) << c.name;
        ASSERT_EQ(caseUi.messages.size(), 1u) << c.name;
        EXPECT_EQ(caseUi.messages[0].text, c.message) << c.name;

        // Retyping the width refills the areas from it and depth 12 replaces any bad depth, so
        // this pair is expected to mend every case before the dialog accepts.
        Type(d.WidthBox(), "300");
        Type(d.DepthBox(), "12");
        MouseClick(d.OkButton());
        EXPECT_FALSE(d.isVisible()) << c.name << ": " << caseUi.LastMessage();
        EXPECT_EQ(d.result(), QDialog::Accepted) << c.name;
    }
}

TEST_F(PileInfoDialogTest, TheCloseBoxAlwaysCloses)
{
    PileInfoDialog d(model, modified, ui);
    d.show();
    // The keyboard flag is already set on show, yet the close box still closes.
    EXPECT_TRUE(d.KeyboardFlag());
    d.close();
    EXPECT_FALSE(d.isVisible());
}

TEST_F(PileInfoDialogTest, ClosedToeEnablesAndFillsTheAreaBoxes)
{
    // The shape is set on the model before the dialog opens, so the dialog shows it from the
    // start.
    model.ClickShape(1);
    PileInfoDialog d(model, modified, ui);
    d.show();
    // Closed Toe starts ticked, so the first click clears it and opens the area boxes for typing.
    d.ClosedToeCheck()->click(); // cleared
    EXPECT_TRUE(d.ShaftAreaBox()->isEnabled());
    EXPECT_TRUE(d.ToeAreaBox()->isEnabled());
    EXPECT_FALSE(model.ClosedToe());
    d.ClosedToeCheck()->click(); // ticked again
    EXPECT_FALSE(d.ShaftAreaBox()->isEnabled());
    EXPECT_FALSE(d.findChild<QLabel*>("At_unit")->isEnabled());
    // With the default 100 mm width, 0.4 equals 4 × 0.1 m and 0.01 equals 0.1 m squared; these are
    // refilled when Closed Toe is ticked again.
    EXPECT_EQ(d.ShaftAreaBox()->text(), "0.4");
    EXPECT_EQ(d.ToeAreaBox()->text(), "0.01");
}

TEST_F(PileInfoDialogTest, TheUnitsDialogSwitchesAndTheLabelsFollow)
{
    // The pile dialog is made before the switch but shown after it, and its labels and width still
    // follow the new units.
    PileInfoDialog pile(model, modified, ui);
    bool switched = false;
    UnitsDialog units(core.Units, model, switched, ui);
    units.show();
    EXPECT_EQ(units.windowTitle(), "Units (Pile Analysis Only)");
    EXPECT_TRUE(units.MetricOption()->isChecked());
    // The switch asks a question first; the queued Yes answers it, and switched records that the
    // switch happened.
    ui.answers = {MsgResult::Yes};
    units.EnglishOption()->click();
    EXPECT_TRUE(core.Units.English());
    EXPECT_TRUE(units.EnglishOption()->isChecked());
    EXPECT_TRUE(switched);
    PressKey(&units, Qt::Key_Escape);
    EXPECT_FALSE(units.isVisible());

    pile.show();
    EXPECT_EQ(LabelText(pile, "b_unit"), "(in)");
    EXPECT_EQ(LabelText(pile, "Ap_unit"), QString::fromUtf8("(ft\xC2\xB2/ft)"));
    // 100 mm is 100 / 25.4 = 3.93700787… in, shown to six places.
    EXPECT_EQ(pile.WidthBox()->text(), "3.937008");
}

} // namespace
} // namespace sondrix
