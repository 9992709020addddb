#include "platform/data_base_lock.h"

#include <cctype>

namespace platform {

LockContent ParseLockContent(std::string_view bytes) {
  const std::string_view line = bytes.substr(0, bytes.find('\n'));
  LockContent content;
  if (line.substr(0, 4) != "open") return content;
  content.open = true;
  std::string_view rest = line.substr(4);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  long pid = 0;
  std::size_t digits = 0;
  while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits])) &&
         pid < 100000000) {
    pid = pid * 10 + (rest[digits] - '0');
    ++digits;
  }
  if (digits > 0 && digits == rest.size()) content.pid = static_cast<int>(pid);
  return content;
}

std::string OpenLine(int pid) { return "open " + std::to_string(pid) + "\n"; }

}  // namespace platform
