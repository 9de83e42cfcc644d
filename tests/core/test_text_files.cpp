#include "core/text_files.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// The names in the folder that begin as the target's temporary files do.
std::vector<std::string> TemporariesOf(const std::string& folder, const std::string& fileName)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("." + fileName + ".", 0) == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A save in a process of its own: it begins replacing the target, writes
// part of the new content and waits; killed, it is a save interrupted.
class SaveInAnotherProcess {
public:
    explicit SaveInAnotherProcess(const std::string& target)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            try {
                FileReplacement replacement(target);
                const int fd = ::open(replacement.TempPath().c_str(), O_WRONLY);
                const bool written = fd >= 0 && ::write(fd, "half written", 12) == 12;
                if (written && ::write(ready[1], "x", 1) == 1)
                    for (;;)
                        ::pause();
            } catch (...) {
            }
            ::_exit(1);
        }
        ::close(ready[1]);
        char c = 0;
        started_ = pid_ > 0 && ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
    }
    ~SaveInAnotherProcess() { Kill(); }
    SaveInAnotherProcess(const SaveInAnotherProcess&) = delete;
    SaveInAnotherProcess& operator=(const SaveInAnotherProcess&) = delete;

    bool Started() const { return started_; }
    void Kill()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool started_ = false;
};

// While another process saves the file, its temporary file stays through a
// save of ours; once that process is killed, the next save removes what it
// left.
TEST(FileReplacement, ASaveRemovesWhatAKilledSaveOfTheFileLeftButNotARunningOne)
{
    const std::string dir = MakeTempDir();
    const std::string path = dir + "/p.sdx";
    WriteFileBytes(path, "before");
    SaveInAnotherProcess other(path);
    ASSERT_TRUE(other.Started());
    const std::vector<std::string> running = TemporariesOf(dir, "p.sdx");
    ASSERT_EQ(running.size(), 1u);

    WriteFileAtomically(path, "first");
    EXPECT_EQ(ReadFileBytes(path), "first");
    EXPECT_EQ(TemporariesOf(dir, "p.sdx"), running) << "a running save keeps its file";

    other.Kill();
    ASSERT_EQ(TemporariesOf(dir, "p.sdx"), running) << "the kill left it";
    EXPECT_EQ(ReadFileBytes(dir + "/" + running[0]), "half written");

    WriteFileAtomically(path, "second");
    EXPECT_EQ(ReadFileBytes(path), "second");
    EXPECT_TRUE(TemporariesOf(dir, "p.sdx").empty());
}

// A replacement of this same process still being written is no leftover:
// a save of the same file beside it leaves it, and it commits afterwards.
TEST(FileReplacement, ASaveLeavesTheTemporaryFileOfARunningSaveOfThisProcess)
{
    const std::string dir = MakeTempDir();
    const std::string path = dir + "/p.sdx";
    FileReplacement running(path);
    WriteFileBytes(running.TempPath(), "later");

    WriteFileAtomically(path, "sooner");
    EXPECT_EQ(ReadFileBytes(path), "sooner");
    ASSERT_TRUE(fs::exists(running.TempPath()));

    running.Commit();
    EXPECT_EQ(ReadFileBytes(path), "later");
    EXPECT_TRUE(TemporariesOf(dir, "p.sdx").empty());
}

// Only a file of the target's own temporary pattern goes, a plain file that
// no save holds; every other name beside it stays.
TEST(FileReplacement, ASaveRemovesOnlyFilesOfItsOwnTemporaryPattern)
{
    const std::string dir = MakeTempDir();
    const std::string path = dir + "/p.sdx";
    const std::vector<std::string> kept = {
        ".p.sdx.notes",      // five letters
        ".p.sdx.ABC1234",    // seven
        ".p.sdx.ABC-12",     // not a letter or digit
        ".p.sdx.ABC123.bak", // more after them
        "p.sdx.ABC123",      // not hidden
        ".q.sdx.ABC123",     // another file's
        ".p.sdx.QWERTY",     // a folder
        ".p.sdx.LINK12",     // a link
    };
    for (const std::string& name : kept)
        if (name == ".p.sdx.QWERTY")
            fs::create_directory(dir + "/" + name);
        else if (name == ".p.sdx.LINK12")
            fs::create_symlink(dir + "/elsewhere.txt", dir + "/" + name);
        else
            WriteFileBytes(dir + "/" + name, "keep");
    WriteFileBytes(dir + "/elsewhere.txt", "keep");
    WriteFileBytes(dir + "/.p.sdx.Ab3dE9", "left by a crash");
    WriteFileBytes(dir + "/.p.sdx.000000", "left by a power cut");

    WriteFileAtomically(path, "saved");

    EXPECT_EQ(ReadFileBytes(path), "saved");
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir + "/.p.sdx.Ab3dE9")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir + "/.p.sdx.000000")));
    for (const std::string& name : kept)
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir + "/" + name))) << name;
    EXPECT_EQ(ReadFileBytes(dir + "/elsewhere.txt"), "keep");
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
