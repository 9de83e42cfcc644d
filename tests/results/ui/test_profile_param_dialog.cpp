/*
 * Tests the profiling parameter dialogs: the Eslami-Fellenius one, with boxes for the number of
 * points to average and the water-table depth, and the Robertson one, which adds a soil-density
 * box. Each dialog gets a four-reading sounding, a metric flag, the fake UI services and a busy
 * flag through a ProfilingDialogContext. The tests rely on the dialog seeing changes made to the
 * sounding and to both flags after it was built. Showing rereads the water table. Proceed checks
 * the points, the busy flag, the sounding and the text of each box before it accepts and writes
 * the water table back into the sounding.
 */
#include "results/ui/profile_param_dialog.h"

#include "../profile_test_support.h"
#include "core/data.h"
#include "support/fake_ui_services.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sondrix {
namespace {

using testing::FakeUiServices;
using testing::SoundingOf;

class ProfileParamDialogTest : public ::testing::Test {
protected:
    // Four readings at depths 1 to 4 m: they cap the number of points at 4 and make twice the last
    // depth 8 m.
    Data data = SoundingOf({{1.0, 1, .01, 0}, {2.0, 1, .01, 0}, {3.0, 1, .01, 0}, {4.0, 1, .01, 0}});
    FakeUiServices ui;
    bool metric = true;
    bool busy = false;
    ProfilingDialogContext Context()
    {
        // The lambdas capture this, so a test flips metric or busy and the next showing or Proceed
        // reads the new value.
        return ProfilingDialogContext{data, [this] { return metric; }, ui, [this] { return busy; }};
    }
};

TEST_F(ProfileParamDialogTest, BoxesFollowTheModelAndTheSounding)
{
    ProfileParam model;
    ProfileParamDialog dialog(model, Context());
    EXPECT_EQ(dialog.windowTitle(), "Soil Profiling: Eslami-Fellenius");
    EXPECT_EQ(dialog.ProceedButton()->text(), "P&roceed");
    EXPECT_EQ(dialog.CancelButton()->text(), "&Cancel");
    EXPECT_EQ(dialog.WaterTableLabel()->text(), "Depth to Groundwater Table :");

    // The sounding changes after the dialog was built; show reads it and writes the depth with two
    // decimals.
    data.SetGWT("m", 2.5);
    dialog.show();
    EXPECT_EQ(dialog.FactorBox()->text(), "1");
    EXPECT_EQ(dialog.WaterTableBox()->text(), "2.50");

    // The number of points: normalised when the edit ends, not while typing.
    dialog.FactorBox()->setFocus();
    dialog.FactorBox()->selectAll();
    QTest::keyClicks(dialog.FactorBox(), "3.5");
    // While typing, the model holds the raw text.
    EXPECT_EQ(model.FactorText, "3.5");
    QTest::keyClick(dialog.FactorBox(), Qt::Key_Return); // ends the edit, starts no run
    // Ending the edit turns 3.5 into the whole number 4.
    EXPECT_EQ(dialog.FactorBox()->text(), "4");
    EXPECT_TRUE(dialog.isVisible());
    // The arrows step by one: 4 goes up to 5, and six steps down stop at 1, so the last two clicks
    // do nothing.
    QTest::mouseClick(dialog.FactorUpButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.FactorBox()->text(), "5");
    for (int i = 0; i < 6; ++i)
        QTest::mouseClick(dialog.FactorDownButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.FactorBox()->text(), "1");

    // Enter in the water-table box stores the depth at once and is used up:
    // the dialog stays open.
    dialog.WaterTableBox()->setFocus();
    dialog.WaterTableBox()->selectAll();
    QTest::keyClicks(dialog.WaterTableBox(), "1.234");
    QTest::keyClick(dialog.WaterTableBox(), Qt::Key_Return);
    // 1.234 is stored and shown with two decimals, 1.23.
    EXPECT_EQ(dialog.WaterTableBox()->text(), "1.23");
    EXPECT_FLOAT_EQ(data.GWT("m"), 1.23f);
    EXPECT_TRUE(dialog.isVisible());

    // Cancel and the close box keep what was typed.
    dialog.FactorBox()->setText("3");
    model.FactorText = "3";
    dialog.reject();
    EXPECT_EQ(model.FactorText, "3");
    // Showing again after reject keeps the typed 3 in the box.
    dialog.show();
    EXPECT_EQ(dialog.FactorBox()->text(), "3");
    dialog.close();
    EXPECT_EQ(model.FactorText, "3");

    // Each showing reads the water table again.
    data.Use_GWT = false;
    dialog.show();
    EXPECT_EQ(dialog.WaterTableBox()->text(), "none");
}

TEST_F(ProfileParamDialogTest, ProceedRefusesWhatARunCannotUseAndStaysOpen)
{
    ProfileParam model;
    ProfileParamDialog dialog(model, Context());
    dialog.show();
    struct Case {
        const char* points;
        bool busy;
        bool empty;
        const char* message;
    };
    const std::string pointsMessage =
        "The number of points to average must be a whole number from 1 to 4, the number of readings.";
    // Each case breaks one rule: 1E12 and 5 exceed the four readings, the busy flag refuses any
    // run, and an empty sounding has nothing to profile.
    const Case cases[] = {
        {"1E12", false, false, pointsMessage.c_str()},
        {"5", false, false, pointsMessage.c_str()},
        {"2", true, false, kProfilingBusyMessage},
        {"2", false, true, kNoSoundingToProfileMessage},
    };
    // A copy of the sounding restores it after each case, since one case empties it.
    const Data kept = data;
    for (const Case& c : cases) {
        busy = c.busy;
        if (c.empty)
            data = Data();
        dialog.FactorBox()->setText(c.points);
        ui.messages.clear();
        QTest::mouseClick(dialog.ProceedButton(), Qt::LeftButton);
        ASSERT_EQ(ui.messages.size(), 1u) << c.points;
        EXPECT_EQ(ui.messages[0].text, c.message);
        EXPECT_EQ(ui.messages[0].icon, MsgIcon::Exclamation);
        EXPECT_TRUE(dialog.isVisible());
        // A refused Proceed neither closes nor accepts the dialog.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        data = kept;
    }

    // A text that is not a number becomes 1 point, as a number below 1 does.
    busy = false;
    for (const char* typed : {"x", ""}) {
        dialog.show();
        dialog.FactorBox()->setText(typed);
        ui.messages.clear();
        QTest::mouseClick(dialog.ProceedButton(), Qt::LeftButton);
        EXPECT_TRUE(ui.messages.empty()) << typed << ": " << ui.LastMessage();
        EXPECT_EQ(dialog.FactorBox()->text(), "1") << typed;
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << typed;
        // Accepting writes the water table into the sounding, so the sounding is restored before
        // the next try.
        data = kept;
    }

    // A whole number within the readings and "none": the table goes off,
    // twice the last reading's depth down, and the dialog is accepted.
    dialog.show();
    ui.messages.clear();
    // The table is on at 1 m before the box says "None", so the test sees it switched off; the
    // capitalised text is taken like the shown "none".
    data.SetGWT("m", 1.0);
    dialog.FactorBox()->setText("4");
    dialog.WaterTableBox()->setText("None");
    QTest::mouseClick(dialog.ProceedButton(), Qt::LeftButton);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(data.Use_GWT);
    EXPECT_FLOAT_EQ(data.StoredGWT(), 8.0f);
    EXPECT_EQ(model.Points(), 4);
}

// A box that holds more than a number is refused, named, not taken as the
// number it begins with: Proceed runs nothing, Enter in the water-table box
// stores nothing.
TEST_F(ProfileParamDialogTest, ABoxThatIsMoreThanANumberIsRefusedNamingIt)
{
    // Each message is the box's name, then its text in quotes, then this advice.
    const std::string advice = ", which is not a number. Type the number alone, using a point as the decimal "
                               "separator (15.5, not 15,5).";
    RobertsonParam model;
    RobertsonParamDialog dialog(model, Context());
    // box points to the ProfilingDialog getter for the box under test; null picks the Robertson
    // density box.
    const struct {
        QLineEdit* (ProfilingDialog::*box)() const;
        const char* typed;
        std::string message;
    } cases[] = {
        {&ProfilingDialog::FactorBox, "2,5", "The box \"Number of points to average\" holds \"2,5\"" + advice},
        {&ProfilingDialog::WaterTableBox, "1,5", "The box \"Depth to Ground Water Table (m)\" holds \"1,5\"" + advice},
        {&ProfilingDialog::WaterTableBox, "2 m", "The box \"Depth to Ground Water Table (m)\" holds \"2 m\"" + advice},
        {nullptr, "18,35", "The box \"Soil Density (kg/m\u00B3)\" holds \"18,35\"" + advice},
    };
    data.SetGWT("m", 3.0);
    for (const auto& c : cases) {
        dialog.show();
        // All boxes are reset to valid text each time, so the only bad text is in the box under
        // test.
        dialog.FactorBox()->setText("1");
        dialog.WaterTableBox()->setText("3");
        dialog.DensityBox()->setText("1835");
        QLineEdit* box = c.box ? (dialog.*c.box)() : dialog.DensityBox();
        box->setText(c.typed);
        ui.messages.clear();
        QTest::mouseClick(dialog.ProceedButton(), Qt::LeftButton);
        ASSERT_EQ(ui.messages.size(), 1u) << c.typed;
        EXPECT_EQ(ui.messages[0].text, c.message);
        EXPECT_TRUE(dialog.isVisible()) << c.typed;
        EXPECT_EQ(box->text(), c.typed);
        // No refusal touches the sounding's 3 m water table.
        EXPECT_FLOAT_EQ(data.StoredGWT(), 3.0f) << c.typed;
    }
    // Enter in the water-table box: the same refusal, and the sounding keeps
    // its table.
    dialog.WaterTableBox()->setText("1,5");
    ui.messages.clear();
    QTest::keyClick(dialog.WaterTableBox(), Qt::Key_Return);
    ASSERT_EQ(ui.messages.size(), 1u);
    // Enter gives the message of the second case, where the water-table box holds "1,5".
    EXPECT_EQ(ui.messages[0].text, cases[1].message);
    EXPECT_FLOAT_EQ(data.StoredGWT(), 3.0f);
    EXPECT_EQ(dialog.WaterTableBox()->text(), "1,5");
}

TEST_F(ProfileParamDialogTest, RobertsonAsksForADensityAndLabelsItsUnits)
{
    RobertsonParam model;
    RobertsonParamDialog dialog(model, Context());
    EXPECT_EQ(dialog.windowTitle(), "Soil Profiling: Robertson-Campanella");
    // Switching to imperial before show makes the labels use ft and lb/ft³.
    metric = false;
    dialog.show();
    EXPECT_EQ(dialog.DensityLabel()->text(), QString::fromUtf8("Soil Density (lb/ft\u00B3): "));
    EXPECT_EQ(dialog.WaterTableLabel()->text(), "Depth to Ground Water Table (ft):");
    // With no density yet the box holds "specify", and with no table "none".
    EXPECT_EQ(dialog.DensityBox()->text(), "specify");
    EXPECT_EQ(dialog.WaterTableBox()->text(), "none");
    // Tab goes down the boxes.
    dialog.activateWindow();
    // Tab moves keyboard focus, which needs an active window, so the test waits for activation
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.FactorBox()->setFocus();
    QTest::keyClick(dialog.FactorBox(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.WaterTableBox());
    QTest::keyClick(dialog.WaterTableBox(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.DensityBox());

    // "specify" is not a density, so Proceed is refused with one message.
    QTest::mouseClick(dialog.ProceedButton(), Qt::LeftButton);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "You need to specify a valid value for the soil density");
    EXPECT_TRUE(dialog.isVisible());

    dialog.DensityBox()->selectAll();
    QTest::keyClicks(dialog.DensityBox(), "114.592");
    dialog.WaterTableBox()->setText("10");
    QTest::mouseClick(dialog.ProceedButton(), Qt::LeftButton);
    // No second message: the density 114.592 lb/ft³ and a 10 ft water table are taken.
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The density is held so that Density(false) reads 0.018, and the depth is stored in metres:
    // 10 × 0.3048 = 3.048.
    EXPECT_NEAR(model.Density(false), 0.018, 1e-7);
    EXPECT_NEAR(data.GWT("m"), 3.048, 1e-6); // 10 ft

    metric = true;
    dialog.show();
    EXPECT_EQ(dialog.DensityLabel()->text(), QString::fromUtf8("Soil Density (kg/m\u00B3): "));
    EXPECT_EQ(dialog.WaterTableLabel()->text(), "Depth to Ground Water Table (m):");
}

} // namespace
} // namespace sondrix
