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

// The check of a test that compares a whole text or file with an expected
// one kept as the fixture tests/fixtures/<name>: a failure unless actual is
// that file byte for byte. With SONDRIX_REGENERATE_FIXTURES set in the
// environment it writes actual there instead, to take an intended change
// (review the fixtures' diff before committing).
void ExpectMatchesFixture(const std::string& actual, const std::string& name);

} // namespace sondrix::testing
