#pragma once
// Hover tracking for a window's toolbar: the window reports, on every mouse
// event, the object under the mouse (with the mouse button for events on a
// tool); the monitor tells the object it left LostFocus and the one it
// entered GotFocus, when they carry the "report_over_me" marker in their
// tag. Objects are told apart by name ("Tool(0)" and "Tool(1)" for members of
// a control array), so moving from one tool to the next is noticed, and so
// is pressing or releasing a button on the same tool.

#include <optional>
#include <string>

namespace sondrix {

// An object that the window reports to the monitor.
class MouseOverTarget {
public:
    virtual ~MouseOverTarget() = default;
    // Objects that want hover calls carry "report_over_me" (any case).
    virtual std::string HoverTag() const = 0;
    virtual std::string HoverName() const = 0;
    // The index of a member of a control array; nothing for other objects.
    virtual std::optional<int> HoverIndex() const = 0;
    // The mouse came over the object, with the button held (if reported).
    virtual void GotFocus(std::optional<int> button) = 0;
    virtual void LostFocus() = 0;
};

// A control of the window that takes part only by its name (the background,
// a mask image, the toolbar): it wants no hover calls unless tagged.
class NamedControl : public MouseOverTarget {
public:
    explicit NamedControl(std::string name, std::optional<int> index = std::nullopt, std::string tag = {})
        : name_(std::move(name)), index_(index), tag_(std::move(tag))
    {
    }
    std::string HoverTag() const override { return tag_; }
    std::string HoverName() const override { return name_; }
    std::optional<int> HoverIndex() const override { return index_; }
    void GotFocus(std::optional<int>) override {}
    void LostFocus() override {}

private:
    std::string name_;
    std::optional<int> index_;
    std::string tag_;
};

class MouseMonitor {
public:
    // The object under the mouse now (kept by reference until the next
    // report: it must live as long as the monitor, as the window's controls
    // do), and the mouse button when the event gives one.
    void MouseOver(MouseOverTarget& object, std::optional<int> button = std::nullopt);

    bool Active() const { return active_; }
    MouseOverTarget* LastObject() const { return lastObject_; }
    int LastButton() const { return lastButton_; }

    // "Name(Index)" for a member of a control array, else the name.
    static std::string ObjectName(const MouseOverTarget& object);

private:
    MouseOverTarget* lastObject_ = nullptr;
    int lastButton_ = 0;
    bool active_ = false;
};

} // namespace sondrix
