// Project files damaged after the readings, as a full disk, an interrupted
// copy, a sync tool or a hand edit leave them: the project of the fixture
// has both profilings, all six pile methods, soil layers and comments and
// dividers in the CPT graph. Every cut between its last reading and its end,
// every line of a section after the readings dropped, and every analysis
// section deleted either opens as the very project of the whole file or
// gives "File May be Corrupted" naming what is missing; an analysis whose own
// sections are damaged no longer stands in the method summary. A file of an
// earlier writer, which never had the sections this program added, opens
// without a word.

#include "app/program.h"

#include "core/analysis_index.h"
#include "core/core_state.h"
#include "core/data.h"
#include "core/pile_info.h"
#include "core/project_controller.h"
#include "core/ui/vor_form.h"
#include "core/unit_system.h"
#include "core/project_file.h"
#include "core/summary_class.h"

#include "support/fake_ui_services.h"
#include "support/fixtures.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace sondrix {
namespace {

namespace fs = std::filesystem;

struct Line {
    size_t start;
    size_t end; // before its "\r\n"
};

std::vector<Line> LinesOf(const std::string& text)
{
    std::vector<Line> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back({start, end});
        start = end + 2;
    }
    return lines;
}

// A section of the file: its header line and its key lines.
struct Section {
    std::string name;
    size_t header; // index of the header line
    size_t last;   // index of its last key line
};

std::vector<Section> SectionsOf(const std::string& text, const std::vector<Line>& lines)
{
    std::vector<Section> sections;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string line = text.substr(lines[i].start, lines[i].end - lines[i].start);
        if (!line.empty() && line.front() == '[') {
            sections.push_back({line.substr(1, line.size() - 2), i, i});
        } else if (!line.empty() && !sections.empty()) {
            sections.back().last = i;
        }
    }
    return sections;
}

std::string WithoutLines(const std::string& text, const std::vector<Line>& lines, size_t first, size_t last)
{
    return text.substr(0, lines[first].start) + text.substr(lines[last].end + 2);
}

// What the pile dialog and the pile methods are given.
struct PileSeen {
    std::string depth, width, shaftArea, sectionArea, toeArea;
    int shape = 0;
    bool initialized = false;
    bool operator==(const PileSeen& o) const
    {
        return depth == o.depth && width == o.width && shaftArea == o.shaftArea && sectionArea == o.sectionArea &&
               toeArea == o.toeArea && shape == o.shape && initialized == o.initialized;
    }
};

PileSeen SeenOf(const Pile_Info& pile)
{
    return {pile.DepthText(), pile.WidthText(),         pile.ShaftAreaText(), pile.SectionAreaText(),
            pile.ToeAreaText(), pile.ShapeIndex(), pile.Initialized};
}

std::ostream& operator<<(std::ostream& out, const PileSeen& p)
{
    return out << "D " << p.depth << ", b " << p.width << ", As " << p.shaftArea << ", Asz " << p.sectionArea
               << ", At " << p.toeArea << ", shape " << p.shape << (p.initialized ? ", entered" : ", not entered");
}

struct Opened {
    std::vector<testing::RecordedMessage> messages;
    std::string savedAgain; // what the program writes for what it opened
    SummaryClass summary;
    std::string firstComment;
    PileSeen pile;
};

class DamagedProjectTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root_ = new std::string(testing::MakeTempDir());
        fs::copy(testing::DataPath(""), *root_ + "/program", fs::copy_options::recursive);
        fs::copy(testing::HelpPath(""), *root_ + "/program/help", fs::copy_options::recursive);
    }
    static void TearDownTestSuite()
    {
        delete root_;
        root_ = nullptr;
    }

    // The file opened as the project named on the command line of a fresh
    // program, then written again.
    static Opened Open(const std::string& bytes)
    {
        const std::string& root = *root_;
        testing::WriteFileBytes(root + "/project.sdx", bytes);
        testing::FakeUiServices ui;
        Opened o;
        {
            Program program(ui, root + "/program");
            program.Start(root + "/config", root + "/project.sdx");
            QApplication::processEvents();
            o.messages = ui.messages;
            o.summary = *program.Core().CurrentSummary;
            o.firstComment = program.Core().CPTData.Note(1).Comment;
            o.pile = SeenOf(program.Core().Pile_Info);
            if (SaveProject(root + "/again.sdx", program.Core()).saved)
                o.savedAgain = testing::ReadFileBytes(root + "/again.sdx");
        }
        QApplication::processEvents();
        return o;
    }

    static bool Warns(const Opened& o)
    {
        return o.messages.size() == 1 && o.messages[0].text.rfind(kDamagedProjectMessage, 0) == 0;
    }
    static bool Names(const Opened& o, const std::string& section)
    {
        if (!Warns(o))
            return false;
        const std::string lines = o.messages[0].text + "\r";
        return lines.find("\r" + section + "\r") != std::string::npos;
    }

    void SetUp() override
    {
        whole = testing::ReadFileBytes(testing::FixturePath("project/analysed.sdx"));
        ASSERT_FALSE(whole.empty());
        lines = LinesOf(whole);
        sections = SectionsOf(whole, lines);
        // The readings end where the keys that follow them begin.
        for (size_t i = 0; i < lines.size(); ++i)
            if (whole.compare(lines[i].start, 10, "fsPresent=") == 0)
                afterReadings = i;
        ASSERT_GT(afterReadings, 0u);
    }

    // The sections after the sounding's.
    std::vector<Section> Later() const
    {
        std::vector<Section> later;
        for (const Section& s : sections)
            if (s.header > afterReadings)
                later.push_back(s);
        return later;
    }

    static std::string* root_;
    std::string whole;
    std::vector<Line> lines;
    std::vector<Section> sections;
    size_t afterReadings = 0; // index of the first line after the readings
};

std::string* DamagedProjectTest::root_ = nullptr;

// The fixture is what the program writes for the project it holds, and it
// opens without a word with every analysis.
TEST_F(DamagedProjectTest, TheWholeFileOpensQuietlyAndIsWrittenAgainByteForByte)
{
    const Opened o = Open(whole);
    EXPECT_TRUE(o.messages.empty()) << o.messages[0].text;
    EXPECT_TRUE(o.savedAgain == whole) << "the project read back writes other bytes";
    for (int entry = 1; entry <= 2; ++entry)
        EXPECT_TRUE(o.summary.ProfileUsed(entry)) << entry;
    for (int entry = 1; entry <= kPileMethodCount; ++entry)
        EXPECT_TRUE(o.summary.Used(entry)) << entry;
    EXPECT_EQ(o.firstComment, "Sand below 6 m");
    std::vector<std::string> names;
    for (const Section& s : Later())
        names.push_back(s.name);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "CPT Graph", "Profile/Eslami-Fellenius:parameters", "Pile/Robertson-params",
                         "Pile/Eslami-Fellenius:params", "Pile/Eslami-Fellenius:Soil_Layers",
                         "Pile/Dutch:parameters", "Pile/Dutch:Soil_Layers", "Pile/LCPC:parameters",
                         "Pile/LCPC:Soil_Layers", "Pile/Meyerhoff:parameters", "Pile/Schmertmann.Params",
                         "Pile/Schmertmann:Soil_Layers"}));
}

TEST_F(DamagedProjectTest, EveryCutAfterTheReadingsWarnsOrOpensTheSameProject)
{
    const Opened reference = Open(whole);
    ASSERT_TRUE(reference.messages.empty());
    int cuts = 0, warned = 0;
    for (size_t i = afterReadings; i < lines.size(); ++i) {
        for (size_t cut : {lines[i].start, (lines[i].start + lines[i].end) / 2, lines[i].end}) {
            if (cut >= whole.size())
                continue;
            SCOPED_TRACE("cut at byte " + std::to_string(cut) + " in line \"" +
                         whole.substr(lines[i].start, lines[i].end - lines[i].start) + "\"");
            const Opened o = Open(whole.substr(0, cut));
            ++cuts;
            if (Warns(o)) {
                ++warned;
                continue;
            }
            EXPECT_TRUE(o.messages.empty()) << o.messages[0].text;
            EXPECT_TRUE(o.savedAgain == reference.savedAgain) << "opened without a word, with other data";
        }
    }
    EXPECT_GT(cuts, 100);
    EXPECT_EQ(warned, cuts) << "every cut before the end loses something the file promises";
}

TEST_F(DamagedProjectTest, EveryLineOfAnAnalysisOrGraphSectionDroppedNamesItsSection)
{
    const Opened reference = Open(whole);
    int dropped = 0, named = 0;
    for (const Section& s : Later()) {
        for (size_t i = s.header + 1; i <= s.last; ++i) {
            const std::string line = whole.substr(lines[i].start, lines[i].end - lines[i].start);
            SCOPED_TRACE("[" + s.name + "] without \"" + line + "\"");
            const Opened o = Open(WithoutLines(whole, lines, i, i));
            ++dropped;
            if (!Warns(o)) {
                EXPECT_TRUE(o.messages.empty()) << o.messages[0].text;
                EXPECT_TRUE(o.savedAgain == reference.savedAgain) << "opened without a word, with other data";
                continue;
            }
            ++named;
            EXPECT_TRUE(Names(o, s.name)) << o.messages[0].text;
        }
    }
    EXPECT_EQ(dropped, 93);
    // The writer writes every one of those keys: none is lost in silence.
    EXPECT_EQ(named, dropped);
}

// What the reference opens, kept for the damaged copies that follow.
struct DamageTally {
    int copies = 0, warned = 0;
};

// Either "File May be Corrupted" (after what an analysis that can no
// longer run says of itself) or the very project of the whole file.
void ExpectWarnsOrSame(const Opened& o, const Opened& reference, DamageTally& tally)
{
    ++tally.copies;
    if (!o.messages.empty() && o.messages.back().text.rfind(kDamagedProjectMessage, 0) == 0) {
        ++tally.warned;
        return;
    }
    EXPECT_TRUE(o.messages.empty()) << o.messages[0].text;
    EXPECT_TRUE(o.savedAgain == reference.savedAgain) << "opened without a word, with other data";
}

// The value of a key line, when it holds a number or numbers separated by
// commas, as the writer writes them ("1.84E+07", "-.25", " 1", "0,0,0").
bool HoldsNumbers(const std::string& value)
{
    if (value.empty())
        return false;
    const std::string digits = "0123456789";
    for (char c : value)
        if (digits.find(c) == std::string::npos && std::string(" .,-+E").find(c) == std::string::npos)
            return false;
    return value.find_first_of(digits) != std::string::npos;
}

// A byte inside a number damaged into one that no number holds (a letter,
// a sign of punctuation, a control character): the number then reads as a
// shorter one, or as none ("qc98=1.-715E+07" reads 1). Each byte of every
// number, in every section (every fifth reading of the sounding).
TEST_F(DamagedProjectTest, EveryNumberWithADamagedByteWarnsOrOpensTheSameProject)
{
    const Opened reference = Open(whole);
    ASSERT_TRUE(reference.messages.empty());
    const std::string replacements = "x/,Z#;\x7f\x01";
    DamageTally tally;
    int reading = 0;
    for (const Line& l : lines) {
        const std::string line = whole.substr(l.start, l.end - l.start);
        const size_t eq = line.find('=');
        if (eq == std::string::npos || !HoldsNumbers(line.substr(eq + 1)))
            continue;
        const bool isReading = line.find_first_of("0123456789") < eq;
        if (isReading && reading++ % 5 != 0)
            continue;
        for (size_t at = l.start + eq + 1; at < l.end; ++at) {
            std::string bytes = whole;
            bytes[at] = replacements[static_cast<size_t>(tally.copies) % replacements.size()];
            if (bytes[at] == whole[at])
                bytes[at] = 'x';
            SCOPED_TRACE("\"" + line + "\" damaged into \"" + bytes.substr(l.start, l.end - l.start) + "\"");
            ExpectWarnsOrSame(Open(bytes), reference, tally);
        }
    }
    EXPECT_GT(tally.copies, 600);
    EXPECT_EQ(tally.warned, tally.copies) << "each damaged number reads as another or none";
}

// A line end damaged into a value splits its line in two ("d53=1" and
// ".61"): in every value of a key line but the readings' (every fifth).
TEST_F(DamagedProjectTest, EveryValueSplitByALineEndWarnsOrOpensTheSameProject)
{
    const Opened reference = Open(whole);
    DamageTally tally;
    int reading = 0;
    for (const Line& l : lines) {
        const std::string line = whole.substr(l.start, l.end - l.start);
        const size_t eq = line.find('=');
        if (eq == std::string::npos || line.front() == '[')
            continue;
        const bool isReading = HoldsNumbers(line.substr(eq + 1)) && line.find_first_of("0123456789") < eq;
        if (isReading && reading++ % 5 != 0)
            continue;
        for (size_t at = l.start + eq + 2; at < l.end; ++at) {
            for (const char* end : {"\n", "\r\n"}) {
                std::string bytes = whole;
                bytes.replace(at, 1, end);
                SCOPED_TRACE("\"" + line + "\" split at byte " + std::to_string(at - l.start));
                ExpectWarnsOrSame(Open(bytes), reference, tally);
            }
        }
    }
    EXPECT_GT(tally.copies, 900);
    EXPECT_EQ(tally.warned, tally.copies) << "each split leaves a line no writer writes";
}

// The header of the CPT graph's notes with one byte damaged or dropped:
// its keys then stand in the sounding's section, or in one that no writer
// writes, and its comments and dividers would be lost without a word.
TEST_F(DamagedProjectTest, EveryDamagedByteOfTheGraphHeaderWarns)
{
    const Opened reference = Open(whole);
    const size_t header = whole.find("\r\n[CPT Graph]\r\n") + 2;
    ASSERT_GT(header, 2u);
    const std::string name = "[CPT Graph]";
    DamageTally tally;
    for (size_t i = 0; i < name.size(); ++i) {
        std::vector<std::string> damaged;
        for (const char* into : {"x", "=", "\n", " ", "]", "[", ""}) {
            std::string bytes = whole;
            bytes.replace(header + i, 1, into);
            if (bytes != whole)
                damaged.push_back(bytes);
        }
        for (const std::string& bytes : damaged) {
            SCOPED_TRACE("header damaged into \"" + bytes.substr(header, name.size() + 1) + "\"");
            ExpectWarnsOrSame(Open(bytes), reference, tally);
        }
    }
    EXPECT_EQ(tally.copies, 74);
    EXPECT_EQ(tally.warned, tally.copies) << "each damaged header loses the graph's notes";
}

// The summary entry of an analysis whose section is gone is dropped: it is
// not used and its totals are 0, and Save All writes it so.
TEST_F(DamagedProjectTest, EveryAnalysisSectionDeletedNamesItAndDropsItsSummaryEntry)
{
    const Opened reference = Open(whole);
    int deleted = 0;
    for (const Section& s : Later()) {
        if (s.name == "CPT Graph")
            continue; // written only when a view holds a note: nothing promises it
        SCOPED_TRACE("without [" + s.name + "]");
        const Opened o = Open(WithoutLines(whole, lines, s.header - 1, s.last)); // with the blank line before
        ++deleted;
        ASSERT_TRUE(Names(o, s.name)) << (o.messages.empty() ? std::string("no message") : o.messages[0].text);
        // Which analysis the section belongs to, by its name.
        const bool profiling = s.name.rfind("Profile/", 0) == 0 || s.name == "Pile/Robertson-params";
        int droppedEntries = 0;
        for (int entry = 1; entry <= 2; ++entry)
            droppedEntries += reference.summary.ProfileUsed(entry) && !o.summary.ProfileUsed(entry);
        for (int entry = 1; entry <= kPileMethodCount; ++entry) {
            if (o.summary.Used(entry)) {
                EXPECT_EQ(o.summary.Rt(entry), reference.summary.Rt(entry)) << entry;
                continue;
            }
            ++droppedEntries;
            EXPECT_FALSE(profiling);
            EXPECT_EQ(o.summary.Rt(entry), 0.0f) << entry;
            EXPECT_EQ(o.summary.R(entry), 0.0f) << entry;
            const std::string method = o.summary.Method(entry);
            EXPECT_NE(s.name.find(method == "Meyerhof" ? "Meyerhoff" : method), std::string::npos) << method;
            EXPECT_NE(o.messages[0].text.find("run them again):\r" + method), std::string::npos)
                << o.messages[0].text;
        }
        EXPECT_EQ(droppedEntries, 1);
        EXPECT_EQ(o.savedAgain.find("[" + s.name + "]"), std::string::npos);
    }
    EXPECT_EQ(deleted, 11);
}

// A project whose pile is lost (its section, or the header that begins it)
// leaves the pile of a fresh program, whatever unit system the program was
// in before: the pile methods ask for a pile first, and the pile dialog
// offers the defaults of a fresh program, not those of the other system
// converted (which would count as a pile entered).
TEST_F(DamagedProjectTest, APileSectionLostLeavesThePileOfAFreshProgram)
{
    const std::string& root = *root_;
    const size_t header = whole.find("[Pile Data]\r\n");
    const size_t next = whole.find("\r\n\r\n[", header);
    ASSERT_NE(next, std::string::npos);
    testing::FakeUiServices ui;
    {
        Program program(ui, root + "/program");
        program.Start(root + "/config", "");
        QApplication::processEvents();
        CoreState& core = program.Core();
        const PileSeen fresh = SeenOf(core.Pile_Info);
        EXPECT_FALSE(fresh.initialized);
        for (const std::string& bytes : {whole.substr(0, header) + whole.substr(header + 13),
                                         whole.substr(0, header - 2) + whole.substr(next + 2)}) {
            for (bool englishBefore : {false, true}) {
                SCOPED_TRACE(englishBefore ? "the program in English before" : "the program in metric before");
                bool switched = false;
                core.Units.Tag = Units::kLoadingTag; // as an earlier open switches it
                core.Units.SetMetric(!englishBefore, ui, core.Pile_Info, switched);
                core.Units.Tag.clear();
                testing::WriteFileBytes(root + "/project.sdx", bytes);
                ui.messages.clear();
                ASSERT_TRUE(program.Form().Project().OpenAtStartUp(root + "/project.sdx"));
                QApplication::processEvents();
                ASSERT_FALSE(ui.messages.empty());
                EXPECT_NE(ui.messages.back().text.find("\rPile Data"), std::string::npos) << ui.messages.back().text;
                EXPECT_EQ(SeenOf(core.Pile_Info), fresh);
            }
        }
    }
    QApplication::processEvents();
}

// A file of an earlier writer has none of what this program added after the
// readings (fsPresent, u2Present, UnitWeight), no CPT graph notes, no
// Eslami-Fellenius layers, no ToeAdjust and no Dutch OCR: it opens quietly
// with the defaults, every analysis counted as run.
TEST_F(DamagedProjectTest, AFileOfAnEarlierWriterWithoutTheNewerSectionsOpensQuietly)
{
    std::string older;
    size_t skipUntil = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string line = whole.substr(lines[i].start, lines[i].end - lines[i].start);
        if (line == "[CPT Graph]" || line == "[Pile/Eslami-Fellenius:Soil_Layers]") {
            for (const Section& s : sections)
                if (s.header == i)
                    skipUntil = s.last + 1;
            older.erase(older.size() - 2); // the blank line before the section
        }
        if (i < skipUntil)
            continue;
        if (line.rfind("fsPresent=", 0) == 0 || line.rfind("u2Present=", 0) == 0 ||
            line.rfind("UnitWeight=", 0) == 0 || line.rfind("ToeAdjust=", 0) == 0 || line.rfind("OCR=", 0) == 0)
            continue;
        older += line + "\r\n";
    }
    ASSERT_EQ(older.find("[CPT Graph]"), std::string::npos);
    ASSERT_LT(older.size() + 400, whole.size());
    const Opened reference = Open(whole);
    const Opened o = Open(older);
    EXPECT_TRUE(o.messages.empty()) << o.messages[0].text;
    for (int entry = 1; entry <= 2; ++entry)
        EXPECT_TRUE(o.summary.ProfileUsed(entry)) << entry;
    for (int entry = 1; entry <= kPileMethodCount; ++entry) {
        EXPECT_TRUE(o.summary.Used(entry)) << entry;
        EXPECT_EQ(o.summary.Rt(entry), reference.summary.Rt(entry)) << entry;
    }
    EXPECT_EQ(o.firstComment, "");
}

} // namespace
} // namespace sondrix
