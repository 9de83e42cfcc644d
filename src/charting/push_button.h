#pragma once
// A toolbar button made of a plain image: it draws a one-pixel bevel around
// the image on the image's container, sunken while the button is down or a
// mouse button is held on it, raised while the mouse is over it, flat
// otherwise (and always flat while disabled). A click toggles it and leaves
// "<Name>_Click" and its index in the mailbox given with Notification.

#include "charting/event_notification.h"
#include "charting/mouse_monitor.h"
#include "surface/placement.h"

#include <ctime>
#include <optional>
#include <string>

namespace sondrix {

// The image a button wraps (a window's image control): its rectangle on its
// container, in the container's units.
class ButtonImage : public virtual Placement {
public:
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    // Shows the image again over what its container drew.
    virtual void Refresh() = 0;
};

inline constexpr Colour kBevelShadow = 0x777777;
inline constexpr Colour kBevelLight = 0xFFFFFF;

class PushButton : public MouseOverTarget {
public:
    // Named "PushButton" and the creation time; enabled, visible, up, with
    // no index.
    PushButton();

    // The marker by which MouseMonitor knows that the button wants hover calls.
    std::string Tag = "report_over_me";
    // The window names its tools "Tool"; clicks report it.
    std::string Name;

    // "PushButton" followed by year, month, day, hour, minute and second,
    // each without leading zeros.
    static std::string CreationName(const std::tm& time);

    // Binds the image (not owned; it must outlive the button) and takes its
    // container; the image's visibility follows the button's.
    void SetImage(ButtonImage& image);
    bool ImageBound() const { return image_ != nullptr; }
    Surface* Container() const { return container_; }

    // The mailbox of the clicks (not owned).
    void Notification(EventNotification& mailbox) { notificationTarget_ = &mailbox; }
    bool Notifying() const { return notificationTarget_ != nullptr; }

    // The twips per pixel of the device the bevel is drawn for (the screen,
    // 15 by default).
    void SetDevice(double twipsPerPixelX, double twipsPerPixelY);

    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    // A member of a control array: Index is 0 or more.
    bool ControlArray() const { return index_ >= 0; }

    // Each write repaints.
    bool Enabled() const { return flags_ & kEnabled; }
    void SetEnabled(bool on);
    bool Visible() const { return flags_ & kVisible; }
    void SetVisible(bool on);
    bool Value() const { return flags_ & kValue; }
    void SetValue(bool down);
    bool Highlighted() const { return flags_ & kHighlighted; }

    // Toggles Value, repaints and posts the click.
    void Click();
    // The mouse came over the button (holding that mouse button) or left it.
    void GotFocus(std::optional<int> button) override;
    void GotFocus() { GotFocus(std::nullopt); }
    void LostFocus() override;
    // Draws the frame for the state, sunken while a mouse button is held.
    // Nothing is drawn before an image is bound.
    void Paint(std::optional<int> button = std::nullopt);
    void Refresh() { Paint(); }

    // The frame: the image grown by one device pixel on every side (0 while
    // no image is bound).
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;

    std::string HoverTag() const override { return Tag; }
    std::string HoverName() const override { return Name; }
    std::optional<int> HoverIndex() const override
    {
        return ControlArray() ? std::optional<int>(index_) : std::nullopt;
    }

private:
    static constexpr unsigned kEnabled = 0x1;
    static constexpr unsigned kVisible = 0x2;
    static constexpr unsigned kHighlighted = 0x4;
    static constexpr unsigned kValue = 0x8;
    void SetFlag(unsigned flag, bool on) { flags_ = on ? (flags_ | flag) : (flags_ & ~flag); }
    void EraseFrame();
    void DrawBevel(Colour topLeft, Colour bottomRight);

    unsigned flags_ = kEnabled | kVisible;
    int index_ = -1;
    Surface* container_ = nullptr;
    ButtonImage* image_ = nullptr;
    EventNotification* notificationTarget_ = nullptr;
    double twipsPerPixelX_ = 15;
    double twipsPerPixelY_ = 15;
};

} // namespace sondrix
