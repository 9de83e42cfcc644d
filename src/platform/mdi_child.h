#pragma once
// How the child windows of the main window's MDI area come up: the one rule
// every kind of child window follows.
//
// While the active window is maximized, a window that becomes the active one
// (opened, shown again, or brought forward by the area's keys) is maximized
// as well, as in every MDI program. A window of fixed size (its widget has
// one size only) is never stretched: for it the maximized state is left, and
// every window is in its normal frame again. Sizes and places are given to a
// window's normal frame before it is first shown, whatever state the area is
// in, so that leaving the maximized state gives each window its own size and
// place back.

#include <QObject>
#include <QSize>
#include <Qt>

#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace sondrix {

// The area applies the rule above from now on (once, by its owner), and
// shows scroll bars while a window stands past its edges.
void FollowMdiRule(QMdiArea& area);

// Adds widget to area as a hidden child window with the given frame
// (Qt::SubWindow and the hints), or the area's usual frame when none is
// given. A window of fixed size gets no maximize button.
QMdiSubWindow& AddMdiChild(QMdiArea& area, QWidget& widget, Qt::WindowFlags flags = {});

// Whether the window's widget has one size only.
bool IsFixedSizeMdiChild(const QMdiSubWindow& sub);

// Where a child window stands in the area when it opens.
enum class MdiPlace {
    AreaChooses, // where the area put it when it was added
    TopCentre,   // centred across the area, at its top
    Centre,      // in the middle of the area
};

// Gives a child window that has not been shown yet its normal frame around
// a widget of client pixels, at place.
void SetMdiChildGeometry(QMdiSubWindow& sub, QSize client, MdiPlace place = MdiPlace::AreaChooses);

// Shows the child window (and its widget) inside the area where it fits
// (a window larger than the area at its left or top edge, the area
// scrolling to the rest) and makes it the active one; a minimised window is
// restored.
void ShowMdiChild(QMdiSubWindow& sub);

// The child window the user works in: the area's current window while it
// is shown and not minimised, else none. A hidden, closed or minimised
// window is not the active one, though the area may still name it.
QMdiSubWindow* ShownActiveMdiChild(const QMdiArea& area);

// Calls changed whenever ShownActiveMdiChild may give another answer: on
// every activation, and whenever a child window added by AddMdiChild is
// shown, hidden, minimised or restored; until context goes or the
// connection is broken.
QMetaObject::Connection OnShownActiveMdiChildChange(QMdiArea& area, QObject& context,
                                                    std::function<void()> changed);

} // namespace sondrix
