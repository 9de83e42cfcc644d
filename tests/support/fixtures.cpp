#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace sondrix::testing {
namespace fs = std::filesystem;

std::string FixturePath(const std::string& name) { return std::string(SONDRIX_FIXTURE_DIR) + "/" + name; }
std::string SoundingPath(const std::string& name) { return std::string(SONDRIX_SOUNDINGS_DIR) + "/" + name; }
std::string DataPath(const std::string& name) { return std::string(SONDRIX_DATA_DIR) + "/" + name; }
std::string HelpPath(const std::string& name) { return std::string(SONDRIX_HELP_DIR) + "/" + name; }

namespace {
struct TempDirs {
    std::vector<fs::path> made;
    ~TempDirs()
    {
        std::error_code ec;
        for (const auto& p : made)
            fs::remove_all(p, ec);
    }
};
TempDirs& tempDirs()
{
    static TempDirs dirs;
    return dirs;
}
} // namespace

std::string MakeTempDir()
{
    std::string pattern = (fs::temp_directory_path() / "sondrix-test-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()))
        throw std::runtime_error("cannot make a temporary folder");
    tempDirs().made.emplace_back(buf.data());
    return buf.data();
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("cannot write " + path);
    out << bytes;
}

void ExpectMatchesFixture(const std::string& actual, const std::string& name)
{
    const std::string path = FixturePath(name);
    if (std::getenv("SONDRIX_REGENERATE_FIXTURES")) {
        fs::create_directories(fs::path(path).parent_path());
        WriteFileBytes(path, actual);
        return;
    }
    if (!fs::exists(path)) {
        ADD_FAILURE() << "no fixture " << path << ": run with SONDRIX_REGENERATE_FIXTURES=1 to write it";
        return;
    }
    EXPECT_EQ(actual, ReadFileBytes(path)) << name << " (after an intended change, run with SONDRIX_REGENERATE_FIXTURES=1)";
}

} // namespace sondrix::testing
