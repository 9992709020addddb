// One sync of an open data base with a folder of cards: read both sides and
// the links, plan (sync_plan.h), check, report, and carry the plan out
// through the address book and the folder. Run under the data base's lock.
#pragma once

#include <ostream>
#include <string>

#include "book/address_book.h"
#include "cardsync/sync_plan.h"

namespace cardsync {

struct SyncOptions {
  std::string folder;  // absolute
  bool dry_run = false;
  Prefer prefer = Prefer::kNeither;
  bool allow_mass_delete = false;
  std::string rev;  // the REV of the cards written ("20260102T030405Z")
};

// The report on `err`; 0 when the two sides are in step, 1 on conflicts or
// errors (nothing is changed when the sync stops before a mass deletion).
int RunSync(book::AddressBook& book, const SyncOptions& options, std::ostream& err);

}  // namespace cardsync
