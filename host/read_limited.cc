#include "host/read_limited.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace host {
namespace {

constexpr std::size_t kKB = 1024, kMB = 1024 * kKB, kGB = 1024 * kMB;

// "1 GB", "16 MB", "64 KB" or "100 bytes".
std::string Size(std::size_t bytes) {
  if (bytes >= kGB && bytes % kGB == 0) return std::to_string(bytes / kGB) + " GB";
  if (bytes >= kMB && bytes % kMB == 0) return std::to_string(bytes / kMB) + " MB";
  if (bytes >= kKB && bytes % kKB == 0) return std::to_string(bytes / kKB) + " KB";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

std::string LargerThan(std::size_t limit) { return "larger than " + Size(limit); }

// Why a file of this kind and size is not read; "" when it is. Standard
// input may also be a socket or the terminal the user types into; a name
// never stands for either here (a socket cannot be opened, and a terminal
// named as a file is a mistake).
std::string Refusal(const struct stat& st, std::size_t limit, bool standard_input) {
  if (S_ISDIR(st.st_mode)) return "is a folder";
  if (S_ISREG(st.st_mode))
    return static_cast<uintmax_t>(st.st_size) > limit ? LargerThan(limit) : "";
  if (S_ISFIFO(st.st_mode)) return "";
  if (standard_input && (S_ISSOCK(st.st_mode) || isatty(STDIN_FILENO))) return "";
  return "is not a regular file";
}

LimitedRead Refused(std::string why) {
  return {.bytes = {}, .problem = std::move(why), .error = 0};
}

LimitedRead SystemProblem(int error) {
  return {.bytes = {}, .problem = strerror(error), .error = error};
}

// The pieces a stream is read in: a string grown as the bytes come would
// hold two copies of them at each doubling.
constexpr std::size_t kPiece = kMB;

// The pieces as one string, each freed once it is copied.
std::string Joined(std::vector<std::string>& pieces, std::size_t total) {
  if (pieces.size() == 1) return std::move(pieces.front());
  std::string bytes;
  bytes.reserve(total);
  for (std::string& piece : pieces) {
    bytes += piece;
    std::string().swap(piece);
  }
  return bytes;
}

// Reads `fd` to its end, or to one byte past `limit`. `expected` is what a
// regular file's size promises: its first piece, so that such a file is
// read into one allocation.
LimitedRead ReadUpTo(int fd, std::size_t limit, std::size_t expected) {
  std::vector<std::string> pieces;
  std::size_t total = 0;
  char buffer[1 << 16];
  while (total <= limit) {
    const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit + 1 - total));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return SystemProblem(errno);
    if (n == 0) return {.bytes = Joined(pieces, total), .problem = {}, .error = 0};
    const auto count = static_cast<std::size_t>(n);
    if (pieces.empty() || pieces.back().capacity() - pieces.back().size() < count) {
      pieces.emplace_back();
      pieces.back().reserve(pieces.size() == 1 ? std::max(expected, kPiece) : kPiece);
    }
    pieces.back().append(buffer, count);
    total += count;
  }
  // A stream, or a file that grew after its size was looked at.
  return Refused(LargerThan(limit));
}

// What is open on `fd` decides: the name may have been given to something
// else since it was looked at.
LimitedRead ReadOpen(int fd, std::size_t limit, bool standard_input) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return SystemProblem(errno);
  if (std::string why = Refusal(st, limit, standard_input); !why.empty())
    return Refused(std::move(why));
  return ReadUpTo(fd, limit, S_ISREG(st.st_mode) ? static_cast<std::size_t>(st.st_size) : 0);
}

}  // namespace

LimitedRead ReadLimited(const std::string& path, std::size_t limit, bool allow_standard_input) {
  if (allow_standard_input && path == kStandardInput) return ReadOpen(STDIN_FILENO, limit, true);
  // What the name is, before it is opened: opening a device can block or
  // have effects of its own.
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return SystemProblem(errno);
  if (std::string why = Refusal(st, limit, false); !why.empty()) return Refused(std::move(why));
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return SystemProblem(errno);
  LimitedRead read = ReadOpen(fd, limit, false);
  close(fd);
  return read;
}

}  // namespace host
