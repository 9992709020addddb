#include "resident/velm_printer.h"

#include <array>

#include "records/trim_right.h"
#include "screen/mono_table.h"
#include "screen/output.h"

namespace resident {
namespace {

constexpr uint16_t kBoxEffectDelay = 2;

// A line of up to 70 characters from column 2 runs past the box's right edge
// (column 68) into cells the box does not save, so those cells are kept here
// and put back when the box closes.
constexpr int kBoxRightColumn = formats::kBoxRightColumn;
constexpr int kOverrunColumns = kAddressColumn + records::kAddressLineLength - 1 - kBoxRightColumn;

class OverrunCells {
 public:
  explicit OverrunCells(screen::Display& display) : display_(display) {
    for (std::size_t row = 0; row < records::kShownAddressLines; ++row)
      for (int col = 0; col < kOverrunColumns; ++col)
        saved_[row][col] = Memory().Word(Cell(row, col));
  }
  void PutBack() {
    for (std::size_t row = 0; row < records::kShownAddressLines; ++row)
      for (int col = 0; col < kOverrunColumns; ++col)
        Memory().SetWord(Cell(row, col), saved_[row][col]);
  }

 private:
  pc::Memory& Memory() { return display_.machine.memory; }
  pc::FarPtr Cell(std::size_t row, int col) const {
    const std::size_t screen_row = kFirstAddressRow - 1 + row;
    const std::size_t screen_col = kBoxRightColumn + col;  // 0-based: column 69 on
    return display_.out.VideoBase + static_cast<uint16_t>(2 * (80 * screen_row + screen_col));
  }

  screen::Display& display_;
  std::array<std::array<uint16_t, kOverrunColumns>, records::kShownAddressLines> saved_{};
};

}  // namespace

void VelmPrinter::PrintAddress(const records::AddressRecord& record,
                               records::AddressLayout layout) {
  display_.out.HideCursor();
  const pc::FarPtr box = display_.images.PackedScreen(kAddressBox);
  display_.images.EffectDelay = kBoxEffectDelay;
  if (display_.out.DisplayKind == 'M') display_.images.MonoMap(box, screen::MonoTable);
  display_.images.ShowImage(screen::ImageEffect::kOpenFromCentre, box);

  const records::AddressBlock block =
      records::ComposeAddressBlock(record, layout, style.UpperCaseStyle, style.AbbreviatedStates);
  OverrunCells overrun(display_);
  uint16_t row = kFirstAddressRow;
  for (std::size_t i = 0; i < records::kShownAddressLines; ++i) {
    const std::string& line = block.lines[i];
    display_.out.MoveCursor(kAddressColumn, row);
    if (records::TrimRight(line).empty()) continue;
    // Trailing blanks are written too, in the address colours.
    display_.out.WriteText(line, display_.screen.palette.AddressFg,
                           display_.screen.palette.AddressBg, screen::kCursorAfterText);
    ++row;
  }

  HandToPrinter();

  display_.images.RestoreImage(screen::ImageEffect::kCloseFromSides);
  overrun.PutBack();
  if (!last_report_.empty()) {
    display_.screen.ClearLine(kReportRow);
    display_.out.MoveCursorAbs(1, kReportRow);
    display_.out.WriteText(last_report_.substr(0, 79), display_.screen.palette.TextFg,
                           display_.screen.palette.TextBg, screen::kCursorUnmoved);
  }
  display_.out.RestoreCursor();
}

}  // namespace resident
