// A walk of the whole name index that hands out the records in key order,
// as Next and GetListed would one by one, with the same checks: but the
// records are read ahead. The key order is no order of the data file, so
// record by record each read is a transfer of its own. A data file of up to
// kWholeFileBytes is read whole at the start, in one transfer; a larger one a
// batch of entries at a time, each batch's records in the order of the file,
// those near each other in one transfer. The export walks this way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "book/address_book.h"
#include "engine/key_index.h"
#include "records/address_record.h"

namespace book {

class ListedWalk {
 public:
  // The most memory the records read ahead take: a data file this size is
  // read whole; for a larger one, the records of a batch.
  static constexpr std::size_t kWholeFileBytes = 32u << 20;
  static constexpr std::size_t kBatchBytes = 8u << 20;

  // Walks on from the index's current position (its start when there is none).
  explicit ListedWalk(AddressBook& book, std::size_t whole_file_bytes = kWholeFileBytes,
                      std::size_t batch_bytes = kBatchBytes);
  ListedWalk(const ListedWalk&) = delete;
  ListedWalk& operator=(const ListedWalk&) = delete;

  // The next entry's record and number; false at the end of the index. An
  // entry leading outside the data file, to a free record or to a record of
  // another key ends the program with error 1006, as GetListed does.
  bool Next(records::AddressRecord& record, int32_t& n);
  // Ends the walk before the index's end: the index position goes back to
  // the last entry handed out, where a walk with Next would have left it.
  void Stop();
  // Entries handed out so far.
  int64_t Entries() const { return entries_; }

 private:
  // Takes the next batch of entries from the index, and reads their records
  // unless the whole file is at hand.
  void ReadBatch();
  // The bytes of the batch's entry i.
  const uint8_t* RecordOf(std::size_t i) const;

  AddressBook& book_;
  bool whole_file_ = false;
  std::unique_ptr<uint8_t[]> file_;  // the whole file
  std::size_t file_size_ = 0;
  std::vector<uint8_t> records_;  // the records of a batch
  int64_t entries_ = 0;

  // A batch: its entries and which of them is next.
  std::size_t batch_ = 0;
  std::vector<int32_t> numbers_;
  std::vector<std::string> keys_;
  std::vector<int32_t> pages_;  // the index page of each entry, for the error report
  std::size_t size_ = 0;
  std::size_t next_ = 0;
  bool index_ended_ = false;  // the last batch met the index's end, or the walk was stopped
  // The position before the batch's first entry.
  int32_t start_level_ = 0;
  decltype(engine::KeyIndex::Trail) start_trail_{};
};

}  // namespace book
