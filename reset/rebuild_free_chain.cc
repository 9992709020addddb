#include "reset/rebuild_free_chain.h"

#include <algorithm>
#include <limits>

#include "reset/data_header.h"

namespace reset {

namespace {

int64_t OffsetOf(int32_t record) { return int64_t{record} * MaxDataRecSize; }

}  // namespace

int RebuildFreeChain(ResetFile& file) {
  RecordBuffer buffer{};
  // The old header is read only to prove that record 0 is there: every field of it is replaced.
  if (int error = file.ReadAt(0, buffer)) return error;
  DataHeader header;

  int64_t length = 0;
  if (int error = file.Length(length)) return error;
  // Record numbers are 32-bit; a file longer than that (impossible on the PC) is relinked only
  // as far as a link can point.
  const int64_t whole_records = length / MaxDataRecSize;
  const auto highest = static_cast<int32_t>(
      std::min<int64_t>(whole_records - 1, std::numeric_limits<int32_t>::max()));

  for (int32_t i = 1; i <= highest; ++i) {
    if (int error = file.ReadAt(OffsetOf(i), buffer)) return error;
    if (FirstWord(buffer) == 0) continue;
    SetFirstWord(buffer, header.FreeHead);
    header.FreeHead = i;
    ++header.FreeCount;
    if (int error = file.WriteAt(OffsetOf(i), buffer)) return error;
  }

  const RecordBuffer record0 = EncodeHeader(header);
  return file.WriteAt(0, record0);
}

}  // namespace reset
