#pragma once
// What model code may ask of the user interface. Model code never opens a
// window itself: it calls these services, which the Qt layer implements for
// the running program and a scripted fake implements for tests.

#include <optional>
#include <string>

namespace sondrix {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Exclamation, Information, Question, Critical };
enum class MsgResult { Ok, Cancel, Yes, No };
enum class MousePointer { Default = 0, Crosshair = 2, Hourglass = 11 };

inline constexpr const char* kDefaultMessageTitle = "Sondrix";

class UiServices {
public:
    virtual ~UiServices() = default;

    // A message box; an empty title gives the program's default title.
    virtual MsgResult Message(const std::string& text, MsgButtons buttons, MsgIcon icon,
                              const std::string& title = std::string()) = 0;
    // An input box; nothing when the user cancels.
    virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText = std::string()) = 0;
    virtual void Beep() = 0;

    // The main window's status line.
    virtual void SetStatusText(const std::string& text) = 0;
    // Lets pending window events run during long work (painting, timers),
    // but no input of the user: no command may run while the program reads,
    // writes or computes.
    virtual void LetEventsRun() = 0;

    // The application-wide mouse pointer. Push and pop nest; use BusyPointer.
    virtual void PushPointer(MousePointer pointer) = 0;
    virtual void PopPointer() = 0;

    virtual void SetClipboardText(const std::string& text) = 0;
    virtual std::string ClipboardText() = 0;

    // Size of the screen in twips, for centring windows.
    virtual int ScreenWidthTwips() = 0;
    virtual int ScreenHeightTwips() = 0;
};

// Shows the hourglass for the lifetime of the guard, on every path out.
class BusyPointer {
public:
    explicit BusyPointer(UiServices& ui, MousePointer pointer = MousePointer::Hourglass) : ui_(ui)
    {
        ui_.PushPointer(pointer);
    }
    ~BusyPointer() { ui_.PopPointer(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    UiServices& ui_;
};

} // namespace sondrix
