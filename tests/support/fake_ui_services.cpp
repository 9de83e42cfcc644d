#include "support/fake_ui_services.h"

#include <algorithm>
#include <stdexcept>

namespace sondrix::testing {

MsgResult FakeUiServices::Message(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                  const std::string& title)
{
    messages.push_back({text, buttons, icon, title.empty() ? std::string(kDefaultMessageTitle) : title});
    if (!answers.empty()) {
        MsgResult r = answers.front();
        answers.pop_front();
        return r;
    }
    return (buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel) ? MsgResult::Ok : MsgResult::Cancel;
}

std::optional<std::string> FakeUiServices::InputBox(const std::string& prompt, const std::string&,
                                                    const std::string&)
{
    inputPrompts.push_back(prompt);
    if (inputs.empty())
        return std::nullopt;
    auto r = inputs.front();
    inputs.pop_front();
    return r;
}

void FakeUiServices::PushPointer(MousePointer pointer)
{
    pointerStack.push_back(pointer);
    maxPointerDepth = std::max(maxPointerDepth, static_cast<int>(pointerStack.size()));
}

void FakeUiServices::PopPointer()
{
    if (pointerStack.empty())
        throw std::logic_error("pointer popped more often than pushed");
    pointerStack.pop_back();
}

} // namespace sondrix::testing
