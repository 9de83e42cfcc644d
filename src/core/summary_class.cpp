/*
 * Keeps one entry per pile method and per profiling method in fixed arrays, reached only through
 * the bounds-checked pile() and profile(), and moves them to and from one project-file section.
 * Save_to writes the profiling counts, bounds and entries, then the pile ones. Load_from first
 * learns the file's writer from the project header, then reads the same keys in the same order
 * with a SectionReader, allowing an entry to be missing where the writer came before its analysis.
 * Window indices and kept-inputs flags are never in the file; FillMethodTable and the setters
 * supply them.
 */
#include "core/summary_class.h"

#include "base/number_text.h"
#include "core/ini_file.h"
#include "core/project_file.h"
#include "core/section_reader.h"

#include <charconv>
#include <stdexcept>

namespace sondrix {
namespace {

// The one section name that Save_to and Load_from share.
const char* const kSection = "Summary";

// Key("Rt", 3) gives "Rt3".
std::string Key(const char* prefix, int32_t index) { return prefix + std::to_string(index); }

// The whole text must parse: "12" passes; "12a", " 12", "+12" and "" fail.
bool WholeNumber(std::string_view text, int& value)
{
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end;
}

} // namespace

// A method added to the table writes its summary entry from a new writer on:
// one later than this program's is a revision not yet raised.
constexpr bool NoEntryIsNewerThanThisWriter()
{
    // Evaluated at compile time over every row of kAnalyses, so a row dated later than this
    // program stops the build.
    constexpr WriterVersion thisWriter = {kVersionNumber, kVersionRevision};
    for (const AnalysisRow& row : kAnalyses)
        if (thisWriter < row.SummaryFrom)
            return false;
    return true;
}
static_assert(NoEntryIsNewerThanThisWriter(),
              "a row's SummaryFrom is later than this writer: raise kVersionRevision in project_file.h to it");

WriterVersion ProjectFileWriter(IniFile& ini, const std::string& fileName)
{
    // A header this program cannot tell counts as its own writer's, so that
    // every entry stays expected.
    constexpr WriterVersion thisWriter = {kVersionNumber, kVersionRevision};
    std::string version;
    // A nonzero result is taken as no readable Version key.
    if (ini.ReadIniValue(kProjectHeaderSection, "Version", version, fileName) != 0)
        return thisWriter;
    // As the writers write it, major.minor; read as the number the header
    // check compares with this program's version.
    const std::size_t point = version.find('.');
    int major = 0, minor = 0;
    // "3.12" passes with major 3 and minor 12; "3", "3.x" and "-1.2" fall back to this program's
    // own writer.
    if (point == std::string::npos || !WholeNumber(std::string_view(version).substr(0, point), major) ||
        !WholeNumber(std::string_view(version).substr(point + 1), minor) || major < 0 || minor < 0)
        return thisWriter;
    // The number is the whole version text read as one number; the revision starts at 0 for a
    // header without one.
    WriterVersion writer{ReadNumber(version).value, 0};
    std::string revision;
    // A missing Revision leaves 0, but a Revision that is not a whole number makes the whole
    // header count as unreadable.
    if (ini.ReadIniValue(kProjectHeaderSection, "Revision", revision, fileName) == 0 &&
        !WholeNumber(revision, writer.Revision))
        return thisWriter;
    return writer;
}

namespace {

// Reads the key that opens an analysis's entry. Where the file's writer
// came before the analysis, the entry may be missing without damage: false,
// and the entry's other keys are not asked for (a file that holds them all
// the same is left with lines unread, which counts as damage).
bool OpensEntry(SectionReader& in, const std::string& key, std::string& method, const WriterVersion& writer,
                const AnalysisRow& row)
{
    // Here the key is read in its required form and true is returned, so the caller goes on to
    // read the entry's other keys.
    if (WriterHoldsSummaryEntry(writer, row)) {
        in.Text(key, method);
        return true;
    }
    // Otherwise a missing key is not damage, and its false makes the caller skip the entry.
    return in.OptionalText(key, method);
}

} // namespace

SummaryClass::PileEntry& SummaryClass::pile(int32_t index)
{
    // Index 1 maps to slot 0; 0 or anything past kPileUb throws before the array is touched.
    if (index < kPileLb || index > kPileUb)
        throw std::out_of_range("pile method index " + std::to_string(index) + " out of range");
    return piles_[static_cast<size_t>(index - kPileLb)];
}
const SummaryClass::PileEntry& SummaryClass::pile(int32_t index) const
{
    // Reuses the non-const overload's check; that overload only checks and indexes, so nothing is
    // changed through the cast.
    return const_cast<SummaryClass*>(this)->pile(index);
}
SummaryClass::ProfileEntry& SummaryClass::profile(int32_t index)
{
    if (index < kProfileLb || index > kProfileUb)
        throw std::out_of_range("profiling method index " + std::to_string(index) + " out of range");
    return profiles_[static_cast<size_t>(index - kProfileLb)];
}
const SummaryClass::ProfileEntry& SummaryClass::profile(int32_t index) const
{
    return const_cast<SummaryClass*>(this)->profile(index);
}

const std::string& SummaryClass::Method(int32_t index) const { return pile(index).Method; }
void SummaryClass::SetMethod(int32_t index, const std::string& name) { pile(index).Method = name; }
int32_t SummaryClass::MethodIndex(int32_t index) const { return pile(index).MethodIndex; }
void SummaryClass::SetMethodIndex(int32_t index, int32_t windowIndex) { pile(index).MethodIndex = windowIndex; }
bool SummaryClass::Used(int32_t index) const { return pile(index).Used; }
void SummaryClass::SetUsed(int32_t index, bool used) { pile(index).Used = used; }
float SummaryClass::Rt(int32_t index) const { return pile(index).Rt; }
void SummaryClass::SetRt(int32_t index, float value) { pile(index).Rt = value; }
float SummaryClass::Rs(int32_t index) const { return pile(index).Rs; }
void SummaryClass::SetRs(int32_t index, float value) { pile(index).Rs = value; }
float SummaryClass::R(int32_t index) const { return pile(index).R; }
void SummaryClass::SetR(int32_t index, float value) { pile(index).R = value; }
// Rt, Rs and R keep their values.
void SummaryClass::Reset(int32_t index) { pile(index).Used = false; }

const std::string& SummaryClass::ProfileMethod(int32_t index) const { return profile(index).Method; }
void SummaryClass::SetProfileMethod(int32_t index, const std::string& name) { profile(index).Method = name; }
bool SummaryClass::ProfileUsed(int32_t index) const { return profile(index).Used; }
void SummaryClass::SetProfileUsed(int32_t index, bool used) { profile(index).Used = used; }

bool SummaryClass::InputsKept(const AnalysisRow& analysis) const
{
    // The row's Kind picks the array and its SummaryEntry the slot, so an entry number outside
    // that array's range throws.
    return analysis.Kind == SummaryKind::Profile ? profile(analysis.SummaryEntry).InputsKept
                                                 : pile(analysis.SummaryEntry).InputsKept;
}

void SummaryClass::SetInputsKept(const AnalysisRow& analysis, bool kept)
{
    if (analysis.Kind == SummaryKind::Profile)
        profile(analysis.SummaryEntry).InputsKept = kept;
    else
        pile(analysis.SummaryEntry).InputsKept = kept;
}

void SummaryClass::FillMethodTable()
{
    // Each pile slot takes its name and window index from the analysis row with the same summary
    // index.
    for (int32_t i = kPileLb; i <= kPileUb; ++i) {
        const AnalysisRow* row = AnalysisBySummaryIndex(i);
        pile(i).Method = std::string(row->SummaryName);
        pile(i).MethodIndex = row->WindowIndex;
    }
}

void SummaryClass::Save_to(IniFile& ini, const std::string& fileName) const
{
    // Load_from reads these keys in exactly this order, so any key added here has to be added
    // there at the same place.
    ini.WriteIniValue(kSection, "nProfileMethods", int32_t{kProfileMethodCount}, fileName);
    ini.WriteIniValue(kSection, "Profile_lb", kProfileLb, fileName);
    ini.WriteIniValue(kSection, "Profile_ub", kProfileUb, fileName);
    for (int32_t i = kProfileLb; i <= kProfileUb; ++i) {
        ini.WriteIniValue(kSection, Key("Profile_Method", i), profile(i).Method, fileName);
        ini.WriteIniValue(kSection, Key("Profile_Used", i), profile(i).Used, fileName);
    }
    ini.WriteIniValue(kSection, "nPileMethods", int32_t{kPileMethodCount}, fileName);
    ini.WriteIniValue(kSection, "lb", kPileLb, fileName);
    ini.WriteIniValue(kSection, "ub", kPileUb, fileName);
    for (int32_t j = kPileLb; j <= kPileUb; ++j) {
        const PileEntry& e = pile(j);
        ini.WriteIniValue(kSection, Key("Method", j), e.Method, fileName);
        ini.WriteIniValue(kSection, Key("Used", j), e.Used, fileName);
        ini.WriteIniValue(kSection, Key("Rt", j), e.Rt, fileName);
        ini.WriteIniValue(kSection, Key("Rs", j), e.Rs, fileName);
        ini.WriteIniValue(kSection, Key("Ru", j), e.R, fileName);
    }
}

bool SummaryClass::Load_from(IniFile& ini, const std::string& fileName)
{
    // Read before the section reader is made; every entry's check below depends on it.
    const WriterVersion writer = ProjectFileWriter(ini, fileName);
    SectionReader in(ini, kSection, fileName);
    // The counts and bounds are read only to keep the reader in file order;
    // the entries read are always this summary's own.
    int32_t ignored = 0;
    in.Whole("nProfileMethods", ignored);
    in.Whole("Profile_lb", ignored);
    in.Whole("Profile_ub", ignored);
    for (int32_t i = kProfileLb; i <= kProfileUb; ++i) {
        ProfileEntry& e = profile(i);
        // A skipped profiling entry is marked not used, while its Method keeps what it held
        // before.
        if (!OpensEntry(in, Key("Profile_Method", i), e.Method, writer, *AnalysisByProfileEntry(i))) {
            e.Used = false;
            continue;
        }
        in.Flag(Key("Profile_Used", i), e.Used);
    }
    in.Whole("nPileMethods", ignored);
    in.Whole("lb", ignored);
    in.Whole("ub", ignored);
    // MethodIndex and InputsKept are never touched here, so the values set by FillMethodTable and
    // SetInputsKept survive a load.
    for (int32_t j = kPileLb; j <= kPileUb; ++j) {
        PileEntry& e = pile(j);
        // A missing key leaves a pile entry empty rather than stale.
        e.Used = false;
        e.Rt = e.Rs = e.R = 0;
        const AnalysisRow& row = *AnalysisBySummaryIndex(j);
        if (!OpensEntry(in, Key("Method", j), e.Method, writer, row)) {
            // A skipped pile entry takes the table's name, so Method is never blank after a load.
            e.Method = std::string(row.SummaryName);
            continue;
        }
        in.Flag(Key("Used", j), e.Used);
        in.Number(Key("Rt", j), e.Rt);
        in.Number(Key("Rs", j), e.Rs);
        in.Number(Key("Ru", j), e.R);
    }
    // Entries read before the damage keep their values even when this returns false.
    return !in.Damaged();
}

} // namespace sondrix
