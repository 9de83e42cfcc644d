/*
 * A QTimer polls every 5 ms. While Waiting, it asks match_ for the dialog and runs the action on
 * it once; while Acted, it waits for that dialog to close. Each phase has its own timeout_,
 * counted from construction and then from the action. When it expires, the test fails and the
 * blocking window is closed.
 */
#include "support/modal_script.h"

#include <QDialog>

#include <gtest/gtest.h>

namespace sondrix::testing {

ModalScript::ModalScript(std::string what, Match match, Action action, int timeoutMs)
    : what_(std::move(what)), match_(std::move(match)), action_(std::move(action)), timeout_(timeoutMs),
      since_(std::chrono::steady_clock::now())
{
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
}

ModalScript::~ModalScript()
{
    timer_.stop();
    if (state_ == State::Waiting)
        ADD_FAILURE() << "the " << what_ << " the test waited for never came";
}

void ModalScript::CloseByForce(QWidget* window)
{
    if (!window)
        return;
    // reject ends a dialog's exec loop, so the blocked call returns; other windows are closed.
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

void ModalScript::Poll()
{
    const auto now = std::chrono::steady_clock::now();
    switch (state_) {
    case State::Waiting:
        if (QWidget* dialog = match_()) {
            dialog_ = dialog;
            state_ = State::Acted;
            since_ = now;
            // The action may run a nested event loop of its own; this timer
            // must not act twice meanwhile.
            timer_.stop();
            action_(*dialog);
            timer_.start();
        } else if (now - since_ > timeout_) {
            ADD_FAILURE() << "no " << what_ << " came within " << timeout_.count() << " ms";
            state_ = State::Finished;
            timer_.stop();
            CloseByForce(QApplication::activeModalWidget());
        }
        break;
    case State::Acted:
        // dialog_ is a QPointer, so a deleted dialog reads as null and counts as closed.
        if (!dialog_ || !dialog_->isVisible()) {
            state_ = State::Finished;
            timer_.stop();
        } else if (now - since_ > timeout_) {
            ADD_FAILURE() << "the " << what_ << " stayed open after the test acted on it";
            state_ = State::Finished;
            timer_.stop();
            CloseByForce(dialog_);
        }
        break;
    case State::Finished:
        timer_.stop();
        break;
    }
}

} // namespace sondrix::testing
