/*
 * Picks a chart file with the shared common dialog: it sets the filter and title, shows an Open
 * dialog, and answers nothing unless a file was chosen.
 */
#include "results/ui/chart_file_dialog.h"

#include "platform/common_dialog.h"

namespace sondrix {

std::optional<std::string> CommonDialogChartFileHost::ChooseChartFile(const std::string& filter,
                                                                       const std::string& title)
{
    dialog_.SetFilter(filter);
    dialog_.SetDialogTitle(title);
    if (dialog_.ChooseOpen() != DialogResult::Chosen)
        return std::nullopt;
    return dialog_.FileName();
}

} // namespace sondrix
