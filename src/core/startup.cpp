/*
 * Works out the program's folders, prepares the core state before the main window loads, and joins
 * command-line arguments into one project path. PrepareStartUp reads core.ProgramFolder, so that
 * field must be set before it is called.
 */
#include "core/startup.h"

#include "core/core_state.h"

#include <algorithm>
#include <filesystem>

namespace sondrix {

std::string FindProgramFolder(const std::string& executableFolder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path beside(executableFolder);
    // Lexical only, no file-system access: an executable folder "/usr/bin" gives
    // "/usr/share/sondrix".
    const fs::path installed = (beside / ".." / "share" / "sondrix").lexically_normal();
    // The installed folder is tried first, so it wins when both hold the chart file; a file-system
    // error counts as not found.
    for (const fs::path& candidate : {installed, beside})
        if (fs::is_regular_file(candidate / "e-f.cla", ec))
            return candidate.string();
    return fs::is_directory(installed, ec) ? installed.string() : beside.string();
}

std::string HelpFilePath(const std::string& programFolder)
{
    return (std::filesystem::path(programFolder) / "help" / "index.html").string();
}

void PrepareStartUp(CoreState& core)
{
    core.HelpFile = HelpFilePath(core.ProgramFolder);
    core.Units.Tag = Units::kLoadingTag;
    bool switched = false; // nothing to mark: no project is open yet
    // The out flag is not used afterwards.
    core.Units.SetMetric(true, core.Ui, core.Pile_Info, switched);
    core.ApplyStartUpSettings();
}

std::string CommandLineProject(const std::vector<std::string>& arguments, const std::string& startFolder)
{
    std::string text;
    for (const auto& a : arguments) {
        if (!text.empty())
            text += ' ';
        text += a;
    }
    // Quotes go after joining, so the arguments `"my` and `file.prj"` give `my file.prj`.
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    if (text.empty())
        return text;
    std::filesystem::path p(text);
    // With no start folder, a relative path stays relative.
    if (p.is_relative() && !startFolder.empty())
        p = std::filesystem::path(startFolder) / p;
    return p.lexically_normal().string();
}

} // namespace sondrix
