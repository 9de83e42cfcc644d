#pragma once
// The owners of the sections of a project file, in file order. The project
// writer and reader walk this table; each subsystem registers its own
// sections, so a new analysis adds its parameters without touching the code
// that writes and reads the file.
//
// The file's first section ("Sondrix") belongs to the writer itself. Then
// come the project's own sections (test information, method summary, pile,
// sounding), always present, and then, for each analysis that was used, its
// steps: its results window learns its analysis code, then the parameter
// section, then the soil layer section. Analyses stand in this order: the
// Eslami-Fellenius profiling, the Robertson (1991) profiling, the
// Robertson-Campanella profiling, then the pile methods by their entry
// of the method summary (Eslami-Fellenius, Dutch, LCPC, Meyerhof,
// Schmertmann, Tumay).
//
// The running program keeps one table in the core's state
// (CoreState::Sections), which registers the project's own four sections;
// each owner holds on to the state it writes and reads.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sondrix {

class IniFile;

// The project's own sections, always written and read.
enum class ProjectSection { Info, Summary, PileData, CPTData };

// What an analysis contributes, in this order.
enum class AnalysisStep {
    ResultWindow, // gives the results window its analysis code (no section)
    Parameters,   // the parameter section of its dialog
    SoilLayers,   // the soil layer section of its window
};

// Where an owner stands in the file.
class ProjectSlot {
public:
    static ProjectSlot Project(ProjectSection section);
    // An analysis by its results window index (-2..6). Throws
    // std::out_of_range for an index that names no analysis.
    static ProjectSlot Analysis(int windowIndex, AnalysisStep step);

    // The analysis whose use decides whether the owner takes part; nothing
    // for the project's own sections.
    const std::optional<int>& WindowIndex() const { return windowIndex_; }
    // True for an analysis's parameter or soil layer section: what the user
    // gave it, which the file keeps while the analysis's inputs are kept
    // without its results.
    bool HoldsInputs() const { return holdsInputs_; }
    // Smaller stands earlier in the file.
    int Order() const { return order_; }

private:
    ProjectSlot(int order, std::optional<int> windowIndex, bool holdsInputs)
        : order_(order), windowIndex_(windowIndex), holdsInputs_(holdsInputs)
    {
    }
    int order_;
    std::optional<int> windowIndex_;
    bool holdsInputs_;
};

// What a reader throws when its section is missing, cut short or holds a
// value that the program's writer would never write; what it read is kept.
class DamagedSection : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // With what the reader found wrong, for the warning to say beside the
    // section's name.
    DamagedSection(const std::string& section, std::vector<std::string> details)
        : std::runtime_error(section), details_(std::move(details))
    {
    }
    const std::vector<std::string>& Details() const { return details_; }

private:
    std::vector<std::string> details_;
};

struct ProjectSectionOwner {
    using Writer = std::function<void(IniFile& ini, const std::string& fileName)>;
    using Reader = std::function<void(IniFile& ini, const std::string& fileName)>;
    using AfterLoad = std::function<void()>;

    // The section the owner writes and reads (for messages and tests; an
    // owner that only sets a results window's code names that window).
    std::string name;
    ProjectSlot slot;
    // Any of the three may be empty. A writer or reader reports a failure by
    // throwing (a reader that kept what it could read, DamagedSection); a
    // writer's failure makes the whole save fail.
    Writer write;
    Reader read;
    // The last step of an open, after the file is closed: for a used pile
    // method, its results window computes its rows again.
    AfterLoad afterLoad;
};

class ProjectSections {
public:
    // Adds an owner. Owners of the same slot keep the order in which they
    // were registered. An owner of the same name and slot replaces the
    // earlier one in its place, so registering twice does no harm.
    void Register(ProjectSectionOwner owner);
    // Removes every owner of that name.
    void Unregister(const std::string& name);

    // In file order.
    const std::vector<ProjectSectionOwner>& Owners() const { return owners_; }

private:
    std::vector<ProjectSectionOwner> owners_;
};

} // namespace sondrix
