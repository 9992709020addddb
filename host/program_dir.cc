#include "host/program_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace host {
namespace {

std::string WithSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

// An XDG variable counts only when it holds an absolute path.
const char* XdgValue(const EnvLookup& env, const char* name) {
  const char* v = env(name);
  return v && v[0] == '/' ? v : nullptr;
}

// <XDG variable>/velmdb/, or <HOME>/<fallback>/velmdb/.
std::string XdgFolder(const EnvLookup& env, const char* variable, const char* fallback) {
  if (const char* xdg = XdgValue(env, variable)) return WithSlash(xdg) + "velmdb/";
  const char* home = env("HOME");
  if (!home || !*home) return {};
  return WithSlash(home) + fallback + "/velmdb/";
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// dir + sub + name when that is a regular file, else "".
std::string FileIn(const std::string& dir, std::string_view sub, std::string_view name) {
  std::string path = dir;
  path += sub;
  path += name;
  return IsFile(path) ? std::filesystem::path(path).lexically_normal().string() : std::string();
}

}  // namespace

EnvLookup ProcessEnvironment() {
  return [](const char* name) { return static_cast<const char*>(std::getenv(name)); };
}

std::string DataFolderFrom(const EnvLookup& env) {
  if (const char* home = env("VELMDB_HOME"); home && *home) return WithSlash(home);
  return XdgFolder(env, "XDG_DATA_HOME", ".local/share");
}

std::string ProgramDirectory() { return DataFolderFrom(ProcessEnvironment()); }

std::string MakeDataFolder(const std::string& dir) {
  if (dir.empty())
    return "cannot tell where to keep the data: neither VELMDB_HOME nor HOME is set.";
  // Each missing folder on the way is made private, as the XDG rules ask.
  const std::string whole = WithSlash(dir);
  for (std::size_t end = whole.find('/', 1); end != std::string::npos;
       end = whole.find('/', end + 1)) {
    const std::string part = whole.substr(0, end);
    if (IsFolder(part)) continue;
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
      return "cannot create the data folder " + dir + " (" + part + ": " + std::strerror(errno) +
             ").";
  }
  if (!IsFolder(dir)) return "the data folder " + dir + " is not a folder.";
  return {};
}

std::string ProgramFileDirectory() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  std::string dir(buf, static_cast<std::size_t>(n));
  dir.erase(dir.find_last_of('/') + 1);
  return dir;
}

std::string FindProgramFile(const std::string& program_file_dir, std::string_view name) {
  if (program_file_dir.empty()) return {};
  return FileIn(program_file_dir, "", name);
}

std::string FindSharedFile(const std::string& program_file_dir, std::string_view name) {
  if (program_file_dir.empty()) return {};
  std::string installed = FileIn(program_file_dir, "../share/velmdb/", name);
  return installed.empty() ? FileIn(program_file_dir, "", name) : installed;
}

std::string SettingsFileFrom(const EnvLookup& env, const std::string& data_folder,
                             std::string_view name) {
  const std::string config = XdgFolder(env, "XDG_CONFIG_HOME", ".config");
  if (!config.empty()) {
    std::string path = FileIn(config, "", name);
    if (!path.empty()) return path;
  }
  return data_folder + std::string(name);
}

std::string SettingsFile(const std::string& data_folder, std::string_view name) {
  return SettingsFileFrom(ProcessEnvironment(), data_folder, name);
}

}  // namespace host
