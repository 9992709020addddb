#include "reset/db_reset.h"

#include <unistd.h>

#include "reset/caseless_name.h"
#include "reset/posix_reset_file.h"
#include "reset/rebuild_free_chain.h"

namespace reset {

namespace {

constexpr char DataFileName[] = "VELMDB.DAT";
constexpr char IndexFileName[] = "VELMDB.IXN";

int RuntimeError(int number, std::ostream& err) {
  err << "Runtime error " << number << "\n";
  err.flush();
  return number;
}

}  // namespace

int RunDbReset(const std::string& dir, std::ostream& out, std::ostream& err) {
  PosixResetFile file;
  if (file.Open(FindCaseless(dir, DataFileName)) != 0) {
    out << "VELMDB.DAT not found.\a\n";
    out.flush();
    return 0;
  }
  if (int error = RebuildFreeChain(file)) return RuntimeError(error, err);
  if (int error = file.Close()) return RuntimeError(error, err);

  // The index no longer matches; VELMDB offers to rebuild a missing one. A failure to delete
  // it (it may not exist) changes nothing for the user.
  unlink(FindCaseless(dir, IndexFileName).c_str());

  out << "Your VELMDB.DAT file has been reset.  Your VELMDB.IXN index file\n"
         "has been deleted.  When you enter VELMDB you will be asked if you\n"
         "want to create the index file.  Respond with a \"Y\" to this request.\n";
  out.flush();
  return 0;
}

}  // namespace reset
