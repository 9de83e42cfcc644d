/*
 * Turns Qt input into numeric codes: bitmasks for mouse buttons and modifier keys, virtual key
 * numbers for keys, and the pointer enum into a Qt cursor shape.
 */
#include "platform/input_codes.h"

namespace sondrix {

int MouseButtonCode(Qt::MouseButtons buttons)
{
    int code = 0;
    // Left is 1, right 2 and middle 4; other buttons are ignored, so left plus middle gives 5.
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

int ShiftStateCode(Qt::KeyboardModifiers modifiers)
{
    int code = 0;
    // Shift is 1, Control 2 and Alt 4; other modifiers are ignored.
    if (modifiers & Qt::ShiftModifier)
        code |= 1;
    if (modifiers & Qt::ControlModifier)
        code |= 2;
    if (modifiers & Qt::AltModifier)
        code |= 4;
    return code;
}

int VirtualKeyCode(int qtKey)
{
    // Letters run in order from 65, so Key_C gives 67.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 65 + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 48 + (qtKey - Qt::Key_0);
    // F1 gives 112, and F24 gives 135.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    // Tab and Backtab both give 9, and Return and Enter both give 13.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period: return 190;
    case Qt::Key_Comma: return 188;
    // Any key not listed gives 0.
    default: return 0;
    }
}

Qt::CursorShape CursorShapeFor(MousePointer pointer)
{
    switch (pointer) {
    case MousePointer::Crosshair: return Qt::CrossCursor;
    case MousePointer::Hourglass: return Qt::WaitCursor;
    case MousePointer::Default: break;
    }
    // Default, and any value not handled above, gives the arrow.
    return Qt::ArrowCursor;
}

} // namespace sondrix
