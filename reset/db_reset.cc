#include "reset/db_reset.h"

#include <unistd.h>

#include "reset/caseless_name.h"
#include "reset/data_base_files.h"
#include "reset/db_lock.h"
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

}  // namespace

int RunDbReset(const std::string& dir, std::ostream& out, std::ostream& err) {
  if (!UsableFolder(dir, err)) return 1;
  PosixResetFile file;
  if (file.Open(FindCaseless(dir, DataFileName)) != 0) {
    out << "VELMDB.DAT not found.\a\n";
    out.flush();
    return 0;
  }
  // Nothing is changed before the lock is held: velmdb may have the data base open.
  DbLock lock;
  if (!TakeLock(lock, dir, DbLock::Kind::kExclusive, "nothing was changed", err)) return 1;
  // Like velmdb, a repair that does not finish leaves "open" behind, so that velmdb sees an
  // unclean end instead of trusting a half relinked file.
  lock.MarkOpen();

  ResetCounts counts;
  if (int error = RebuildFreeChain(file, &counts)) return RuntimeError(error, err);
  if (int error = file.Close()) return RuntimeError(error, err);

  // The index no longer matches; VELMDB offers to rebuild a missing one. A failure to delete
  // it (it may not exist) changes nothing for the user.
  unlink(FindCaseless(dir, IndexFileName).c_str());
  if (!lock.MarkClosed()) {
    err << "dbreset: could not mark " << LockFileName << " closed; VELMDB will take the last"
        << " run for an unclean end\n";
  }

  out << "Your VELMDB.DAT file has been reset.  Your VELMDB.IXN index file\n"
         "has been deleted.  When you enter VELMDB you will be asked if you\n"
         "want to create the index file.  Respond with a \"Y\" to this request.\n";
  PrintCounts(counts, out);
  out.flush();
  return 0;
}

}  // namespace reset
