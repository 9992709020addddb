#include "records/address_book.h"

#include <algorithm>

#include "formats/name_key.h"
#include "records/name_key.h"

namespace records {
namespace {

constexpr uint16_t kRecordLength = static_cast<uint16_t>(kAddressRecordSize);
constexpr uint8_t kKeyLength = static_cast<uint8_t>(kNameKeyLength);
constexpr bool kDuplicateKeys = true;

void KeyOfBytes(const uint8_t* record, std::string& key) {
  key.assign(formats::RecordKeyText(record).view());
}

}  // namespace

bool AddressBook::OpenData() {
  engine_.OpenFile(file_, DataName(), kRecordLength);
  return engine_.EngineOk;
}

bool AddressBook::OpenIndex() {
  engine_.OpenIndex(index_, IndexName(), kKeyLength, kDuplicateKeys);
  return engine_.EngineOk;
}

bool AddressBook::CreateData() {
  engine_.MakeFile(file_, DataName(), kRecordLength, engine::Creation::kNewOnly);
  return engine_.EngineOk;
}

void AddressBook::CreateIndex() {
  engine_.MakeIndex(index_, IndexName(), kKeyLength, kDuplicateKeys, engine::Creation::kNewOnly);
}

void AddressBook::Close() {
  // Both files reach the disk before they are closed: the lock file says
  // "closed" next, and after a power cut that word must not vouch for
  // changes still in the system's cache.
  if (file_.is_open) {
    engine_.FlushFile(file_);
    engine_.CloseFile(file_);
  }
  if (index_.is_open) {
    engine_.FlushIndex(index_);
    engine_.CloseIndex(index_);
  }
}

int32_t AddressBook::Add(const AddressRecord& record) {
  const AddressRecordBytes bytes = record.ToBytes();
  int32_t n = 0;
  engine_.AddRec(file_, n, bytes.data());
  // One string for every add: an import adds a hundred thousand.
  key_.assign(RecordKey(record).view());
  engine_.AddKey(index_, n, key_);
  return n;
}

void AddressBook::Replace(int32_t n, const AddressRecord& old_record, const AddressRecord& record) {
  const AddressRecordBytes bytes = record.ToBytes();
  engine_.PutRec(file_, n, bytes.data());
  std::string old_key = RecordKey(old_record).str();
  std::string key = RecordKey(record).str();
  if (key == old_key) return;
  // A missing old entry is no reason to keep the new one out.
  int32_t old_n = n;
  engine_.DeleteKey(index_, old_n, old_key);
  engine_.AddKey(index_, n, key);
}

bool AddressBook::Remove(int32_t n, const AddressRecord& record) {
  std::string key = RecordKey(record).str();
  int32_t entry = n;
  engine_.DeleteKey(index_, entry, key);
  if (!engine_.EngineOk) return false;
  engine_.DeleteRec(file_, n);
  return true;
}

void AddressBook::RebuildIndex() {
  engine_.MakeIndex(index_, IndexName(), kKeyLength, kDuplicateKeys, engine::Creation::kNewOnly);
  AddressRecordBytes bytes{};
  for (int32_t r = 1; r < engine::RecordCount(file_); ++r) {
    engine_.GetRec(file_, r, bytes.data());
    const AddressRecord record = AddressRecord::Parse(bytes);
    if (record.Status != 0) continue;  // a free record
    std::string key = RecordKey(record).str();
    engine_.AddKey(index_, r, key);
  }
  NoteChange();
}

void AddressBook::NoteChange() {
  if (++FlushCounter == FlushPeriod) {
    engine_.FlushFile(file_);
    engine_.FlushIndex(index_);
    FlushCounter = 0;
  }
}

AddressRecord AddressBook::Get(int32_t n) {
  AddressRecordBytes bytes{};
  engine_.GetRec(file_, n, bytes.data());
  return AddressRecord::Parse(bytes);
}

AddressRecord AddressBook::GetListed(int32_t n, const std::string& key) {
  AddressRecordBytes bytes{};
  engine_.GetKeyedRec(file_, index_, n, bytes.data(), key, &KeyOfBytes);
  return AddressRecord::Parse(bytes);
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

bool AddressBook::CarriesTag(const AddressRecord& record, std::string_view tag) {
  if (tag == "*") return true;
  std::string tags;
  for (const auto& t : record.Tags) tags += t.view();
  return tags.find(tag) != std::string::npos;
}

}  // namespace records
