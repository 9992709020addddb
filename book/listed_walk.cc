#include "book/listed_walk.h"

#include <algorithm>
#include <span>

#include "host/huge_pages.h"

namespace book {

namespace {

// Entries taken from the index at a time when the whole file is at hand.
constexpr std::size_t kWholeFileBatch = 4096;
// How far ahead of the entry handed out its record is fetched into the
// processor's cache: the records lie anywhere in the file.
constexpr std::size_t kPrefetchDistance = 8;

const records::AddressRecordBytes kNoRecord{};

}  // namespace

ListedWalk::ListedWalk(AddressBook& book, std::size_t whole_file_bytes, std::size_t batch_bytes)
    : book_(book), batch_(std::max<std::size_t>(1, batch_bytes / records::kAddressRecordSize)) {
  const auto records = static_cast<std::size_t>(std::max(book.RecordTotal(), 0));
  if (records * records::kAddressRecordSize <= whole_file_bytes) {
    whole_file_ = true;
    batch_ = kWholeFileBatch;
    file_size_ = records * records::kAddressRecordSize;
    // Left unfilled until the read: untouched, it can take huge pages.
    file_.reset(new uint8_t[file_size_]);
    host::PreferHugePages(file_.get(), file_size_);
    book_.GetRecRun(0, static_cast<int32_t>(records), file_.get());
  }
}

bool ListedWalk::Next(records::AddressRecord& record, int32_t& n) {
  if (next_ == size_) {
    if (index_ended_) return false;
    ReadBatch();
    if (size_ == 0) return false;
  }
  if (whole_file_ && next_ + kPrefetchDistance < size_) {
    // Every cache line the record touches: it starts anywhere in its first.
    const uint8_t* ahead = RecordOf(next_ + kPrefetchDistance);
    for (std::size_t at = 0; at < records::kAddressRecordSize; at += 64)
      __builtin_prefetch(ahead + at);
    __builtin_prefetch(ahead + records::kAddressRecordSize - 1);
  }
  const uint8_t* bytes = RecordOf(next_);
  n = numbers_[next_];
  book_.CheckListed(n, bytes, keys_[next_], pages_[next_]);
  record.FromBytes(
      std::span<const uint8_t, records::kAddressRecordSize>(bytes, records::kAddressRecordSize));
  ++next_;
  ++entries_;
  return true;
}

const uint8_t* ListedWalk::RecordOf(std::size_t i) const {
  if (!whole_file_) return records_.data() + i * records::kAddressRecordSize;
  // A number outside the file is left to the entry's check.
  const int32_t n = numbers_[i];
  return n >= 1 && static_cast<std::size_t>(n) * records::kAddressRecordSize < file_size_
             ? file_.get() + static_cast<std::size_t>(n) * records::kAddressRecordSize
             : kNoRecord.data();
}

void ListedWalk::ReadBatch() {
  engine::KeyIndex& index = book_.Index();
  start_level_ = index.Level;
  start_trail_ = index.Trail;
  numbers_.resize(batch_);
  keys_.resize(batch_);
  pages_.resize(batch_);
  size_ = 0;
  next_ = 0;
  while (size_ < batch_) {
    if (!book_.Next(numbers_[size_], keys_[size_])) {
      index_ended_ = true;
      break;
    }
    pages_[size_] = engine::Engine::PositionPage(index);
    ++size_;
  }
  if (whole_file_) return;
  records_.resize(size_ * records::kAddressRecordSize);
  book_.GetRecs(std::span<const int32_t>(numbers_.data(), size_), records_.data());
}

void ListedWalk::Stop() {
  if (next_ < size_) {
    // Back to where the batch began, then on by the entries handed out.
    engine::KeyIndex& index = book_.Index();
    index.Level = start_level_;
    index.Trail = start_trail_;
    int32_t n = 0;
    std::string key;
    for (std::size_t i = 0; i < next_; ++i) book_.Next(n, key);
  }
  size_ = next_;
  index_ended_ = true;
}

}  // namespace book
