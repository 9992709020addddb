#include "transfer/import.h"

#include <string>

#include "exchange/import_line.h"
#include "host/exit_signals.h"
#include "pc/halt.h"
#include "transfer/field_order.h"
#include "transfer/import_file_prompt.h"

namespace transfer {
namespace {

constexpr uint16_t kMessageColumn = 28, kMessageRow = 12;
constexpr uint32_t kRefusalPauseMs = 1000;

void WriteMessage(screen::Display& display, std::string_view text) {
  display.out.MoveCursor(kMessageColumn, kMessageRow);
  display.out.WriteText(text, display.palette().TextFg, display.palette().TextBg,
                        screen::kCursorUnmoved);
}

}  // namespace

void ImportAddresses(screen::Display& display, book::AddressBook& book,
                     exchange::ImportState& state, records::AddressRecord& record) {
  state.Aborted = false;
  AskFieldOrder(display, state);
  if (state.ImportFieldCount > 0 && !state.Aborted) ReadImportFile(display, book, state, record);
}

void ReadImportFile(screen::Display& display, book::AddressBook& book, exchange::ImportState& state,
                    records::AddressRecord& record) {
  pc::TextReader file(display.machine.files);
  if (!AskImportFile(display, state, file)) return;
  WriteMessage(display, "Reading in the Data File");
  bool proper = true;
  book.GatherAdds(true);
  std::string line;
  while (proper && !file.Eof()) {
    // A long import does not wait for keys; between two records, where the
    // data base is in step, a signal to end is acted on.
    pc::HaltOnExitSignal();
    record = records::AddressRecord{};
    file.ReadLine(line, kImportLineMax);
    proper = exchange::LooksDelimited(line);
    if (proper) {
      record = exchange::ParseImportLine(line, state.FieldPositions, state.ImportFieldCount);
      book.Add(record);
    }
  }
  book.GatherAdds(false);
  if (!proper) {
    display.Beep();
    WriteMessage(display, "THIS IS NOT A PROPER FILE");
    display.out.kit.Delay(kRefusalPauseMs);
  }
  file.Close();
  WriteMessage(display, std::string(25, ' '));
}

}  // namespace transfer
