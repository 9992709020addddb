#include "reset/rebuild_free_chain.h"

#include <algorithm>
#include <array>
#include <limits>

#include "formats/data_file.h"

namespace reset {

namespace {

using formats::MaxDataRecSize;
using RecordBuffer = std::array<uint8_t, MaxDataRecSize>;

int64_t OffsetOf(int32_t record) { return int64_t{record} * MaxDataRecSize; }

}  // namespace

int RebuildFreeChain(ResetFile& file, ResetCounts* counts) {
  ResetCounts found;
  RecordBuffer buffer{};
  // The old header is read only to prove that record 0 is there: every field of it is replaced.
  if (int error = file.ReadAt(0, buffer)) return error;
  formats::DataHeader header;

  int64_t length = 0;
  if (int error = file.Length(length)) return error;
  // Record numbers are 32-bit; a file longer than that (impossible on the PC) is relinked only
  // as far as a link can point.
  const int64_t whole_records = length / MaxDataRecSize;
  found.tail_bytes = length % MaxDataRecSize;
  const auto highest = static_cast<int32_t>(
      std::min<int64_t>(whole_records - 1, std::numeric_limits<int32_t>::max()));
  const int64_t records = int64_t{highest} + 1;

  for (int32_t i = 1; i <= highest; ++i) {
    if (int error = file.ReadAt(OffsetOf(i), buffer)) return error;
    const formats::RecordStatus status =
        formats::ClassifyStatus(formats::FirstWord(buffer.data()), records);
    if (status == formats::RecordStatus::kInUse) {
      ++found.in_use;
      continue;
    }
    if (status == formats::RecordStatus::kFree) {
      formats::SetFirstWord(buffer.data(), header.FreeHead);
      header.FreeHead = i;
      ++header.FreeCount;
      ++found.free;
    } else {
      formats::SetFirstWord(buffer.data(), 0);
      ++found.unreadable;
    }
    if (int error = file.WriteAt(OffsetOf(i), buffer)) return error;
  }

  if (int error = WriteHeaderRecord(file, header)) return error;
  if (counts != nullptr) *counts = found;
  return 0;
}

int WriteHeaderRecord(ResetFile& file, const formats::DataHeader& header) {
  RecordBuffer record0{};
  formats::EncodeHeader(header, record0.data());
  return file.WriteAt(0, record0);
}

}  // namespace reset
