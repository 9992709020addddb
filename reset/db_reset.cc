#include "reset/db_reset.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "formats/data_file.h"
#include "host/data_base_lock.h"
#include "host/folders.h"
#include "host/replace_file.h"
#include "reset/data_base_files.h"
#include "reset/posix_reset_file.h"
#include "reset/rebuild_free_chain.h"

namespace reset {

namespace {

int RuntimeError(int number, std::ostream& err) {
  err << "Runtime error " << number << "\n";
  err.flush();
  return number;
}

void PrintCounts(const ResetCounts& counts, std::ostream& out) {
  out << "Records in use: " << counts.in_use << "\n"
      << "Free records: " << counts.free << "\n"
      << "Records whose status word could not be read, kept in use: " << counts.unreadable << "\n";
  if (counts.tail_bytes != 0) {
    out << "The last " << counts.tail_bytes << " bytes of VELMDB.DAT are not a whole record;"
        << " they were left as they are.\n";
  }
}

// Side files are tried as NAME.short-1, NAME.short-2, ...: never more than this.
constexpr int MaxSideFiles = 999;

std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string ByteCount(int64_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

// What the bytes of a data file too short for its header are is not for dbreset to decide:
// they go into a new side file beside it, `path`.short-N with the first N whose name is free,
// written whole and on the disk before the data file is touched. Returns the side file's
// path, or empty after saying on `err` why it could not be written.
std::string KeepInSideFile(const std::string& path, std::string_view bytes, std::ostream& err) {
  std::string side;
  int error = 0;
  for (int n = 1; n <= MaxSideFiles; ++n) {
    side = path + ".short-" + std::to_string(n);
    error = host::ReplaceFileWith(side, bytes, host::FileReplacement::Naming::kNewOnly);
    if (error != EEXIST) break;
  }
  if (error == 0) return side;
  err << "dbreset: " << DataFileName << " holds only " << ByteCount(std::ssize(bytes))
      << ", too few for its header; they could not be kept in " << side << ": "
      << std::strerror(error) << "; nothing was changed\n";
  err.flush();
  return {};
}

}  // namespace

int RunDbReset(const std::string& dir, std::ostream& out, std::ostream& err) {
  if (!UsableFolder(dir, err)) return 1;
  const std::string path = PathIn(dir, DataFileName);
  PosixResetFile file;
  if (file.Open(path) != 0) {
    out << "VELMDB.DAT not found.\a\n";
    out.flush();
    // Nothing to repair is not a repair done: a script must be able to tell.
    err << "dbreset: nothing to repair in " << dir << "\n";
    err.flush();
    return 1;
  }
  // Nothing is changed before the lock is held: velmdb may have the data base open.
  host::DataBaseLock lock;
  if (!TakeLock(lock, dir, host::DataBaseLock::Kind::kExclusive, "nothing was changed", err))
    return 1;

  // A file shorter than its header holds no record, and no header to rebuild: it gets a fresh
  // one, that of a data file without records, once its bytes are safe in a side file.
  int64_t length = 0;
  if (int error = file.Length(length)) return RuntimeError(error, err);
  const bool short_file = length < formats::MaxDataRecSize;
  std::string side;
  if (short_file && length > 0) {
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    if (int error = file.ReadAt(0, bytes)) return RuntimeError(error, err);
    side = KeepInSideFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, err);
    if (side.empty()) return 1;
  }

  // As VELMDB does: "open" is on the disk before the first write, and "closed" only once the
  // data file and the index's deletion are, so that a repair cut short by a crash or a power
  // cut reads as an unclean end instead of a half relinked file being trusted.
  if (const int error = lock.MarkOpen()) {
    err << "dbreset: cannot mark " << LockFileName << " open: " << std::strerror(error)
        << "; nothing was changed\n";
    err.flush();
    return 1;
  }

  ResetCounts counts;
  if (int error = short_file ? WriteHeaderRecord(file) : RebuildFreeChain(file, &counts)) {
    return RuntimeError(error, err);
  }
  if (int error = file.Commit()) return RuntimeError(error, err);
  if (int error = file.Close()) return RuntimeError(error, err);

  // The index no longer matches; VELMDB offers to rebuild a missing one. A failure to delete
  // it (it may not exist) changes nothing for the user.
  const std::string index = PathIn(dir, IndexFileName);
  host::RemoveFile(index);
  host::SyncFolderOf(index);
  if (lock.MarkClosed() != 0) {
    err << "dbreset: could not mark " << LockFileName << " closed; VELMDB will take the last"
        << " run for an unclean end\n";
  }

  if (length == 0) {
    out << DataFileName << " was empty; it now holds a fresh header.\n";
  } else if (short_file) {
    out << DataFileName << " held only " << ByteCount(length)
        << ", too few for its header and so no record; they are kept beside it in "
        << BaseName(side) << ", and it now holds a fresh header.\n";
  }
  out << "Your VELMDB.DAT file has been reset.  Your VELMDB.IXN index file\n"
         "has been deleted.  When you enter VELMDB you will be asked if you\n"
         "want to create the index file.  Respond with a \"Y\" to this request.\n";
  PrintCounts(counts, out);
  out.flush();
  return 0;
}

}  // namespace reset
