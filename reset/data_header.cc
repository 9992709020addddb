#include "reset/data_header.h"

#include "reset/le_bytes.h"

namespace reset {

RecordBuffer EncodeHeader(const DataHeader& header) {
  RecordBuffer record{};
  StoreI32(&record[0], header.FreeHead);
  StoreI32(&record[4], header.FreeCount);
  StoreI32(&record[8], header.StoredRoot);
  StoreU16(&record[12], header.RecLen);
  return record;
}

DataHeader DecodeHeader(const RecordBuffer& record) {
  return DataHeader{LoadI32(&record[0]), LoadI32(&record[4]), LoadI32(&record[8]),
                    LoadU16(&record[12])};
}

int32_t FirstWord(const RecordBuffer& record) { return LoadI32(&record[0]); }

void SetFirstWord(RecordBuffer& record, int32_t value) { StoreI32(&record[0], value); }

}  // namespace reset
