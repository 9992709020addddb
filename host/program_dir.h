// Where the programs' files live. The PC kept program and data together in
// one program directory; here two places stand for it:
//
// - the data folder (data base, export, lock, saved envelopes): VELMDB_HOME
//   when set, else $XDG_DATA_HOME/velmdb, else ~/.local/share/velmdb. It is
//   what the program sees as its program directory (ProgramDir).
// - the program files (velm, the ZIP table), found from the program file
//   itself: velm beside it (the build tree's bin/, or <prefix>/bin), the ZIP
//   table beside it or in <prefix>/share/velmdb for <prefix>/bin/velmdb.
//   Never in the data folder: a program is never run from there.
//
// Settings (velm.conf) are in $XDG_CONFIG_HOME/velmdb (~/.config/velmdb),
// or else in the data folder.
//
// Every folder name returned here ends in "/"; "" means not known.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace host {

// Looks up an environment variable: nullptr when it is not set.
using EnvLookup = std::function<const char*(const char*)>;
// The process environment.
EnvLookup ProcessEnvironment();

// The data folder as the environment names it, created or not; "" when
// neither VELMDB_HOME nor XDG_DATA_HOME nor HOME tells. XDG_* values that
// are not absolute paths are ignored, as the XDG base directory rules say.
std::string DataFolderFrom(const EnvLookup& env);
// The same for this process.
std::string ProgramDirectory();

// Makes sure `dir` is a folder, creating it and any missing parents with
// mode 0700 when it is missing. "" when it is there; otherwise one sentence
// saying what is wrong, for the user.
std::string MakeDataFolder(const std::string& dir);

// The folder of the running program file itself.
std::string ProgramFileDirectory();

// Where a helper program (velm) lies for a program file in `program_file_dir`:
// beside it, <dir>/<name>, in the build tree and installed alike; "" when it
// is not there (or when the directory is not known).
std::string FindProgramFile(const std::string& program_file_dir, std::string_view name);
// Where a data file of the program (the ZIP table) lies:
// <dir>/../share/velmdb/<name>, else <dir>/<name>; "" when neither.
std::string FindSharedFile(const std::string& program_file_dir, std::string_view name);

// The settings file `name`: in $XDG_CONFIG_HOME/velmdb (default
// ~/.config/velmdb) when it is there, else in `data_folder`.
std::string SettingsFileFrom(const EnvLookup& env, const std::string& data_folder,
                             std::string_view name);
std::string SettingsFile(const std::string& data_folder, std::string_view name);

}  // namespace host
