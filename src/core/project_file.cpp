#include "core/project_file.h"

#include "core/analysis_index.h"
#include "core/core_state.h"
#include "core/dropped_analysis.h"
#include "core/menu_table.h"
#include "core/pile_info.h"
#include "base/number_text.h"
#include "core/scales.h"
#include "core/shared_routines.h"
#include "core/summary_class.h"
#include "core/unit_system.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <limits>
#include <optional>
#include <stdexcept>

namespace sondrix {

namespace {

bool AnalysisUsed(const SummaryClass& summary, int windowIndex)
{
    const AnalysisRow* row = AnalysisByWindowIndex(windowIndex);
    if (!row)
        return false;
    return row->Kind == SummaryKind::Profile ? summary.ProfileUsed(row->SummaryEntry)
                                             : summary.Used(row->SummaryEntry);
}

bool OwnerTakesPart(const ProjectSectionOwner& owner, const SummaryClass& summary)
{
    const std::optional<int>& windowIndex = owner.slot.WindowIndex();
    return !windowIndex || AnalysisUsed(summary, *windowIndex);
}

// The parameters and layers of an analysis whose results were dropped: the
// user's inputs, which the file keeps without the results.
bool OwnerKeepsInputs(const ProjectSectionOwner& owner, const SummaryClass& summary)
{
    const std::optional<int>& windowIndex = owner.slot.WindowIndex();
    if (!windowIndex || !owner.slot.HoldsInputs())
        return false;
    const AnalysisRow* row = AnalysisByWindowIndex(*windowIndex);
    return row && summary.InputsKept(*row);
}

// The analyses in file order: the three profilings, then the pile methods by
// their entry of the summary.
std::vector<const AnalysisRow*> AnalysesInFileOrder()
{
    std::vector<const AnalysisRow*> rows;
    for (int entry = 1; entry <= kProfileMethodCount; ++entry)
        rows.push_back(AnalysisByProfileEntry(entry));
    for (int entry = 1; entry <= kPileMethodCount; ++entry)
        rows.push_back(AnalysisBySummaryIndex(entry));
    return rows;
}

void CloseQuietly(IniFile& ini)
{
    // A failure here belongs to an earlier writer, which has reported it.
    try {
        ini.CloseIniFiles();
    } catch (const std::exception&) {
    }
}

std::string SaveFailure(const std::string& target, const std::string& reason)
{
    // Two sentences, read as two wherever the message is shown (a line
    // break alone runs them together where it is not drawn).
    std::string text = "The project could not be saved as \"" + target + "\".";
    if (!reason.empty()) {
        text += " " + reason;
        if (text.back() != '.')
            text += '.';
    }
    return text;
}

void WriteHeader(const CoreState& core, IniFile& ini, const std::string& fileName)
{
    ini.WriteIniEntry(kProjectHeaderSection, "Version", ProgramVersionText(), fileName);
    ini.WriteIniEntry(kProjectHeaderSection, "Revision", std::to_string(kVersionRevision), fileName);
    ini.WriteIniEntry(kProjectHeaderSection, "Units", UnitSystemName(core.Units.System()), fileName);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

} // namespace

std::string ProgramVersionText() { return std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor); }

std::string LaterVersionMessage(const std::string& version)
{
    return "The file was saved in a later version of Sondrix.\rYou can still try to open the file, but to avoid "
           "losing information, save any changes under a new file name, or use Sondrix " +
           version + " instead.";
}

std::string DamagedProjectMessage(const std::vector<std::string>& sections,
                                  const std::vector<std::string>& droppedAnalyses,
                                  const std::vector<std::string>& details)
{
    std::string text = std::string(kDamagedProjectMessage) + "\r\rMissing or damaged in the file:";
    for (const std::string& name : sections)
        text += "\r" + name;
    if (!droppedAnalyses.empty()) {
        text += "\r\rNo longer counted as run (run them again):";
        for (const std::string& name : droppedAnalyses)
            text += "\r" + name;
    }
    for (const std::string& detail : details)
        text += "\r\r" + detail;
    return text;
}

std::string UnreadableProjectMessage(const std::string& path)
{
    return "The file \"" + path + "\" cannot be read.";
}

// ---------------------------------------------------------------- saving --

ProjectSaveResult SaveProject(const std::string& target, CoreState& core)
{
    UiServices& ui = core.Ui;
    BusyPointer busy(ui);
    IniFile& ini = core.Ini;
    CloseQuietly(ini);

    // The engine writes beside the target and replaces it only when the
    // whole file has been written and closed.
    std::string failure;
    try {
        WriteHeader(core, ini, target);
        const SummaryClass& summary = *core.CurrentSummary;
        for (const ProjectSectionOwner& owner : core.Sections.Owners())
            if (owner.write && (OwnerTakesPart(owner, summary) || OwnerKeepsInputs(owner, summary)))
                owner.write(ini, target);
        ini.CloseIniFiles();
    } catch (const std::exception& e) {
        failure = e.what();
        if (failure.empty())
            failure = "Writing the file failed.";
        ini.AbandonOutput();
    }
    if (!failure.empty()) {
        ui.SetStatusText("");
        return {false, SaveFailure(target, failure)};
    }
    return {true, {}};
}

// --------------------------------------------------------------- opening --

namespace {

// With keepOpen the file stays open in the engine, so that the read of its
// sections that follows does not load it again.
ProjectHeader CheckProjectHeader(IniFile& ini, const std::string& path, bool keepOpen)
{
    ProjectHeader header;
    CloseQuietly(ini);
    std::string version;
    const bool found = ini.ReadIniValue(kProjectHeaderSection, "Version", version, path) == 0;
    if (ini.InputOpenFailed()) {
        header.check = ProjectCheck::Unreadable;
    } else if (!found) {
        header.check = ProjectCheck::NotAProject;
    } else {
        header.version = version;
        if (Val(ProgramVersionText()) < Val(version)) {
            header.check = ProjectCheck::LaterVersion;
        } else {
            header.check = ProjectCheck::Valid;
            // The revision says nothing the reader needs, but it is read
            // like every key the writer writes, so that only a key no
            // writer puts there is left unread.
            std::string revision;
            const bool revisionFound = ini.ReadIniValue(kProjectHeaderSection, "Revision", revision, path) == 0;
            const bool unitsFound = ini.ReadIniValue(kProjectHeaderSection, "Units", header.units, path) == 0;
            header.damaged = !ReadNumber(version).whole || (revisionFound && !ReadNumber(revision).whole) ||
                             (unitsFound && header.units != UnitSystemName(UnitSystem::Metric) &&
                              header.units != UnitSystemName(UnitSystem::English));
        }
    }
    if (!keepOpen || header.check != ProjectCheck::Valid)
        CloseQuietly(ini);
    return header;
}

// An analysis the file does not count as run may still hold the user's
// inputs for it, where its writer puts them: they are taken (and kept for
// the next save), and the analysis is not run. A file without them, as
// every file is where no analysis was dropped, costs one look at the next
// section's header.
void ReadKeptInputs(const ProjectSectionOwner& owner, IniFile& ini, const std::string& path, SummaryClass& summary,
                    std::vector<std::string>& failedSections)
{
    const std::optional<int>& windowIndex = owner.slot.WindowIndex();
    const AnalysisRow* row = windowIndex ? AnalysisByWindowIndex(*windowIndex) : nullptr;
    if (!row || !owner.slot.HoldsInputs() || !owner.read || !ini.SectionFollows(owner.name, path))
        return;
    try {
        owner.read(ini, path);
        summary.SetInputsKept(*row, true);
    } catch (const std::exception&) {
        failedSections.push_back(owner.name);
    }
}

} // namespace

ProjectHeader ReadProjectHeader(IniFile& ini, const std::string& path)
{
    return CheckProjectHeader(ini, path, false);
}

bool ReportRejectedProject(UiServices& ui, const ProjectHeader& header, const std::string& path)
{
    switch (header.check) {
    case ProjectCheck::Valid:
        return false;
    case ProjectCheck::Unreadable:
        ui.Message(UnreadableProjectMessage(path), MsgButtons::Ok, MsgIcon::Exclamation);
        break;
    case ProjectCheck::NotAProject:
        ui.Message(kNotAProjectMessage, MsgButtons::Ok, MsgIcon::Exclamation);
        break;
    case ProjectCheck::LaterVersion:
        ui.Message(LaterVersionMessage(header.version), MsgButtons::Ok, MsgIcon::Information);
        break;
    }
    return true;
}

ProjectOpenResult OpenProject(const std::string& path, CoreState& core, const std::function<void()>& resetProject)
{
    UiServices& ui = core.Ui;
    IniFile& ini = core.Ini;
    ProjectOpenResult result;
    std::optional<BusyPointer> busy(std::in_place, ui);

    // The file is loaded once: the check of its header leaves it open for
    // the sections.
    result.header = CheckProjectHeader(ini, path, true);
    if (result.header.check != ProjectCheck::Valid) {
        busy.reset();
        ReportRejectedProject(ui, result.header, path);
        return result;
    }

    if (resetProject)
        resetProject();

    // The file's own unit system decides, and it stays in force after the
    // load: the values are read as stored, with their own labels. (A file
    // without the key counts as English, as earlier versions wrote it.) The
    // switch converts the old project's values silently; they are replaced.
    Units& units = core.Units;
    units.Tag = Units::kLoadingTag;
    // An open changes the project, not whether it holds unsaved changes.
    bool switched = false;
    units.Select(ProjectUnitSystem(result.header.units), ui, core.Pile_Info, switched);
    units.Tag.clear();
    // The switch converted the pile the reset left, and a converted pile
    // counts as one entered: where the file lost its pile, the pile methods
    // would take the other system's defaults converted (b = 100 mm beside a
    // toe area of 0.9999999 m²) instead of asking for a pile as a fresh
    // program does.
    if (switched)
        ResetPileInfo(core.Pile_Info, units.System());

    // The writer ends every line, so a last line without an end was cut off
    // and is not taken (from the file loaded for the header check too).
    struct WholeLinesOnly {
        IniFile& ini;
        explicit WholeLinesOnly(IniFile& i) : ini(i) { ini.SetSkipUnendedLastLine(true); }
        ~WholeLinesOnly() { ini.SetSkipUnendedLastLine(false); }
    } wholeLines(ini);

    if (result.header.damaged)
        result.failedSections.push_back(kProjectHeaderSection);
    std::vector<const ProjectSectionOwner*> used;
    std::vector<const AnalysisRow*> damagedAnalyses;
    for (const ProjectSectionOwner& owner : core.Sections.Owners()) {
        // The summary is read before the analyses' sections, so their use is
        // asked as each comes.
        if (!OwnerTakesPart(owner, *core.CurrentSummary)) {
            ReadKeptInputs(owner, ini, path, *core.CurrentSummary, result.failedSections);
            continue;
        }
        used.push_back(&owner);
        if (!owner.read)
            continue;
        try {
            owner.read(ini, path);
        } catch (const std::exception& e) {
            if (const auto* damaged = dynamic_cast<const DamagedSection*>(&e))
                result.damageDetails.insert(result.damageDetails.end(), damaged->Details().begin(),
                                            damaged->Details().end());
            result.failedSections.push_back(owner.name);
            if (const std::optional<int>& w = owner.slot.WindowIndex())
                if (const AnalysisRow* row = AnalysisByWindowIndex(*w))
                    if (std::find(damagedAnalyses.begin(), damagedAnalyses.end(), row) == damagedAnalyses.end())
                        damagedAnalyses.push_back(row);
        }
        ui.LetEventsRun();
    }
    // Only once every section is read: the later sections of a damaged
    // analysis still give what they hold to its dialogs and windows.
    for (const AnalysisRow* row : damagedAnalyses) {
        ClearSummaryEntry(*core.CurrentSummary, *row);
        result.droppedAnalyses.push_back(row);
    }

    // Every key the writer writes is read back, and it writes nothing else
    // but headers and blank lines: a line left over is damage (a header or
    // a line end turned into something else), even where each section read
    // whole.
    for (std::string& name : ini.SectionsWithUnreadLines()) {
        if (name.empty())
            name = "the start of the file";
        if (std::find(result.failedSections.begin(), result.failedSections.end(), name) ==
            result.failedSections.end())
            result.failedSections.push_back(name);
    }

    if (ini.SkippedUnendedLine()) {
        const std::string& cut = ini.SkippedLineSection();
        const bool listed = std::find(result.failedSections.begin(), result.failedSections.end(), cut) !=
                            result.failedSections.end();
        if (!cut.empty() && !listed)
            result.failedSections.push_back(cut);
        else if (cut.empty() && result.failedSections.empty())
            result.failedSections.push_back("the end of the file");
    }

    result.soundingHasReadings = core.CPTData.Count() != 0;
    for (const AnalysisRow* row : AnalysesInFileOrder())
        if (row && AnalysisUsed(*core.CurrentSummary, row->WindowIndex))
            result.usedAnalyses.push_back(row);

    core.Scales.FollowSounding(core.CPTData);

    CloseQuietly(ini);
    ui.SetStatusText("");

    for (const ProjectSectionOwner* owner : used) {
        if (!owner->afterLoad || !OwnerTakesPart(*owner, *core.CurrentSummary))
            continue;
        try {
            owner->afterLoad();
        } catch (const std::exception&) {
            result.failedSections.push_back(owner->name);
        }
    }
    result.loaded = true;

    busy.reset();
    if (!result.failedSections.empty()) {
        std::vector<std::string> dropped;
        for (const AnalysisRow* row : result.droppedAnalyses)
            dropped.emplace_back(row->Name);
        ui.Message(DamagedProjectMessage(result.failedSections, dropped, result.damageDetails), MsgButtons::Ok,
                   MsgIcon::Critical);
    }
    return result;
}

void EnableProjectMenus(MenuState& menus, const ProjectOpenResult& opened)
{
    if (!opened.loaded)
        return;
    if (opened.soundingHasReadings)
        menus.SetEnabled(menu::CptOnlyGraph, true);

    auto isUsed = [&](int windowIndex) {
        for (const AnalysisRow* row : opened.usedAnalyses)
            if (row->WindowIndex == windowIndex)
                return true;
        return false;
    };
    const bool eslami = isUsed(Analysis(AnalysisId::EslamiFelleniusProfile).WindowIndex);
    if (eslami)
        menus.SetEnabled(menu::EslamiFelleniusProfilingResults, true);
    menus.SetEnabled(menu::CptEslamiFelleniusGraph, eslami);

    const bool robertson = isUsed(Analysis(AnalysisId::Robertson1991Profile).WindowIndex);
    menus.SetEnabled(menu::RobertsonProfilingResults, robertson);
    menus.SetEnabled(menu::CptRobertsonGraph, robertson);

    if (isUsed(Analysis(AnalysisId::RobertsonCampanellaProfile).WindowIndex)) {
        menus.SetEnabled(menu::RobertsonCampanellaProfilingResults, true);
        menus.SetEnabled(menu::CptRobertsonCampanellaGraph, true);
    }

    for (const AnalysisRow* row : opened.usedAnalyses) {
        if (row->Kind != SummaryKind::Pile)
            continue;
        menus.SetEnabled(MResults(kSummaryMenuPos), true);
        menus.SetEnabled(MResults(row->MenuPos), true);
        menus.SetEnabled(MPr(row->MenuPos), true);
    }
}

// ------------------------------------------------------------- preview --

bool BeginsWithProjectHeader(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    char buffer[64];
    in.read(buffer, sizeof buffer);
    std::string_view head(buffer, static_cast<size_t>(in.gcount()));
    if (head.substr(0, 3) == "\xEF\xBB\xBF")
        head.remove_prefix(3);
    const std::string header = std::string("[") + kProjectHeaderSection + "]";
    if (!StartsWithNoCase(head, header))
        return false;
    head.remove_prefix(header.size());
    return head.empty() || head.front() == '\r' || head.front() == '\n';
}

namespace {
// The preview reads no further than this into a file: the sections it shows
// hold a few kilobytes, and a file whose headers are damaged then costs no
// more than a sound one (a lost bracket of "[CPT Data" made it read all of a
// project of 1,000,000 readings, 65 MB, for each click). bench_files, old
// and new build in turn: the preview of a copy whose "[CPT Data" lost its
// bracket 376-471 ms at 100,000 readings and 8.4-10.1 s at 1,000,000
// before, 0.03-0.05 ms at both after.
constexpr std::size_t kPreviewBytes = std::size_t{1} << 20;
} // namespace

ProjectPreview ReadProjectPreview(IniFile& ini, const std::string& path, SummaryClass& preview)
{
    ProjectPreview result;
    if (!BeginsWithProjectHeader(path)) {
        SummaryClass empty;
        preview = empty;
        return result;
    }
    result.isProject = true;
    // What the preview shows stands before the sounding: the rest of the
    // file, which holds nearly all of a large project, is not read. The
    // read also stops once it has the three sections shown, so a file whose
    // sounding header is damaged costs no more.
    struct UpToTheSounding {
        IniFile& ini;
        explicit UpToTheSounding(IniFile& i) : ini(i)
        {
            ini.SetInputEndsAtSection("CPT Data");
            ini.SetInputEndsAfterSections({"Info", "Pile Data", "Summary"});
            ini.SetInputReadLimit(kPreviewBytes);
        }
        ~UpToTheSounding()
        {
            ini.SetInputEndsAtSection(std::string());
            ini.SetInputEndsAfterSections({});
            ini.SetInputReadLimit(std::numeric_limits<std::size_t>::max());
        }
    } upToTheSounding(ini);
    CloseQuietly(ini);
    std::string units;
    ini.ReadIniValue(kProjectHeaderSection, "Units", units, path);
    result.units = ProjectUnitSystem(units);
    for (size_t i = 0; i < result.infoLines.size(); ++i)
        ini.ReadIniValue(InfoForm::kSection, InfoForm::LineKey(static_cast<int>(i)), result.infoLines[i], path);
    ini.ReadIniValue("Pile Data", "Description", result.pileDescription, path);
    // The engine goes back for the summary within what it has read.
    preview.Load_from(ini, path);
    CloseQuietly(ini);
    return result;
}

} // namespace sondrix
