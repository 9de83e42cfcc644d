#include "platform/paint_guard.h"

namespace sondrix {

namespace {
// Paint events nest only on the user-interface thread, so one counter per
// thread is the whole state of the guard.
thread_local int paintDepth = 0;
} // namespace

PaintEventScope::PaintEventScope() { ++paintDepth; }
PaintEventScope::~PaintEventScope() { --paintDepth; }
bool PaintEventScope::Active() { return paintDepth > 0; }

} // namespace sondrix
