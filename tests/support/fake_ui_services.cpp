/*
 * Records every message, input prompt and mouse pointer change of the fake UI services, and
 * answers questions from queues that the test fills. A message with only an OK button needs no
 * scripted answer. Any other unanswered message or input box fails the running test through
 * ADD_FAILURE and returns a cancel. The pointer stack records its deepest level and throws when a
 * pop has no matching push.
 */
#include "support/fake_ui_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace sondrix::testing {

MsgResult FakeUiServices::Message(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                  const std::string& title)
{
    // An empty title is stored as the default title, so tests can compare titles directly.
    messages.push_back({text, buttons, icon, title.empty() ? std::string(kDefaultMessageTitle) : title});
    if (!answers.empty()) {
        MsgResult r = answers.front();
        answers.pop_front();
        return r;
    }
    if (buttons == MsgButtons::Ok)
        return MsgResult::Ok;
    // With no queued answer, a question fails the test but still returns Cancel, so the code under
    // test can go on.
    ADD_FAILURE() << "a question nobody scripted an answer for: \"" << text << "\"";
    return MsgResult::Cancel;
}

std::optional<std::string> FakeUiServices::InputBox(const std::string& prompt, const std::string&,
                                                    const std::string&)
{
    inputPrompts.push_back(prompt);
    if (inputs.empty()) {
        ADD_FAILURE() << "an input box nobody scripted an answer for: \"" << prompt << "\"";
        return std::nullopt;
    }
    auto r = inputs.front();
    inputs.pop_front();
    return r;
}

void FakeUiServices::PushPointer(MousePointer pointer)
{
    pointerStack.push_back(pointer);
    // maxPointerDepth keeps the highest depth reached, so a test can see nesting after all
    // pointers are popped.
    maxPointerDepth = std::max(maxPointerDepth, static_cast<int>(pointerStack.size()));
}

void FakeUiServices::PopPointer()
{
    if (pointerStack.empty())
        throw std::logic_error("pointer popped more often than pushed");
    pointerStack.pop_back();
}

} // namespace sondrix::testing
