#include "platform/program_dir.h"
#include "platform/runner.h"
#include "screen/output.h"

int main() {
  return platform::RunProgram({"velmdb", platform::ProgramDirectory()}, [](platform::Machine& m) {
    screen::Output out(m);
    out.ScreenSetup();
    out.ClearHome();
    out.MoveCursorAbs(2, 2);
    out.WriteText("VELMDB: the screens and the database are still being built.", 14, 0,
                  screen::kCursorNextLine);
    out.MoveCursorAbs(2, 4);
    out.WriteText("Press any key to end.", 7, 0, screen::kCursorAfterText);
    out.WaitKey();
    out.ClearHome();
  });
}
