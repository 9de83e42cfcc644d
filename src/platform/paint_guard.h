#pragma once
// Marks the time a widget spends in its paint event. Letting pending events
// run from inside a paint event would paint again from within the paint, so
// UiServices::LetEventsRun does nothing while a scope is open. Every paint
// event of the program's own widgets opens one:
//
//     void MyWidget::paintEvent(QPaintEvent*) { PaintEventScope scope; ... }

namespace sondrix {

class PaintEventScope {
public:
    PaintEventScope();
    ~PaintEventScope();
    PaintEventScope(const PaintEventScope&) = delete;
    PaintEventScope& operator=(const PaintEventScope&) = delete;

    // True while any paint event of the user-interface thread is running.
    static bool Active();
};

} // namespace sondrix
