#include "book/removal_log.h"

#include <charconv>

#include "records/record_fingerprint.h"

namespace book {

std::string RemovalLine(const Removal& removal) {
  return std::to_string(removal.number) + " " + records::FingerprintText(removal.fingerprint) +
         "\n";
}

std::vector<Removal> ParseRemovalLog(std::string_view bytes) {
  std::vector<Removal> out;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) break;  // the last line, cut short
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) continue;
    Removal r;
    const auto [ptr, ec] = std::from_chars(line.data(), line.data() + blank, r.number);
    if (ec != std::errc() || ptr != line.data() + blank || r.number < 1) continue;
    if (!records::ParseFingerprint(line.substr(blank + 1), r.fingerprint)) continue;
    out.push_back(r);
  }
  return out;
}

void NoteRemoval(pc::DosFiles& files, const std::string& links_name, const std::string& log_name,
                 const Removal& removal) {
  if (files.KindOf(links_name) != pc::FileKind::kRegular) return;
  int handle = -1;
  uint64_t size = 0;
  if (files.Open(log_name, pc::OpenMode::kReadWrite, handle) == 0) {
    if (files.Size(handle, size) != 0) {
      files.Close(handle);
      return;
    }
  } else if (files.Create(log_name, handle) != 0) {
    return;
  }
  const std::string line = RemovalLine(removal);
  files.WriteAt(handle, size, {reinterpret_cast<const uint8_t*>(line.data()), line.size()});
  files.Close(handle);
}

}  // namespace book
