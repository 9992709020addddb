#include "app/seen_contacts.h"

#include <functional>

namespace app {

uint64_t SeenContacts::Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

const MetAt* SeenContacts::Insert(std::string_view key, uint64_t hash, MetAt at) {
  if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
  const auto tag = static_cast<uint32_t>(hash >> 32);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    Slot& s = slots_[i];
    if (s.entry == 0) {
      entries_.push_back({hash, keys_.size(), key.size(), at});
      keys_.append(key);
      s = {static_cast<uint32_t>(entries_.size()), tag};
      return nullptr;
    }
    if (s.tag != tag) continue;
    const Entry& e = entries_[s.entry - 1];
    if (std::string_view(keys_).substr(e.key_at, e.key_size) == key) return &e.at;
  }
}

void SeenContacts::Grow() {
  slots_.assign(slots_.empty() ? 1024 : slots_.size() * 2, Slot{});
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t n = 0; n < entries_.size(); ++n) {
    const uint64_t hash = entries_[n].hash;
    std::size_t i = hash & mask;
    while (slots_[i].entry != 0) i = (i + 1) & mask;
    slots_[i] = {static_cast<uint32_t>(n + 1), static_cast<uint32_t>(hash >> 32)};
  }
}

}  // namespace app
