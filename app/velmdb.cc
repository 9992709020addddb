#include "app/velmdb.h"

#include <array>
#include <string>

#include "platform/cp437.h"
#include "platform/halt.h"
#include "records/address_record.h"
#include "records/name_key.h"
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
    : ctx(machine), options_(std::move(options)) {}

void Velmdb::Run() {
  StartUp();
  MainMenu();
}

void Velmdb::StartUp() {
  auto& out = ctx.out;
  // The ZIP directory is a resident program of its own, there before VELMDB.
  if (!options_.zip_table_path.empty())
    resident::InstallZipDirectory(ctx.machine, options_.zip_table_path);
  // The layers, in their order: screen survey, image stack, engine.
  out.ScreenSetup();
  ctx.engine.StartEngine();

  ctx.images.SetUpImageStack(kImagePoolSize);
  ctx.FirstExecPending = true;
  switches = ReadSwitches(options_.parameters, out.ProgramDir());
  ctx.screen.SoundFlag = switches.NoSound ? 'N' : 'Y';
  ctx.UpperCaseStyle = switches.UpperCaseStyle;
  ctx.AbbreviatedStates = switches.AbbreviatedStates;
  ctx.DatabaseBase = switches.DatabaseBase;

  // The screen survey took the display kind and video address from the
  // BIOS; /M changes the palette, never the video address.
  if (switches.ForceMonochrome) out.DisplayKind = 'M';
  ctx.screen.palette = screen::PaletteFor(out.DisplayKind);

  out.ClearScreen();
  ShowTitleScreen();
  out.ClearScreen();
  ctx.screen.DrawFrame();
  OpenDatabase();
}

void Velmdb::ShowTitleScreen() {
  auto& out = ctx.out;
  const auto& pal = ctx.palette();
  out.HideCursor();
  out.ClearScreen();
  auto box = [&](int top, int bottom) {
    const std::string horizontal(60, static_cast<char>(205));
    out.MoveCursorAbs(9, static_cast<uint16_t>(top));
    out.WriteText(std::string(1, static_cast<char>(201)) + horizontal + static_cast<char>(187),
                  pal.BarBg, 0, kCursorUnmoved);
    for (int row = top + 1; row < bottom; ++row) {
      for (int col : {9, 70}) {
        out.MoveCursorAbs(static_cast<uint16_t>(col), static_cast<uint16_t>(row));
        out.WriteText(std::string(1, static_cast<char>(186)), pal.BarBg, 0, kCursorUnmoved);
      }
    }
    out.MoveCursorAbs(9, static_cast<uint16_t>(bottom));
    out.WriteText(std::string(1, static_cast<char>(200)) + horizontal + static_cast<char>(188),
                  pal.BarBg, 0, kCursorUnmoved);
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
    ctx.machine.kit.Delay(kTitleWaitStepMs);
    if (esc) break;
  }
}

void Velmdb::OpenDatabase() {
  auto& out = ctx.out;
  auto& engine = ctx.engine;
  const auto& pal = ctx.palette();
  const std::string data_name = ctx.DatabaseBase + ".DAT";
  const std::string index_name = ctx.DatabaseBase + ".IXN";

  engine.OpenFile(ctx.AddressFile, data_name, static_cast<uint16_t>(records::kAddressRecordSize));
  if (engine.EngineOk) {
    engine.OpenIndex(ctx.NameIndex, index_name, static_cast<uint8_t>(records::kNameKeyLength), true);
    if (engine.EngineOk) return;

    out.MoveCursor(1, 24);
    out.WriteText(" The index file: " + index_name + " was not found.", pal.TextFg, pal.TextBg,
                  kCursorUnmoved);
    out.MoveCursor(1, 25);
    out.WriteText(" Do you wish to create it? ", pal.TextFg, pal.TextBg, kCursorUnmoved);
    ctx.Beep();
    const screen::KeyCode key = out.ReadKeyCode();
    ctx.screen.ClearLine(24);
    ctx.screen.ClearLine(25);
    if (records::UpperChar(key.ch) != 'Y') EndWithoutClosing();

    out.MoveCursor(1, 25);
    out.WriteText("*** Stand by while I create the new Index File ***", pal.TextFg,
                  static_cast<uint16_t>(pal.TextBg + 8), kCursorUnmoved);
    if (out.FileExists(index_name)) {
      if (const uint16_t error = ctx.machine.files.Delete(index_name))
        platform::RunTimeError(error);
    }
    RebuildIndex();
    ctx.screen.ClearLine(25);
    return;
  }

  ctx.Beep();
  out.MoveCursor(2, 25);
  out.WriteText("Your files are missing. Create new files (Y/N)  ", pal.TextFg, pal.TextBg,
                kCursorAfterText);
  char answer = 0;
  while (answer != 'Y' && answer != 'N') answer = records::UpperChar(out.ReadKeyCode().ch);
  out.MoveCursor(2, 25);
  out.WriteText(std::string(49, ' '), 0, 0, kCursorAfterText);
  if (answer == 'N') EndWithoutClosing();

  engine.MakeFile(ctx.AddressFile, data_name, static_cast<uint16_t>(records::kAddressRecordSize));
  engine.MakeIndex(ctx.NameIndex, index_name, static_cast<uint8_t>(records::kNameKeyLength), true);
  ctx.NewDatabase = true;
  ctx.NoteChange();
}

void Velmdb::RebuildIndex() {
  auto& engine = ctx.engine;
  engine.MakeIndex(ctx.NameIndex, ctx.DatabaseBase + ".IXN", static_cast<uint8_t>(records::kNameKeyLength), true);
  records::AddressRecordBytes bytes{};
  for (int32_t r = 1; r < engine::RecordCount(ctx.AddressFile); ++r) {
    engine.GetRec(ctx.AddressFile, r, bytes.data());
    const records::AddressRecord record = records::AddressRecord::Parse(bytes);
    if (record.Status != 0) continue;  // a free record
    std::string key = records::RecordKey(record).str();
    engine.AddKey(ctx.NameIndex, r, key);
  }
  ctx.NoteChange();
}

void Velmdb::EndWithoutClosing() {
  ctx.out.ClearHome();
  ctx.out.RestoreCursor();
  platform::Halt(0);
}

void Velmdb::Quit() {
  ctx.engine.CloseFile(ctx.AddressFile);
  ctx.engine.CloseIndex(ctx.NameIndex);
  EndWithoutClosing();
}

}  // namespace app
