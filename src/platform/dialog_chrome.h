#pragma once
// What the program's dialogs share around their own controls: where they
// stand on the screen and the row of their OK and Cancel buttons.

#include <QString>
#include <Qt>

#include <initializer_list>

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

// Which button Enter presses in a dialog's button row.
enum class EnterKey {
    PressesOk,   // OK is the default button
    PressesNone, // no button is a default: Enter in a box must not run the dialog
};

// The row of a dialog whose Cancel stands left of its OK (or "P&roceed") at
// the right edge, after the dialog's own buttons, given in order, at the
// left edge. The buttons are named "OK" and "Cancel" (a dialog whose
// controls have other names renames them); the caller adds the layout and
// connects the buttons.
OkCancelRow MakeCancelOkRow(QWidget* dialog, std::initializer_list<QPushButton*> leading = {},
                            const QString& okCaption = QStringLiteral("&OK"),
                            EnterKey enter = EnterKey::PressesOk);

// The lone OK button of a dialog that only shows or only hides, named "OK"
// and the default, centred in its row or at its right edge.
struct OkRow {
    QBoxLayout* layout;
    QPushButton* ok;
};
OkRow MakeOkRow(QWidget* dialog, Qt::AlignmentFlag where = Qt::AlignHCenter);

} // namespace sondrix
