/*
 * Tests the dialog button-row builders and the window-centring helper. Each test builds a QDialog,
 * installs the returned layout, and checks the button names, texts, default flags and positions in
 * the layout. The loops run every variant (orientation, Enter-key behaviour, alignment) on a fresh
 * dialog. Centring is checked against the primary screen's available geometry.
 */
#include "platform/dialog_chrome.h"

#include <QBoxLayout>
#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

namespace sondrix {
namespace {

TEST(DialogChrome, TheOkCancelRowInBothDirections)
{
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        QDialog dialog;
        const OkCancelRow row = MakeOkCancelRow(&dialog, orientation, "P&roceed");
        // setLayout gives the layout to the dialog, so it is destroyed with the dialog at the end
        // of each pass.
        dialog.setLayout(row.layout);
        EXPECT_EQ(row.ok->objectName(), "OK");
        EXPECT_EQ(row.ok->text(), "P&roceed");
        EXPECT_TRUE(row.ok->isDefault());
        EXPECT_EQ(row.cancel->objectName(), "Cancel");
        EXPECT_EQ(row.cancel->text(), "&Cancel");
        EXPECT_FALSE(row.cancel->isDefault());
        // OK before Cancel; the free space before them in a row, after them
        // in a column.
        ASSERT_EQ(row.layout->count(), 3);
        const int ok = row.layout->indexOf(row.ok);
        EXPECT_EQ(row.layout->indexOf(row.cancel), ok + 1);
        // A row reads stretch, OK, Cancel, so OK is at 1. A column reads OK, Cancel, stretch, so
        // OK is at 0.
        EXPECT_EQ(ok, orientation == Qt::Horizontal ? 1 : 0);
    }
}

TEST(DialogChrome, TheCancelOkRowAfterTheDialogsOwnButtons)
{
    for (EnterKey enter : {EnterKey::PressesOk, EnterKey::PressesNone}) {
        QDialog dialog;
        auto* own = new QPushButton("&Reset", &dialog);
        const OkCancelRow row = MakeCancelOkRow(&dialog, {own}, "P&roceed", enter);
        dialog.setLayout(row.layout);
        EXPECT_EQ(row.ok->objectName(), "OK");
        EXPECT_EQ(row.ok->text(), "P&roceed");
        EXPECT_EQ(row.cancel->objectName(), "Cancel");
        // The dialog's own button at the left, then the free space, Cancel, OK.
        ASSERT_EQ(row.layout->count(), 4);
        EXPECT_EQ(row.layout->indexOf(own), 0);
        EXPECT_NE(row.layout->itemAt(1)->spacerItem(), nullptr);
        EXPECT_EQ(row.layout->indexOf(row.cancel), 2);
        EXPECT_EQ(row.layout->indexOf(row.ok), 3);
        // Enter presses OK, or no button at all (none becomes the default
        // when it takes the focus).
        const bool okDefault = enter == EnterKey::PressesOk;
        EXPECT_EQ(row.ok->isDefault(), okDefault);
        for (QPushButton* b : {own, row.cancel, row.ok}) {
            // This fails only when Enter is meant to press nothing yet a button is auto-default,
            // since such a button becomes the default once focused. The button's text labels the
            // failure.
            EXPECT_FALSE(!okDefault && b->autoDefault()) << b->text().toStdString();
        }
    }
}

TEST(DialogChrome, TheLoneOkButtonCentredOrAtTheRight)
{
    for (Qt::AlignmentFlag where : {Qt::AlignHCenter, Qt::AlignRight}) {
        QDialog dialog;
        const OkRow row = MakeOkRow(&dialog, where);
        dialog.setLayout(row.layout);
        EXPECT_EQ(row.ok->objectName(), "OK");
        EXPECT_EQ(row.ok->text(), "&OK");
        EXPECT_TRUE(row.ok->isDefault());
        const int ok = row.layout->indexOf(row.ok);
        EXPECT_EQ(ok, 1);
        // Centred gives stretch, OK, stretch (3 items). Right gives stretch, OK (2 items). OK sits
        // at index 1 in both.
        EXPECT_EQ(row.layout->count(), where == Qt::AlignRight ? 2 : 3);
    }
}

TEST(DialogChrome, CentresTheWindowOnTheFreeAreaOfItsScreen)
{
    QDialog dialog;
    dialog.resize(300, 200);
    CentreOnScreen(dialog);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // For 300×200, rect().center() is (149, 99). The window's top-left plus that offset must land
    // on the centre of the screen area left free of panels.
    EXPECT_EQ(dialog.pos() + dialog.rect().center(), area.center());
}

} // namespace
} // namespace sondrix
