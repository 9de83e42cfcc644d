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
        EXPECT_EQ(ok, orientation == Qt::Horizontal ? 1 : 0);
    }
}

TEST(DialogChrome, CentresTheWindowOnTheFreeAreaOfItsScreen)
{
    QDialog dialog;
    dialog.resize(300, 200);
    CentreOnScreen(dialog);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(dialog.pos() + dialog.rect().center(), area.center());
}

} // namespace
} // namespace sondrix
