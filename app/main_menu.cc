// The main menu.
#include <string>

#include "app/menu_bar.h"
#include "app/velmdb.h"
#include "forms/entry_form.h"
#include "forms/record_operations.h"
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

}  // namespace

void Velmdb::MainMenu() {
  auto& out = display.out;
  for (;;) {
    out.MoveCursor(1, 25);
    out.WriteText("F7, F8 & F9 Keys NOT Active - Tag field set to: " + browse_.ScanTag() + "    ",
                  7, display.palette().TextBg, screen::kCursorUnmoved);
    const char choice =
        MenuBar(display, printer, kMainItems, kMainDescriptions, kMainFirst, record_, false);
    CleanUpAfterMenu(display);
    switch (choice) {
      case 'A':
        out.RestoreCursor();
        forms::AddAddress(display, printer, book, form_state_, add_state_, record_);
        new_database_ = false;
        break;
      case 'F':
        display.screen.ClearWorkArea();
        out.RestoreCursor();
        if (new_database_)
          display.Beep();
        else
          browse_.FindAndBrowse();
        break;
      case 'Q':
        Quit();
      case 'H':
        display.screen.ShowMessageScreen(screen::StoredBox::kMainMenuHelp, false);
        out.HideCursor();
        break;
      case 'T':
        browse_.ChooseScanTag();
        break;
      case 'I':
        display.screen.ClearWorkArea();
        out.RestoreCursor();
        transfer::ImportAddresses(display, book, import_state_, record_);
        break;
      case 'E':
        display.screen.ClearWorkArea();
        out.HideCursor();
        transfer::ExportAddresses(display, book, browse_.ScanTag());
        break;
      default:  // "N", "P": the menu again
        break;
    }
  }
}

}  // namespace app
