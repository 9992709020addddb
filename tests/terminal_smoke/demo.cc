// Shows coloured text in a double-line box and waits for a key: enough to see
// that the terminal front end draws code page 437 and reads the keyboard.
#include "platform/cp437.h"
#include "platform/program_dir.h"
#include "platform/runner.h"
#include "screen/output.h"

int main() {
  return platform::RunOnFrontEnd(
      {"terminal_smoke_demo", platform::ProgramDirectory()}, [](platform::Machine& machine) {
        screen::Output out(machine);
        out.ScreenSetup();
        out.ClearHome();
        const std::string top = platform::Utf8ToCp437("╔" + std::string() + "══════════════════╗");
        const std::string mid = platform::Utf8ToCp437("║ VELMDB smoke ok  ║");
        const std::string bot = platform::Utf8ToCp437("╚══════════════════╝");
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
