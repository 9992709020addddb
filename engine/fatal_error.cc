// The fatal end: a beep, the error box on the text screen, the report file,
// one key, then the program ends with exit code 0.
//
// The box is written cell by cell into video memory (the kit's console
// writing would scroll the window at its bottom right corner).
#include "engine/engine.h"
#include "platform/halt.h"

namespace engine {

namespace {

constexpr uint8_t kBoxAttr = 0x0F;  // bright white on black
constexpr int kLeft = 5, kTop = 18, kRight = 75, kBottom = 23;
constexpr int kTextRight = 73;  // the text area is columns 7 to 73, rows 19 to 22

class BoxPainter {
 public:
  explicit BoxPainter(platform::Machine& m) : m_(m), base_(m.VideoSegmentStart()) {}
  void Put(int col, int row, uint8_t ch) {
    m_.memory.SetWord(base_ + static_cast<uint16_t>(2 * ((row - 1) * 80 + (col - 1))),
                      static_cast<uint16_t>(kBoxAttr << 8 | ch));
  }
  void Text(int col, int row, std::string_view text, int right) {
    for (char ch : text) {
      if (col > right) break;
      Put(col++, row, static_cast<uint8_t>(ch));
    }
  }

 private:
  platform::Machine& m_;
  platform::FarPtr base_;
};

}  // namespace

void Engine::FatalError(std::string_view name, int32_t n) {
  platform::Kit& kit = m_.kit;
  kit.Sound(220);
  kit.Delay(200);
  kit.NoSound();

  std::string message(ErrorText(EngineError));
  if (!message.empty()) message = (": " + message).substr(0, 80);
  const bool created = WriteErrorReport(name, n, message);
  const std::string_view note =
      created ? "See ENGINE.ERR for more information" : "Could not create error file ENGINE.ERR";

  BoxPainter box(m_);
  for (int row = kTop; row <= kBottom; ++row)
    for (int col = kLeft; col <= kRight; ++col) box.Put(col, row, ' ');
  box.Put(kLeft, kTop, 201);
  for (int col = kLeft + 1; col < kRight; ++col) box.Put(col, kTop, 205);
  box.Put(kRight, kTop, 187);
  for (int row = kTop + 1; row < kBottom; ++row) box.Put(kRight, row, 186);
  box.Put(kLeft, kBottom, 200);
  for (int col = kLeft + 1; col < kRight; ++col) box.Put(col, kBottom, 205);
  box.Put(kRight, kBottom, 188);
  for (int row = kBottom - 1; row > kTop; --row) box.Put(kLeft, row, 186);
  box.Text(29, kTop, " Record Engine Error ", kRight);
  box.Text(8, 20, std::to_string(EngineError) + message, kTextRight);
  box.Text(39 - static_cast<int>(note.size() / 2), 22, note, kTextRight);

  kit.text_attr = kBoxAttr;
  kit.ReadKeyWord();

  kit.FullWindow();
  kit.GotoXY(1, 24);
  kit.text_attr &= 0x77;  // no intensity, no blink
  kit.ClrEol();
  platform::Halt(0);
}

}  // namespace engine
