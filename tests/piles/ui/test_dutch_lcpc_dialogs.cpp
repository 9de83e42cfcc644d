/*
 * Tests DutchDialog and LCPCDialog on their own. Stub services push "pile", "layers" or "run" onto
 * steps instead of opening windows, and OpenWith runs the user's actions inside the dialog's Open.
 * The checks cover how typed values and option clicks reach the model, how Cancel keeps them and
 * how the close box resets them. They also check which steps Proceed takes on each opening.
 */
#include "piles/dutch_parameters.h"
#include "piles/lcpc_parameters.h"
#include "piles/ui/dutch_dialog.h"
#include "piles/ui/lcpc_dialog.h"
#include "support/fake_ui_services.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace sondrix {
namespace {

using testing::FakeUiServices;

struct MethodDialogsTest : ::testing::Test {
    FakeUiServices ui;
    bool modified = false;
    std::vector<std::string> steps;

    // The slots are the ui, the modified flag, a check that always passes, then the pile, layers
    // and run stubs. The slot left empty ({}) is where the Eslami test passes a predicate that
    // decides on the layer window.
    PileMethodDialog::Services Services()
    {
        return {ui,
                modified,
                [] { return true; },
                [this] { steps.push_back("pile"); },
                [this] {
                    steps.push_back("layers");
                    return SoilLayerWindow::Outcome::Accepted;
                },
                {},
                [this] {
                    steps.push_back("run");
                    return RunOutcome::Done();
                }};
    }

    PileMethodDialog::Ending OpenWith(PileMethodDialog& dialog, std::function<void()> user)
    {
        // The zero-delay timer fires once Open's event loop is running. Because the dialog is the
        // context object, the callback is dropped if the dialog is gone.
        QTimer::singleShot(0, &dialog, [&dialog, user] {
            user();
            // Rejecting a dialog the actions left open ends Open, so the test cannot block.
            if (dialog.isVisible())
                dialog.done(QDialog::Rejected);
        });
        return dialog.Open();
    }
};

TEST_F(MethodDialogsTest, DutchLowerZoneIsTypedIntoTheModelAndTheCloseBoxBringsBackFour)
{
    Dutch dutch;
    DutchDialog dialog(dutch, Services());
    EXPECT_EQ(dialog.windowTitle(), "Dutch Method");
    EXPECT_EQ(dialog.LowerZoneBox()->text(), "4");
    OpenWith(dialog, [&] {
        dialog.LowerZoneBox()->selectAll();
        QTest::keyClicks(dialog.LowerZoneBox(), "2.5");
        dialog.ProceedButton()->click();
    });
    // Proceed stores the typed 2.5 in the model, then asks for the layers before the run.
    EXPECT_EQ(dutch.LowerZone(), 2.5f);
    EXPECT_EQ(steps, (std::vector<std::string>{"layers", "run"}));

    // Cancel keeps it; the soil layers come again at the next opening's Proceed.
    steps.clear();
    OpenWith(dialog, [&] { dialog.CancelButton()->click(); });
    EXPECT_EQ(dialog.LowerZoneBox()->text(), "2.5");
    // Cancel ended the earlier opening, so this Proceed asks for the layers again.
    OpenWith(dialog, [&] { dialog.ProceedButton()->click(); });
    EXPECT_EQ(steps, (std::vector<std::string>{"layers", "run"}));

    OpenWith(dialog, [&] { dialog.close(); });
    // The close box resets both the model and the box to 4.
    EXPECT_EQ(dutch.LowerZoneText(), "4");
    EXPECT_EQ(dialog.LowerZoneBox()->text(), "4");
}

TEST_F(MethodDialogsTest, LcpcOptionsFollowTheModelAndTheLayersComeByThemselvesOnce)
{
    LCPC lcpc;
    // The model is set before the dialog is built, so the dialog starts with Bored checked.
    lcpc.SetBored(true);
    LCPCDialog dialog(lcpc, Services());
    EXPECT_EQ(dialog.windowTitle(), "LCPC Method");
    EXPECT_EQ(dialog.MatOp(0)->text(), "Steel");
    EXPECT_EQ(dialog.MatOp(1)->text(), "Concrete");
    EXPECT_EQ(dialog.InstalOp(0)->text(), "Driven");
    EXPECT_EQ(dialog.InstalOp(1)->text(), "Bored");
    EXPECT_TRUE(dialog.MatOp(0)->isChecked());
    EXPECT_TRUE(dialog.InstalOp(1)->isChecked());

    OpenWith(dialog, [&] {
        dialog.MatOp(1)->click();
        dialog.InstalOp(0)->click();
        dialog.ProceedButton()->click();
    });
    EXPECT_EQ(lcpc.Material(), LCPC::kConcrete);
    EXPECT_FALSE(lcpc.Bored());
    // Material and installation are independent choices.
    EXPECT_TRUE(dialog.MatOp(1)->isChecked());
    EXPECT_TRUE(dialog.InstalOp(0)->isChecked());
    OpenWith(dialog, [&] { dialog.ProceedButton()->click(); });
    // The second opening goes straight to the run, so the layers are asked only once.
    EXPECT_EQ(steps, (std::vector<std::string>{"layers", "run", "run"}));

    OpenWith(dialog, [&] { dialog.close(); });
    // The close box resets the material to Steel and the installation to Driven.
    EXPECT_EQ(lcpc.Material(), LCPC::kSteel);
    EXPECT_FALSE(lcpc.Bored());
    EXPECT_TRUE(dialog.MatOp(0)->isChecked());
    EXPECT_TRUE(dialog.InstalOp(0)->isChecked());
}

} // namespace
} // namespace sondrix
