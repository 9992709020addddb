// The repair after an unclean end: the free chain and the header of a data
// file rebuilt from the records themselves, the same result as the reset
// utility gives, by the same rule (formats::ClassifyStatus): a record whose
// status word is a link is free, one with a damaged word is kept in use. The
// chain runs from the highest free record down to the lowest, whose link is
// -1, so Add reuses free records highest number first. Records in use are not
// written. A trailing part of a record (a write cut short) is not a record
// and is left as it is; the next new record overwrites it.
#include "engine/engine.h"
#include "formats/data_file.h"

namespace engine {

void Engine::RelinkFreeChain(RecordFile& file) {
  EnterCall("RelinkFreeChain");
  // The file's length may have changed since it was opened (it was not
  // closed properly): take it again.
  uint64_t size = 0;
  EngineError = files_.Size(file.handle, size);
  CheckIo(file, 0);
  const uint64_t records = size / file.record_length;
  file.RecTotal = records > INT32_MAX ? INT32_MAX : static_cast<int32_t>(records);
  file.FreeHead = -1;
  file.FreeCount = 0;
  file.StoredRoot = 0;
  uint8_t* w = work_.get();
  for (int32_t n = 1; n < file.RecTotal; ++n) {
    GetRec(file, n, w);
    switch (formats::ClassifyStatus(formats::FirstWord(w), file.RecTotal)) {
      case formats::RecordStatus::kInUse:
        continue;
      case formats::RecordStatus::kFree:
        formats::SetFirstWord(w, file.FreeHead);
        PutRec(file, n, w);
        file.FreeHead = n;
        ++file.FreeCount;
        break;
      case formats::RecordStatus::kDamaged:
        formats::SetFirstWord(w, 0);
        PutRec(file, n, w);
        break;
    }
  }
  FlushFile(file);
  LeaveCall();
}

}  // namespace engine
