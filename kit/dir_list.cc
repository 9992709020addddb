#include "kit/dir_list.h"

#include <algorithm>
#include <vector>

#include "kit/kit.h"
#include "pc/dos_files.h"
#include "pc/machine.h"
#include "pc/pc_keys.h"
#include "text/cp437.h"

namespace kit {
namespace {

constexpr std::string_view kUp = "..";

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool Glob(std::string_view mask, std::string_view name) {
  if (mask.empty()) return name.empty();
  if (mask[0] == '*') {
    for (std::size_t skip = 0; skip <= name.size(); ++skip)
      if (Glob(mask.substr(1), name.substr(skip))) return true;
    return false;
  }
  if (name.empty()) return false;
  if (mask[0] != '?' && Upper(mask[0]) != Upper(name[0])) return false;
  return Glob(mask.substr(1), name.substr(1));
}

bool NameBefore(const std::string& a, const std::string& b) {
  const auto key = [](const std::string& s) {
    std::string k;
    for (char c : s) k += Upper(c);
    return k;
  };
  const std::string ka = key(a), kb = key(b);
  return ka != kb ? ka < kb : a < b;
}

struct Listing {
  std::vector<std::string> names;  // as on disk
  std::vector<std::string> shown;  // code page 437, directories with a "/"
  std::vector<bool> is_directory;
  int first_file = 0;  // index of the first file (the count when there is none)
};

std::string Parent(const std::string& dir) {
  const std::size_t slash = dir.find_last_of('/', dir.size() >= 2 ? dir.size() - 2 : 0);
  return slash == std::string::npos ? dir : dir.substr(0, slash + 1);
}

std::string LastName(const std::string& dir) {
  const std::string parent = Parent(dir);
  return dir.substr(parent.size(), dir.size() - parent.size() - 1);
}

// False when the directory cannot be read; the listing then offers only "..".
bool ReadListing(pc::Machine& m, const std::string& dir, std::string_view mask, Listing& out) {
  out = {};
  std::vector<pc::DirEntry> entries;
  const bool ok = m.files.List(dir, entries) == pc::dos_error::kNone;
  std::vector<std::string> dirs, files;
  if (ok) {
    for (const pc::DirEntry& e : entries) {
      if (e.name.empty() || e.name[0] == '.') continue;
      if (e.is_directory)
        dirs.push_back(e.name);
      else if (MatchesMask(mask, e.name))
        files.push_back(e.name);
    }
  }
  std::sort(dirs.begin(), dirs.end(), NameBefore);
  std::sort(files.begin(), files.end(), NameBefore);
  if (dir != "/") dirs.insert(dirs.begin(), std::string(kUp));
  for (const std::string& d : dirs) {
    out.names.push_back(d);
    out.shown.push_back(text::Utf8ToCp437(d) + "/");
    out.is_directory.push_back(true);
  }
  out.first_file = static_cast<int>(out.names.size());
  for (const std::string& f : files) {
    out.names.push_back(f);
    out.shown.push_back(text::Utf8ToCp437(f));
    out.is_directory.push_back(false);
  }
  return ok;
}

int IndexOf(const Listing& list, const std::string& name) {
  for (std::size_t i = 0; i < list.names.size(); ++i)
    if (list.is_directory[i] && list.names[i] == name) return static_cast<int>(i);
  return -1;
}

// The highlight starts on the first file, or on the first entry when there is none.
int FirstFileChoice(const Listing& list) {
  return list.first_file < static_cast<int>(list.names.size()) ? list.first_file + 1 : 1;
}

// The directory and mask, cut on the left to what the top border can hold.
std::string Title(const std::string& dir, const std::string& mask, int room) {
  std::string text = text::Utf8ToCp437(dir + mask);
  if (static_cast<int>(text.size()) + 2 > room && room > 5)
    text = "..." + text.substr(text.size() - static_cast<std::size_t>(room - 5));
  return " " + text + " ";
}

}  // namespace

bool MatchesMask(std::string_view mask, std::string_view name) {
  if (mask == "*.*") return true;
  return Glob(mask, name);
}

std::optional<std::string> DirList(Kit& kit, const DirListLayout& layout) {
  pc::Machine& machine = kit.machine();
  std::string dir = layout.directory.empty() ? machine.files.CurrentDirectory() : layout.directory;
  if (dir.empty() || dir.back() != '/') dir += '/';
  Listing list;
  ReadListing(machine, dir, layout.mask, list);
  int initial = FirstFileChoice(list);

  PickListLayout pick;
  pick.left = layout.left;
  pick.top = layout.top;
  pick.right = layout.left + 1 + layout.columns * layout.column_width;
  pick.bottom = layout.bottom;
  pick.columns = layout.columns;
  pick.colours = layout.colours;
  pick.letter_search = true;
  for (;;) {
    pick.title = Title(dir, layout.mask, pick.right - pick.left - 1);
    const PickResult picked = PickList(kit, list.shown, pick, initial);
    if (pc::ScanCode(picked.key) != pc::scan::kEnter) return std::nullopt;
    if (picked.choice == 0) continue;  // Enter on an empty list
    const int i = picked.choice - 1;
    if (!list.is_directory[i]) return dir + list.names[i];

    const bool up = list.names[i] == kUp;
    const std::string next = up ? Parent(dir) : dir + list.names[i] + "/";
    Listing entered;
    if (!ReadListing(machine, next, layout.mask, entered) && !up) {
      machine.front_end.Bell();  // cannot be read: stay where we are
      initial = picked.choice;
      continue;
    }
    const std::string left_behind = LastName(dir);
    dir = next;
    list = std::move(entered);
    const int back = up ? IndexOf(list, left_behind) : -1;
    initial = back >= 0 ? back + 1 : FirstFileChoice(list);
  }
}

}  // namespace kit
