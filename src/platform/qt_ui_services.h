#pragma once
// The user-interface services of the running program, with Qt: message and
// input boxes, the beep, the application-wide pointer, the status line,
// letting pending events run, the clipboard and the screen size.
//
// The main window owns one instance and connects its status label:
//
//     services.SetStatusLabel(statusLabel);                  // or
//     services.SetStatusSink([](const std::string& t) { ... });

#include "base/ui_services.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>

class QLabel;
class QTimer;
class QWidget;

namespace sondrix {

class QtUiServices : public UiServices {
public:
    explicit QtUiServices(QWidget* dialogParent = nullptr);
    ~QtUiServices() override;

    // The window that message and input boxes belong to.
    void SetDialogParent(QWidget* parent) { parent_ = parent; }
    // Where status texts go. Updates reach the sink at most a few times a
    // second; the last text always arrives, an empty text at once.
    void SetStatusSink(std::function<void(const std::string&)> sink);
    void SetStatusLabel(QLabel* label);
    // The status text last given (whether or not shown yet).
    const std::string& StatusText() const { return status_; }

    MsgResult Message(const std::string& text, MsgButtons buttons, MsgIcon icon,
                      const std::string& title = std::string()) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText = std::string()) override;
    void Beep() override;
    void SetStatusText(const std::string& text) override;
    // processEvents, at most every few tens of milliseconds, and never from
    // inside a paint event; the user's input meanwhile (keys, clicks, drops,
    // the close box) is dropped, so that no command runs in the middle of
    // the work.
    void LetEventsRun() override;
    void PushPointer(MousePointer pointer) override;
    void PopPointer() override;
    int PointerDepth() const { return pointerDepth_; }
    void SetClipboardText(const std::string& text) override;
    std::string ClipboardText() override;
    int ScreenWidthTwips() override;
    int ScreenHeightTwips() override;

    // The box Message shows, for tests and for callers that want it modeless.
    static std::unique_ptr<QMessageBox> MakeMessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                                       const std::string& title, QWidget* parent);
    static MsgResult ResultOf(int standardButton, MsgButtons buttons);

private:
    void FlushStatus();

    QPointer<QWidget> parent_;
    std::function<void(const std::string&)> sink_;
    std::string status_;
    std::string shown_;
    QElapsedTimer sinceStatus_;
    QElapsedTimer sinceEvents_;
    std::unique_ptr<QTimer> statusTimer_;
    int pointerDepth_ = 0;
};

} // namespace sondrix
