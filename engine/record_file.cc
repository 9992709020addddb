// Files of fixed-length records: one positioned transfer of exactly one
// record per access, no caching of data records, and a stack of free records
// reused last-deleted-first.
#include <algorithm>
#include <cstring>

#include "engine/engine.h"
#include "formats/data_file.h"

namespace engine {

namespace {

// FreeCount comes from the file and may hold anything; a step past the end
// of the int32 range wraps round, as the 32-bit count on disk always did,
// instead of overflowing.
int32_t Stepped(int32_t count, int32_t step) {
  return static_cast<int32_t>(static_cast<uint32_t>(count) + static_cast<uint32_t>(step));
}

// Names are kept whole: a cut path would name another file.
void Bind(RecordFile& file, std::string_view name) {
  file = RecordFile{};
  file.name.assign(name);
}

}  // namespace

void Engine::GetRec(RecordFile& file, int32_t n, uint8_t* buffer) {
  EnterCall("GetRec");
  if (!file.gathered.empty() && n >= file.gathered_first) WriteGathered(file);
  EngineError = Position(file, n);
  CheckIo(file, n);
  // A negative number lies far beyond the end, where DOS read nothing.
  const pc::IoResult r =
      n < 0 ? pc::IoResult{} : files_.Read(file.handle, {buffer, file.record_length});
  if (r.error != 0 || r.count != file.record_length) EngineError = engine_error::kDiskRead;
  CheckIo(file, n);
  LeaveCall();
}

void Engine::PutRec(RecordFile& file, int32_t n, const uint8_t* buffer) {
  EnterCall("PutRec");
  if (file.gather_appends && n == file.RecTotal - 1 && n > 0 &&
      (file.gathered.empty() ||
       n ==
           file.gathered_first + static_cast<int32_t>(file.gathered.size() / file.record_length))) {
    if (file.gathered.empty()) file.gathered_first = n;
    file.gathered.insert(file.gathered.end(), buffer, buffer + file.record_length);
    if (file.gathered.size() + file.record_length > GatherBytes) WriteGathered(file);
    LeaveCall();
    return;
  }
  if (!file.gathered.empty()) WriteGathered(file);
  EngineError = Position(file, n);
  CheckIo(file, n);
  // Records are rewritten or appended, never written past the end: a stray
  // number would otherwise leave a gap of zero records that read as in use.
  const pc::IoResult r = n < 0 || n > file.RecTotal
                             ? pc::IoResult{}
                             : files_.Write(file.handle, {buffer, file.record_length});
  if (r.error != 0 || r.count != file.record_length) EngineError = engine_error::kDiskWrite;
  CheckIo(file, n);
  LeaveCall();
}

void Engine::WriteGathered(RecordFile& file) {
  if (file.gathered.empty()) return;
  EnterCall("PutRec");
  const int32_t n = file.gathered_first;
  EngineError = Position(file, n);
  CheckIo(file, n);
  const pc::IoResult r = files_.Write(file.handle, file.gathered);
  if (r.error != 0 || r.count != file.gathered.size()) EngineError = engine_error::kDiskWrite;
  CheckIo(file, n);
  file.gathered.clear();
  LeaveCall();
}

void Engine::GatherAppends(RecordFile& file, bool on) {
  if (!on) WriteGathered(file);
  file.gather_appends = on;
  if (on) file.gathered.reserve(GatherBytes);
}

uint16_t Engine::Position(const RecordFile& file, int32_t n) {
  if (!file.is_open) return engine_error::kFileNotOpen;
  return n < 0 ? 0 : files_.Seek(file.handle, static_cast<uint64_t>(n) * file.record_length);
}

void Engine::InitHeader(RecordFile& file, uint16_t length) {
  file.FreeHead = -1;
  file.RecLen = length;
  WriteHeader(file);
  CheckIo(file, 0);
  file.RecTotal = 1;
  EngineOk = true;
}

void Engine::ReadHeader(RecordFile& file, uint16_t too_short) {
  uint64_t size = 0;
  EngineError = files_.Size(file.handle, size);
  CheckIo(file, 0);
  // A file shorter than its header (a creation or a copy cut short) holds no
  // record, and the read of record 0 would say only "Disk read error", at
  // every start: the error that names the file's damage points to its repair.
  if (size < file.record_length) {
    EngineError = too_short;
    CheckIo(file, 0);
  }
  GetRec(file, 0, work_.get());
  const uint8_t* w = work_.get();
  file.header_on_disk.assign(w, w + file.record_length);
  const formats::DataHeader header = formats::DecodeHeader(w);
  file.FreeHead = header.FreeHead;
  file.FreeCount = header.FreeCount;
  file.StoredRoot = header.StoredRoot;
  file.RecLen = header.RecLen;
  const uint64_t records = size / file.record_length;
  file.RecTotal = records > INT32_MAX ? INT32_MAX : static_cast<int32_t>(records);
}

void Engine::WriteHeader(RecordFile& file) {
  uint8_t* w = work_.get();
  std::memset(w, 0, SlotSize);
  formats::EncodeHeader({file.FreeHead, file.FreeCount, file.StoredRoot, file.RecLen}, w);
  if (std::equal(file.header_on_disk.begin(), file.header_on_disk.end(), w,
                 w + file.record_length)) {
    // The records gathered so far still go out: the flush answers for them.
    if (!file.gathered.empty()) WriteGathered(file);
    return;
  }
  PutRec(file, 0, w);
  file.header_on_disk.assign(w, w + file.record_length);
}

void Engine::MakeFile(RecordFile& file, std::string_view name, uint16_t length, Creation creation) {
  EngineError = 0;
  EnterCall("MakeFile");
  Bind(file, name);
  file.record_length = length;
  EngineOk = (creation == Creation::kNewOnly ? files_.CreateNew(name, file.handle)
                                             : files_.Create(name, file.handle)) == 0;
  if (EngineOk) {
    file.is_open = true;
    if (length > MaxDataRecSize) EngineError = engine_error::kRecordTooLong;
    if (length < HeaderSize) EngineError = engine_error::kRecordTooShort;
    CheckIo(file, 0);
    InitHeader(file, length);
  }
  LeaveCall();
}

void Engine::OpenFile(RecordFile& file, std::string_view name, uint16_t length) {
  EnterCall("OpenFile");
  Bind(file, name);
  file.record_length = length;
  EngineError = files_.Open(name, pc::OpenMode::kReadWrite, file.handle);
  EngineOk = EngineError == 0;
  if (EngineOk) {
    file.is_open = true;
    if (length > MaxDataRecSize) EngineError = engine_error::kRecordTooLong;
    if (length < HeaderSize) EngineError = engine_error::kRecordTooShort;
    CheckIo(file, 0);
    // dbreset keeps the bytes of a data file too short for its header and
    // writes a fresh one.
    ReadHeader(file, engine_error::kDataFileDamaged);
    if (file.RecLen != length) {
      EngineError = engine_error::kRecordSizeDiffers;
      CheckIo(file, 0);
    }
  }
  LeaveCall();
}

int32_t Engine::TakeFreeRecord(RecordFile& file) {
  if (file.FreeHead == -1) return file.RecTotal++;
  const int32_t n = file.FreeHead;
  // A link outside the file (0 would be the header) cannot be a free record.
  if (n <= 0 || n >= file.RecTotal) {
    EngineError = engine_error::kDiskRead;
    CheckIo(file, n);
  }
  GetRec(file, n, work_.get());
  // A record in use on the chain means the header lags behind the records;
  // writing there would silently overwrite an address.
  const int32_t next = formats::FirstWord(work_.get());
  if (next == 0) {
    EngineError = engine_error::kDataFileDamaged;
    CheckIo(file, n);
  }
  file.FreeHead = next;
  file.FreeCount = Stepped(file.FreeCount, -1);
  return n;
}

void Engine::AddRec(RecordFile& file, int32_t& n, const uint8_t* buffer) {
  EnterCall("AddRec");
  n = TakeFreeRecord(file);
  PutRec(file, n, buffer);
  LeaveCall();
}

void Engine::DeleteRec(RecordFile& file, int32_t n) {
  EnterCall("DeleteRec");
  formats::SetFirstWord(work_.get(), file.FreeHead);
  PutRec(file, n, work_.get());
  file.FreeHead = n;
  file.FreeCount = Stepped(file.FreeCount, 1);
  LeaveCall();
}

void Engine::CloseFile(RecordFile& file) {
  EnterCall("CloseFile");
  WriteHeader(file);
  EngineError = files_.Close(file.handle);
  CheckIo(file, 0);
  file.is_open = false;
  file.handle = -1;
  LeaveCall();
}

void Engine::FlushFile(RecordFile& file) {
  EnterCall("FlushFile");
  WriteHeader(file);
  EngineError = files_.Commit(file.handle);
  CheckIo(file, 0);
  LeaveCall();
}

}  // namespace engine
