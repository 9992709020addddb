#include "transfer/import.h"

#include <algorithm>
#include <string>
#include <vector>

#include "contacts/csv_header.h"
#include "contacts/csv_reader.h"
#include "exchange/import_line.h"
#include "host/exit_signals.h"
#include "pc/halt.h"
#include "text/cp437.h"
#include "text/transliterate.h"
#include "transfer/field_order.h"
#include "transfer/import_file_prompt.h"

namespace transfer {
namespace {

constexpr uint16_t kMessageColumn = 28, kMessageRow = 12;
constexpr uint32_t kRefusalPauseMs = 1000;
// A character of code page 437 takes up to four bytes in UTF-8.
constexpr std::size_t kUtf8BytesPerCharacter = 4;

void WriteMessage(screen::Display& display, std::string_view text) {
  display.out.MoveCursor(kMessageColumn, kMessageRow);
  display.out.WriteText(text, display.palette().TextFg, display.palette().TextBg,
                        screen::kCursorUnmoved);
}

// A line of a file that is UTF-8 (another program's, where a line holding
// letters beyond ASCII is valid UTF-8) comes in as code page 437, its
// letters kept or brought near; a line of the PC program's files, in code
// page 437, is no valid UTF-8 and is read byte for byte as it always was.
void ReadImportLine(pc::TextReader& file, std::string& line) {
  file.ReadLine(line, kImportLineMax * kUtf8BytesPerCharacter);
  const bool ascii = std::all_of(line.begin(), line.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii && text::IsValidUtf8(line)) line = text::ToCp437(line).text;
  if (line.size() > kImportLineMax) line.resize(kImportLineMax);
}

// A first line of column names ("First Name","Last Name",...), as
// spreadsheets and contact services write it, is no address.
bool IsColumnNames(std::string_view line) {
  contacts::CsvReader reader(line, contacts::DetectSeparator(line));
  std::vector<std::string> names;
  int number = 0;
  return reader.Next(names, number) && contacts::IsHeaderRow(contacts::ReadCsvHeader(names));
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
  bool header_skipped = false;
  book.GatherAdds(true);
  std::string line;
  for (bool first = true; proper && !file.Eof(); first = false) {
    // A long import does not wait for keys; between two records, where the
    // data base is in step, a signal to end is acted on.
    pc::HaltOnExitSignal();
    record = records::AddressRecord{};
    ReadImportLine(file, line);
    // Only a row that would be stored is passed over: one the PC program
    // refused is refused as before.
    if (first && exchange::LooksDelimited(line) && IsColumnNames(line)) {
      header_skipped = true;
      continue;
    }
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
  if (header_skipped) {
    display.out.MoveCursor(1, 25);
    display.out.WriteText("The first line names the columns: it was not imported as an address",
                          display.palette().TextFg, display.palette().TextBg,
                          screen::kCursorUnmoved);
    display.out.kit.Delay(kRefusalPauseMs);
    display.screen.ClearLine(25);
  }
}

}  // namespace transfer
