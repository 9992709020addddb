// Reads of many records at once, for a walk of the index: the key order is
// no order of the data file, so record by record every read is a transfer of
// its own. Taken in file order instead, records near each other come in one
// transfer, and the bytes between them cost less than a transfer each.
#include <algorithm>
#include <cstring>

#include "engine/engine.h"

namespace engine {

namespace {

// A gap of up to this many bytes between two wanted records is read through
// rather than ending the transfer: copying 4 KB costs about what one more
// transfer does.
constexpr uint64_t kGapBytes = 4096;
// The most one transfer brings in.
constexpr uint64_t kRunBytes = 256 * 1024;

}  // namespace

void Engine::StartReadingAhead(RecordFile& file, int32_t n) {
  if (!file.gathered.empty()) WriteGathered(file);
  EngineError = file.is_open ? 0 : engine_error::kFileNotOpen;
  CheckIo(file, n);
}

void Engine::ReadRun(RecordFile& file, int32_t first, int32_t count, uint8_t* out) {
  const uint64_t length = file.record_length;
  if (first < 0 || count < 0 || int64_t{first} + count > file.RecTotal) {
    EngineError = engine_error::kDiskRead;
    CheckIo(file, first);
  }
  const std::size_t bytes = static_cast<std::size_t>(count) * length;
  const pc::IoResult r =
      files_.ReadAt(file.handle, static_cast<uint64_t>(first) * length, {out, bytes});
  if (r.error != 0 || r.count != bytes) {
    EngineError = engine_error::kDiskRead;
    CheckIo(file, first);
  }
}

void Engine::GetRecRun(RecordFile& file, int32_t first, int32_t count, uint8_t* out) {
  EnterCall("GetRec");
  StartReadingAhead(file, first);
  ReadRun(file, first, count, out);
  LeaveCall();
}

void Engine::GetRecs(RecordFile& file, std::span<const int32_t> numbers, uint8_t* out) {
  EnterCall("GetRec");
  StartReadingAhead(file, numbers.empty() ? 0 : numbers[0]);
  const uint64_t length = file.record_length;
  // Record number and place in `numbers`, sorted by number.
  std::vector<uint64_t> order;
  order.reserve(numbers.size());
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const int32_t n = numbers[i];
    if (n < 0 || n >= file.RecTotal) {
      std::memset(out + i * length, 0, length);
      continue;
    }
    order.push_back(static_cast<uint64_t>(n) << 32 | i);
  }
  std::sort(order.begin(), order.end());
  const auto number = [&](std::size_t k) { return order[k] >> 32; };
  std::size_t k = 0;
  while (k < order.size()) {
    const uint64_t first = number(k);
    std::size_t end = k + 1;
    while (end < order.size() && (number(end) - number(end - 1)) * length <= kGapBytes &&
           (number(end) - first + 1) * length <= kRunBytes)
      ++end;
    const uint64_t count = number(end - 1) - first + 1;
    run_.resize(std::max<std::size_t>(run_.size(), count * length));
    ReadRun(file, static_cast<int32_t>(first), static_cast<int32_t>(count), run_.data());
    for (; k < end; ++k) {
      const std::size_t place = order[k] & 0xFFFFFFFF;
      std::memcpy(out + place * length, run_.data() + (number(k) - first) * length, length);
    }
  }
  LeaveCall();
}

}  // namespace engine
