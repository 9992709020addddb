#include "records/record_fingerprint.h"

#include "records/trim_right.h"

namespace records {
namespace {

// FNV-1a, 64 bits: no cryptographic strength is needed, only that an edit
// is told from no edit.
constexpr uint64_t kOffsetBasis = 14695981039346656037ull;
constexpr uint64_t kPrime = 1099511628211ull;
constexpr uint8_t kFieldSeparator = 0x1F;

void MixBytes(uint64_t& hash, std::string_view bytes) {
  for (const char c : bytes) {
    hash ^= static_cast<uint8_t>(c);
    hash *= kPrime;
  }
}

void Mix(uint64_t& hash, std::string_view text) {
  MixBytes(hash, text);
  hash ^= kFieldSeparator;
  hash *= kPrime;
}

}  // namespace

uint64_t ContactFingerprint(const AddressRecord& r) {
  uint64_t hash = kOffsetBasis;
  for (const std::string_view field :
       {r.Title.view(), r.LastName.view(), r.FirstName.view(), r.Company.view(), r.Street1.view(),
        r.Street2.view(), r.City.view(), r.State.view(), r.Zip.view(), r.Phone.view(),
        r.Ext.view()})
    Mix(hash, TrimmedRight(field));
  return hash;
}

uint64_t BytesFingerprint(std::string_view bytes) {
  uint64_t hash = kOffsetBasis;
  MixBytes(hash, bytes);
  return hash;
}

std::string FingerprintText(uint64_t fingerprint) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, fingerprint >>= 4) out[i] = kHex[fingerprint & 15];
  return out;
}

bool ParseFingerprint(std::string_view text, uint64_t& fingerprint) {
  if (text.size() != 16) return false;
  uint64_t value = 0;
  for (const char c : text) {
    int digit = 0;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else
      return false;
    value = value << 4 | static_cast<uint64_t>(digit);
  }
  fingerprint = value;
  return true;
}

}  // namespace records
