#pragma once
// The project file (".sdx"): one whole analysis in the INI-style format of
// the program's engine. Its first section "Sondrix" names the program
// version and the unit system; the other sections come from the owners of
// the table in core/project_sections.h, in its order.
//
// The result tables are not stored: after an open the used pile methods run
// again (their owners' after-load steps) and each profiling window computes
// itself when its rows are first read.

#include "core/info_form.h"
#include "core/project_sections.h"
#include "core/unit_system.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace sondrix {

class CoreState;
class IniFile;
class MenuState;
class SummaryClass;
class UiServices;
struct AnalysisRow;

// The program's version as the project file and the about box give it.
inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 2;
inline constexpr int kVersionRevision = 7;
// The version as the header check reads the header's "Version": a decimal
// number, in which a minor version of 10 would read as 1.
static_assert(kVersionMinor >= 0 && kVersionMinor < 10, "the minor version is one digit of the header's number");
inline constexpr double kVersionNumber = kVersionMajor + kVersionMinor / 10.0;
inline constexpr const char* kProjectHeaderSection = "Sondrix";
inline constexpr const char* kProjectExtension = "sdx";
inline constexpr const char* kProjectFileFilter = "Sondrix (*.sdx)|*.sdx";

// "1.2": major and minor joined by ".".
std::string ProgramVersionText();

inline constexpr const char* kNotAProjectMessage = "This file is not a valid Sondrix file.";
// The message for a file that a later version wrote; version is the file's text.
std::string LaterVersionMessage(const std::string& version);
std::string UnreadableProjectMessage(const std::string& path);
// The warning after an open that found sections missing, cut short or
// holding values the program never writes; it names them, and the analyses
// that no longer count as run because their own sections were damaged.
inline constexpr const char* kDamagedProjectMessage = "File May be Corrupted";
// What the readers said of the damage (a unit name they refused) follows.
std::string DamagedProjectMessage(const std::vector<std::string>& sections,
                                  const std::vector<std::string>& droppedAnalyses = {},
                                  const std::vector<std::string>& details = {});

// ---------------------------------------------------------------- saving --

struct ProjectSaveResult {
    bool saved = false;
    std::string error; // for the user, naming the file; empty when saved
};

// Writes the project to target, replacing it only when every section was
// written whole (the INI engine writes beside it first); on any failure the
// target stays as it was and no other file is touched. Shows the hourglass
// meanwhile; reports nothing to the user itself.
ProjectSaveResult SaveProject(const std::string& target, CoreState& core);

// --------------------------------------------------------------- opening --

enum class ProjectCheck {
    Valid,        // a project of this version or an earlier one
    Unreadable,   // no file, a folder, or no access
    NotAProject,  // no "Version" in section "Sondrix"
    LaterVersion, // written by a later version of the program
};

struct ProjectHeader {
    ProjectCheck check = ProjectCheck::Unreadable;
    std::string version; // as the file gives it
    std::string units;   // "Metric", "English", or empty when the key is missing
    // The version is not a number alone, or the units are neither of the
    // two: a damaged byte (the file is still read as the other keys say).
    bool damaged = false;
};

// Reads the first section without changing anything but the engine's
// position (the engine is closed before and after).
ProjectHeader ReadProjectHeader(IniFile& ini, const std::string& path);

// Tells the user why the file of that header is not opened (exclamation
// for an unreadable file or no project, information for a later version).
// False for a valid header, which needs no message.
bool ReportRejectedProject(UiServices& ui, const ProjectHeader& header, const std::string& path);

struct ProjectOpenResult {
    bool loaded = false;
    ProjectHeader header;
    bool soundingHasReadings = false;
    // The analyses the file holds (those its method summary marks as used),
    // in file order.
    std::vector<const AnalysisRow*> usedAnalyses;
    // Sections that were missing, cut short or damaged (or whose owner
    // failed); what they held whole was loaded, and so was the rest.
    std::vector<std::string> failedSections;
    // What their readers said of the damage, where they said more than the
    // section's name.
    std::vector<std::string> damageDetails;
    // The analyses whose own sections were among them: their entries of the
    // method summary are dropped (not used, totals 0), so that no result
    // stands for inputs the file no longer holds whole; they are not in
    // usedAnalyses and are not computed again.
    std::vector<const AnalysisRow*> droppedAnalyses;
};

// Opens the project at path. The file's header is checked first; a file that
// cannot be read, is no project or comes from a later version is reported to
// the user and rejected with nothing changed (resetProject is not called).
// Otherwise resetProject runs (the caller's project reset, and whatever the
// caller sets before the load, such as the project's file name), then the
// unit system of the file is selected (its values read as stored, never
// converted), every section is read in file order, the graph scales follow
// the sounding, the file is closed and the used analyses' after-load steps
// run. Whether the project counts as modified is left to the caller.
ProjectOpenResult OpenProject(const std::string& path, CoreState& core,
                              const std::function<void()>& resetProject = {});

// The menu items an open enables: the CPT graph when the sounding has
// readings, the results and graph items of the profilings (the graph items
// of those not used are disabled), and for each used pile method its results
// and graph items and the Summary.
void EnableProjectMenus(MenuState& menus, const ProjectOpenResult& opened);

// ------------------------------------------------------------- preview --

// True when the file begins with the header of section "Sondrix" (the
// writer's first line); only such files are read for the Open dialog's
// preview, so that clicking some other large file costs nothing.
bool BeginsWithProjectHeader(const std::string& path);

struct ProjectPreview {
    bool isProject = false;
    UnitSystem units = UnitSystem::English; // the project's own, as an open selects them
    std::array<std::string, InfoForm::kLineCount> infoLines{};
    std::string pileDescription;
};

// What the Open dialog shows of a file: its unit system, the six information
// lines, the pile description (each empty when missing), and the method
// summary with its totals in kN as stored, read into preview (emptied for a
// file that is not a project). Only the sections before the sounding are
// read, so a click on a large project costs no more than one on a small one.
ProjectPreview ReadProjectPreview(IniFile& ini, const std::string& path, SummaryClass& preview);

} // namespace sondrix
