#include "platform/program_dir.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace platform {

std::string ProgramDirectory() {
  std::string dir;
  if (const char* home = std::getenv("VELMDB_HOME"); home && *home) {
    dir = home;
  } else {
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    dir.assign(buf, static_cast<std::size_t>(n));
    dir.erase(dir.find_last_of('/') + 1);
  }
  if (dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace platform
