#pragma once
// A file dialog for tests: answers from a queue instead of showing a window,
// and records every request. Give it to the shared CommonDialog:
//
//     auto scripted = std::make_unique<ScriptedFileDialogBackend>();
//     ScriptedFileDialogBackend& files = *scripted;
//     dialog.SetBackend(std::move(scripted));
//     files.choices.push_back(FileDialogChoice{"/tmp/x/a.sdx", 0}); // then ShowSave()
//     files.choices.push_back(std::nullopt);                        // a Cancel

#include "platform/common_dialog.h"

#include <deque>
#include <optional>
#include <vector>

namespace sondrix {

class ScriptedFileDialogBackend : public FileDialogBackend {
public:
    // With the queue empty, a dialog is cancelled.
    std::deque<std::optional<FileDialogChoice>> choices;
    std::vector<FileDialogRequest> requests;
    // Answers of the printer set-up, in order; with none queued it is cancelled.
    std::deque<bool> printerAnswers;
    int printerSetUps = 0;

    std::optional<FileDialogChoice> ChooseFile(const FileDialogRequest& request) override
    {
        requests.push_back(request);
        if (choices.empty())
            return std::nullopt;
        auto c = choices.front();
        choices.pop_front();
        return c;
    }

    bool SetUpPrinter(QPrinter&, const std::string&) override
    {
        ++printerSetUps;
        if (printerAnswers.empty())
            return false;
        bool a = printerAnswers.front();
        printerAnswers.pop_front();
        return a;
    }
};

} // namespace sondrix
