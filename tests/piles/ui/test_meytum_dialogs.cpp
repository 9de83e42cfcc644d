#include "piles/ui/meytum_dialogs.h"

#include "support/fake_ui_services.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sondrix {
namespace {

using testing::FakeUiServices;

struct MeytumDialogsTest : ::testing::Test {
    FakeUiServices ui;
    bool modified = false;
    MeyTumPile pile;
    std::vector<std::string> methodsRun;

    PileMethodDialog::Services Services()
    {
        return {ui, modified, [] { return true; }, [] {}, {}, {}, [this] {
                    methodsRun.push_back(pile.MeyTumMethod);
                    return RunOutcome::Done();
                }};
    }
    template <class Dialog> PileMethodDialog::Ending Proceed(Dialog& dialog)
    {
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.ProceedButton()->click(); });
        return dialog.Open();
    }
};

TEST_F(MeytumDialogsTest, EachDialogNamesItsMethodBeforeTheSharedRun)
{
    MeytumDialog meytum(pile, Services());
    TumayParameters none;
    TumayDialog tumay(pile, none, Services());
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
    EXPECT_TRUE(pile.meyerhof.IsBored());

    dialog.SoilConditionList()->setCurrentIndex(2);
    dialog.BoredList()->setCurrentIndex(0);
    dialog.PenetrationEdit()->setText("2.5");
    emit dialog.PenetrationEdit()->textEdited("2.5");
    EXPECT_EQ(pile.meyerhof.SoilCondition, 3);
    EXPECT_EQ(pile.meyerhof.Bored, 0);
    EXPECT_FLOAT_EQ(pile.meyerhof.Penetration, 2.5f);

    pile.meyerhof.Unload();
    dialog.SyncFromModel();
    EXPECT_EQ(dialog.BoredList()->currentIndex(), -1);
    EXPECT_EQ(dialog.PenetrationEdit()->text(), "1");
}

} // namespace
} // namespace sondrix
