#include "host/caseless_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <vector>

#include "formats/caseless_name.h"

namespace host {
namespace {

bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// The entry of `folder` that is `part` to DOS, or `part` when none is.
std::string FindInFolder(const std::string& folder, const std::string& part) {
  std::vector<std::string> names;
  if (DIR* d = opendir(folder.empty() ? "." : folder.c_str())) {
    while (const dirent* e = readdir(d)) names.emplace_back(e->d_name);
    closedir(d);
  }
  const std::string_view found = formats::PickCaseless(names, part);
  return found.empty() ? part : std::string(found);
}

}  // namespace

std::string ResolveCaseless(std::string_view raw) {
  const std::string path(raw);
  if (path.empty() || Exists(path)) return path;
  std::string resolved = path[0] == '/' ? "/" : "";
  std::size_t pos = path[0] == '/' ? 1 : 0;
  while (pos <= path.size()) {
    std::size_t slash = path.find('/', pos);
    if (slash == std::string::npos) slash = path.size();
    std::string part = path.substr(pos, slash - pos);
    if (!part.empty() && part != "." && part != ".." && !Exists(resolved + part))
      part = FindInFolder(resolved, part);
    resolved += part;
    if (slash < path.size()) resolved += '/';
    pos = slash + 1;
  }
  return resolved;
}

}  // namespace host
