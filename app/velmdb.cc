#include "app/velmdb.h"

#include <array>
#include <string>

#include "app/engine_error_box.h"
#include "platform/cp437.h"
#include "platform/frame.h"
#include "platform/halt.h"
#include "records/address_record.h"
#include "records/upper_case.h"
#include "resident/zip_directory.h"
#include "screen/image_stack.h"

namespace app {

using screen::kCursorAfterText;
using screen::kCursorUnmoved;

namespace {

constexpr uint16_t kImagePoolSize = 8000;
constexpr int kTitleWaitSteps = 100;
constexpr uint32_t kTitleWaitStepMs = 60;
constexpr char kEscChar = 27;

}  // namespace

Velmdb::Velmdb(platform::Machine& machine, VelmdbOptions options)
    : display(machine), options_(std::move(options)) {
  engine.OnFatalError = [this](const engine::FatalErrorNotice& notice) {
    ShowEngineErrorBox(display.machine, notice);
  };
}

void Velmdb::Run() {
  StartUp();
  MainMenu();
}

void Velmdb::StartUp() {
  auto& out = display.out;
  // The ZIP directory is a resident program of its own, there before VELMDB.
  if (!options_.zip_table_path.empty())
    resident::InstallZipDirectory(display.machine, options_.zip_table_path);
  // The layers, in their order: screen survey, image stack, engine.
  out.ScreenSetup();
  engine.StartEngine();

  display.images.SetUpImageStack(kImagePoolSize);
  switches = ReadSwitches(options_.parameters, out.ProgramDir());
  display.screen.SoundFlag = switches.NoSound ? 'N' : 'Y';
  printer.style = {switches.UpperCaseStyle, switches.AbbreviatedStates};
  book.SetBase(switches.DatabaseBase);

  // The screen survey took the display kind and video address from the
  // BIOS; /M changes the palette, never the video address.
  if (switches.ForceMonochrome) out.DisplayKind = 'M';
  display.screen.palette = screen::PaletteFor(out.DisplayKind);

  out.ClearScreen();
  ShowTitleScreen();
  out.ClearScreen();
  display.screen.DrawFrame();
  OpenDatabase();
}

void Velmdb::ShowTitleScreen() {
  auto& out = display.out;
  const auto& pal = display.palette();
  out.HideCursor();
  out.ClearScreen();
  auto box = [&](int top, int bottom) {
    platform::DrawFrame(platform::kDoubleFrame, {9, top, 70, bottom},
                        [&](int col, int row, uint8_t ch) {
                          out.MoveCursorAbs(static_cast<uint16_t>(col), static_cast<uint16_t>(row));
                          out.WriteText(std::string(1, static_cast<char>(ch)), pal.BarBg, 0,
                                        kCursorUnmoved);
                        });
  };
  box(5, 12);
  box(14, 21);
  struct Line {
    int col, row;
    const char* text;
  };
  static constexpr std::array<Line, 5> kLines = {{
      {11, 6, "Version 6.0"},
      {18, 8, "Names and postal addresses, kept and found by name"},
      {25, 10, "VELMDB (VELM DATA BASE) System"},
      {14, 16, "Serves VELM, the memory-resident envelope printer"},
      {11, 18, "On Linux: the same screens, keys and data files"},
  }};
  for (const auto& line : kLines) {
    out.MoveCursorAbs(static_cast<uint16_t>(line.col), static_cast<uint16_t>(line.row));
    out.WriteText(line.text, pal.TextFg, 0, kCursorUnmoved);
  }

  // About six seconds, or until the pause after an Esc; other keys are eaten.
  for (int step = 0; step < kTitleWaitSteps; ++step) {
    bool esc = false;
    if (out.KeyWaiting()) esc = out.ReadKeyCode().ch == kEscChar;
    display.machine.kit.Delay(kTitleWaitStepMs);
    if (esc) break;
  }
}

void Velmdb::OpenDatabase() {
  auto& out = display.out;
  const auto& pal = display.palette();

  if (book.OpenData()) {
    if (book.OpenIndex()) return;

    out.MoveCursor(1, 24);
    out.WriteText(" The index file: " + book.IndexName() + " was not found.", pal.TextFg,
                  pal.TextBg, kCursorUnmoved);
    out.MoveCursor(1, 25);
    out.WriteText(" Do you wish to create it? ", pal.TextFg, pal.TextBg, kCursorUnmoved);
    display.Beep();
    const screen::KeyCode key = out.ReadKeyCode();
    display.screen.ClearLine(24);
    display.screen.ClearLine(25);
    if (records::UpperChar(key.ch) != 'Y') EndWithoutClosing();

    out.MoveCursor(1, 25);
    out.WriteText("*** Stand by while I create the new Index File ***", pal.TextFg,
                  static_cast<uint16_t>(pal.TextBg + 8), kCursorUnmoved);
    if (out.FileExists(book.IndexName())) {
      if (const uint16_t error = display.machine.files.Delete(book.IndexName()))
        platform::RunTimeError(error);
    }
    RebuildIndex();
    display.screen.ClearLine(25);
    return;
  }

  display.Beep();
  out.MoveCursor(2, 25);
  out.WriteText("Your files are missing. Create new files (Y/N)  ", pal.TextFg, pal.TextBg,
                kCursorAfterText);
  char answer = 0;
  while (answer != 'Y' && answer != 'N') answer = records::UpperChar(out.ReadKeyCode().ch);
  out.MoveCursor(2, 25);
  out.WriteText(std::string(49, ' '), 0, 0, kCursorAfterText);
  if (answer == 'N') EndWithoutClosing();

  book.Create();
  NewDatabase = true;
  book.NoteChange();
}

void Velmdb::RebuildIndex() { book.RebuildIndex(); }

void Velmdb::EndWithoutClosing() {
  display.out.ClearHome();
  display.out.RestoreCursor();
  platform::Halt(0);
}

void Velmdb::Quit() {
  book.Close();
  EndWithoutClosing();
}

}  // namespace app
