// Fills the screen with numbered rows, pops up the editing help box over it
// (opening from the centre), waits for a key, takes the box down (closing
// from the sides) and waits for another key.
#include <cstdio>
#include <string>

#include "frontends/runner.h"
#include "host/program_dir.h"
#include "screen/image_stack.h"
#include "screen/output.h"

namespace {

// Row n of the screen beneath the box; run.sh expects exactly this text.
std::string BeneathRow(int row) {
  char head[40];  // room for any int, which gcc cannot rule out
  std::snprintf(head, sizeof head, "Row %02d beneath the box ", row);
  std::string text(head);
  text.resize(80, '.');
  return text;
}

}  // namespace

int main() {
  return frontends::RunOnFrontEnd(
      {"screen_smoke_demo", host::ProgramDirectory()}, [](pc::Machine& machine) {
        screen::Output out(machine);
        out.ScreenSetup();
        screen::ImageStack images(out);
        images.SetUpImageStack(8000);

        out.HideCursor();
        for (int row = 1; row <= 25; ++row) {
          std::string text = BeneathRow(row);
          // Writing the bottom right cell would scroll the screen.
          if (row == 25) text.pop_back();
          out.MoveCursorAbs(1, static_cast<uint16_t>(row));
          out.WriteText(text, 7, 1, screen::kCursorUnmoved);
        }

        images.EffectDelay = 2;
        images.ShowImage(screen::ImageEffect::kOpenFromCentre,
                         images.PackedScreen(screen::StoredBox::kEditHelp));
        out.WaitKey();
        images.RestoreImage(screen::ImageEffect::kCloseFromSides);
        out.WaitKey();
        out.RestoreCursor();
      });
}
