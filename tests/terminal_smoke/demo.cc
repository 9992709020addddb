// Shows coloured text in a double-line box and waits for a key: enough to see
// that the terminal front end draws code page 437 and reads the keyboard.
#include "frontends/runner.h"
#include "host/program_dir.h"
#include "screen/output.h"
#include "text/cp437.h"

int main() {
  return frontends::RunOnFrontEnd(
      {"terminal_smoke_demo", host::ProgramDirectory()}, [](pc::Machine& machine) {
        screen::Output out(machine);
        out.ScreenSetup();
        out.ClearHome();
        const std::string top = text::Utf8ToCp437("╔" + std::string() + "══════════════════╗");
        const std::string mid = text::Utf8ToCp437("║ VELMDB smoke ok  ║");
        const std::string bot = text::Utf8ToCp437("╚══════════════════╝");
        out.MoveCursorAbs(10, 5);
        out.WriteText(top, 15, 1, screen::kCursorUnmoved);
        out.MoveCursorAbs(10, 6);
        out.WriteText(mid, 14, 1, screen::kCursorUnmoved);
        out.MoveCursorAbs(10, 7);
        out.WriteText(bot, 15, 1, screen::kCursorUnmoved);
        out.MoveCursorAbs(10, 9);
        out.WriteText("Press a key", 7, 0, screen::kCursorAfterText);
        out.WaitKey();
        out.ClearHome();
      });
}
