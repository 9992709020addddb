#include "app/engine_error_box.h"

#include <string>
#include <string_view>

#include "kit/frame.h"
#include "pc/bios.h"
#include "pc/machine.h"

namespace app {
namespace {

constexpr uint8_t kBoxAttr = 0x0F;  // bright white on black
constexpr kit::FrameRect kBox{5, 18, 75, 23};
constexpr int kTextRight = 73;  // the text area is columns 7 to 73, rows 19 to 22
constexpr uint32_t kToneHz = 220, kToneMs = 200;

class BoxPainter {
 public:
  explicit BoxPainter(pc::Machine& m) : m_(m), base_(m.VideoSegmentStart()) {}
  void Put(int col, int row, uint8_t ch) {
    m_.memory.SetWord(base_ + static_cast<uint16_t>(2 * ((row - 1) * 80 + (col - 1))),
                      pc::bios::CellWord(ch, kBoxAttr));
  }
  void Text(int col, int row, std::string_view text, int right) {
    for (char ch : text) {
      if (col > right) break;
      Put(col++, row, static_cast<uint8_t>(ch));
    }
  }

 private:
  pc::Machine& m_;
  pc::FarPtr base_;
};

}  // namespace

void ShowEngineErrorBox(kit::Kit& kit, const engine::FatalErrorNotice& notice) {
  kit.Sound(kToneHz);
  kit.Delay(kToneMs);
  kit.NoSound();

  const std::string_view note = notice.report_written ? "See ENGINE.ERR for more information"
                                                      : "Could not create error file ENGINE.ERR";
  BoxPainter box(kit.machine());
  for (int row = kBox.top; row <= kBox.bottom; ++row)
    for (int col = kBox.left; col <= kBox.right; ++col)
      box.Put(col, row, kit::FrameCharAt(kit::kDoubleFrame, kBox, col, row));
  box.Text(29, kBox.top, " Record Engine Error ", kBox.right);
  box.Text(8, 20, std::to_string(notice.error) + notice.message, kTextRight);
  box.Text(39 - static_cast<int>(note.size() / 2), 22, note, kTextRight);

  kit.text_attr = kBoxAttr;
  kit.ReadKeyWord();

  kit.FullWindow();
  kit.GotoXY(1, 24);
  kit.text_attr &= 0x77;  // no intensity, no blink
  kit.ClrEol();
}

}  // namespace app
