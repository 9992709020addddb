#include "records/forms/record_operations.h"
#include "records/name_key.h"

namespace records {

void AddAddress(ProgramContext& ctx, FormState& form, AddState& add, AddressRecord& record) {
  bool abort = false;
  record = AddressRecord{};
  record.City = add.LastCity;
  record.State = add.LastState;
  EditAddress(ctx, form, record, abort, false);
  if (abort) {
    ctx.screen.ClearWorkArea();
  } else {
    add.LastCity = record.City;
    add.LastState = record.State;
    const AddressRecordBytes bytes = record.ToBytes();
    int32_t n = 0;
    ctx.engine.AddRec(ctx.AddressFile, n, bytes.data());
    std::string key = RecordKey(record).str();
    ctx.engine.AddKey(ctx.NameIndex, n, key);
  }
  ctx.NoteChange();
}

void AddAddress(ProgramContext& ctx, AddState& add, AddressRecord& record) {
  FormState form;
  AddAddress(ctx, form, add, record);
}

}  // namespace records
