#include "engine/record_file.h"
#include "records/forms/record_operations.h"
#include "records/name_key.h"

namespace records {
namespace {

constexpr std::string_view kConfirmTemplate = "To complete the delete type the letter \"D\": >";
constexpr uint16_t kQuestionRow = 25;

}  // namespace

void DeleteCurrent(ProgramContext& ctx, const AddressRecord& record, int32_t& CurrentRecNo,
                   std::string& CurrentKey) {
  const screen::Palette& pal = ctx.palette();
  std::string answer = " ";
  uint16_t exit_code = 0;
  uint16_t cursor_index = 1;
  // Whatever key ends the question, only the letter counts.
  for (char mode : {'W', 'R'}) {
    ctx.editor.EditText(mode, 1, kQuestionRow, kQuestionRow, pal.TextFg, pal.TextBg, pal.InputFg,
                        pal.InputBg, exit_code, cursor_index, answer, kConfirmTemplate);
  }
  ctx.screen.ClearLine(kQuestionRow);
  if (answer != "D") return;

  CurrentKey = RecordKey(record).str();
  ctx.engine.DeleteKey(ctx.NameIndex, CurrentRecNo, CurrentKey);
  if (!ctx.engine.EngineOk) return;  // no entry: the record stays, without a word
  ctx.engine.DeleteRec(ctx.AddressFile, CurrentRecNo);
  ctx.NoteChange();

  if (engine::LiveRecordCount(ctx.AddressFile) > 0) {
    // The entry after the deleted key in key order, or the last one.
    ctx.engine.SearchKey(ctx.NameIndex, CurrentRecNo, CurrentKey);
    if (!ctx.engine.EngineOk) ctx.engine.PrevKey(ctx.NameIndex, CurrentRecNo, CurrentKey);
    ShowAddress(ctx, record);
  }
}

}  // namespace records
