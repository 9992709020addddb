// The contacts an import has met, each under its key by the rule that makes
// two the same (contacts/same_contact.h), with where it was met first. The
// table is flat (one array of slots, the keys side by side in one text): an
// import of a hundred thousand contacts looks up and adds a key per contact,
// and a table of nodes made one by one costs more than reading the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Where a contact was met: a record in use (file -1), or a file's line.
struct MetAt {
  int file = -1;
  int line = 0;
};

class SeenContacts {
 public:
  // Where the contact of `key` was met before (good until the next
  // Insert), or nullptr when it is new: it is then kept with `at`.
  // `hash` is Hash(key), which may be worked out ahead, elsewhere.
  const MetAt* Insert(std::string_view key, uint64_t hash, MetAt at);
  const MetAt* Insert(std::string_view key, MetAt at) { return Insert(key, Hash(key), at); }
  static uint64_t Hash(std::string_view key);
  // Brings the place of `hash` into the caches ahead of its Insert: a table
  // of a hundred thousand keys is looked up at random.
  void Prefetch(uint64_t hash) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
  }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    uint64_t hash = 0;
    std::size_t key_at = 0;  // into keys_
    std::size_t key_size = 0;
    MetAt at;
  };
  // Small, so that the slots a lookup touches at random stay in the caches:
  // the entry's number (0 for none) and a part of its hash.
  struct Slot {
    uint32_t entry = 0;  // into entries_, plus one
    uint32_t tag = 0;
  };
  void Grow();

  std::vector<Slot> slots_;  // a power of two of them, at most half used
  std::vector<Entry> entries_;
  std::string keys_;
};

}  // namespace app
