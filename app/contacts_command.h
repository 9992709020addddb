// VELMDB's contacts on the command line, without a terminal:
//
//   velmdb --import FILE... [--dry-run] [--keep-duplicates]
//   velmdb --export FILE [--format csv|vcard|asc] [--tag C] [--vcard-version 3.0|4.0]
//
// Both open the data base of the data folder (or the one /Fname names)
// under the same one-writer lock as the screens, and change it only through
// the AddressBook, as the Import menu does. The report goes to standard
// error (with a progress bar when that is a terminal and the run is long);
// the dry run's listing to standard output. Exit status: 0 when the run
// worked (contacts skipped included), 1 when a file cannot be read or holds
// nothing recognisable or the data base cannot be used, 2 for a usage error.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "book/address_book.h"

namespace app {

// When the command line asks for --import or --export, runs it and gives
// the exit code; nothing otherwise. `data_folder` is the data folder with a
// trailing "/".
std::optional<int> RunContactsCommand(const std::vector<std::string>& parameters,
                                      const std::string& data_folder, std::ostream& out,
                                      std::ostream& err);

struct ImportOptions {
  std::vector<std::string> files;
  bool dry_run = false;
  bool keep_duplicates = false;
};

struct ExportOptions {
  std::string file;
  std::string format;  // "csv", "vcard" or "asc"
  std::string tag = "*";
  std::string vcard_version = "3.0";
};

// The two runs on an open address book; each gives the exit code.
int ImportContacts(book::AddressBook& book, const ImportOptions& options, std::ostream& out,
                   std::ostream& err);
int ExportContacts(book::AddressBook& book, const ExportOptions& options, std::ostream& err);

}  // namespace app
