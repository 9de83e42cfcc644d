#pragma once
// The UI services of a benchmark: answers nothing and shows nothing, so what
// is measured is the work itself. It counts the status texts and the event
// runs it is asked for, and can echo a message that would have been shown.
#include "base/ui_services.h"

#include <cstdio>
#include <optional>
#include <string>

namespace sondrix {

class QuietUi : public UiServices {
public:
    bool echoMessages = false;
    long statusTexts = 0;
    long eventRuns = 0;

    MsgResult Message(const std::string& text, MsgButtons, MsgIcon, const std::string&) override
    {
        if (echoMessages)
            std::fprintf(stderr, "message: %s\n", text.c_str());
        return MsgResult::Ok;
    }
    std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    void Beep() override {}
    void SetStatusText(const std::string&) override { ++statusTexts; }
    void LetEventsRun() override { ++eventRuns; }
    void PushPointer(MousePointer) override {}
    void PopPointer() override {}
    void SetClipboardText(const std::string&) override {}
    std::string ClipboardText() override { return {}; }
    int ScreenWidthTwips() override { return 1920 * 15; }
    int ScreenHeightTwips() override { return 1080 * 15; }
};

} // namespace sondrix
