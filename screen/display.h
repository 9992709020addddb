// The screen objects of one run, built in the order they rest on each other:
// the output primitives, the image stack over them, the program-wide screen
// routines (palette, sound, frame, message boxes) and the field editor. Every
// screen of the program takes this and nothing of the data base.
#pragma once

#include "pc/machine.h"
#include "screen/field_editor.h"
#include "screen/image_stack.h"
#include "screen/output.h"
#include "screen/palette.h"
#include "screen/program_screen.h"

namespace screen {

struct Display {
  explicit Display(pc::Machine& m) : machine(m) {}
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  pc::Machine& machine;
  Output out{machine};
  ImageStack images{out};
  ProgramScreen screen{out, images};
  FieldEditor editor{out};

  const Palette& palette() const { return screen.palette; }
  void Beep() { screen.Beep(); }
};

}  // namespace screen
