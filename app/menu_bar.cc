#include "app/menu_bar.h"

#include <vector>

#include "records/upper_case.h"
#include "resident/print_address.h"

namespace app {
namespace {

constexpr int kBarColumn = 4, kBarRow = 22, kDescriptionRow = 23;
constexpr std::size_t kItemMax = 13;

enum Scan : uint8_t {
  kEnter = 28, kF1 = 59, kF7 = 65, kF8 = 66, kF9 = 67, kPgUp = 73, kLeft = 75, kRight = 77,
  kPgDn = 81,
};

}  // namespace

char MenuBar(records::ProgramContext& ctx, const MenuItems& raw_items,
             const MenuDescriptionLines& descriptions, int first,
             const records::AddressRecord& record, bool print_permission) {
  auto& out = ctx.out;
  const auto& pal = ctx.palette();
  out.HideCursor();
  ctx.screen.ClearLine(kDescriptionRow);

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
    ctx.screen.ClearLine(kDescriptionRow);
    out.MoveCursor(3, kDescriptionRow);
    out.WriteText(descriptions[s - 1], pal.TextFg, pal.TextBg, screen::kCursorUnmoved);

    const screen::KeyCode key = out.ReadKeyCode();
    switch (key.scan) {
      case kF1:
        ctx.screen.ShowMessageScreen(1, 2, 3, false);
        out.HideCursor();
        break;
      case kF7:
      case kF8:
      case kF9:
        if (print_permission) {
          resident::PrintAddress(ctx, record, static_cast<uint16_t>(key.scan - kF7 + 7));
          out.HideCursor();
        } else {
          ctx.Beep();
        }
        break;
      case kLeft:
        s = s > 1 ? s - 1 : n;
        break;
      case kRight:
        s = s < n ? s + 1 : 1;
        break;
      case kPgDn:
        return 'N';
      case kPgUp:
        return 'P';
      case kEnter:
        return hot[s - 1];
      default: {
        const char choice = records::UpperChar(key.ch);
        if (choice != ' ' && hot.find(choice) != std::string::npos) return choice;
        ctx.Beep();
      }
    }
  }
}

}  // namespace app
