// A walk of the whole name index that hands out the records in key order,
// as Next and GetListed would one by one, with the same checks: but the
// records are read ahead, a batch of entries at a time, in the order of the
// data file. The key order is no order of the file, so record by record each
// read is a transfer of its own; a batch read in file order takes the records
// near each other in one. The export walks this way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/key_index.h"
#include "records/address_book.h"
#include "records/address_record.h"

namespace records {

class ListedWalk {
 public:
  // Bytes of records held ahead at most: the batch is this many bytes of
  // records, whatever the size of the data base.
  static constexpr std::size_t kAheadBytes = 8u << 20;

  // Walks on from the index's current position (its start when there is none).
  explicit ListedWalk(AddressBook& book, std::size_t ahead_bytes = kAheadBytes);
  ListedWalk(const ListedWalk&) = delete;
  ListedWalk& operator=(const ListedWalk&) = delete;

  // The next entry's record and number; false at the end of the index. An
  // entry leading outside the data file, to a free record or to a record of
  // another key ends the program with error 1006, as GetListed does.
  bool Next(AddressRecord& record, int32_t& n);
  // Ends the walk before the index's end: the index position goes back to
  // the last entry handed out, where a walk with Next would have left it.
  void Stop();
  // Entries handed out so far.
  int64_t Entries() const { return entries_; }

 private:
  void ReadAhead();

  AddressBook& book_;
  std::size_t batch_;
  std::vector<int32_t> numbers_;
  std::vector<std::string> keys_;
  std::vector<int32_t> pages_;  // the index page of each entry, for the error report
  std::vector<uint8_t> records_;
  std::size_t size_ = 0;  // entries in the batch
  std::size_t next_ = 0;  // the next one to hand out
  bool ended_ = false;    // the index has no more entries
  int64_t entries_ = 0;
  // The position before the batch's first entry.
  int32_t start_level_ = 0;
  decltype(engine::KeyIndex::Trail) start_trail_{};
};

}  // namespace records
