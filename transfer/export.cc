#include "transfer/export.h"

#include <optional>
#include <string>

#include "book/listed_walk.h"
#include "engine/engine.h"
#include "exchange/export_line.h"
#include "pc/halt.h"
#include "records/address_record.h"

namespace transfer {
namespace {

constexpr char kEscChar = 0x1B;

void WriteAt(screen::Display& display, uint16_t column, uint16_t row, std::string_view text) {
  display.out.MoveCursor(column, row);
  display.out.WriteText(text, display.palette().TextFg, display.palette().TextBg,
                        screen::kCursorAfterText);
}

// Takes a waiting key, if any; true when it was Esc.
bool EscPressed(screen::Display& display) {
  return display.out.KeyWaiting() && display.out.ReadKeyCode().ch == kEscChar;
}

// Writes the lines of the records the index leads to whose tags qualify.
//
// The message on row 13 shows its asterisks while a record is looked at and
// loses them once its line is written. Video memory is seen only where the
// screen is presented: at a transfer to or from a file, and at the key test
// between records. So the message is written only where it would be seen
// otherwise than it stands: the asterisks go up for a record that is skipped
// and for one whose line sends the buffered lines to the file, and come down
// after such a line. A hundred thousand records cost no screen work besides.
class RecordExport {
 public:
  RecordExport(screen::Display& display, std::string_view tag, pc::TextWriter& file)
      : display_(display), tag_(tag), file_(file) {}

  // 0, or the DOS error of a failed write.
  uint16_t Take(const records::AddressRecord& record) {
    if (!book::AddressBook::CarriesTag(record, tag_)) {
      ShowProgress(true);
      return 0;
    }
    const std::string_view line = exchange::FormatExportLine(record, line_);
    if (file_.WriteLineTransfers(line.size())) ShowProgress(true);
    const uint16_t error = file_.WriteLine(line);
    ShowProgress(false);
    return error;
  }

 private:
  // The message names VELMDB.ASC whatever the data base is called.
  void ShowProgress(bool starred) {
    if (shown_ == starred) return;
    WriteAt(display_, 14, 13,
            starred ? "*** Writing your Data to a file called VELMDB.ASC ***"
                    : "    Writing your Data to a file called VELMDB.ASC    ");
    shown_ = starred;
  }

  screen::Display& display_;
  std::string_view tag_;
  pc::TextWriter& file_;
  exchange::ExportLineRoom line_;
  std::optional<bool> shown_;  // none before the first record
};

// A file that could not be written: the new one goes, the old one stays, and
// the user reads why on row 25 before the run-time error ends the program.
[[noreturn]] void FailExport(screen::Display& display, pc::TextWriter& file,
                             const std::string& name, uint16_t error) {
  file.Abandon();
  std::string reason = display.machine.files.LastFailure();
  if (reason.empty()) reason = engine::ErrorText(error);
  if (reason.empty()) reason = "error " + std::to_string(error);
  const std::string shown = name.substr(name.rfind('/') + 1);
  std::string message = "Export failed: " + reason + ". " + shown + " is as it was  hit any key";
  if (message.size() > 79) message = message.substr(0, 79);
  display.Beep();
  display.screen.ClearLine(25);
  WriteAt(display, 1, 25, message);
  display.out.WaitKey();
  pc::RunTimeError(error);
}

}  // namespace

void ExportAddresses(screen::Display& display, book::AddressBook& book, std::string_view tag) {
  pc::TextWriter file(display.machine.files);
  const std::string name = book.ExportName();
  if (const uint16_t error = file.Create(name)) FailExport(display, file, name, error);
  WriteAt(display, 1, 23, "Press <Esc> to abort");
  book.ResetPosition();
  book::ListedWalk walk(book);
  RecordExport exporter(display, tag, file);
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
    if (const uint16_t error = exporter.Take(record)) FailExport(display, file, name, error);
  }
  uint16_t error = file.WriteLine(std::string(1, text::kCtrlZ));
  if (error == 0) error = file.Close();
  if (error) FailExport(display, file, name, error);
  display.screen.ClearWorkArea();
  display.screen.ClearLine(23);
}

}  // namespace transfer
