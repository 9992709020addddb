// The address book: the open data file of addresses and its name index, kept
// in step. Every change of the data base goes through here, so that the rule
// "one index entry of RecordKey and record number per record in use" lives in
// one place, and so do the flush rule and the tag test.
//
// Engine calls, in order: Add - AddRec, AddKey; Replace - PutRec, then
// DeleteKey of the old key and AddKey of the new one only when the key
// changed; Remove - DeleteKey, then DeleteRec only when the entry was there.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/key_index.h"
#include "engine/record_file.h"
#include "records/address_record.h"

namespace book {

class AddressBook {
 public:
  explicit AddressBook(engine::Engine& engine) : engine_(engine) {}
  AddressBook(const AddressBook&) = delete;
  AddressBook& operator=(const AddressBook&) = delete;

  // The data base's path and name without extension ("/home/u/VELMDB").
  void SetBase(std::string base) { base_ = std::move(base); }
  const std::string& Base() const { return base_; }
  std::string DataName() const { return base_ + ".DAT"; }
  std::string IndexName() const { return base_ + ".IXN"; }
  std::string ExportName() const { return base_ + ".ASC"; }
  // The one-writer lock beside the data file (host/data_base_lock.h).
  std::string LockName() const { return base_ + ".LCK"; }
  // The sync's links with a folder of cards, and the log of the record
  // numbers removed since (book/removal_log.h), which Remove keeps.
  std::string SyncLinksName() const { return base_ + ".SYN"; }
  std::string RemovalLogName() const { return base_ + ".SYR"; }

  // What opening or creating a file of the data base came to. Only a file
  // that is not there is missing; one that is there but cannot be opened for
  // reading and writing (no permission, a folder) is unusable, and must not
  // be replaced by an empty one. True when the file is open.
  struct FileOutcome {
    enum class Kind { kOpened, kMissing, kUnusable };
    Kind kind = Kind::kOpened;
    uint16_t error = 0;  // the DOS error when the file is not open
    // Why, in the host's words, where the engine gives no number: a data
    // file that cannot be made leaves EngineError 0.
    std::string reason;
    explicit operator bool() const { return kind == Kind::kOpened; }
  };

  // Opening and closing.
  FileOutcome OpenData();
  FileOutcome OpenIndex();
  // New, empty data file and index; neither may exist yet (false, with
  // nothing made, when the data file does; a fatal error 80 for the index).
  bool Create() {
    if (!CreateData()) return false;
    CreateIndex();
    return true;
  }
  // Unusable, with nothing made, when a data file of the name is there or
  // cannot be made.
  FileOutcome CreateData();
  void CreateIndex();

  // Another program may delete a file of the data base, or rename another
  // over it, while it is open here: what is written after that goes into a
  // file no name leads to and is lost at the close. So at every flush and at
  // the close the names are checked against the open files; when one no
  // longer leads to its file, both files are brought up to date and copied
  // beside the data base under a new base name, and nothing more is written.
  struct MovedFiles {
    std::string moved;     // the name that no longer leads to its open file
    std::string saved_as;  // the base the copies have ("/home/u/MOVED1"), empty when none
    std::string problem;   // why there are no copies
  };
  // Told when a flush finds the files moved, after the copies are made; it
  // ends the run. Without it the run ends with code 1 and the message on
  // standard error.
  std::function<void(const MovedFiles&)> OnFilesMoved;
  // What to tell the user.
  static std::string MovedMessage(const MovedFiles& moved);

  // Both files up to date on disk and closed.
  void Close();
  // Set once a flush or the close found the files moved.
  const std::optional<MovedFiles>& Moved() const { return moved_; }
  bool IsOpen() const { return file_.is_open || index_.is_open; }
  // An engine operation is in progress: the run is ending from inside it (a
  // fatal error, or a key read within it), and its pages may be half changed.
  bool InsideEngineCall() const { return engine_.CallDepth != 0; }
  // After an unclean end: the free chain and header made anew from the
  // records (written and committed); the index is then rebuilt by the caller.
  void RelinkFreeChain() { engine_.RelinkFreeChain(file_); }

  // The changes. Add stores a record in a free or new slot and indexes it,
  // returning its number. Replace writes a record back over number n and
  // re-keys it when its key is no longer that of `old_record`. Remove takes
  // out the index entry of `record` (number n) and then the record; false,
  // with the record left alone, when the index holds no such entry. A data
  // base synced with cards logs the removal first.
  int32_t Add(const records::AddressRecord& record);
  void Replace(int32_t n, const records::AddressRecord& old_record,
               const records::AddressRecord& record);
  bool Remove(int32_t n, const records::AddressRecord& record);
  // A new index made from the records in use; the index file must not exist.
  void RebuildIndex();
  // Bulk adds (the import, which reads no key until it ends): the records go
  // out to the data file in large transfers, all of them by the time this is
  // turned off, before any key is read again.
  void GatherAdds(bool on) { engine_.GatherAppends(file_, on); }

  // Counts one change; every FlushPeriod-th brings both files up to date on disk.
  void NoteChange();
  // Both files up to date on disk now, as at the FlushPeriod-th change, and
  // the count starts again (after a repair, which must not wait for four
  // more changes).
  void FlushNow();
  // Changes counted since the last flush.
  uint8_t FlushCounter() const { return flush_counter_; }
  // For tests that count more changes than a flush lets stand.
  void SetFlushPeriod(uint8_t period) { flush_period_ = period; }

  // Reading.
  records::AddressRecord Get(int32_t n);
  // The record an index entry (number n, key `key`) leads to. An entry that
  // leads outside the data file, to a free record or to a record of another
  // key is a damaged index: the program ends with error 1006.
  records::AddressRecord GetListed(int32_t n, const std::string& key);
  // The records numbered in `numbers` into `out`, one after another, read in
  // file order (for ListedWalk).
  void GetRecs(std::span<const int32_t> numbers, uint8_t* out) {
    engine_.GetRecs(file_, numbers, out);
  }
  // Records first ... first + count - 1 (0 is the header) in one transfer.
  void GetRecRun(int32_t first, int32_t count, uint8_t* out) {
    engine_.GetRecRun(file_, first, count, out);
  }
  // The checks of GetListed on record n already read, reached through an
  // entry with `key` on index page `page`.
  void CheckListed(int32_t n, const uint8_t* bytes, std::string_view key, int32_t page);
  // After a walk of the whole index that met `entries` entries: a number
  // other than the records in use is a damaged index (error 1006).
  void CheckWalk(int64_t entries) { engine_.CheckKeyTotal(index_, file_, entries); }
  int32_t RecordTotal() const { return engine::RecordCount(file_); }
  // Records in use by the header; a FreeCount outside what the file can hold
  // ends the program with error 1007.
  int32_t LiveCount() { return engine_.UsedRecords(file_); }
  // The walk in key order; each is false at the end (the position is then
  // lost, and the next step starts from the other end).
  bool Next(int32_t& n, std::string& key);
  bool Prev(int32_t& n, std::string& key);
  // The first entry whose key is not less than `key`, else false.
  bool Search(int32_t& n, std::string& key);
  void ResetPosition() { engine::Engine::ResetKeyPosition(index_); }

  // A record carries tag "*" always, and any other tag when the tag text
  // stands in its five tag fields read together.
  static bool CarriesTag(const records::AddressRecord& record, std::string_view tag);

  engine::RecordFile& File() { return file_; }
  engine::KeyIndex& Index() { return index_; }

 private:
  // After a flush: the names checked, and the copies made when they no
  // longer lead to the open files; true when this found them moved.
  bool CheckFilesInPlace();
  // What the engine's last open came to.
  FileOutcome Outcome() const;
  MovedFiles SaveOpenFiles(std::string moved);

  engine::Engine& engine_;
  engine::RecordFile file_;
  engine::KeyIndex index_;
  std::string base_;
  std::optional<MovedFiles> moved_;  // once found moved, nothing more is written
  std::string key_;                  // the key Add indexes
  uint8_t flush_counter_ = 0;
  uint8_t flush_period_ = 5;
};

}  // namespace book
