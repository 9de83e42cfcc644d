/*
 * Saves and restores the comments and dividers of the three CPT graph views in the project file's
 * CPT Graph section. Each view is a prefix plus a place where its notes are kept: the sounding
 * itself (windowIndex 99) or a profiling results window (0 or -1). Saving writes, per view, a
 * comma-separated list of the slots in use and then that slot's keys. Loading first clears every
 * slot and then reads the lists back, noting damage when a list is malformed or when the section
 * exists but lacks a list. RegisterGraphSections wires both directions into ProjectSections.
 */
#include "graphs/graphs_sections.h"

#include "core/data.h"
#include "core/ini_file.h"
#include "base/number_text.h"
#include "core/project_sections.h"
#include "core/section_reader.h"
#include "results/result_forms.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace sondrix {

namespace {

// Slots are numbered from 1 to kSlots inclusive in every loop below.
constexpr int kSlots = Data::kNoteCount;

struct View {
    const char* prefix;
    int windowIndex; // of its results; 0 and -1 are profilings, 99 the sounding
};
// The order of this array sets the order in which views are written and read; the data view comes
// first and has no dividers.
constexpr View kViews[] = {{"", 99}, {"Eslami ", 0}, {"Robertson ", -1}};

// The value 99 routes to the sounding's notes; any other index selects that profiling results
// window.
const Annotation& NoteOf(const View& v, const Data& sounding, ResultForms& results, int i)
{
    return v.windowIndex == 99 ? sounding.Note(i) : results(v.windowIndex).Note(i);
}

// Ascending slots 1 and 4 give "1,4"; an empty vector gives an empty string.
std::string SlotList(const std::vector<int>& slots)
{
    std::string text;
    for (int i : slots) {
        if (!text.empty())
            text += ',';
        text += std::to_string(i);
    }
    return text;
}

// The slots a list names; false when it names something else.
bool ParseSlotList(const std::string& text, std::vector<int>& slots)
{
    slots.clear();
    // A blank or all-space list stands for no slots and is valid.
    if (text.find_first_not_of(' ') == std::string::npos)
        return true;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // The item runs to the next comma, or to the end of the text after the last comma.
        std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const auto first = item.find_first_not_of(' ');
        // An empty item, as in "1,,4" or "1,", makes the whole list invalid.
        if (first == std::string::npos)
            return false;
        item = item.substr(first, item.find_last_not_of(' ') - first + 1);
        char* end = nullptr;
        const long v = std::strtol(item.c_str(), &end, 10);
        // The trimmed item must be a whole decimal number with nothing after it, from 1 to kSlots:
        // "3x", "0" and kSlots+1 are all rejected. A repeated slot is accepted.
        if (end == item.c_str() || *end != '\0' || v < 1 || v > kSlots)
            return false;
        slots.push_back(static_cast<int>(v));
        if (comma == std::string::npos)
            return true;
        start = comma + 1;
    }
}

// Only slots whose comment text is non-empty count; a note with a position but no text is neither
// saved nor reported by HasGraphNotes.
std::vector<int> CommentSlots(const View& v, const Data& sounding, ResultForms& results)
{
    std::vector<int> slots;
    for (int i = 1; i <= kSlots; ++i)
        if (!NoteOf(v, sounding, results, i).Comment.empty())
            slots.push_back(i);
    return slots;
}

std::vector<int> DividerSlots(const View& v, ResultForms& results)
{
    std::vector<int> slots;
    // The sounding's data view keeps no dividers, so its list is always empty.
    if (v.windowIndex == 99)
        return slots;
    for (int i = 1; i <= kSlots; ++i)
        if (results(v.windowIndex).Divider(i).Visible)
            slots.push_back(i);
    return slots;
}

} // namespace

bool HasGraphNotes(const Data& sounding, ResultForms& results)
{
    for (const View& v : kViews)
        if (!CommentSlots(v, sounding, results).empty() || !DividerSlots(v, results).empty())
            return true;
    return false;
}

void SaveGraphNotes(IniFile& ini, const std::string& fileName, const Data& sounding, ResultForms& results)
{
    for (const View& v : kViews) {
        const std::string p = v.prefix;
        const std::vector<int> comments = CommentSlots(v, sounding, results);
        // The list is written even when empty, because the loader treats a missing list in an
        // existing section as damage.
        ini.WriteIniValue(kCPTGraphSection, p + "Comments", SlotList(comments), fileName);
        for (int i : comments) {
            const Annotation& note = NoteOf(v, sounding, results, i);
            const std::string key = p + "Comment" + std::to_string(i);
            ini.WriteIniValue(kCPTGraphSection, key + ".X", note.X, fileName);
            ini.WriteIniValue(kCPTGraphSection, key + ".Y", note.Y, fileName);
            ini.WriteIniValue(kCPTGraphSection, key, note.Comment, fileName);
        }
        // The data view gets no Dividers key at all; the loader also skips reading one for it.
        if (v.windowIndex == 99)
            continue;
        const std::vector<int> dividers = DividerSlots(v, results);
        ini.WriteIniValue(kCPTGraphSection, p + "Dividers", SlotList(dividers), fileName);
        for (int i : dividers)
            ini.WriteIniValue(kCPTGraphSection, p + "Divider" + std::to_string(i) + ".Y",
                              results(v.windowIndex).Divider(i).Y, fileName);
    }
}

bool LoadGraphNotes(IniFile& ini, const std::string& fileName, Data& sounding, ResultForms& results)
{
    // Every slot is cleared before reading, so a project without this section opens with no
    // comments or dividers.
    for (int i = 1; i <= kSlots; ++i)
        sounding.SetNote(i, Annotation{});
    for (int w : {0, -1})
        for (int i = 1; i <= kSlots; ++i) {
            results(w).Note(i, Annotation{});
            results(w).Divider(i, DividerInfo{});
        }

    SectionReader in(ini, kCPTGraphSection, fileName);
    // The writer writes the section only when a view holds a note, and then
    // every view's lists: a section with a list missing is damaged. A file
    // without the section (no note, or from before notes were kept) has
    // none of them.
    bool everyList = true;
    // A missing key only clears everyList, since an absent section is not damage. A list that is
    // present but malformed notes damage and leaves the slots empty, so no keys are read for it.
    auto readList = [&](const std::string& key, std::vector<int>& slots) {
        std::string list;
        slots.clear();
        if (!in.OptionalText(key, list))
            everyList = false;
        else if (!ParseSlotList(list, slots))
            in.NoteDamage();
    };
    for (const View& v : kViews) {
        const std::string p = v.prefix;
        std::vector<int> slots;
        readList(p + "Comments", slots);
        for (int i : slots) {
            const std::string key = p + "Comment" + std::to_string(i);
            Annotation note;
            // The comment is stored after its three reads whatever they yield, while a divider
            // below is stored only when its Y is read.
            in.Number(key + ".X", note.X);
            in.Number(key + ".Y", note.Y);
            in.Text(key, note.Comment);
            if (v.windowIndex == 99)
                sounding.SetNote(i, note);
            else
                results(v.windowIndex).Note(i, note);
        }
        if (v.windowIndex == 99)
            continue;
        // readList clears the vector first, so comment slots do not carry over into the divider
        // list.
        readList(p + "Dividers", slots);
        for (int i : slots) {
            DividerInfo info;
            if (in.Number(p + "Divider" + std::to_string(i) + ".Y", info.Y)) {
                // Only a read Y makes a divider visible; a listed slot without its Y stays as the
                // empty DividerInfo set at the start.
                info.Visible = true;
                results(v.windowIndex).Divider(i, info);
            }
        }
    }
    // Missing lists count as damage only when some key of the section was found, meaning the
    // section exists but is incomplete.
    if (in.AnyFound() && !everyList)
        in.NoteDamage();
    return !in.Damaged();
}

void RegisterGraphSections(ProjectSections& sections, Data& sounding, ResultForms& results)
{
    ProjectSectionOwner owner{kCPTGraphSection, ProjectSlot::Project(ProjectSection::CPTData), {}, {}, {}};
    // The lambdas hold references, so the sounding and results must outlive the registered owner.
    // Writing is skipped when no view has a note, which leaves the section out of the file.
    owner.write = [&sounding, &results](IniFile& ini, const std::string& file) {
        if (HasGraphNotes(sounding, results))
            SaveGraphNotes(ini, file, sounding, results);
    };
    owner.read = [&sounding, &results](IniFile& ini, const std::string& file) {
        // A damaged section is reported by throwing once all readable notes have been loaded.
        if (!LoadGraphNotes(ini, file, sounding, results))
            throw DamagedSection(kCPTGraphSection);
    };
    sections.Register(std::move(owner));
}

} // namespace sondrix
