#include "book/address_book.h"

#include <algorithm>
#include <vector>

#include "book/removal_log.h"
#include "formats/name_key.h"
#include "pc/halt.h"
#include "records/name_key.h"
#include "records/record_fingerprint.h"

namespace book {
namespace {

constexpr uint16_t kRecordLength = static_cast<uint16_t>(records::kAddressRecordSize);
constexpr uint8_t kKeyLength = static_cast<uint8_t>(records::kNameKeyLength);
constexpr bool kDuplicateKeys = true;

void KeyOfBytes(const uint8_t* record, std::string& key) {
  key.assign(formats::RecordKeyText(record).view());
}

// A base name /F can open (eight characters at most).
constexpr std::string_view kSavedBase = "MOVED";
constexpr int kSavedNumbers = 999;
// The run ends with this code when the files were moved: the data base at
// the names is another program's, and VELMDB did not use it.
constexpr int kMovedExitCode = 1;

// What open file `handle` holds, as a new file `name`; 0 or the DOS error.
uint16_t CopyOpenFile(pc::DosFiles& files, int handle, const std::string& name) {
  uint64_t size = 0;
  if (const uint16_t error = files.Size(handle, size)) return error;
  int copy = -1;
  if (const uint16_t error = files.CreateReplacement(name, copy)) return error;
  std::vector<uint8_t> chunk(1 << 20);
  for (uint64_t at = 0; at < size;) {
    const std::size_t want = static_cast<std::size_t>(std::min<uint64_t>(chunk.size(), size - at));
    const pc::IoResult in = files.ReadAt(handle, at, std::span(chunk.data(), want));
    pc::IoResult out{};
    if (in.error == 0 && in.count == want) out = files.Write(copy, std::span(chunk.data(), want));
    if (in.error || in.count != want || out.error || out.count != want) {
      files.Close(copy);
      if (in.error || out.error) return in.error ? in.error : out.error;
      return in.count != want ? engine::engine_error::kDiskRead : engine::engine_error::kDiskWrite;
    }
    at += want;
  }
  return files.Replace(copy, pc::DosFiles::Naming::kNewOnly);
}

}  // namespace

AddressBook::FileOutcome AddressBook::Outcome() const {
  using Kind = FileOutcome::Kind;
  if (engine_.EngineOk) return {Kind::kOpened, 0, {}};
  const uint16_t error = engine_.EngineError;
  return {error == pc::dos_error::kFileNotFound ? Kind::kMissing : Kind::kUnusable, error, {}};
}

AddressBook::FileOutcome AddressBook::OpenData() {
  engine_.OpenFile(file_, DataName(), kRecordLength);
  return Outcome();
}

AddressBook::FileOutcome AddressBook::OpenIndex() {
  engine_.OpenIndex(index_, IndexName(), kKeyLength, kDuplicateKeys);
  return Outcome();
}

AddressBook::FileOutcome AddressBook::CreateData() {
  engine_.MakeFile(file_, DataName(), kRecordLength, engine::Creation::kNewOnly);
  if (engine_.EngineOk) return {};
  return {FileOutcome::Kind::kUnusable, engine_.EngineError, engine_.Files().LastFailure()};
}

void AddressBook::CreateIndex() {
  engine_.MakeIndex(index_, IndexName(), kKeyLength, kDuplicateKeys, engine::Creation::kNewOnly);
}

void AddressBook::Close() {
  // Both files reach the disk before they are closed: the lock file says
  // "closed" next, and after a power cut that word must not vouch for
  // changes still in the system's cache.
  if (file_.is_open) engine_.FlushFile(file_);
  if (index_.is_open) engine_.FlushIndex(index_);
  CheckFilesInPlace();
  if (file_.is_open) engine_.CloseFile(file_);
  if (index_.is_open) engine_.CloseIndex(index_);
}

bool AddressBook::CheckFilesInPlace() {
  if (moved_) return false;
  pc::DosFiles& files = engine_.Files();
  std::string moved;
  if (file_.is_open && !files.StillNamed(file_.handle))
    moved = DataName();
  else if (index_.is_open && !files.StillNamed(index_.handle))
    moved = IndexName();
  else
    return false;
  moved_ = SaveOpenFiles(std::move(moved));
  return true;
}

// Both files, so that the copies are a data base that opens as it stood.
AddressBook::MovedFiles AddressBook::SaveOpenFiles(std::string moved) {
  pc::DosFiles& files = engine_.Files();
  MovedFiles outcome{std::move(moved), {}, {}};
  const std::string folder = base_.substr(0, base_.rfind('/') + 1);
  for (int number = 1; number <= kSavedNumbers; ++number) {
    const std::string saved = folder + std::string(kSavedBase) + std::to_string(number);
    if (files.KindOf(saved + ".DAT") != pc::FileKind::kMissing ||
        files.KindOf(saved + ".IXN") != pc::FileKind::kMissing)
      continue;
    uint16_t error = CopyOpenFile(files, file_.handle, saved + ".DAT");
    if (error == 0 && index_.is_open) {
      error = CopyOpenFile(files, index_.handle, saved + ".IXN");
      if (error) files.Delete(saved + ".DAT");
    }
    if (error == pc::dos_error::kFileExists) continue;  // taken meanwhile
    if (error == 0) {
      outcome.saved_as = saved;
      return outcome;
    }
    outcome.problem = files.LastFailure();
    if (outcome.problem.empty()) outcome.problem = engine::ErrorText(error);
    if (outcome.problem.empty()) outcome.problem = "error " + std::to_string(error);
    return outcome;
  }
  outcome.problem = "no free name " + folder + std::string(kSavedBase) + "N.DAT";
  return outcome;
}

std::string AddressBook::MovedMessage(const MovedFiles& moved) {
  const auto file_name = [](const std::string& path) { return path.substr(path.rfind('/') + 1); };
  std::string text =
      file_name(moved.moved) + " was moved or deleted by another program while VELMDB was running.";
  if (!moved.saved_as.empty()) {
    const std::string base = file_name(moved.saved_as);
    text += " What VELMDB held is saved as " + moved.saved_as + ".DAT and .IXN (velmdb /F" + base +
            " opens it).";
  } else {
    text += " What VELMDB held could not be saved: " + moved.problem + ".";
  }
  return text;
}

int32_t AddressBook::Add(const records::AddressRecord& record) {
  const records::AddressRecordBytes bytes = record.ToBytes();
  int32_t n = 0;
  engine_.AddRec(file_, n, bytes.data());
  // One string for every add: an import adds a hundred thousand.
  key_.assign(records::RecordKey(record).view());
  engine_.AddKey(index_, n, key_);
  return n;
}

void AddressBook::Replace(int32_t n, const records::AddressRecord& old_record,
                          const records::AddressRecord& record) {
  const records::AddressRecordBytes bytes = record.ToBytes();
  engine_.PutRec(file_, n, bytes.data());
  std::string old_key = records::RecordKey(old_record).str();
  std::string key = records::RecordKey(record).str();
  if (key == old_key) return;
  // A missing old entry is no reason to keep the new one out.
  int32_t old_n = n;
  engine_.DeleteKey(index_, old_n, old_key);
  engine_.AddKey(index_, n, key);
}

bool AddressBook::Remove(int32_t n, const records::AddressRecord& record) {
  std::string key = records::RecordKey(record).str();
  int32_t entry = n;
  engine_.DeleteKey(index_, entry, key);
  if (!engine_.EngineOk) return false;
  // Logged before the record goes: a run ended in between leaves a logged
  // record whose fingerprint still matches, which the sync keeps.
  NoteRemoval(engine_.Files(), SyncLinksName(), RemovalLogName(),
              {n, records::ContactFingerprint(record)});
  engine_.DeleteRec(file_, n);
  return true;
}

void AddressBook::RebuildIndex() {
  engine_.MakeIndex(index_, IndexName(), kKeyLength, kDuplicateKeys, engine::Creation::kNewOnly);
  records::AddressRecordBytes bytes{};
  for (int32_t r = 1; r < engine::RecordCount(file_); ++r) {
    engine_.GetRec(file_, r, bytes.data());
    const records::AddressRecord record = records::AddressRecord::Parse(bytes);
    if (record.Status != 0) continue;  // a free record
    std::string key = records::RecordKey(record).str();
    engine_.AddKey(index_, r, key);
  }
  NoteChange();
}

void AddressBook::NoteChange() {
  if (++flush_counter_ == flush_period_) FlushNow();
}

void AddressBook::FlushNow() {
  engine_.FlushFile(file_);
  engine_.FlushIndex(index_);
  flush_counter_ = 0;
  if (CheckFilesInPlace()) {
    if (OnFilesMoved) OnFilesMoved(*moved_);
    pc::Halt(kMovedExitCode, "velmdb: " + MovedMessage(*moved_));
  }
}

records::AddressRecord AddressBook::Get(int32_t n) {
  records::AddressRecordBytes bytes{};
  engine_.GetRec(file_, n, bytes.data());
  return records::AddressRecord::Parse(bytes);
}

records::AddressRecord AddressBook::GetListed(int32_t n, const std::string& key) {
  records::AddressRecordBytes bytes{};
  engine_.GetKeyedRec(file_, index_, n, bytes.data(), key, &KeyOfBytes);
  return records::AddressRecord::Parse(bytes);
}

void AddressBook::CheckListed(int32_t n, const uint8_t* bytes, std::string_view key, int32_t page) {
  engine_.CheckKeyedRec(file_, index_, n, bytes, key, &KeyOfBytes, page);
}

bool AddressBook::Next(int32_t& n, std::string& key) {
  engine_.NextKey(index_, n, key);
  return engine_.EngineOk;
}

bool AddressBook::Prev(int32_t& n, std::string& key) {
  engine_.PrevKey(index_, n, key);
  return engine_.EngineOk;
}

bool AddressBook::Search(int32_t& n, std::string& key) {
  engine_.SearchKey(index_, n, key);
  return engine_.EngineOk;
}

bool AddressBook::CarriesTag(const records::AddressRecord& record, std::string_view tag) {
  if (tag == "*") return true;
  std::string tags;
  for (const auto& t : record.Tags) tags += t.view();
  return tags.find(tag) != std::string::npos;
}

}  // namespace book
