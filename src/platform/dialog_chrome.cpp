/*
 * Builds parts shared by dialog windows: centring a window on its screen and rows of OK and Cancel
 * buttons. Each row maker creates buttons owned by the dialog and a parentless layout that the
 * caller must insert. It names the buttons "OK" and "Cancel" so they can be found by object name,
 * and decides which button, if any, the Enter key presses.
 */
#include "platform/dialog_chrome.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace sondrix {

void CentreOnScreen(QWidget& window)
{
    // Uses the window's own screen, or else the primary screen; with neither, the window stays
    // where it is.
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen)
        window.move(screen->availableGeometry().center() - window.rect().center());
}

OkCancelRow MakeOkCancelRow(QWidget* dialog, Qt::Orientation orientation, const QString& okCaption)
{
    OkCancelRow row{};
    row.layout = orientation == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout)
                                               : static_cast<QBoxLayout*>(new QVBoxLayout);
    row.ok = new QPushButton(okCaption, dialog);
    row.ok->setObjectName(QStringLiteral("OK"));
    row.ok->setDefault(true);
    row.cancel = new QPushButton(QStringLiteral("&Cancel"), dialog);
    row.cancel->setObjectName(QStringLiteral("Cancel"));
    // A horizontal row pushes the buttons to the right; a vertical row keeps them at the top. The
    // default OK button takes the Enter key.
    if (orientation == Qt::Horizontal)
        row.layout->addStretch(1);
    row.layout->addWidget(row.ok);
    row.layout->addWidget(row.cancel);
    if (orientation == Qt::Vertical)
        row.layout->addStretch(1);
    return row;
}

OkCancelRow MakeCancelOkRow(QWidget* dialog, std::initializer_list<QPushButton*> leading, const QString& okCaption,
                            EnterKey enter)
{
    OkCancelRow row{};
    row.layout = new QHBoxLayout;
    row.cancel = new QPushButton(QStringLiteral("&Cancel"), dialog);
    row.cancel->setObjectName(QStringLiteral("Cancel"));
    row.ok = new QPushButton(okCaption, dialog);
    row.ok->setObjectName(QStringLiteral("OK"));
    for (QPushButton* b : leading)
        row.layout->addWidget(b);
    row.layout->addStretch(1);
    row.layout->addWidget(row.cancel);
    row.layout->addWidget(row.ok);
    if (enter == EnterKey::PressesOk) {
        row.ok->setDefault(true);
    } else {
        for (QPushButton* b : leading)
            b->setAutoDefault(false);
        for (QPushButton* b : {row.cancel, row.ok})
            b->setAutoDefault(false);
    }
    return row;
}

OkRow MakeOkRow(QWidget* dialog, Qt::AlignmentFlag where)
{
    OkRow row{new QHBoxLayout, new QPushButton(QStringLiteral("&OK"), dialog)};
    row.ok->setObjectName(QStringLiteral("OK"));
    row.ok->setDefault(true);
    row.layout->addStretch(1);
    row.layout->addWidget(row.ok);
    // Only Qt::AlignRight puts the button at the right edge; any other value centres it between
    // two stretches.
    if (where != Qt::AlignRight)
        row.layout->addStretch(1);
    return row;
}

} // namespace sondrix
