#include "app/menu_bar.h"

#include <vector>

#include "pc/pc_keys.h"
#include "records/upper_case.h"
#include "resident/print_address.h"

namespace app {
namespace {

constexpr int kBarColumn = 4, kBarRow = 22, kDescriptionRow = 23;
constexpr std::size_t kItemMax = 13;

}  // namespace

char MenuBar(screen::Display& display, resident::EnvelopePrinter& printer,
             const MenuItems& raw_items, const MenuDescriptionLines& descriptions, int first,
             const records::AddressRecord& record, bool print_permission) {
  auto& out = display.out;
  const auto& pal = display.palette();
  out.HideCursor();
  display.screen.ClearLine(kDescriptionRow);

  // The list ends before the first item that is a single blank.
  std::vector<std::string> items;
  for (std::size_t i = 0; i < raw_items.size(); ++i) {
    if (i > 0 && raw_items[i] == " ") break;
    items.push_back(raw_items[i].substr(0, kItemMax));
  }
  const int n = static_cast<int>(items.size());
  std::string bar, hot;
  std::vector<int> columns;
  for (const auto& item : items) {
    columns.push_back(kBarColumn + static_cast<int>(bar.size()));
    bar += item;
    hot += item.size() > 2 ? item[2] : ' ';
  }

  int s = first;
  for (;;) {
    out.MoveCursor(kBarColumn, kBarRow);
    out.WriteText(bar, pal.BarFg, pal.BarBg, screen::kCursorUnmoved);
    out.MoveCursor(static_cast<uint16_t>(columns[s - 1]), kBarRow);
    out.WriteText(items[s - 1], pal.BarBg, pal.BarFg, screen::kCursorUnmoved);
    display.screen.ClearLine(kDescriptionRow);
    out.MoveCursor(3, kDescriptionRow);
    out.WriteText(descriptions[s - 1], pal.TextFg, pal.TextBg, screen::kCursorUnmoved);

    const screen::KeyCode key = out.ReadKeyCode();
    switch (key.scan) {
      case pc::scan::kF1:
        display.screen.ShowMessageScreen(screen::StoredBox::kEditHelp, false);
        out.HideCursor();
        break;
      case pc::scan::kF7:
      case pc::scan::kF8:
      case pc::scan::kF9:
        if (print_permission) {
          printer.PrintAddress(record, *resident::LayoutForKey(key.scan));
          out.HideCursor();
        } else {
          display.Beep();
        }
        break;
      case pc::scan::kLeft:
        s = s > 1 ? s - 1 : n;
        break;
      case pc::scan::kRight:
        s = s < n ? s + 1 : 1;
        break;
      case pc::scan::kPgDn:
        return 'N';
      case pc::scan::kPgUp:
        return 'P';
      case pc::scan::kEnter:
        return hot[s - 1];
      default: {
        const char choice = records::UpperChar(key.ch);
        if (choice != ' ' && hot.find(choice) != std::string::npos) return choice;
        display.Beep();
      }
    }
  }
}

void CleanUpAfterMenu(screen::Display& display) {
  display.screen.ClearMenuBar();
  display.screen.ClearLine(kDescriptionRow);
  display.screen.ClearLine(25);
}

}  // namespace app
