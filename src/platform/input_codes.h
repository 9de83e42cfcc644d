#pragma once
// The numeric codes that the program's event handlers work with: mouse
// buttons (1 left, 2 right, 4 middle), the shift state (1 Shift, 2 Ctrl,
// 4 Alt), key codes (the virtual-key numbers: 13 Enter, 27 Esc, 46 Delete,
// 65.. letters, ...) and the mouse pointer shapes of UiServices.

#include "base/ui_services.h"

#include <QCursor>
#include <Qt>

namespace sondrix {

int MouseButtonCode(Qt::MouseButtons buttons);
int ShiftStateCode(Qt::KeyboardModifiers modifiers);
// The virtual-key number of a Qt key; 0 for a key without one.
int VirtualKeyCode(int qtKey);
Qt::CursorShape CursorShapeFor(MousePointer pointer);

} // namespace sondrix
