#include "exchange/export.h"

#include <string>

#include "exchange/export_line.h"
#include "records/address_record.h"

namespace exchange {
namespace {

constexpr char kEscChar = 0x1B;

void WriteAt(records::ProgramContext& ctx, uint16_t column, uint16_t row, std::string_view text) {
  ctx.out.MoveCursor(column, row);
  ctx.out.WriteText(text, ctx.palette().TextFg, ctx.palette().TextBg, screen::kCursorAfterText);
}

// The message names VELMDB.ASC whatever the data base is called.
void WriteProgress(records::ProgramContext& ctx, bool starred) {
  WriteAt(ctx, 14, 13,
          starred ? "*** Writing your Data to a file called VELMDB.ASC ***"
                  : "    Writing your Data to a file called VELMDB.ASC    ");
}

// Takes a waiting key, if any; true when it was Esc.
bool EscPressed(records::ProgramContext& ctx) {
  return ctx.out.KeyWaiting() && ctx.out.ReadKeyCode().ch == kEscChar;
}

}  // namespace

void ExportRecord(records::ProgramContext& ctx, platform::TextWriter& file, int32_t n) {
  records::AddressRecordBytes bytes;
  ctx.engine.GetRec(ctx.AddressFile, n, bytes.data());
  const records::AddressRecord record = records::AddressRecord::Parse(bytes);
  WriteProgress(ctx, true);
  if (!CarriesTag(record, ctx.ScanTag)) return;
  file.WriteLine(FormatExportLine(record));
  WriteProgress(ctx, false);
}

void ExportAddresses(records::ProgramContext& ctx) {
  platform::TextWriter file(ctx.machine.files);
  file.Create(ctx.DatabaseBase + ".ASC");
  WriteAt(ctx, 1, 23, "Press <Esc> to abort");
  engine::Engine::ResetKeyPosition(ctx.NameIndex);
  for (;;) {
    if (EscPressed(ctx)) break;
    int32_t n = 0;
    std::string key;
    ctx.engine.NextKey(ctx.NameIndex, n, key);
    if (!ctx.engine.EngineOk) break;
    ExportRecord(ctx, file, n);
  }
  file.WriteLine(std::string(1, platform::kCtrlZ));
  file.Close();
  ctx.screen.ClearWorkArea();
  ctx.screen.ClearLine(23);
}

}  // namespace exchange
