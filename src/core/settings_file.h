#pragma once
// The settings file "Sondrix.ini": the default folder of the file dialogs in
// section "Settings" and the recent-file list in section "History". It is
// read when the main window loads and written anew when the program ends.
// The caller chooses its folder (the user's configuration folder; tests
// point it elsewhere).

#include <string>

namespace sondrix {

class FileHistory;
class IniFile;

inline constexpr const char* kSettingsFileName = "Sondrix.ini";
inline constexpr const char* kSettingsVersion = "Sondrix 1.0";
inline constexpr const char* kSettingsSection = "Settings";
inline constexpr const char* kHistorySection = "History";

// The [Settings] values the main window keeps while the program runs.
struct AppSettings {
    std::string Version = kSettingsVersion;
    std::string DefaultDir;
};

// settingsFolder + "/Sondrix.ini".
std::string SettingsFilePath(const std::string& settingsFolder);

// Reads the settings; when the file does not exist it is created (with its
// folder) holding the version and the program folder as default folder. An
// empty stored DefaultDir means the program folder. A file that cannot be
// created leaves the program running with these same values.
AppSettings ReadOrCreateSettings(IniFile& ini, const std::string& settingsPath, const std::string& programFolder);

// Fills the list from [History] of the settings file.
void LoadHistory(IniFile& ini, const std::string& settingsPath, FileHistory& history);

// Writes the file anew: [Settings] Version and DefaultDir, then [History].
// The file is replaced whole or not at all. Throws std::runtime_error with a
// text for the user when it cannot be written.
void WriteSettings(IniFile& ini, const std::string& settingsPath, const AppSettings& settings,
                   const FileHistory& history);

} // namespace sondrix
