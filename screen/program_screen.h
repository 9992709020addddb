// The program-wide screen routines every screen of VELMDB calls: the beep,
// the frame with its bars and title line, clearing the work area and single
// lines, and the message boxes that wait for a key. They hold the palette and
// sound setting chosen at start-up.
//
// Screen layout: rows 1 and 22 and columns 1 and 80 form the frame; rows
// 3-21 are the work area; row 22 carries the menu bar, row 23 descriptions,
// row 24 the title line, row 25 questions and the editor's status words.
#pragma once

#include <cstdint>

#include "screen/image_effects.h"
#include "screen/output.h"
#include "screen/palette.h"
#include "screen/stored_box_table.h"

namespace screen {

class ImageStack;

class ProgramScreen {
 public:
  ProgramScreen(Output& out, ImageStack& images) : out_(out), images_(images) {}

  Palette palette = kColourPalette;
  char SoundFlag = 'Y';  // "Y": Beep sounds; /S makes it "N"

  void Beep();
  // One character at (column, row) without moving the cursor on.
  void PutBlock(int column, int row, char ch, uint16_t fg, uint16_t bg);
  void DrawFrame();
  void RedrawBars();
  void ClearMenuBar();
  void ClearWorkArea();
  void ClearLine(int row);
  // Shows stored box n with the opening effect, beeps when asked, waits for
  // a key and restores the screen with the closing effect.
  void ShowMessageScreen(StoredBox n, ImageEffect open_effect, ImageEffect close_effect, bool beep);
  // The way every message and help box is shown: opening from the centre,
  // closing from the sides.
  void ShowMessageScreen(StoredBox n, bool beep) {
    ShowMessageScreen(n, ImageEffect::kOpenFromCentre, ImageEffect::kCloseFromSides, beep);
  }

  Output& out() { return out_; }
  ImageStack& images() { return images_; }

 private:
  void Bar(int row);
  void TitleLine();
  Output& out_;
  ImageStack& images_;
};

}  // namespace screen
