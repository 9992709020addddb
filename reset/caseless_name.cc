#include "reset/caseless_name.h"

#include <dirent.h>
#include <sys/stat.h>

#include "formats/caseless_name.h"

namespace reset {

std::string FindCaseless(const std::string& dir, const std::string& name) {
  const std::string exact = dir + "/" + name;
  struct stat info;
  if (lstat(exact.c_str(), &info) == 0) return exact;

  DIR* listing = opendir(dir.c_str());
  if (listing == nullptr) return exact;
  std::string found;
  while (const dirent* entry = readdir(listing)) {
    const std::string candidate = entry->d_name;
    if (formats::SameNameIgnoringCase(candidate, name) && (found.empty() || candidate < found)) {
      found = candidate;
    }
  }
  closedir(listing);
  return found.empty() ? exact : dir + "/" + found;
}

}  // namespace reset
