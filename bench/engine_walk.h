// The engine's walk of the whole key order reading every record, as the
// export walks: a batch of entries at a time, the batch's records read ahead
// in the order of the data file (Engine::GetRecs).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace bench {

// Entries walked; `depth` gets the index's depth at the first entry.
inline int64_t WalkReadingAhead(engine::Engine& e, engine::KeyIndex& index,
                                engine::RecordFile& data, int32_t& depth) {
  constexpr std::size_t kBatch = 16384;  // 4 MB of records
  std::vector<int32_t> numbers(kBatch);
  std::vector<uint8_t> records(kBatch * data.record_length);
  std::string key;
  int64_t walked = 0;
  engine::Engine::ResetKeyPosition(index);
  for (bool more = true; more;) {
    std::size_t size = 0;
    while (size < kBatch) {
      e.NextKey(index, numbers[size], key);
      if (!e.EngineOk) {
        more = false;
        break;
      }
      if (walked == 0 && size == 0) depth = index.Level;
      ++size;
    }
    e.GetRecs(data, {numbers.data(), size}, records.data());
    walked += static_cast<int64_t>(size);
  }
  return walked;
}

}  // namespace bench
