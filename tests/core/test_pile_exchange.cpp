#include "core/pile_exchange.h"
#include "core/pile_info.h"
#include "core/unit_system.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include <sys/stat.h>

namespace sondrix {
namespace {

using testing::FakeUiServices;
using testing::FixturePath;
namespace fs = std::filesystem;

class PileFile : public ::testing::Test {
protected:
    FakeUiServices ui;
    std::string dir = testing::MakeTempDir();
    // What the pile file reads and writes.
    Units units;
    Pile_Info pile;
    bool modified = false;

    bool Import(const std::string& path) { return ImportPileData(path, ui, units, pile, modified); }

    // The pile of the fixture round_300_metric.pil.
    static void FillPile(Pile_Info& pile)
    {
        pile.SetDescription("Test pile, 300");
        pile.ClickShape(0);
        pile.SetDepthText("12.5");
        pile.SetWidthText("300");
        pile.SetToeAreaText("0.06");
        pile.Carried.Extra1 = 0.5f;
        pile.Carried.Extra2 = -0.25f;
        pile.Carried.E = 30000;
        pile.Carried.Extra3[0] = 1.5f;
        pile.Carried.Extra3[9] = 1e-6f;
        pile.Carried.Geom[0] = "1,2,3,4,5,6";
    }

    static std::vector<std::string> PileTexts(const Pile_Info& p, const Units& units)
    {
        return {p.Description(),   p.ShapeName(),       p.DepthText(),  p.WidthText(),
                p.ShaftAreaText(), p.SectionAreaText(), p.ToeAreaText(), UnitSystemName(units.System())};
    }
    std::vector<std::string> PileTexts() const { return PileTexts(pile, units); }

    // Every byte of every number after the header line damaged into a
    // comma: refused as damaged, or the pile the whole file opens.
    void ExpectEveryCommaSplitRefusedOrTheSame(const std::string& whole);

    // The bytes written to path and imported: refused with the message that
    // names the file, and the pile as it was.
    void ExpectRefused(const std::string& path, const std::string& bytes, const std::vector<std::string>& before)
    {
        testing::WriteFileBytes(path, bytes);
        ui.messages.clear();
        EXPECT_FALSE(Import(path));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, DamagedPileFileMessage(path));
        EXPECT_EQ(PileTexts(), before);
        EXPECT_FALSE(modified);
    }
};

TEST_F(PileFile, IsWrittenByteForByte)
{
    FillPile(pile);
    const std::string target = dir + "/pile.pil";
    ASSERT_TRUE(ExportPileData(pile, target, ui));
    testing::ExpectMatchesFixture(testing::ReadFileBytes(target), "pile/round_300_metric.pil");
    // An empty line is what the files hold as "0,0,0,0,0,0"; writing only
    // reads the pile.
    EXPECT_EQ(pile.GeometryLine(10), "0,0,0,0,0,0");
    EXPECT_EQ(pile.Carried.Geom[10], "");
    EXPECT_TRUE(ui.messages.empty());
    // Nothing but the target is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(PileFile, ReplacesAnExistingFileWhole)
{
    const std::string target = dir + "/pile.pil";
    testing::WriteFileBytes(target, std::string(5000, 'x'));
    FillPile(pile);
    ASSERT_TRUE(ExportPileData(pile, target, ui));
    testing::ExpectMatchesFixture(testing::ReadFileBytes(target), "pile/round_300_metric.pil");
}

TEST_F(PileFile, RoundTripsInBothSystems)
{
    for (UnitSystem system : {UnitSystem::Metric, UnitSystem::English}) {
        SCOPED_TRACE(UnitSystemName(system));
        const std::string target = dir + "/" + UnitSystemName(system) + ".pil";
        std::vector<std::string> written;
        {
            Units writerUnits;
            Pile_Info writerPile;
            bool writerModified = false;
            writerUnits.Tag = Units::kLoadingTag;
            writerUnits.Select(system, ui, writerPile, writerModified);
            FillPile(writerPile);
            writerPile.SetWidthText("12.34567");
            writerPile.SetShaftAreaText("0.1234567");
            written = PileTexts(writerPile, writerUnits);
            ASSERT_TRUE(ExportPileData(writerPile, target, ui));
        }
        Units readerUnits;
        Pile_Info readerPile;
        bool readerModified = false;
        readerUnits.Tag = Units::kLoadingTag;
        ASSERT_TRUE(ImportPileData(target, ui, readerUnits, readerPile, readerModified));
        EXPECT_EQ(PileTexts(readerPile, readerUnits), written);
        EXPECT_EQ(readerPile.Carried.Extra1, 0.5f);
        EXPECT_EQ(readerPile.Carried.Extra2, -0.25f);
        EXPECT_EQ(readerPile.Carried.E, 30000.0f);
        EXPECT_EQ(readerPile.Carried.Extra3[0], 1.5f);
        EXPECT_EQ(readerPile.Carried.Extra3[9], 1e-6f);
        EXPECT_EQ(readerPile.Carried.Geom[0], "1,2,3,4,5,6");
        EXPECT_EQ(readerPile.Carried.Geom[10], "0,0,0,0,0,0");
        EXPECT_TRUE(readerModified);
    }
}

TEST_F(PileFile, AFileInTheOtherSystemRunsTheSwitch)
{
    ui.answers = {MsgResult::No};
    const std::string copy = dir + "/english.pil";
    fs::copy_file(FixturePath("pile/english_lf_latin1.pil"), copy);
    ASSERT_TRUE(Import(copy));

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, Units::kConvertQuestion);
    EXPECT_TRUE(units.English());
    EXPECT_EQ(pile.Description(), "Pfahl \xC3\x98 12"); // read as Latin-1
    EXPECT_EQ(pile.ShapeName(), "Square");
    EXPECT_EQ(pile.DepthText(), "40");
    EXPECT_EQ(pile.WidthText(), "12");
    EXPECT_EQ(pile.ShaftAreaText(), "4");
    EXPECT_EQ(pile.ToeAreaText(), "1");
    EXPECT_FLOAT_EQ(pile.B(), 0.3048f);
    EXPECT_EQ(pile.Carried.Extra3[9], 2.5f);
    EXPECT_EQ(pile.Carried.Geom[0], "1,1,1,1,1,1");
}

TEST_F(PileFile, RefusalsChangeNothing)
{
    struct Refusal {
        std::string path;
        std::string message;
        MsgIcon icon;
    };
    const Refusal refusals[] = {
        {FixturePath("pile/wrong_version.pil"), "Incompatible file version", MsgIcon::Exclamation},
        {FixturePath("pile/wrong_format.pil"), "Incompatible file format", MsgIcon::Exclamation},
        {dir + "/missing.pil", "File does not exist", MsgIcon::None},
        // Ends after its fifth line: its values would be taken shifted or
        // mixed with those from before.
        {FixturePath("pile/english_short_lf_latin1.pil"),
         DamagedPileFileMessage(FixturePath("pile/english_short_lf_latin1.pil")), MsgIcon::Exclamation},
    };
    pile.SetWidthText("250");
    const std::vector<std::string> before = PileTexts();
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.path);
        ui.messages.clear();
        EXPECT_FALSE(Import(r.path));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, r.message);
        EXPECT_EQ(ui.messages[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(ui.messages[0].icon, r.icon);
        EXPECT_EQ(PileTexts(), before);
        EXPECT_FALSE(modified);
    }
}

// A pile file cut anywhere, or damaged so that it does not parse, is
// refused with a message naming it, and nothing changes: no value shifted
// into the wrong box, none left over from before.
TEST_F(PileFile, AFileCutShortOrNotParsingIsRefusedAndChangesNothing)
{
    const std::string whole = testing::ReadFileBytes(FixturePath("pile/round_300_metric.pil"));
    std::vector<std::pair<std::string, std::string>> files;
    // Every cut after the header line, down to the last byte but the line end.
    for (size_t cut = whole.find('\n') + 1; cut + 2 < whole.size(); ++cut)
        files.emplace_back("cut at " + std::to_string(cut), whole.substr(0, cut));
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = whole;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    files.emplace_back("only the header", "\"PALVION 2.0. PILE DATA\"\r\n");
    files.emplace_back("a quote not closed", replaced("\"Round\"", "\"Round"));
    files.emplace_back("a number item without a number", replaced("12.5,300", "twelve,300"));
    files.emplace_back("a number too large for a single", replaced("12.5,300", "1E+39,300"));
    files.emplace_back("geometry lines missing", whole.substr(0, whole.find("0,0,0,0,0,0")));
    // A comma inside a number: the items after it shift on by one.
    const std::string english = testing::ReadFileBytes(FixturePath("pile/english_lf_latin1.pil"));
    auto englishReplaced = [&](const std::string& from, const std::string& to) {
        std::string t = english;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    files.emplace_back("a number split by a comma, the last of its line", englishReplaced(" 2.5\n", " 2,5\n"));
    files.emplace_back("a number split by a comma in the boxes' line", englishReplaced("40, 12,", "40, 1,2,"));
    files.emplace_back("a number split by a comma in the description's line",
                       replaced("\"Round\",-.25", "\"Round\",-.2,5"));
    files.emplace_back("an item too many in the units' line", replaced("\"Metric\"", "\"Metric\",\"\""));

    pile.SetWidthText("250");
    pile.Carried.Geom[3] = "before";
    const std::vector<std::string> before = PileTexts();
    const std::string path = dir + "/damaged.pil";
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        ExpectRefused(path, bytes, before);
        EXPECT_EQ(pile.Carried.Geom[3], "before");
        EXPECT_EQ(pile.Carried.Extra1, 0.0f);
    }
    // The whole file still reads.
    testing::WriteFileBytes(path, whole);
    ui.messages.clear();
    EXPECT_TRUE(Import(path));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(pile.WidthText(), "300");
}

// A byte inside a number damaged into one that no number holds: the item
// would read as a shorter number ("1x.5" as 1) or none, so the file is
// refused as a cut one is. Every byte of every number after the header.
TEST_F(PileFile, ANumberWithADamagedByteIsRefusedAndChangesNothing)
{
    const std::string whole = testing::ReadFileBytes(FixturePath("pile/round_300_metric.pil"));
    const std::string replacements = "x/Z#;";
    const std::string path = dir + "/damaged.pil";
    pile.SetWidthText("250");
    const std::vector<std::string> before = PileTexts();
    int damaged = 0;
    bool quoted = false;
    for (size_t at = whole.find("\r\n\"Metric\"") + 2; at < whole.size(); ++at) {
        if (whole[at] == '"')
            quoted = !quoted;
        if (quoted || std::string("0123456789.-E").find(whole[at]) == std::string::npos)
            continue;
        std::string bytes = whole;
        bytes[at] = replacements[static_cast<size_t>(damaged++) % replacements.size()];
        SCOPED_TRACE("byte " + std::to_string(at) + " damaged into " + bytes.substr(at, 1));
        ExpectRefused(path, bytes, before);
    }
    EXPECT_EQ(damaged, 110);
}

// A byte inside a number damaged into a comma splits the item in two, which
// would shift every value after it one item on ("15,5" as 15 and 5): the
// file is refused, or (where the split still reads as the file's items)
// opens the very pile the whole file does. Every byte of every number after
// the header.
TEST_F(PileFile, ANumberSplitByACommaIsRefusedOrOpensTheSamePile)
{
    // The fixture written by this program (a comma after the last number of
    // its line) and one written without it.
    for (const char* fixture : {"pile/round_300_metric.pil", "pile/english_lf_latin1.pil"}) {
        SCOPED_TRACE(fixture);
        ExpectEveryCommaSplitRefusedOrTheSame(testing::ReadFileBytes(FixturePath(fixture)));
    }
}

void PileFile::ExpectEveryCommaSplitRefusedOrTheSame(const std::string& whole)
{
    const std::string path = dir + "/damaged.pil";
    // The pile a fresh program opens from the bytes, its carried values too;
    // nothing when they are refused as damaged.
    auto opened = [&](const std::string& bytes) -> std::optional<std::vector<std::string>> {
        testing::WriteFileBytes(path, bytes);
        FakeUiServices readerUi;
        Units readerUnits;
        Pile_Info readerPile;
        bool readerModified = false;
        readerUnits.Tag = Units::kLoadingTag;
        if (!ImportPileData(path, readerUi, readerUnits, readerPile, readerModified)) {
            EXPECT_EQ(readerUi.messages.size(), 1u);
            if (!readerUi.messages.empty()) {
                EXPECT_EQ(readerUi.messages[0].text, DamagedPileFileMessage(path));
            }
            return std::nullopt;
        }
        std::vector<std::string> texts = PileTexts(readerPile, readerUnits);
        const PileCarriedValues& carried = readerPile.Carried;
        for (float v : {carried.Extra1, carried.Extra2, carried.E})
            texts.push_back(std::to_string(v));
        for (float v : carried.Extra3)
            texts.push_back(std::to_string(v));
        texts.insert(texts.end(), carried.Geom.begin(), carried.Geom.end());
        return texts;
    };
    const std::optional<std::vector<std::string>> original = opened(whole);
    ASSERT_TRUE(original);
    int damaged = 0;
    bool quoted = false;
    for (size_t at = whole.find('\n') + 1; at < whole.size(); ++at) {
        if (whole[at] == '"')
            quoted = !quoted;
        if (quoted || std::string("0123456789.-E").find(whole[at]) == std::string::npos)
            continue;
        std::string bytes = whole;
        bytes[at] = ',';
        ++damaged;
        SCOPED_TRACE("byte " + std::to_string(at) + " damaged into a comma");
        const std::optional<std::vector<std::string>> pile = opened(bytes);
        if (pile) {
            EXPECT_EQ(*pile, *original);
        }
    }
    EXPECT_GT(damaged, 50);
}

// The header is checked on the first line alone: a large file of another
// kind is not read, let alone split into words, to find that out. (A pipe
// that holds one line and stays open shows whether the check waits for
// more.)
TEST_F(PileFile, TheHeaderCheckReadsTheFirstLineOnly)
{
    const std::string fifo = dir + "/pipe.pil";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::promise<void> release;
    std::thread writer([&fifo, done = release.get_future()]() mutable {
        std::ofstream out(fifo, std::ios::binary);
        out << "DEPTH QC FS U2 AND MUCH MORE" << std::string(1000, ' ') << "\n" << std::flush;
        done.wait();
    });
    auto import = std::async(std::launch::async, [&] { return Import(fifo); });
    const bool returned = import.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    release.set_value();
    writer.join();
    EXPECT_TRUE(returned) << "the check read past the first line";
    EXPECT_FALSE(import.get());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, kPileFileFormatMessage);
}

TEST_F(PileFile, AFileThatCannotBeWrittenOrReadIsNamed)
{
    FillPile(pile);
    const std::string unwritable = dir + "/no such folder/pile.pil";
    EXPECT_FALSE(ExportPileData(pile, unwritable, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find(unwritable), std::string::npos);
    EXPECT_FALSE(fs::exists(unwritable));

    ui.messages.clear();
    EXPECT_FALSE(Import(dir)); // a folder
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find(dir), std::string::npos);
    EXPECT_FALSE(modified);
}

// As Save All adds ".sdx", Save Pile adds ".pil" to a name without an
// extension, and asks before that name replaces a file.
TEST_F(PileFile, SavePileAddsTheExtensionToANameWithoutOne)
{
    FillPile(pile);
    std::vector<FileChoiceRequest> requests;
    std::deque<std::optional<std::string>> answers;
    FileChooser choose = [&](const FileChoiceRequest& r) {
        requests.push_back(r);
        std::optional<std::string> a = answers.front();
        answers.pop_front();
        return a;
    };
    fs::create_directory(dir + "/v1.0");
    answers = {dir + "/v1.0/pile"};
    ASSERT_TRUE(SavePileCommand(choose, dir, ui, pile));
    EXPECT_TRUE(fs::exists(dir + "/v1.0/pile.pil"));
    EXPECT_FALSE(fs::exists(dir + "/v1.0/pile"));
    EXPECT_TRUE(ui.messages.empty());

    // The name with the extension is taken: No asks again, Yes replaces.
    testing::WriteFileBytes(dir + "/v1.0/pile.pil", "other");
    requests.clear();
    answers = {dir + "/v1.0/pile", dir + "/v1.0/pile"};
    ui.answers = {MsgResult::No, MsgResult::Yes};
    ASSERT_TRUE(SavePileCommand(choose, dir, ui, pile));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "pile.pil already exists.\rDo you want to replace it?");
    EXPECT_EQ(ui.messages[0].buttons, MsgButtons::YesNo);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].fileName, dir + "/v1.0/pile.pil");
    testing::ExpectMatchesFixture(testing::ReadFileBytes(dir + "/v1.0/pile.pil"), "pile/round_300_metric.pil");

    // A name with its own extension is written as it stands.
    answers = {dir + "/pile.txt"};
    ASSERT_TRUE(SavePileCommand(choose, dir, ui, pile));
    EXPECT_TRUE(fs::exists(dir + "/pile.txt"));
}

TEST_F(PileFile, MenuCommandsAskForTheFileAndStopOnCancel)
{
    std::vector<FileChoiceRequest> requests;
    std::optional<std::string> answer;
    FileChooser choose = [&](const FileChoiceRequest& r) {
        requests.push_back(r);
        return answer;
    };

    EXPECT_FALSE(SavePileCommand(choose, dir, ui, pile));
    EXPECT_FALSE(ImportPileCommand(choose, dir, ui, units, pile, modified));
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].title, "Save Pile Data");
    EXPECT_EQ(requests[0].filter, "Pile (*.pil)|*.pil");
    EXPECT_TRUE(requests[0].askBeforeOverwrite);
    EXPECT_EQ(requests[0].fileName, "");
    EXPECT_EQ(requests[1].title, "Load Pile Data");
    EXPECT_EQ(requests[1].filter, "Pile (*.pil)|*.pil");
    EXPECT_EQ(requests[1].filterIndex, 1);
    EXPECT_TRUE(requests[1].fileMustExist);
    EXPECT_EQ(requests[1].initialFolder, dir);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(modified);

    FillPile(pile);
    answer = dir + "/chosen.pil";
    EXPECT_TRUE(SavePileCommand(choose, dir, ui, pile));
    pile.SetDescription("changed");
    EXPECT_TRUE(ImportPileCommand(choose, dir, ui, units, pile, modified));
    EXPECT_EQ(pile.Description(), "Test pile, 300");
}

} // namespace
} // namespace sondrix
