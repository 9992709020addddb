#include "exchange/import.h"

#include <string>

#include "exchange/field_order.h"
#include "exchange/import_file_prompt.h"
#include "exchange/import_line.h"
#include "records/name_key.h"

namespace exchange {
namespace {

constexpr uint16_t kMessageColumn = 28, kMessageRow = 12;
constexpr uint32_t kRefusalPauseMs = 1000;

void WriteMessage(records::ProgramContext& ctx, std::string_view text) {
  ctx.out.MoveCursor(kMessageColumn, kMessageRow);
  ctx.out.WriteText(text, ctx.palette().TextFg, ctx.palette().TextBg, screen::kCursorUnmoved);
}

}  // namespace

void StoreRecord(records::ProgramContext& ctx, const records::AddressRecord& record) {
  const records::AddressRecordBytes bytes = record.ToBytes();
  int32_t n = 0;
  ctx.engine.AddRec(ctx.AddressFile, n, bytes.data());
  std::string key = records::RecordKey(record).str();
  ctx.engine.AddKey(ctx.NameIndex, n, key);
}

void ImportAddresses(records::ProgramContext& ctx, ImportState& state,
                     records::AddressRecord& record) {
  state.Aborted = false;
  AskFieldOrder(ctx, state);
  if (state.ImportFieldCount > 0 && !state.Aborted) ReadImportFile(ctx, state, record);
}

void ReadImportFile(records::ProgramContext& ctx, ImportState& state,
                    records::AddressRecord& record) {
  platform::TextReader file(ctx.machine.files);
  if (!AskImportFile(ctx, state, file)) return;
  WriteMessage(ctx, "Reading in the Data File");
  bool proper = true;
  while (proper && !file.Eof()) {
    record = records::AddressRecord{};
    const std::string line = file.ReadLine(kImportLineMax);
    proper = LooksDelimited(line);
    if (proper) {
      record = ParseImportLine(line, state.FieldPositions, state.ImportFieldCount);
      StoreRecord(ctx, record);
    }
  }
  if (!proper) {
    ctx.Beep();
    WriteMessage(ctx, "THIS IS NOT A PROPER FILE");
    ctx.machine.kit.Delay(kRefusalPauseMs);
  }
  file.Close();
  WriteMessage(ctx, std::string(25, ' '));
}

}  // namespace exchange
