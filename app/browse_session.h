// The browse: the records walked in name order under the browse menu, and the
// scan tag that limits it to the records carrying one character in a tag
// field. One session lives for the whole run, since the tag does; each Find
// and each Tags command starts a new scan.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "book/address_book.h"
#include "forms/entry_form.h"
#include "records/address_record.h"
#include "resident/print_address.h"
#include "screen/display.h"

namespace app {

// What moves the browse on. F7, F8 and F9 are not among them: the menu bar
// prints and keeps its highlight, and the browse never sees them.
enum class BrowseCommand {
  kFind,  // the main menu's search, which begins the browse; never in its menu
  kDelete,
  kNext,      // also PgDn
  kPrevious,  // also PgUp
  kEdit,
  kQuit,
  kHelp,
  kTags,
};

// The command of a letter the menu bar gives back for the browse menu;
// nothing for a letter that menu does not have.
std::optional<BrowseCommand> BrowseCommandFor(char letter);

class BrowseSession {
 public:
  // `record` is the main menu's record buffer, which the browse reads the
  // current record into; `form` the entry form's state, for Edit.
  BrowseSession(screen::Display& display, resident::EnvelopePrinter& printer,
                book::AddressBook& book, forms::FormState& form, records::AddressRecord& record);
  BrowseSession(const BrowseSession&) = delete;
  BrowseSession& operator=(const BrowseSession&) = delete;

  // The tag the browse and the export look for; "*" is every record.
  const std::string& ScanTag() const { return scan_tag_; }

  // The main menu's Find: the find screen and the search, then the browse
  // until its Quit (or a Delete of the last record). The last record browsed
  // stays on the screen.
  void FindAndBrowse();
  // The Tags command of both menus: the tag box, and a new scan from the
  // start of the name order.
  void ChooseScanTag();

 private:
  void Browse();
  // The browse menu under the current record, until it gives a command.
  BrowseCommand BrowseMenu();
  // To the next or previous entry of the index, round past either end;
  // false when the index has none.
  bool Step(bool forward);
  bool TagMatches() const { return book::AddressBook::CarriesTag(record_, scan_tag_); }
  void EnterScanTag();
  // The next record shown is where the scan started.
  void StartScan();

  screen::Display& display_;
  resident::EnvelopePrinter& printer_;
  book::AddressBook& book_;
  forms::FormState& form_;
  records::AddressRecord& record_;

  std::string scan_tag_ = "*";
  // The command that brought the browse to the current record.
  BrowseCommand command_ = BrowseCommand::kFind;
  // The first record shown after the search or a new tag: coming back to it
  // by Next ends the scan.
  int32_t scan_start_ = 0;
  bool mark_scan_start_ = false;
  // Passes through the browse since it or the last Tags command began: as
  // many as the data file has records ends a scan, so that a tag no record
  // carries cannot skip through the index for ever.
  int32_t pass_count_ = 0;
  // The browse's place in the index.
  int32_t current_rec_no_ = 0;
  std::string current_key_;
};

}  // namespace app
