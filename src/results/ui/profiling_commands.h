#pragma once
// The soil profilings in the running program:
//   - Analysis > Soil Profiling > Eslami-Fellenius and Robertson (1991) show
//     their dialog over the profiling's parameters; Proceed runs the
//     profiling into its results window, shows the window and marks the
//     project changed;
//   - Results > Soil Profiling shows a profiling's window and computes its
//     rows when they are not computed (after an Open);
//   - the two runs are registered with the results windows, so a profiling
//     window read after an Open computes itself; a run enables its Results
//     item, however it was started;
//   - the parameter sections go into the project file when the profiling is
//     used, and RobertsonParam's two values follow the unit switch.


namespace sondrix {

class ResultWindows;
class ResultsState;
class VorForm;

inline constexpr const char* kEslamiProfilingCaption = "Eslami-Fellenius Profiling Results";
inline constexpr const char* kEslamiResultsCaption = "Soil Profiling Results: Eslami-Fellenius";
inline constexpr const char* kRobertsonResultsCaption = "Soil Profiling Results: Robertson (1991)";

// The results' state (with the profilings' parameters and charts) and the
// results windows outlive the main window and the registrations.
void RegisterProfilingCommands(VorForm& form, ResultsState& results, ResultWindows& windows);

} // namespace sondrix
