#include "screen/program_screen.h"

#include <string>

#include "screen/image_stack.h"
#include "screen/mono_table.h"

namespace screen {
namespace {
constexpr char kBlock = static_cast<char>(219);
constexpr const char* kTitleLine = "   VELMDB  Data Base Utility    ";
}  // namespace

void ProgramScreen::Beep() {
  if (SoundFlag == 'Y') out_.SpeakerSweep();
}

void ProgramScreen::PutBlock(int column, int row, char ch, uint16_t fg, uint16_t bg) {
  out_.MoveCursor(static_cast<uint16_t>(column), static_cast<uint16_t>(row));
  out_.WriteText(std::string(1, ch), fg, bg, kCursorUnmoved);
}

void ProgramScreen::TitleLine() {
  out_.MoveCursor(2, 24);
  out_.WriteText(kTitleLine, palette.BarFg, palette.BarBg, kCursorUnmoved);
}

void ProgramScreen::Bar(int row) {
  for (int col = 1; col <= 80; ++col) PutBlock(col, row, kBlock, palette.BarBg, palette.BarFg);
}

void ProgramScreen::RedrawBars() {
  Bar(1);
  Bar(22);
  TitleLine();
}

void ProgramScreen::DrawFrame() {
  for (int row = 2; row <= 21; ++row) {
    PutBlock(1, row, kBlock, palette.BarBg, palette.BarFg);
    PutBlock(80, row, kBlock, palette.BarBg, palette.BarFg);
  }
  RedrawBars();
}

void ProgramScreen::ClearMenuBar() { Bar(22); }

void ProgramScreen::ClearWorkArea() {
  out_.HideCursor();
  const std::string blanks(78, ' ');
  for (int row = 3; row <= 21; ++row) {
    out_.MoveCursor(2, static_cast<uint16_t>(row));
    out_.WriteText(blanks, 0, 0, kCursorUnmoved);
  }
}

void ProgramScreen::ClearLine(int row) {
  out_.MoveCursor(1, static_cast<uint16_t>(row));
  out_.WriteText(std::string(79, ' '), palette.TextFg, palette.TextBg, kCursorUnmoved);
}

}  // namespace screen

namespace screen {

void ProgramScreen::ShowMessageScreen(StoredBox n, ImageEffect open_effect,
                                      ImageEffect close_effect, bool beep) {
  out_.HideCursor();
  const pc::FarPtr box = images_.PackedScreen(n);
  images_.EffectDelay = 2;
  if (out_.DisplayKind == 'M') images_.MonoMap(box, MonoTable);
  images_.ShowImage(open_effect, box);
  if (beep) Beep();
  out_.WaitKey();
  images_.RestoreImage(close_effect);
  out_.RestoreCursor();
}

}  // namespace screen
