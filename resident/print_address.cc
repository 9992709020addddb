#include "resident/print_address.h"

#include <array>

#include "records/trim_right.h"
#include "resident/hand_to_printer.h"
#include "screen/mono_table.h"
#include "screen/output.h"

namespace resident {
namespace {

constexpr int kShowEffect = 2;     // open from the centre
constexpr int kRestoreEffect = 3;  // close from the sides
constexpr uint16_t kBoxEffectDelay = 2;

// A line of up to 70 characters from column 2 runs past the box's right edge
// (column 68) into cells the box does not save, so those cells are kept here
// and put back when the box closes.
constexpr int kBoxRightColumn = 68;
constexpr int kOverrunColumns = kAddressColumn + kAddressLineLength - 1 - kBoxRightColumn;

class OverrunCells {
 public:
  explicit OverrunCells(records::ProgramContext& ctx) : ctx_(ctx) {
    for (std::size_t row = 0; row < kShownAddressLines; ++row)
      for (int col = 0; col < kOverrunColumns; ++col)
        saved_[row][col] = Memory().Word(Cell(row, col));
  }
  void PutBack() {
    for (std::size_t row = 0; row < kShownAddressLines; ++row)
      for (int col = 0; col < kOverrunColumns; ++col)
        Memory().SetWord(Cell(row, col), saved_[row][col]);
  }

 private:
  platform::Memory& Memory() { return ctx_.machine.memory; }
  platform::FarPtr Cell(std::size_t row, int col) const {
    const std::size_t screen_row = kFirstAddressRow - 1 + row;
    const std::size_t screen_col = kBoxRightColumn + col;  // 0-based: column 69 on
    return ctx_.out.VideoBase + static_cast<uint16_t>(2 * (80 * screen_row + screen_col));
  }

  records::ProgramContext& ctx_;
  std::array<std::array<uint16_t, kOverrunColumns>, kShownAddressLines> saved_{};
};

}  // namespace

void PrintAddress(records::ProgramContext& ctx, const records::AddressRecord& record,
                  AddressLayout layout) {
  ctx.out.HideCursor();
  const platform::FarPtr box = ctx.images.PackedScreen(kAddressBox);
  ctx.images.EffectDelay = kBoxEffectDelay;
  if (ctx.out.DisplayKind == 'M') ctx.images.MonoMap(box, screen::MonoTable);
  ctx.images.ShowImage(kShowEffect, box);

  const AddressBlock block =
      ComposeAddressBlock(record, layout, ctx.UpperCaseStyle, ctx.AbbreviatedStates);
  OverrunCells overrun(ctx);
  uint16_t row = kFirstAddressRow;
  for (std::size_t i = 0; i < kShownAddressLines; ++i) {
    const std::string& line = block.lines[i];
    ctx.out.MoveCursor(kAddressColumn, row);
    if (records::TrimRight(line).empty()) continue;
    // Trailing blanks are written too, in the address colours.
    ctx.out.WriteText(line, ctx.screen.palette.AddressFg, ctx.screen.palette.AddressBg,
                      screen::kCursorAfterText);
    ++row;
  }

  HandToPrinter(ctx);

  ctx.images.RestoreImage(kRestoreEffect);
  overrun.PutBack();
  ctx.out.RestoreCursor();
}

}  // namespace resident
