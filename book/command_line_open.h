// The data base of a run without the screens (velmdb --import, --export and
// --sync), opened one way for all of them:
//
// - the one-writer lock first; a data base in use, or a lock that cannot be
//   taken, is refused;
// - a data base the last writer did not close is repaired as the start-up
//   repair does (the free chain and header made anew from the records, the
//   index rebuilt), and standard error says so;
// - a missing data base is made (when the command writes), a missing index
//   made anew from the records;
// - a dry run writes nothing: it refuses a data base that needs the repair
//   or its index made anew, and makes no missing data base (it says there is
//   none and goes on with the book closed).
//
// On the way out the book is closed and the lock marked "closed", unless a
// halt came from inside an engine call (the next start repairs the files) or
// the data base still needs its repair.
#pragma once

#include <ostream>
#include <string>

#include "book/address_book.h"
#include "pc/dos_files.h"

namespace book {

struct CommandLineOpenOptions {
  bool create_missing = true;  // false: a missing data base is refused
  bool dry_run = false;
};

class CommandLineDataBase {
 public:
  CommandLineDataBase(pc::DosFiles& files, AddressBook& book) : files_(files), book_(book) {}
  ~CommandLineDataBase() { Close(); }
  CommandLineDataBase(const CommandLineDataBase&) = delete;
  CommandLineDataBase& operator=(const CommandLineDataBase&) = delete;

  // 0 when the run can go on (the book open, or closed under a dry run of
  // a data base that is not there); else 1, with why on `err`. The engine
  // must be started and the book's base set.
  int Open(const CommandLineOpenOptions& options, std::ostream& err);
  // The book closed and the lock marked "closed", where that is safe; once.
  void Close();

 private:
  int Refuse(const std::string& name, const AddressBook::FileOutcome& outcome, std::ostream& err);

  pc::DosFiles& files_;
  AddressBook& book_;
  bool lock_taken_ = false;
  bool needs_repair_ = false;
};

}  // namespace book
