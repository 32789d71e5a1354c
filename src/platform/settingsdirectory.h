#pragma once

#include <string>
#include <string_view>

namespace galewright {

// The directory that holds the running executable; the settings files and
// the default map live there.
std::string executableDirectory();
std::string executablePath();

// dir + the system's separator + name
std::string joinPath(std::string_view directory, std::string_view name);

// The user's own folder for the settings files that the programs write
// back, used where the folder beside the executable is not theirs to write
// (a program installed for the whole system): $XDG_CONFIG_HOME/Galewright,
// else ~/.config/Galewright, beside the editor's other per-user settings;
// %APPDATA%\Galewright on Windows. Empty when the system names no such
// place. It is not made here.
std::string userSettingsDirectory();

// Whether a file can be created or replaced in the folder. A folder without
// any write permission bit counts as not writable even for the superuser,
// as a replacement refuses it; so does a read-only file system.
bool isWritableDirectory(const std::string& path);

// Makes the folder and its missing parents; true when it exists afterwards.
bool makeDirectories(const std::string& path);

} // namespace galewright
