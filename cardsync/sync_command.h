// velmdb --sync DIR [--dry-run] [--prefer velmdb|cards] [--allow-mass-delete]:
// the data base of the data folder synced with a folder of cards, without a
// terminal, under the data base's lock, every change through AddressBook.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace cardsync {

// Whether the command line asks for a sync (it holds --sync).
bool AsksForSync(const std::vector<std::string>& args);

// The whole run; the exit code: 0 in step, 1 conflicts or errors (and a
// data base in use), 2 usage.
int RunSyncCommand(const std::vector<std::string>& args, const std::string& data_folder,
                   std::ostream& err);

}  // namespace cardsync
