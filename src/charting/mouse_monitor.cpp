/*
 * Tracks the object under the mouse: each report is compared by name and button with the previous
 * one, and on a change the old object gets LostFocus and the new one GotFocus, each only if its
 * tag asks for hover calls. The first report only records the object.
 */
#include "charting/mouse_monitor.h"

#include <cctype>

namespace sondrix {

namespace {

// A case-insensitive search anywhere in the tag, so "x REPORT_OVER_ME" qualifies.
bool WantsHoverCalls(const MouseOverTarget& object)
{
    std::string tag = object.HoverTag();
    for (char& c : tag)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tag.find("report_over_me") != std::string::npos;
}

} // namespace

std::string MouseMonitor::ObjectName(const MouseOverTarget& object)
{
    const std::optional<int> index = object.HoverIndex();
    if (index)
        return object.HoverName() + "(" + std::to_string(*index) + ")";
    return object.HoverName();
}

void MouseMonitor::MouseOver(MouseOverTarget& object, std::optional<int> button)
{
    const int b = button.value_or(0);
    // Objects are compared by name, not by address, and a missing button counts as 0.
    if (active_ && lastObject_ && (ObjectName(object) != ObjectName(*lastObject_) || b != lastButton_)) {
        if (WantsHoverCalls(*lastObject_))
            lastObject_->LostFocus();
        if (WantsHoverCalls(object))
            object.GotFocus(button);
    }
    lastObject_ = &object;
    lastButton_ = b;
    active_ = true;
}

} // namespace sondrix
