#pragma once
// A scripted stand-in for the user interface: records every message, input
// box, status text and pointer change, and answers questions from queues.
//
// Strict: a question (a message box with a choice, an input box) that the
// test did not script an answer for fails the test that asked it, and is
// answered Cancel. A message with only an OK button is no question.

#include "base/ui_services.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace sondrix::testing {

struct RecordedMessage {
    std::string text;
    MsgButtons buttons;
    MsgIcon icon;
    std::string title; // the title shown (the default when none was given)
};

class FakeUiServices : public UiServices {
public:
    // Answers for the next questions, in order. A box with only OK answers
    // Ok without taking one (but takes a queued one when there is one).
    std::deque<MsgResult> answers;
    // Answers for the next input boxes; nullopt is a Cancel.
    std::deque<std::optional<std::string>> inputs;

    std::vector<RecordedMessage> messages;
    std::vector<std::string> inputPrompts;
    std::vector<std::string> statusTexts;
    std::vector<MousePointer> pointerStack;
    int beeps = 0;
    int eventRuns = 0;
    int maxPointerDepth = 0;
    std::string clipboard;
    int screenWidthTwips = 1920 * 15;
    int screenHeightTwips = 1080 * 15;

    MsgResult Message(const std::string& text, MsgButtons buttons, MsgIcon icon,
                      const std::string& title = std::string()) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText = std::string()) override;
    void Beep() override { ++beeps; }
    void SetStatusText(const std::string& text) override { statusTexts.push_back(text); }
    void LetEventsRun() override { ++eventRuns; }
    void PushPointer(MousePointer pointer) override;
    void PopPointer() override;
    void SetClipboardText(const std::string& text) override { clipboard = text; }
    std::string ClipboardText() override { return clipboard; }
    int ScreenWidthTwips() override { return screenWidthTwips; }
    int ScreenHeightTwips() override { return screenHeightTwips; }

    std::string LastStatus() const { return statusTexts.empty() ? std::string() : statusTexts.back(); }
    std::string LastMessage() const { return messages.empty() ? std::string() : messages.back().text; }
};

} // namespace sondrix::testing
