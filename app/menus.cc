// The main menu, the browse under its own menu, and the scan tag.
#include <string>

#include "app/velmdb.h"
#include "forms/entry_form.h"
#include "forms/record_operations.h"
#include "pc/halt.h"
#include "screen/image_stack.h"
#include "screen/mono_table.h"
#include "transfer/export.h"
#include "transfer/import.h"

namespace app {
namespace {

const MenuItems kMainItems = {"  Add  ",  "  Find  ",   "  Quit  ",   "  Help  ",
                              "  Tags  ", "  Import  ", "  Export  ", " "};
const MenuDescriptionLines kMainDescriptions = {
    "Add a new record",
    "Find a record",
    "Quit this menu and exit data entry session",
    "Help on these commands - Use F1 key for edit command help",
    "Set TAGS for browsing through data file",
    "Import data from an ascii file",
    "Export data to an ascii file",
    ""};
constexpr int kMainFirst = 2;  // Find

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

void Velmdb::WriteStatusLine(bool browse) {
  auto& out = display.out;
  out.MoveCursor(1, 25);
  if (browse) {
    out.WriteText("F7, F8 & F9 Keys ARE Now Active - Tag field set to: " + ScanTag, 15,
                  display.palette().TextBg, screen::kCursorUnmoved);
  } else {
    out.WriteText("F7, F8 & F9 Keys NOT Active - Tag field set to: " + ScanTag + "    ", 7,
                  display.palette().TextBg, screen::kCursorUnmoved);
  }
}

void Velmdb::CleanUpAfterMenu() {
  display.screen.ClearMenuBar();
  display.screen.ClearLine(23);
  display.screen.ClearLine(25);
}

void Velmdb::ClearRow25() {
  auto& kit = display.out.kit;
  kit.GotoXY(1, 25);
  kit.ClrEol();
}

void Velmdb::MainMenu() {
  auto& out = display.out;
  for (;;) {
    MenuDescriptions = kMainDescriptions;
    WriteStatusLine(false);
    MenuChoice = MenuBar(display, printer, kMainItems, MenuDescriptions, kMainFirst, record, false);
    CleanUpAfterMenu();
    switch (MenuChoice) {
      case 'A':
        out.RestoreCursor();
        forms::AddAddress(display, printer, book, form_state, add_state, record);
        NewDatabase = false;
        break;
      case 'F':
        display.screen.ClearWorkArea();
        out.RestoreCursor();
        MarkScanStart = true;
        ScanStart = 0;
        if (NewDatabase) {
          display.Beep();
        } else {
          // With no record in use the search only beeps; the buffer is shown
          // either way (after the last record was deleted, that one).
          if (forms::FindFirst(display, book, CurrentRecNo, CurrentKey)) Browse();
          forms::ShowAddress(display, record);
        }
        break;
      case 'Q':
        Quit();
      case 'H':
        display.screen.ShowMessageScreen(screen::StoredBox::kMainMenuHelp, false);
        out.HideCursor();
        break;
      case 'T':
        display.screen.ClearWorkArea();
        out.RestoreCursor();
        EnterScanTag();
        ClearRow25();
        out.HideCursor();
        MarkScanStart = true;
        ScanStart = 0;
        book.ResetPosition();
        break;
      case 'I':
        display.screen.ClearWorkArea();
        out.RestoreCursor();
        transfer::ImportAddresses(display, book, import_state, record);
        break;
      case 'E':
        display.screen.ClearWorkArea();
        out.HideCursor();
        transfer::ExportAddresses(display, book, ScanTag);
        break;
      default:  // "N", "P": the menu again
        break;
    }
  }
}

void Velmdb::Browse() {
  auto& out = display.out;
  // Steps the walk until the index gives an entry. NextKey and PrevKey wrap
  // round through "no position", so a second failure in a row means the index
  // is empty, which only a damaged data base can bring about: the browse ends
  // rather than spinning for ever.
  auto step = [&](bool forward) {
    for (int failures = 0; failures < 2; ++failures) {
      if (forward ? book.Next(CurrentRecNo, CurrentKey) : book.Prev(CurrentRecNo, CurrentKey))
        return true;
    }
    return false;
  };
  auto browse_menu = [&] {
    MenuDescriptions = kBrowseDescriptions;
    WriteStatusLine(true);
    MenuChoice =
        MenuBar(display, printer, kBrowseItems, MenuDescriptions, kBrowseFirst, record, true);
    CleanUpAfterMenu();
  };

  MenuChoice = 'F';
  PassCount = 0;
  for (;;) {
    if (PassCount >= book.RecordTotal() - 1 && ScanTag != "*") {
      ScanTag = "*";
      display.screen.ShowMessageScreen(screen::StoredBox::kPastTag, true);
    }
    ++PassCount;
    record = book.GetListed(CurrentRecNo, CurrentKey);
    if (CurrentRecNo == ScanStart && MenuChoice == 'N') {
      display.screen.ShowMessageScreen(screen::StoredBox::kLastTag, true);
      ScanTag = "*";
    }

    if (book::AddressBook::CarriesTag(record, ScanTag)) {
      forms::ShowAddress(display, record);
      if (MarkScanStart) ScanStart = CurrentRecNo;
      MarkScanStart = false;
      browse_menu();
    } else if (MenuChoice == 'T' || MenuChoice == 'F') {
      MenuChoice = 'N';
    } else if (MenuChoice != 'N' && MenuChoice != 'P') {
      browse_menu();
    }

    switch (MenuChoice) {
      case 'H':
        display.screen.ShowMessageScreen(screen::StoredBox::kBrowseHelp, false);
        out.HideCursor();
        break;
      case 'D':
        out.RestoreCursor();
        forms::DeleteCurrent(display, book, record, CurrentRecNo, CurrentKey);
        if (book.LiveCount() == 0) {
          display.Beep();
          return;
        }
        break;
      case 'E':
        out.RestoreCursor();
        forms::EditCurrent(display, printer, book, form_state, record, CurrentRecNo, CurrentKey);
        break;
      case 'P':
        if (!step(false)) return;
        break;
      case 'N':
        if (!step(true)) return;
        break;
      case 'T':
        display.screen.ClearWorkArea();
        out.RestoreCursor();
        EnterScanTag();
        out.HideCursor();
        ClearRow25();
        MarkScanStart = true;
        ScanStart = 0;
        book.ResetPosition();
        PassCount = 0;
        CurrentRecNo = 0;
        if (!step(true)) return;
        break;
      case 'Q':
        return;
      default:
        break;
    }
  }
}

void Velmdb::EnterScanTag() {
  auto& out = display.out;
  const auto& pal = display.palette();
  out.HideCursor();
  const pc::FarPtr box = display.images.PackedScreen(screen::StoredBox::kTagEntry);
  display.images.EffectDelay = 2;
  if (out.DisplayKind == 'M') display.images.MonoMap(box, screen::MonoTable);
  display.images.ShowImage(screen::ImageEffect::kOpenFromCentre, box);

  uint16_t exit_code = 0, cursor_index = 1;
  auto edit = [&](char mode) {
    const screen::FieldEdit field{mode, 45, 23, 25, screen::FormColours(pal), cursor_index};
    const screen::FieldResult result =
        display.editor.EditText(field, ScanTag, "Enter TAG for scanning: >");
    exit_code = result.exit_code;
    cursor_index = result.cursor_index;
  };
  auto blank_means_all = [&] {
    out.RestoreCursor();
    if (ScanTag == " ") ScanTag = "*";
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

  display.images.RestoreImage(screen::ImageEffect::kOpenFromCentre);
  out.RestoreCursor();
}

}  // namespace app
