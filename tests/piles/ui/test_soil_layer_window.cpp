/*
 * Drives the soil layer window over several soil models with synthesized key events and button
 * clicks, checking that edits reach the model and that the grid and totals follow it. It also
 * checks how OK, Cancel, Escape, Enter and the close box end a modal run. RunWith queues the
 * user's steps on a zero-delay timer so they run inside the window's modal loop. The fixture's
 * modified flag and fake UI services record what each window changed and which messages it showed.
 */
#include "piles/ui/soil_layer_window.h"

#include "platform/grid.h"
#include "support/fake_ui_services.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace sondrix {
namespace {

using testing::FakeUiServices;

// Focusing and selecting first makes the typed characters replace the box's text; each character
// goes as a key press carrying only text and no key code.
void Type(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

// A key press with a key code and no text, as needed for Return and Escape.
void Press(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

// Runs `user` once the modal window is up, then shows the window modally;
// a window the user left open is closed by force so the test cannot hang.
SoilLayerWindow::Outcome RunWith(SoilLayerWindow& window, float b, float d, std::function<void()> user,
                                 bool* stillOpen = nullptr)
{
    // A zero-delay timer fires only after Run has entered the modal loop, so the user's steps see
    // the window as it is shown.
    QTimer::singleShot(0, &window, [&window, user, stillOpen] {
        user();
        // Visibility is recorded before any forced close, so the caller can tell whether the
        // user's own steps ended the run.
        if (stillOpen)
            *stillOpen = window.isVisible();
        if (window.isVisible())
            window.done(QDialog::Rejected);
    });
    return window.Run(b, d);
}

struct SoilLayerWindowTest : ::testing::Test {
    FakeUiServices ui;
    // Each window gets this flag by reference and sets it once an edit changes the layers, as the
    // close-box test checks.
    bool modified = false;
};

TEST_F(SoilLayerWindowTest, EditsGoThroughTheModelAndTheGridShowsIt)
{
    SoilEuro model;
    SoilLayerWindow window(model, ui, modified);
    EXPECT_EQ(window.windowTitle(), "Soil Layers: [Dutch Method]");
    EXPECT_TRUE(window.UnitsButton()->isVisibleTo(&window));
    Type(window.NumberBox(), "2");
    window.IndexUp()->click();
    EXPECT_EQ(window.IndexBox()->text(), "2");
    Type(window.ThicknessBox(), "3.456");
    window.SoilOption(1)->click();
    // The typed 3.456 is stored rounded to two places, 3.46, in the model, the grid and the total.
    EXPECT_EQ(model.Cell(2, 1), "3.46");
    EXPECT_EQ(model.SoilType(2), "Sand");
    EXPECT_EQ(window.LayerList()->Rows(), 3);
    EXPECT_EQ(window.LayerList()->TextAt(2, 1), "3.46");
    EXPECT_EQ(window.LayerList()->TextAt(2, 2), "Sand");
    EXPECT_EQ(window.LayerList()->TextAt(0, 3), "Condition");
    EXPECT_EQ(window.TotalValue()->text(), "3.46");
    // With Sand chosen for layer 2 the condition frame is disabled; stepping back to layer 1
    // enables it again with the first options checked.
    EXPECT_FALSE(window.ConditionFrame()->isEnabled());
    window.IndexDown()->click();
    EXPECT_TRUE(window.SoilOption(0)->isChecked());
    EXPECT_TRUE(window.ConditionOption(0)->isChecked());
    EXPECT_TRUE(window.ConditionFrame()->isEnabled());

    // A soil type no option has: none is checked, the text stays.
    model.SetCell(1, 2, "Peat");
    model.SetIndexText("1");
    window.SyncFromModel();
    EXPECT_FALSE(window.SoilOption(0)->isChecked());
    EXPECT_FALSE(window.SoilOption(1)->isChecked());
    EXPECT_EQ(window.LayerList()->TextAt(1, 2), "Peat");
}

TEST_F(SoilLayerWindowTest, TheEslamiFelleniusWindowChoosesFromAList)
{
    SoilPile model;
    SoilLayerWindow window(model, ui, modified);
    ASSERT_NE(window.SoilList(), nullptr);
    EXPECT_EQ(window.SoilOption(0), nullptr);
    EXPECT_FALSE(window.UnitsButton()->isVisibleTo(&window));
    EXPECT_EQ(window.SoilList()->currentText(), "Soft-Sensitive");
    // setCurrentIndex alone does not emit activated, so the test emits it as a user's choice
    // would, which is what reaches the model.
    window.SoilList()->setCurrentIndex(4);
    emit window.SoilList()->activated(4);
    EXPECT_EQ(model.SoilType(1), "Sand");
}

TEST_F(SoilLayerWindowTest, TheCloseBoxKeepsTheLayersWhenTheyAreDeepEnough)
{
    SoilLCPC model;
    SoilLayerWindow window(model, ui, modified);
    bool open = false;
    // Too thin for a toe at 9 m of a 0.5 m pile: the window stays, with OK's
    // rule and the close box's message.
    RunWith(
        window, 0.5f, 9.0f,
        [&] {
            Type(window.ThicknessBox(), "11.99");
            window.close();
        },
        &open);
    EXPECT_TRUE(open);
    EXPECT_TRUE(modified);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.LastMessage(), "The cumulative thickness of the layers must be greater than 12m due to the pile "
                                "length and  diameter. Press Cancel to abort analysis.");

    // The same window runs again; 12 m meets the limit, so the close box accepts the run and the
    // thickness stays in the model.
    const auto outcome = RunWith(window, 0.5f, 9.0f, [&] {
        Type(window.ThicknessBox(), "12");
        window.close();
    }, &open);
    EXPECT_FALSE(open);
    EXPECT_EQ(outcome, SoilLayerWindow::Outcome::Accepted);
    EXPECT_EQ(model.Cell(1, 1), "12");
}

TEST_F(SoilLayerWindowTest, EnterPressesNoButtonAndOnlyTheDutchWindowAnswersEscape)
{
    SoilEuro euro;
    SoilLayerWindow dutch(euro, ui, modified);
    bool open = false;
    RunWith(
        dutch, 0.5f, 1.0f,
        [&] {
            Type(dutch.ThicknessBox(), "8");
            Press(dutch.ThicknessBox(), Qt::Key_Return);
        },
        &open);
    // Return neither accepts nor cancels: the window stays open, and the typed 8 is already in the
    // model.
    EXPECT_TRUE(open);
    EXPECT_EQ(euro.Cell(1, 1), "8");

    // Escape cancels this window, and the model keeps the 8 from before the run rather than the 2
    // typed during it.
    const auto cancelled = RunWith(dutch, 0.5f, 1.0f, [&] {
        Type(dutch.ThicknessBox(), "2");
        Press(dutch.ThicknessBox(), Qt::Key_Escape);
    }, &open);
    EXPECT_FALSE(open);
    EXPECT_EQ(cancelled, SoilLayerWindow::Outcome::Cancelled);
    EXPECT_EQ(euro.Cell(1, 1), "8"); // Cancel brings back the layers as shown

    SoilSchmer schmer;
    SoilLayerWindow other(schmer, ui, modified);
    // A window on a SoilSchmer model ignores Escape and stays open; only its Cancel button ends
    // this run, as Cancelled.
    RunWith(other, 0.5f, 1.0f, [&] { Press(other.ThicknessBox(), Qt::Key_Escape); }, &open);
    EXPECT_TRUE(open);
    const auto viaButton = RunWith(other, 0.5f, 1.0f, [&] { other.CancelButton()->click(); }, &open);
    EXPECT_FALSE(open);
    EXPECT_EQ(viaButton, SoilLayerWindow::Outcome::Cancelled);
}

TEST_F(SoilLayerWindowTest, OkChecksTheThicknessAndTheUnitsButtonRunsItsCommand)
{
    SoilEuro model;
    SoilLayerWindow window(model, ui, modified);
    int unitsShown = 0;
    // The units command is the test's own: it counts clicks and relabels the model in English
    // units, which the grid header and the total's unit then show.
    window.SetUnitsCommand([&] {
        ++unitsShown;
        model.RelabelUnits(UnitSystem::English);
    });
    bool open = false;
    RunWith(
        window, 0.5f, 9.0f,
        [&] {
            window.UnitsButton()->click();
            EXPECT_EQ(window.LayerList()->TextAt(0, 1), "Thickness (ft)");
            EXPECT_EQ(window.TotalUnit()->text(), "ft");
            window.OkButton()->click();
        },
        &open);
    EXPECT_EQ(unitsShown, 1);
    EXPECT_TRUE(open);
    // OK applies the same thickness check as the close box, but in feet: 39.37 ft is the 12 m
    // limit converted, and this message carries no Cancel hint.
    EXPECT_EQ(ui.LastMessage(),
              "The cumulative thickness of the layers must be greater than 39.37ft due to the pile length and  "
              "diameter.");
    // The embedment is shown in the unit of the layers: 9 m are 29.52756 ft.
    EXPECT_EQ(window.EmbedmentValue()->text(), "29.52756");
    EXPECT_EQ(window.EmbedmentUnit()->text(), "ft");
}

} // namespace
} // namespace sondrix
