#pragma once
// What the program's dialogs share around their own controls: where they
// stand on the screen and the row of their OK and Cancel buttons.

#include <QString>
#include <Qt>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace sondrix {

// Centres the window on the free area of its screen (the primary screen
// while it has none), at its present size.
void CentreOnScreen(QWidget& window);

// The OK and Cancel buttons of a dialog, named "OK" and "Cancel", OK the
// default button (Enter presses it). In a horizontal row they stand at the
// right edge, in a vertical one at the top. The caller adds the layout and
// connects the buttons.
struct OkCancelRow {
    QBoxLayout* layout;
    QPushButton* ok;
    QPushButton* cancel;
};
OkCancelRow MakeOkCancelRow(QWidget* dialog, Qt::Orientation orientation = Qt::Horizontal,
                            const QString& okCaption = QStringLiteral("&OK"));

} // namespace sondrix
