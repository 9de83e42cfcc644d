#pragma once
#include <string>

namespace sondrix::testing {

// Folder of the small hand-made fixtures under tests/fixtures.
std::string FixturePath(const std::string& name);
// The real soundings under tests/fixtures/soundings (public sources, licences beside them).
std::string SoundingPath(const std::string& name);
// The project's data folder (charts, pictures, samples).
std::string DataPath(const std::string& name);
// The project's help folder (the pages the program shows).
std::string HelpPath(const std::string& name);

// A fresh empty folder for one test's files, removed at exit of the process.
std::string MakeTempDir();

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

// Whether SONDRIX_REGENERATE_FIXTURES is set (to anything but an empty
// text): then every test that compares a whole text or file with an expected
// file writes that file anew instead, to take an intended change (review the
// files' diff before committing).
bool RegeneratingFixtures();

// How actual differs from expected, told in a few lines: empty when they are
// the same; otherwise the numbers of the lines where they part, then the
// first few differing lines of each with their numbers, their line ends and
// other control characters shown as escapes (\r, \n, \t, \x01), a long
// line cut around where it differs.
std::string TextDifference(const std::string& expected, const std::string& actual);

// The comparison of actual with the file at path: empty when actual is that
// file byte for byte. Otherwise the file's name, the difference, and where
// actual now lies whole: path + ".actual", written beside the file for a
// diff tool. A match removes such a file left by an earlier run.
std::string CompareWithFile(const std::string& actual, const std::string& path);

// The check of a test that compares a whole text or file with an expected
// one: a failure with CompareWithFile's account unless actual is the file at
// path byte for byte. With RegeneratingFixtures() it writes actual there
// instead.
void ExpectMatchesFile(const std::string& actual, const std::string& path);
// The same for the fixture tests/fixtures/<name>.
void ExpectMatchesFixture(const std::string& actual, const std::string& name);

} // namespace sondrix::testing
