#include "app/browse_session.h"

#include "app/menu_bar.h"
#include "forms/record_operations.h"
#include "screen/image_stack.h"
#include "screen/mono_table.h"

namespace app {
namespace {

const MenuItems kBrowseItems = {"  Delete  ", "  Next  ", "  Previous  ", "  Edit  ",
                                "  Quit  ",   "  Help  ", "  Tags  ",     " "};
const MenuDescriptionLines kBrowseDescriptions = {
    "Delete the current record",
    "Find next record in data file",
    "Find previous record in data file",
    "Edit the current record",
    "Quit this menu and move to ADD/FIND menu",
    "Help on these commands - Use F1 key for edit command help",
    "Set TAGS for browsing through data file",
    ""};
constexpr int kBrowseFirst = 5;  // Quit

}  // namespace

std::optional<BrowseCommand> BrowseCommandFor(char letter) {
  switch (letter) {
    case 'D':
      return BrowseCommand::kDelete;
    case 'N':
      return BrowseCommand::kNext;
    case 'P':
      return BrowseCommand::kPrevious;
    case 'E':
      return BrowseCommand::kEdit;
    case 'Q':
      return BrowseCommand::kQuit;
    case 'H':
      return BrowseCommand::kHelp;
    case 'T':
      return BrowseCommand::kTags;
    default:
      return std::nullopt;
  }
}

BrowseSession::BrowseSession(screen::Display& display, resident::EnvelopePrinter& printer,
                             book::AddressBook& book, forms::FormState& form,
                             records::AddressRecord& record)
    : display_(display), printer_(printer), book_(book), form_(form), record_(record) {}

void BrowseSession::StartScan() {
  mark_scan_start_ = true;
  scan_start_ = 0;
}

void BrowseSession::FindAndBrowse() {
  StartScan();
  // With no record in use the search only beeps; the buffer is shown either
  // way (after the last record was deleted, that one).
  if (forms::FindFirst(display_, book_, current_rec_no_, current_key_)) Browse();
  forms::ShowAddress(display_, record_);
}

void BrowseSession::ChooseScanTag() {
  auto& out = display_.out;
  display_.screen.ClearWorkArea();
  out.RestoreCursor();
  EnterScanTag();
  auto& kit = out.kit;
  kit.GotoXY(1, 25);
  kit.ClrEol();
  out.HideCursor();
  StartScan();
  book_.ResetPosition();
}

BrowseCommand BrowseSession::BrowseMenu() {
  auto& out = display_.out;
  for (;;) {
    out.MoveCursor(1, 25);
    out.WriteText("F7, F8 & F9 Keys ARE Now Active - Tag field set to: " + scan_tag_, 15,
                  display_.palette().TextBg, screen::kCursorUnmoved);
    const char letter =
        MenuBar(display_, printer_, kBrowseItems, kBrowseDescriptions, kBrowseFirst, record_, true);
    CleanUpAfterMenu(display_);
    if (const std::optional<BrowseCommand> command = BrowseCommandFor(letter)) return *command;
  }
}

// NextKey and PrevKey wrap round through "no position", so a second failure
// in a row means the index is empty, which only a damaged data base can
// bring about: the browse ends rather than spinning for ever.
bool BrowseSession::Step(bool forward) {
  for (int failures = 0; failures < 2; ++failures) {
    if (forward ? book_.Next(current_rec_no_, current_key_)
                : book_.Prev(current_rec_no_, current_key_))
      return true;
  }
  return false;
}

void BrowseSession::Browse() {
  auto& out = display_.out;
  command_ = BrowseCommand::kFind;
  pass_count_ = 0;
  for (;;) {
    if (pass_count_ >= book_.RecordTotal() - 1 && scan_tag_ != "*") {
      scan_tag_ = "*";
      display_.screen.ShowMessageScreen(screen::StoredBox::kPastTag, true);
    }
    ++pass_count_;
    record_ = book_.GetListed(current_rec_no_, current_key_);
    if (current_rec_no_ == scan_start_ && command_ == BrowseCommand::kNext) {
      display_.screen.ShowMessageScreen(screen::StoredBox::kLastTag, true);
      scan_tag_ = "*";
    }

    if (TagMatches()) {
      forms::ShowAddress(display_, record_);
      if (mark_scan_start_) scan_start_ = current_rec_no_;
      mark_scan_start_ = false;
      command_ = BrowseMenu();
    } else if (command_ == BrowseCommand::kFind || command_ == BrowseCommand::kTags) {
      // The first record of a scan is looked for forwards.
      command_ = BrowseCommand::kNext;
    } else if (command_ != BrowseCommand::kNext && command_ != BrowseCommand::kPrevious) {
      command_ = BrowseMenu();
    }

    switch (command_) {
      case BrowseCommand::kFind:  // never left over from the steps above
        break;
      case BrowseCommand::kHelp:
        display_.screen.ShowMessageScreen(screen::StoredBox::kBrowseHelp, false);
        out.HideCursor();
        break;
      case BrowseCommand::kDelete:
        out.RestoreCursor();
        forms::DeleteCurrent(display_, book_, record_, current_rec_no_, current_key_);
        if (book_.LiveCount() == 0) {
          display_.Beep();
          return;
        }
        break;
      case BrowseCommand::kEdit:
        out.RestoreCursor();
        forms::EditCurrent(display_, printer_, book_, form_, record_, current_rec_no_,
                           current_key_);
        break;
      case BrowseCommand::kPrevious:
        if (!Step(false)) return;
        break;
      case BrowseCommand::kNext:
        if (!Step(true)) return;
        break;
      case BrowseCommand::kTags:
        ChooseScanTag();
        pass_count_ = 0;
        current_rec_no_ = 0;
        if (!Step(true)) return;
        break;
      case BrowseCommand::kQuit:
        return;
    }
  }
}

void BrowseSession::EnterScanTag() {
  auto& out = display_.out;
  const auto& pal = display_.palette();
  out.HideCursor();
  const pc::FarPtr box = display_.images.PackedScreen(screen::StoredBox::kTagEntry);
  display_.images.EffectDelay = 2;
  if (out.DisplayKind == 'M') display_.images.MonoMap(box, screen::MonoTable);
  display_.images.ShowImage(screen::ImageEffect::kOpenFromCentre, box);

  uint16_t exit_code = 0, cursor_index = 1;
  auto edit = [&](char mode) {
    const screen::FieldEdit field{mode, 45, 23, 25, screen::FormColours(pal), cursor_index};
    const screen::FieldResult result =
        display_.editor.EditText(field, scan_tag_, "Enter TAG for scanning: >");
    exit_code = result.exit_code;
    cursor_index = result.cursor_index;
  };
  auto blank_means_all = [&] {
    out.RestoreCursor();
    if (scan_tag_ == " ") scan_tag_ = "*";
  };
  out.RestoreCursor();
  cursor_index = 1;
  edit('W');
  blank_means_all();
  out.RestoreCursor();
  cursor_index = 1;
  do {
    edit('R');
  } while (exit_code != screen::kExitEnter);
  blank_means_all();

  display_.images.RestoreImage(screen::ImageEffect::kOpenFromCentre);
  out.RestoreCursor();
}

}  // namespace app
