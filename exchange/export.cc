#include "exchange/export.h"

#include <string>

#include "exchange/export_line.h"
#include "records/address_record.h"
#include "records/listed_walk.h"

namespace exchange {
namespace {

constexpr char kEscChar = 0x1B;

void WriteAt(screen::Display& display, uint16_t column, uint16_t row, std::string_view text) {
  display.out.MoveCursor(column, row);
  display.out.WriteText(text, display.palette().TextFg, display.palette().TextBg,
                        screen::kCursorAfterText);
}

// The message names VELMDB.ASC whatever the data base is called.
void WriteProgress(screen::Display& display, bool starred) {
  WriteAt(display, 14, 13,
          starred ? "*** Writing your Data to a file called VELMDB.ASC ***"
                  : "    Writing your Data to a file called VELMDB.ASC    ");
}

// Takes a waiting key, if any; true when it was Esc.
bool EscPressed(screen::Display& display) {
  return display.out.KeyWaiting() && display.out.ReadKeyCode().ch == kEscChar;
}

}  // namespace

void ExportRecord(screen::Display& display, const records::AddressRecord& record,
                  std::string_view tag, platform::TextWriter& file) {
  WriteProgress(display, true);
  if (!records::AddressBook::CarriesTag(record, tag)) return;
  file.WriteLine(FormatExportLine(record));
  WriteProgress(display, false);
}

void ExportAddresses(screen::Display& display, records::AddressBook& book, std::string_view tag) {
  platform::TextWriter file(display.machine.files);
  file.Create(book.ExportName());
  WriteAt(display, 1, 23, "Press <Esc> to abort");
  book.ResetPosition();
  records::ListedWalk walk(book);
  records::AddressRecord record;
  for (;;) {
    if (EscPressed(display)) {
      walk.Stop();
      break;
    }
    int32_t n = 0;
    if (!walk.Next(record, n)) {
      // The whole index was walked: it must have led to every record in use.
      book.CheckWalk(walk.Entries());
      break;
    }
    ExportRecord(display, record, tag, file);
  }
  file.WriteLine(std::string(1, platform::kCtrlZ));
  file.Close();
  display.screen.ClearWorkArea();
  display.screen.ClearLine(23);
}

}  // namespace exchange
