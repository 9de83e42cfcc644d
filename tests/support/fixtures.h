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

} // namespace sondrix::testing
