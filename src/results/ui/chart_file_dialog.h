#pragma once
// Locating a chart file in the running program: the program folder, and the
// main window's common dialog (FileMan_dlg) when the file is not there.

#include "results/chart_source.h"

#include <optional>
#include <string>
#include <utility>

namespace sondrix {

class CommonDialog;

class CommonDialogChartFileHost : public ChartFileHost {
public:
    CommonDialogChartFileHost(CommonDialog& dialog, std::string programFolder)
        : dialog_(dialog), programFolder_(std::move(programFolder))
    {
    }

    std::string ProgramFolder() override { return programFolder_; }
    // Sets the dialog's filter and title and shows it as an Open dialog. A
    // cancel answers nothing, whatever cancel error an earlier command left
    // switched on.
    std::optional<std::string> ChooseChartFile(const std::string& filter, const std::string& title) override;

private:
    CommonDialog& dialog_;
    std::string programFolder_;
};

} // namespace sondrix
