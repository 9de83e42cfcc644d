#pragma once
// The start procedure's steps that need no window. The main window's load
// runs between PrepareStartUp and the opening of a project named on the
// command line, so that the opened project finds the method summary filled
// and the unit system chosen.

#include <string>
#include <vector>

namespace sondrix {

class CoreState;

// The folder of the program's data files for a program in executableFolder:
// <prefix>/share/sondrix when the program is installed in <prefix>/bin, the
// executable's own folder in the build tree. The folder that holds the chart
// file "e-f.cla" wins; when neither does, the installed folder if it exists,
// else the executable's folder.
std::string FindProgramFolder(const std::string& executableFolder);

// The help file under the program folder.
std::string HelpFilePath(const std::string& programFolder);

// In this order: the help file (CoreState::HelpFile), the unit weight of
// water (10 kN/m³), metric units selected with the units model's "Loading"
// tag (so that the next switch converts without asking, until the first
// project is opened), the project's summary as the current one with its
// pile method names and window indices, and the printer fonts.
void PrepareStartUp(CoreState& core);

// The project a user named on the command line: the arguments joined by
// blanks (so a path split by an unquoted blank is whole again) with every
// double quote removed, made absolute against the folder the program was
// started in. Empty when there are no arguments.
std::string CommandLineProject(const std::vector<std::string>& arguments, const std::string& startFolder);

} // namespace sondrix
