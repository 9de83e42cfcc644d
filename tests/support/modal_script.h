#pragma once
// Acting on a modal dialog from a test. The action runs once the dialog is
// up, inside the dialog's own event loop. The test fails, instead of hanging
// or silently skipping the action, when
//   - the dialog never comes (checked when the script goes out of scope), or
//     another modal window blocks the way until the time is up (that window
//     is closed, so the test goes on);
//   - the action leaves the dialog open longer than the time (it is closed).
//
//     auto modal = testing::OnModal<QMessageBox>([](QMessageBox& box) { box.accept(); });
//     ui.Message(...);  // blocks until the box is answered

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace sondrix::testing {

inline constexpr int kModalTimeoutMs = 10000;

class ModalScript {
public:
    // The dialog once it is up, else nullptr.
    using Match = std::function<QWidget*()>;
    using Action = std::function<void(QWidget& dialog)>;

    ModalScript(std::string what, Match match, Action action, int timeoutMs = kModalTimeoutMs);
    // Fails the test when the dialog never came.
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    bool ActionRan() const { return state_ != State::Waiting; }

private:
    enum class State { Waiting, Acted, Finished };
    void Poll();
    static void CloseByForce(QWidget* window);

    std::string what_;
    Match match_;
    Action action_;
    std::chrono::milliseconds timeout_;
    std::chrono::steady_clock::time_point since_;
    State state_ = State::Waiting;
    QPointer<QWidget> dialog_;
    QTimer timer_;
};

// The visible top-level window of type Dialog, the active modal one first.
template <class Dialog>
Dialog* ShownDialog()
{
    if (auto* modal = qobject_cast<Dialog*>(QApplication::activeModalWidget()); modal && modal->isVisible())
        return modal;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<Dialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// Runs fn on the dialog of type Dialog once it is shown; keep the result
// alive until the call that shows the dialog has returned.
template <class Dialog, class Fn>
[[nodiscard]] std::unique_ptr<ModalScript> OnModal(Fn fn, int timeoutMs = kModalTimeoutMs)
{
    return std::make_unique<ModalScript>(
        Dialog::staticMetaObject.className(), [] { return static_cast<QWidget*>(ShownDialog<Dialog>()); },
        [fn](QWidget& w) { fn(static_cast<Dialog&>(w)); }, timeoutMs);
}

} // namespace sondrix::testing
