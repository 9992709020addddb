#include "records/listed_walk.h"

#include <algorithm>
#include <span>

#include "formats/name_key.h"

namespace records {

ListedWalk::ListedWalk(AddressBook& book, std::size_t ahead_bytes)
    : book_(book), batch_(std::max<std::size_t>(1, ahead_bytes / kAddressRecordSize)) {}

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
  ended_ = true;
}

void ListedWalk::ReadAhead() {
  engine::KeyIndex& index = book_.Index();
  start_level_ = index.Level;
  start_trail_ = index.Trail;
  numbers_.resize(batch_);
  keys_.resize(batch_);
  pages_.resize(batch_);
  size_ = 0;
  next_ = 0;
  while (size_ < batch_ && !ended_) {
    if (book_.Next(numbers_[size_], keys_[size_])) {
      pages_[size_] = engine::Engine::PositionPage(index);
      ++size_;
    } else {
      ended_ = true;
    }
  }
  records_.resize(size_ * kAddressRecordSize);
  book_.GetRecs(std::span<const int32_t>(numbers_.data(), size_), records_.data());
}

bool ListedWalk::Next(AddressRecord& record, int32_t& n) {
  if (next_ == size_) {
    if (ended_) return false;
    ReadAhead();
    if (size_ == 0) return false;
  }
  const uint8_t* bytes = records_.data() + next_ * kAddressRecordSize;
  n = numbers_[next_];
  book_.CheckListed(n, bytes, keys_[next_], pages_[next_]);
  record.FromBytes(std::span<const uint8_t, kAddressRecordSize>(bytes, kAddressRecordSize));
  ++next_;
  ++entries_;
  return true;
}

}  // namespace records
