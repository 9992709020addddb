// Reads that the index leads to. An entry pointing outside the data file, at
// a free record, or at a record of another key would show the user something
// the data file does not hold; the program ends with error 1006 instead, inside
// the engine call, so that the files stay as the last flush left them and the
// next start offers the repair that rebuilds the index from the records.
#include "engine/engine.h"
#include "formats/data_file.h"

namespace engine {

int32_t Engine::PositionPage(const KeyIndex& index) {
  return index.Level > 0 && index.Level <= TrailDepth ? index.Trail[index.Level].PageNo
                                                      : index.Root;
}

void Engine::GetKeyedRec(RecordFile& file, KeyIndex& index, int32_t n, uint8_t* buffer,
                         std::string_view key, RecordKeyOf key_of) {
  EnterCall("GetKeyedRec");
  if (n < 1 || n >= file.RecTotal) IndexDamaged(index, PositionPage(index));
  GetRec(file, n, buffer);
  CheckKeyedRec(file, index, n, buffer, key, key_of, PositionPage(index));
  LeaveCall();
}

void Engine::CheckKeyedRec(const RecordFile& file, KeyIndex& index, int32_t n,
                           const uint8_t* record, std::string_view key, RecordKeyOf key_of,
                           int32_t page) {
  EnterCall("GetKeyedRec");
  if (n < 1 || n >= file.RecTotal) IndexDamaged(index, page);
  if (formats::FirstWord(record) != 0) IndexDamaged(index, page);
  if (key_of != nullptr) {
    key_of(record, own_key_);
    const auto clipped = [&](std::string_view k) { return k.substr(0, index.KeyLength); };
    if (clipped(own_key_) != clipped(key)) IndexDamaged(index, page);
  }
  LeaveCall();
}

void Engine::CheckKeyTotal(KeyIndex& index, RecordFile& file, int64_t keys) {
  EnterCall("CheckKeyTotal");
  // A walk that met fewer entries than records in use has lost some: the
  // index hides addresses the data file holds.
  if (keys != UsedRecords(file)) IndexDamaged(index, index.Root);
  LeaveCall();
}

int32_t Engine::UsedRecords(RecordFile& file) {
  // Record 0 is the header: at most RecTotal - 1 records can be free.
  if (file.FreeCount < 0 || file.FreeCount >= file.RecTotal) {
    EnterCall("UsedRecords");
    EngineError = engine_error::kDataFileDamaged;
    FatalError(file.name, 0);
  }
  return LiveRecordCount(file);
}

}  // namespace engine
