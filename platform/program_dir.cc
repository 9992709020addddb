#include "platform/program_dir.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace platform {

std::string ProgramFileDirectory() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  std::string dir(buf, static_cast<std::size_t>(n));
  dir.erase(dir.find_last_of('/') + 1);
  return dir;
}

std::string ProgramDirectory() {
  const char* home = std::getenv("VELMDB_HOME");
  if (!home || !*home) return ProgramFileDirectory();
  std::string dir = home;
  if (dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace platform
