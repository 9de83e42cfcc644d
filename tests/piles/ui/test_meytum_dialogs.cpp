/*
 * Drives the Meyerhof, Tumay and Schmertman dialogs on their own, without the main window. Each
 * dialog gets Services whose run callback records the pile's MeyTumMethod, so a test sees which
 * name a dialog put on the shared pile before the shared run. Proceed queues a click on a
 * zero-time timer because Open blocks until the dialog ends. The other tests check that each
 * control writes into its parameter object and that SyncFromModel brings the controls back from
 * it, including the Schmertmann clay type frame, which depends on the cone type and on a callback
 * telling whether the toe lies in clay.
 */
#include "piles/ui/meytum_dialogs.h"

#include "piles/schmertman_parameters.h"
#include "piles/ui/schmertman_dialog.h"

#include "support/fake_ui_services.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sondrix {
namespace {

using testing::FakeUiServices;

// Selecting all first makes the typed text replace the box's contents, and keyClicks sends real
// key events, so the box emits textEdited as it would for a user.
void Type(QLineEdit* box, const char* text)
{
    box->selectAll();
    QTest::keyClicks(box, text);
}

struct MeytumDialogsTest : ::testing::Test {
    FakeUiServices ui;
    bool modified = false;
    MeyTumPile pile;
    std::vector<std::string> methodsRun;

    PileMethodDialog::Services Services()
    {
        // Only the last entry records anything: it stores the method name the dialog set on the
        // pile and reports a finished run. The pile counts as initialized, and the two empty
        // entries stay unset.
        return {ui, modified, [] { return true; }, [] {}, {}, {}, [this] {
                    methodsRun.push_back(pile.MeyTumMethod);
                    return RunOutcome::Done();
                }};
    }
    template <class Dialog> PileMethodDialog::Ending Proceed(Dialog& dialog)
    {
        // The timer fires only once Open's event loop is running. Because the dialog is the
        // context object, Qt drops the click if the dialog is destroyed first.
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.ProceedButton()->click(); });
        return dialog.Open();
    }
};

TEST_F(MeytumDialogsTest, EachDialogNamesItsMethodBeforeTheSharedRun)
{
    MeytumDialog meytum(pile, Services());
    TumayParameters none;
    TumayDialog tumay(pile, none, Services());
    // Both dialogs share one pile, so methodsRun holds the names in the order the dialogs
    // proceeded.
    EXPECT_EQ(Proceed(meytum), PileMethodDialog::Ending::Proceeded);
    EXPECT_EQ(Proceed(tumay), PileMethodDialog::Ending::Proceeded);
    EXPECT_EQ(methodsRun, (std::vector<std::string>{"Meyerhof", "Tumay"}));
    EXPECT_TRUE(modified);
    EXPECT_EQ(meytum.windowTitle(), "Meyerhof Method");
    EXPECT_EQ(tumay.windowTitle(), "Tumay Method");
}

TEST_F(MeytumDialogsTest, MeyerhofControlsEditTheParameters)
{
    MeytumDialog dialog(pile, Services());
    // Both lists start with nothing chosen; the penetration is 1.
    EXPECT_EQ(dialog.SoilConditionList()->currentIndex(), -1);
    EXPECT_EQ(dialog.BoredList()->currentIndex(), -1);
    EXPECT_EQ(dialog.PenetrationEdit()->text(), "1");
    // The model reports a bored pile even though the Bored list shows nothing chosen.
    EXPECT_TRUE(pile.meyerhof.IsBored());

    // List index 2 reads back as SoilCondition 3, one above the index, while Bored index 0 stays
    // 0.
    dialog.SoilConditionList()->setCurrentIndex(2);
    dialog.BoredList()->setCurrentIndex(0);
    // The box reads as its leading number.
    dialog.PenetrationEdit()->setText("2.5x");
    // setText emits no textEdited in Qt, so the signal is sent by hand with the same text.
    emit dialog.PenetrationEdit()->textEdited("2.5x");
    EXPECT_EQ(pile.meyerhof.SoilCondition, 3);
    EXPECT_EQ(pile.meyerhof.Bored, 0);
    EXPECT_FLOAT_EQ(pile.meyerhof.Penetration, 2.5f);

    // After Unload, SyncFromModel returns the controls to their opening state: nothing chosen and
    // "1".
    pile.meyerhof.Unload();
    dialog.SyncFromModel();
    EXPECT_EQ(dialog.BoredList()->currentIndex(), -1);
    EXPECT_EQ(dialog.PenetrationEdit()->text(), "1");
}


TEST_F(MeytumDialogsTest, SchmertmannClayTypeFrameFollowsConeAndToeLayer)
{
    Schmertman parameters;
    bool toeInClay = true;
    // The callback reads toeInClay by reference, so changing the flag between SyncFromModel calls
    // moves the toe between clay and sand.
    SchmertmanDialog dialog(parameters, Services(), [&toeInClay] { return toeInClay; });
    EXPECT_EQ(dialog.windowTitle(), "Schmertman Method");
    EXPECT_EQ(dialog.LowerZoneBox()->text(), "4");
    EXPECT_TRUE(dialog.MaterialOption(0)->isChecked());
    EXPECT_TRUE(dialog.ConeTypeOp(0)->isChecked());
    // Electrical cone: the frame is not usable whatever the toe's soil.
    EXPECT_FALSE(dialog.OcFrame()->isEnabled());
    EXPECT_FALSE(dialog.OcOption(1)->isEnabled());

    // The second cone type makes the frame usable, and NC, option 0, is preselected.
    dialog.ConeTypeOp(1)->click();
    EXPECT_TRUE(dialog.OcFrame()->isEnabled());
    EXPECT_TRUE(dialog.OcOption(0)->isChecked());
    dialog.OcOption(1)->click();
    EXPECT_EQ(parameters.ClayType(), Schmertman::kOC);
    // Showing the dialog again keeps the user's choice while the frame stays usable.
    dialog.SyncFromModel();
    EXPECT_TRUE(dialog.OcOption(1)->isChecked());

    // Sand at the toe: not usable; clay again: NC, the default of a frame
    // that has just become usable.
    toeInClay = false;
    // Sand disables the frame. Clay then enables it again and resets the choice to NC, dropping
    // the OC chosen earlier.
    dialog.SyncFromModel();
    EXPECT_FALSE(dialog.OcFrame()->isEnabled());
    toeInClay = true;
    dialog.SyncFromModel();
    EXPECT_TRUE(dialog.OcOption(0)->isChecked());
    EXPECT_EQ(parameters.ClayType(), Schmertman::kNC);

    dialog.ConeTypeOp(0)->click();
    EXPECT_FALSE(dialog.OcFrame()->isEnabled());
    // Typed text reaches LowerZone through textEdited, and material option 1 is concrete.
    Type(dialog.LowerZoneBox(), "2.5");
    EXPECT_FLOAT_EQ(parameters.LowerZone(), 2.5f);
    dialog.MaterialOption(1)->click();
    EXPECT_EQ(parameters.Material(), Schmertman::kConcrete);
}

} // namespace
} // namespace sondrix
