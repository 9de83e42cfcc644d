#include "platform/dialog_chrome.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace sondrix {

void CentreOnScreen(QWidget& window)
{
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
    if (orientation == Qt::Horizontal)
        row.layout->addStretch(1);
    row.layout->addWidget(row.ok);
    row.layout->addWidget(row.cancel);
    if (orientation == Qt::Vertical)
        row.layout->addStretch(1);
    return row;
}

} // namespace sondrix
