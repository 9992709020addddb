// Reads that the index leads to. An entry pointing outside the data file, at
// a free record, or at a record of another key would show the user something
// the data file does not hold; the program ends with error 1006 instead, inside
// the engine call, so that the files stay as the last flush left them and the
// next start offers the repair that rebuilds the index from the records.
#include <algorithm>
#include <vector>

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
  // A walk that met another number of entries than the header counts
  // records in use: either the index hides addresses the data file holds (or
  // shows some twice), or the header is stale (an unclean end after a delete
  // or an add). The records themselves tell which; they are counted only
  // here, off the way of every sound walk.
  if (keys != UsedRecords(file)) {
    if (keys == RecordsInUse(file)) {
      EngineError = engine_error::kDataFileDamaged;
      FatalError(file.name, 0);
    }
    IndexDamaged(index, index.Root);
  }
  LeaveCall();
}

int64_t Engine::RecordsInUse(RecordFile& file) {
  // A transfer of a quarter of a megabyte at a time, as the read-ahead's.
  const int64_t chunk_records = std::max(1, (256 * 1024) / file.record_length);
  std::vector<uint8_t> chunk;
  int64_t in_use = 0;
  for (int64_t first = 1; first < file.RecTotal; first += chunk_records) {
    const int64_t count = std::min(chunk_records, file.RecTotal - first);
    chunk.resize(static_cast<std::size_t>(count) * file.record_length);
    GetRecRun(file, static_cast<int32_t>(first), static_cast<int32_t>(count), chunk.data());
    for (int64_t i = 0; i < count; ++i)
      in_use += formats::FirstWord(chunk.data() + i * file.record_length) == 0;
  }
  return in_use;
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
