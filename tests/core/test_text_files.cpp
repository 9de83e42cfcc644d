#include "core/text_files.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace sondrix {
namespace {
namespace fs = std::filesystem;
using testing::MakeTempDir;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

size_t FilesIn(const std::string& folder)
{
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(WriteFileAtomically, ReplacesTheWholeFileAndLeavesNothingBeside)
{
    const std::string dir = MakeTempDir();
    const std::string path = dir + "/report.txt";
    WriteFileBytes(path, "old content that is longer\r\n");
    ::chmod(path.c_str(), 0640);

    WriteFileAtomically(path, "new\r\n");

    EXPECT_EQ(ReadFileBytes(path), "new\r\n");
    EXPECT_EQ(FilesIn(dir), 1u);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "the replaced file keeps its permissions";
}

TEST(WriteFileAtomically, AFolderWithAPointInItsNameNeverLeadsToAnotherFile)
{
    // The temporary name comes from the file-name part; a point in the folder
    // name must not produce a name like "my.tmp" that belongs to the user.
    const std::string dir = MakeTempDir() + "/my.project";
    fs::create_directory(dir);
    const std::string bystander = dir + "/../my.tmp";
    WriteFileBytes(bystander, "keep me");

    WriteFileAtomically(dir + "/pile", "data");

    EXPECT_EQ(ReadFileBytes(bystander), "keep me");
    EXPECT_EQ(ReadFileBytes(dir + "/pile"), "data");
}

TEST(WriteFileAtomically, FailuresNameTheFileAndKeepTheOldContent)
{
    const std::string dir = MakeTempDir();
    struct Case {
        std::string path;
        std::string why;
    };
    fs::create_directory(dir + "/afolder");
    const Case cases[] = {
        {"", "no name"},
        {dir + "/afolder", "a folder of that name"},
        {dir + "/missing/file.txt", "no such folder"},
    };
    for (const auto& c : cases) {
        try {
            WriteFileAtomically(c.path, "x");
            ADD_FAILURE() << c.why << ": no error";
        } catch (const std::runtime_error& e) {
            if (!c.path.empty()) {
                EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << c.why << ": " << e.what();
            }
        }
    }
    EXPECT_EQ(FilesIn(dir), 1u) << "nothing is left behind";
}

TEST(FileReplacement, AnUncommittedReplacementLeavesTheTargetAndRemovesItsTemporaryFile)
{
    const std::string dir = MakeTempDir();
    const std::string path = dir + "/project.sdx";
    WriteFileBytes(path, "before");
    {
        FileReplacement replacement(path);
        WriteFileBytes(replacement.TempPath(), "half written");
        EXPECT_EQ(fs::path(replacement.TempPath()).parent_path(), fs::path(dir));
    }
    EXPECT_EQ(ReadFileBytes(path), "before");
    EXPECT_EQ(FilesIn(dir), 1u);
}

TEST(FileReplacement, ALinkKeepsPointingAtTheReplacedFile)
{
    const std::string dir = MakeTempDir();
    WriteFileBytes(dir + "/real.ini", "old");
    fs::create_symlink(dir + "/real.ini", dir + "/link.ini");

    WriteFileAtomically(dir + "/link.ini", "new");

    EXPECT_TRUE(fs::is_symlink(dir + "/link.ini"));
    EXPECT_EQ(ReadFileBytes(dir + "/real.ini"), "new");
}

// The file written block by block is the whole text once committed; until
// then (and when never committed) the target keeps its old content and
// nothing is left beside it.
TEST(FileBlockWriter, TheTargetGetsTheWholeTextOnlyOnCommit)
{
    const std::string dir = MakeTempDir();
    const std::string path = dir + "/listing.prn";
    WriteFileBytes(path, "old");
    std::string expected;
    {
        FileBlockWriter file(path);
        for (int line = 0; line < 60000; ++line) {
            const std::string text = "line " + std::to_string(line) + "\r\n";
            file.Block() += text;
            expected += text;
            file.Pass();
        }
        ASSERT_GT(expected.size(), 2 * FileBlockWriter::kBlockBytes);
        EXPECT_EQ(ReadFileBytes(path), "old");
    }
    EXPECT_EQ(ReadFileBytes(path), "old") << "never committed";
    EXPECT_EQ(FilesIn(dir), 1u);

    FileBlockWriter file(path);
    file.Block() = expected;
    file.Pass();
    file.Commit();
    EXPECT_TRUE(ReadFileBytes(path) == expected);
    EXPECT_EQ(FilesIn(dir), 1u);
    EXPECT_THROW(FileBlockWriter(dir + "/missing/listing.prn"), std::runtime_error);
}

TEST(TextAsUtf8, KeepsUtf8AndReadsAnythingElseAsLatin1)
{
    struct Case {
        std::string bytes;
        std::string expected;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"gr\xC3\xBC\xC3\x9F", "gr\xC3\xBC\xC3\x9F"},   // UTF-8 stays
        {"gr\xFC\xDF", "gr\xC3\xBC\xC3\x9F"},           // Latin-1 becomes UTF-8
        {"\xC3", "\xC3\x83"},                           // a cut sequence is not UTF-8
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},               // an overlong form is not UTF-8
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},   // nor is a surrogate
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextAsUtf8(c.bytes), c.expected) << c.bytes;
}

} // namespace
} // namespace sondrix
