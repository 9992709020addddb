// The record storage engine: files of fixed-length records with a chain of
// free records, B-tree index files behind one page cache, the outcome flag
// callers test, and the fatal-error path that ends the program with a report.
//
// One Engine serves one run of the program. Expected outcomes (a file that is
// not there, a key not found, a duplicate, the end of the key order) only
// clear EngineOk; every other storage failure writes ENGINE.ERR, tells the
// program (which shows its error box) and ends the program through
// pc::Halt with kFatalExitCode, so no operation returns after it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/engine_limits.h"
#include "engine/key_index.h"
#include "engine/page_cache.h"
#include "engine/page_layout.h"
#include "engine/record_file.h"
#include "pc/clock.h"
#include "pc/dos_files.h"

namespace engine {

// Error numbers the engine itself gives (DOS's own and 100/101/103 besides).
namespace engine_error {
constexpr uint16_t kDiskRead = host::dos_error::kDiskRead;
constexpr uint16_t kDiskWrite = host::dos_error::kDiskWrite;
constexpr uint16_t kFileNotOpen = host::dos_error::kFileNotOpen;
constexpr uint16_t kRecordTooLong = 1000;
constexpr uint16_t kRecordTooShort = 1001;
constexpr uint16_t kKeyTooLong = 1002;
constexpr uint16_t kRecordSizeDiffers = 1003;
constexpr uint16_t kPageSizeDiffers = 1004;
constexpr uint16_t kNotEnoughMemory = 1005;
constexpr uint16_t kIndexDamaged = 1006;
// The data file's header does not match its records, or is not there at all:
// a free chain leading to a record in use (adding there would overwrite it),
// a count of free records the file cannot hold or its records deny, a file
// shorter than its header. dbreset makes the header anew; so does the repair
// at the next start, of a file that has one.
constexpr uint16_t kDataFileDamaged = 1007;
}  // namespace engine_error

// How MakeFile and MakeIndex treat a file of the name that is already there.
enum class Creation {
  kReplace,  // emptied and made anew
  kNewOnly   // left alone: MakeFile clears EngineOk, MakeIndex ends with error 80
};

// The text of an error number, empty for numbers without one.
std::string_view ErrorText(uint16_t number);

// The exit code of a fatal storage error: the program failed.
constexpr int kFatalExitCode = 1;

// What the program is told of a fatal storage error, once the report has been
// written (or could not be).
struct FatalErrorNotice {
  uint16_t error = 0;
  std::string message;  // empty, or ": " and the error's text, cut to 80 characters
  bool report_written = false;
};
using FatalErrorHandler = std::function<void(const FatalErrorNotice&)>;

class Engine {
 public:
  // The engine works on files through the file service and takes the time
  // of an error report from the clock; nothing else of the machine.
  Engine(pc::DosFiles& files, pc::Clock& clock);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  // The files the engine works on, for what the program does with them
  // beside the engine's operations (copying an open file away).
  pc::DosFiles& Files() { return files_; }

  // ---- state (engine_state.cc) ----
  bool EngineOk = true;      // outcome of the last operation that sets it
  uint16_t EngineError = 0;  // error number of the last failure, 0 = none
  std::string OuterCall;     // the operation the application called
  std::string InnerCall;     // the innermost operation in progress
  uint8_t CallDepth = 0;     // named operations in progress

  // Free heap the machine offers the engine at start-up. The PC asked DOS;
  // here it is as much as the host gives unless a test says otherwise.
  std::size_t free_memory = std::numeric_limits<std::size_t>::max();
  // Slots of the page cache, taken at StartEngine: the PC's 31 at least.
  int cache_slots = DefaultCacheSlots;

  void StartEngine();
  void EnterCall(std::string_view name);
  void LeaveCall();
  void CheckIo(const RecordFile& file, int32_t n);

  // ---- the fatal end (fatal_error.cc, error_report.cc) ----
  // The program's part of a fatal end (its error box); none by default.
  FatalErrorHandler OnFatalError;
  [[noreturn]] void FatalError(std::string_view name, int32_t n);
  // ENGINE.ERR with `report`; false when it could not be written whole.
  bool WriteErrorReport(const std::string& report);
  std::string ErrorReportText(std::string_view name, int32_t n, std::string_view message) const;

  // ---- data files (record_file.cc) ----
  void MakeFile(RecordFile& file, std::string_view name, uint16_t length,
                Creation creation = Creation::kReplace);
  void OpenFile(RecordFile& file, std::string_view name, uint16_t length);
  void CloseFile(RecordFile& file);
  void FlushFile(RecordFile& file);
  void GetRec(RecordFile& file, int32_t n, uint8_t* buffer);
  void PutRec(RecordFile& file, int32_t n, const uint8_t* buffer);
  // The records numbered in `numbers`, in any order, into `out`: record
  // numbers[i] at out + i * record length, the same bytes as GetRec gives, in
  // as few transfers as the file order allows (read_ahead.cc). A number
  // outside the file reads as zero bytes, for the caller's checks.
  void GetRecs(RecordFile& file, std::span<const int32_t> numbers, uint8_t* out);
  // Records first ... first + count - 1, all in the file, in one transfer.
  void GetRecRun(RecordFile& file, int32_t first, int32_t count, uint8_t* out);
  void AddRec(RecordFile& file, int32_t& n, const uint8_t* buffer);
  void DeleteRec(RecordFile& file, int32_t n);
  // While on, records appended to the end of the file are gathered and written
  // together, up to GatherBytes at a time; anything else done to the file
  // from the first gathered record on, a flush, a close, or turning it off
  // writes them first. For bulk work (the import) that reads no key between
  // its adds: an unclean end loses at most the gathered records, never one
  // written before them.
  void GatherAppends(RecordFile& file, bool on);
  void WriteGathered(RecordFile& file);
  void InitHeader(RecordFile& file, uint16_t length);
  // The header of a file just opened; a file shorter than its header ends
  // with error `too_short`.
  void ReadHeader(RecordFile& file, uint16_t too_short);
  void WriteHeader(RecordFile& file);
  int32_t TakeFreeRecord(RecordFile& file);
  // Records in use by the header; a FreeCount the file cannot hold ends with
  // error 1007 (keyed_read.cc).
  int32_t UsedRecords(RecordFile& file);
  // Rebuilds the free chain and header of an open data file from its
  // records, as the reset utility does (free_chain_repair.cc), and commits it.
  void RelinkFreeChain(RecordFile& file);

  // ---- page cache (page_cache.cc); slots are numbered 1 to CacheSlotCount() ----
  int CacheSlotCount() const { return cache_->count(); }
  int FetchPage(KeyIndex& index, int32_t n);
  int AllocPage(KeyIndex& index, int32_t& n);
  void MarkDirty(int slot) { cache_->slot(slot).Dirty = true; }
  void FreePage(int slot);
  void ReleasePages(KeyIndex& index);
  void TouchSlot(int slot);
  void PackPage(int slot, uint8_t key_length);
  void UnpackPage(int slot, uint8_t key_length);
  const CacheSlot& Slot(int slot) const { return std::as_const(*cache_).slot(slot); }
  int RecencyAt(int position) const { return cache_->RecencyAt(position); }
  uint8_t* SlotImage(int slot) { return cache_->image(slot); }
  PageView Page(int slot) { return PageView(SlotImage(slot)); }

  // ---- index files (index_file.cc) ----
  void MakeIndex(KeyIndex& index, std::string_view name, uint8_t key_length, bool duplicates,
                 Creation creation = Creation::kReplace);
  void OpenIndex(KeyIndex& index, std::string_view name, uint8_t key_length, bool duplicates);
  void CloseIndex(KeyIndex& index);
  void FlushIndex(KeyIndex& index);
  static void ResetKeyPosition(KeyIndex& index) { index.Level = 0; }
  static void ClipKey(const KeyIndex& index, std::string& key);

  // ---- B-tree (btree_search.cc, btree_insert.cc, btree_delete.cc) ----
  void LocateKey(KeyIndex& index, int32_t& rec, std::string& key);
  void SearchKey(KeyIndex& index, int32_t& rec, std::string& key);
  void NextKey(KeyIndex& index, int32_t& rec, std::string& key);
  void PrevKey(KeyIndex& index, int32_t& rec, std::string& key);
  void AddKey(KeyIndex& index, int32_t rec, std::string& key);
  void DeleteKey(KeyIndex& index, int32_t& rec, std::string& key);

  // ---- reads the index leads to (keyed_read.cc) ----
  // The key a data record is indexed under.
  using RecordKeyOf = void (*)(const uint8_t* record, std::string& key);
  // Record n of `file`, reached through an entry of `index` with `key`: a
  // number outside the file, a record not in use (status word not 0) or, when
  // key_of is given, a record of another key ends with error 1006.
  void GetKeyedRec(RecordFile& file, KeyIndex& index, int32_t n, uint8_t* buffer,
                   std::string_view key, RecordKeyOf key_of);
  // The checks of GetKeyedRec on a record already read (GetRecs) through an
  // entry on page `page` of `index`.
  void CheckKeyedRec(const RecordFile& file, KeyIndex& index, int32_t n, const uint8_t* record,
                     std::string_view key, RecordKeyOf key_of, int32_t page);
  // The page of the current position, which holds the entry that led there.
  static int32_t PositionPage(const KeyIndex& index);
  // A walk of the whole of `index` met `keys` entries: a number other than
  // the records in use of `file` ends with error 1006, or with error 1007
  // when it is the header's count that the records deny.
  void CheckKeyTotal(KeyIndex& index, RecordFile& file, int64_t keys);

 private:
  struct InsertCall;
  struct DeleteCall;

  // Before reading many records at once (read_ahead.cc): gathered appends
  // reach the file, and a file not open is error 103 against record n.
  void StartReadingAhead(RecordFile& file, int32_t n);
  // Records first ... first + count - 1 into `out` in one transfer; any of
  // them outside the file, or a short read, is error 100.
  void ReadRun(RecordFile& file, int32_t first, int32_t count, uint8_t* out);
  // Positions the file at record n: 0 or the error number.
  uint16_t Position(const RecordFile& file, int32_t n);
  void WriteBack(int slot, KeyIndex& owner);
  // Slots holding pages n, n + 1, ... of `owner`, written back in one transfer.
  void WriteBackRun(std::span<const int> slots, KeyIndex& owner);
  int TakeOldestSlot();
  // Records of `file` whose status word is 0, counted in the file itself.
  int64_t RecordsInUse(RecordFile& file);
  // Ends the program with error 1006 against page n of the index.
  [[noreturn]] void IndexDamaged(KeyIndex& index, int32_t n);
  void CheckPage(KeyIndex& index, int32_t n, const PageView& page);
  // Level `level` of a descent reaching page n: deeper than the file can hold
  // a tree is a damaged index.
  void CheckDescent(KeyIndex& index, int32_t level, int32_t n);
  // Moves the trail one level down to page n, entry `entry`.
  void PushTrail(KeyIndex& index, int32_t n, int32_t entry);

  void InsertKey(InsertCall& call, int32_t p, int32_t level);
  void PlaceEntry(InsertCall& call, int32_t p, int r);
  void RemoveKey(DeleteCall& call, int32_t p, int32_t level);
  void RemovePredecessor(DeleteCall& call, int32_t s, int32_t level);
  void Rebalance(DeleteCall& call, int32_t a, int32_t b, int c);

  pc::DosFiles& files_;
  pc::Clock& clock_;
  std::unique_ptr<PageCache> cache_;
  std::unique_ptr<uint8_t[]> work_;   // the WorkBuffer, SlotSize bytes
  std::vector<uint8_t> run_;          // one transfer of GetRecs
  std::string own_key_;               // a record's own key, for CheckKeyedRec
  std::array<std::string, 8> calls_;  // names of the operations in progress, by depth
};

}  // namespace engine
