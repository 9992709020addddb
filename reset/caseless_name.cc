#include "reset/caseless_name.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

namespace reset {

namespace {

// ASCII only, whatever the locale: DOS names of this system are plain ASCII.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

}  // namespace

std::string FindCaseless(const std::string& dir, const std::string& name) {
  const std::string exact = dir + "/" + name;
  struct stat info;
  if (lstat(exact.c_str(), &info) == 0) return exact;

  DIR* listing = opendir(dir.c_str());
  if (listing == nullptr) return exact;
  std::string found;
  while (const dirent* entry = readdir(listing)) {
    const std::string candidate = entry->d_name;
    if (SameIgnoringCase(candidate, name) && (found.empty() || candidate < found)) {
      found = candidate;
    }
  }
  closedir(listing);
  return found.empty() ? exact : dir + "/" + found;
}

}  // namespace reset
