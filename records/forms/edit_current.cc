#include "records/forms/record_operations.h"
#include "records/name_key.h"

namespace records {

void EditCurrent(ProgramContext& ctx, FormState& form, AddressRecord& record, int32_t& CurrentRecNo,
                 std::string& CurrentKey) {
  bool abort = false;
  std::string old_key = RecordKey(record).str();
  EditAddress(ctx, form, record, abort, true);
  if (!abort) {
    const AddressRecordBytes bytes = record.ToBytes();
    ctx.engine.PutRec(ctx.AddressFile, CurrentRecNo, bytes.data());
    CurrentKey = RecordKey(record).str();
    if (CurrentKey != old_key) {
      // A missing old entry is no reason to keep the new one out.
      ctx.engine.DeleteKey(ctx.NameIndex, CurrentRecNo, old_key);
      ctx.engine.AddKey(ctx.NameIndex, CurrentRecNo, CurrentKey);
    }
  }
  ShowAddress(ctx, record);
  ctx.NoteChange();
}

void EditCurrent(ProgramContext& ctx, AddressRecord& record, int32_t& CurrentRecNo,
                 std::string& CurrentKey) {
  FormState form;
  EditCurrent(ctx, form, record, CurrentRecNo, CurrentKey);
}

}  // namespace records
