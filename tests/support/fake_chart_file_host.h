#pragma once
// A scripted stand-in for locating chart files: a program folder of the
// test's choosing and the answers of the file question from a queue.

#include "results/chart_source.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace sondrix::testing {

struct ChartFileQuestion {
    std::string filter;
    std::string title;
};

class FakeChartFileHost : public ChartFileHost {
public:
    std::string programFolder;
    // Answers of the next file questions; nullopt is a Cancel. With none
    // queued the question is cancelled.
    std::deque<std::optional<std::string>> choices;
    std::vector<ChartFileQuestion> questions;

    std::string ProgramFolder() override { return programFolder; }
    std::optional<std::string> ChooseChartFile(const std::string& filter, const std::string& title) override
    {
        questions.push_back({filter, title});
        if (choices.empty())
            return std::nullopt;
        std::optional<std::string> answer = choices.front();
        choices.pop_front();
        return answer;
    }
};

} // namespace sondrix::testing
