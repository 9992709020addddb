#include "forms/record_operations.h"
#include "records/name_key.h"

namespace forms {
namespace {

constexpr std::string_view kConfirmTemplate = "To complete the delete type the letter \"D\": >";
constexpr uint16_t kQuestionRow = 25;

}  // namespace

void DeleteCurrent(screen::Display& display, book::AddressBook& book,
                   const records::AddressRecord& record, int32_t& CurrentRecNo,
                   std::string& CurrentKey) {
  std::string answer = " ";
  screen::FieldEdit edit{'W', 1, kQuestionRow, kQuestionRow, screen::FormColours(display.palette()),
                         1};
  // Whatever key ends the question, only the letter counts.
  display.editor.EditText(edit, answer, kConfirmTemplate);
  edit.mode = 'R';
  display.editor.EditText(edit, answer, kConfirmTemplate);
  display.screen.ClearLine(kQuestionRow);
  if (answer != "D") return;

  CurrentKey = records::RecordKey(record).str();
  if (!book.Remove(CurrentRecNo, record)) return;  // no entry: the record stays, without a word
  book.NoteChange();

  if (book.LiveCount() > 0) {
    // The entry after the deleted key in key order, or the last one.
    if (!book.Search(CurrentRecNo, CurrentKey)) book.Prev(CurrentRecNo, CurrentKey);
    ShowAddress(display, record);
  }
}

}  // namespace forms
