/*
 * Wraps the IniFile engine for the settings file. Each public routine calls CloseIniFiles before
 * and after its reads or writes, so it starts and ends with the engine's files closed. Reading
 * never writes an existing file. Creating a missing file and the final write both make the parent
 * folder first. ReadOrCreateSettings swallows write failures, while WriteSettings turns them into
 * a std::runtime_error carrying a text for the user.
 */
#include "core/settings_file.h"

#include "core/file_history.h"
#include "core/ini_file.h"
#include "core/shared_routines.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace sondrix {

namespace fs = std::filesystem;

namespace {

void MakeParentFolder(const std::string& path)
{
    // A bare file name such as "Sondrix.ini" has an empty parent and needs no folder.
    fs::path parent = fs::path(path).parent_path();
    if (parent.empty())
        return;
    std::error_code ec;
    // The error_code overload throws nothing here; a folder that cannot be made shows up as a
    // failure of the write that follows.
    fs::create_directories(parent, ec);
}

// Closes the engine after a failed write without letting a second failure
// hide the first one.
void CloseQuietly(IniFile& ini)
{
    try {
        ini.CloseIniFiles();
    } catch (const std::exception&) {
    }
}

void WriteSettingsSection(IniFile& ini, const std::string& path, const AppSettings& settings)
{
    ini.WriteIniVariant(kSettingsSection, "Version", settings.Version, path);
    ini.WriteIniVariant(kSettingsSection, "DefaultDir", settings.DefaultDir, path);
}

} // namespace

std::string SettingsFilePath(const std::string& settingsFolder)
{
    // "" gives "Sondrix.ini" in the current folder, and both "cfg" and "cfg/" give
    // "cfg/Sondrix.ini"; a trailing backslash is not recognised.
    if (settingsFolder.empty())
        return kSettingsFileName;
    if (settingsFolder.back() == '/')
        return settingsFolder + kSettingsFileName;
    return settingsFolder + "/" + kSettingsFileName;
}

AppSettings ReadOrCreateSettings(IniFile& ini, const std::string& settingsPath, const std::string& programFolder)
{
    AppSettings settings;
    settings.Version = kSettingsVersion;
    settings.DefaultDir = programFolder;
    if (FileExists(settingsPath)) {
        ini.CloseIniFiles();
        // Only DefaultDir is read back; Version is always kSettingsVersion, whatever the file
        // holds.
        std::string stored = ini.GetIniString(kSettingsSection, "DefaultDir", "", settingsPath);
        ini.CloseIniFiles();
        if (!stored.empty())
            settings.DefaultDir = stored;
        return settings;
    }
    try {
        MakeParentFolder(settingsPath);
        ini.CloseIniFiles();
        WriteSettingsSection(ini, settingsPath, settings);
        ini.CloseIniFiles();
    } catch (const std::exception&) {
        // The program runs on with the defaults; the write at the end tells
        // the user if the folder stays unwritable.
        CloseQuietly(ini);
    }
    return settings;
}

void LoadHistory(IniFile& ini, const std::string& settingsPath, FileHistory& history)
{
    ini.CloseIniFiles();
    history.LoadFrom(ini, settingsPath, kHistorySection);
    ini.CloseIniFiles();
}

void WriteSettings(IniFile& ini, const std::string& settingsPath, const AppSettings& settings,
                   const FileHistory& history)
{
    try {
        MakeParentFolder(settingsPath);
        ini.CloseIniFiles();
        WriteSettingsSection(ini, settingsPath, settings);
        history.SaveTo(ini, settingsPath, kHistorySection);
        ini.CloseIniFiles();
    } catch (const std::exception& e) {
        CloseQuietly(ini);
        // Only std::exception failures are caught; the message names the path and carries what()
        // of the first failure.
        throw std::runtime_error("The settings could not be saved in \"" + settingsPath + "\": " + e.what());
    }
}

} // namespace sondrix
