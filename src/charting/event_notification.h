#pragma once
// The mailbox of a window's toolbar buttons: a click leaves its description
// ("Tool_Click") and the button's index here, and the window reads them
// right after the click. Each click overwrites both.

#include <string>

namespace sondrix {

struct EventNotification {
    std::string Description;
    int Index = 0;
};

} // namespace sondrix
