// The index key of an address, and the upper case it is built with. VELMDB.IXN holds one
// (key, record number) entry per record in use, duplicates allowed, so the folding below
// decides the index order and must never change.
//
// The key: the first 15 characters of a name, upper-cased and padded with blanks to exactly 15,
// then at most 10 upper-cased characters of a second name, not padded (15 to 25 characters).
// The names are the last and first name (untrimmed) while either holds more than blanks,
// otherwise the company alone. Nothing is trimmed: blanks inside the characters taken stay.
//
// Upper case is that of code page 437: a-z, and the accented letters 81h-A7h, some of which
// keep their accent (ä → Ä) and some of which fold to the plain capital (è → E), as the PC's
// country tables did.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/address_record.h"

namespace formats {

inline constexpr std::size_t NameKeyLength = 25;

// Capitals of 81h..A7h, in order.
inline constexpr std::array<uint8_t, 0xA7 - 0x81 + 1> AccentedCapitals = {
    0x9A, 0x90, 0x41, 0x8E, 0x41, 0x8F, 0x80, 0x45, 0x45, 0x45,  // 81h-8Ah
    0x49, 0x49, 0x49, 0x8E, 0x8F, 0x90, 0x92, 0x92, 0x4F, 0x99,  // 8Bh-94h
    0x4F, 0x55, 0x55, 0x59, 0x99, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E,  // 95h-9Eh
    0x9F, 0x41, 0x49, 0x4F, 0x55, 0xA5, 0xA5, 0x41, 0x4F,        // 9Fh-A7h
};

inline constexpr char UpperCp437(char c) {
  const auto u = static_cast<uint8_t>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 0x20);
  if (u >= 0x81 && u <= 0xA7) return static_cast<char>(AccentedCapitals[u - 0x81]);
  return c;
}

// A name key in a fixed buffer, so that building one costs no allocation.
struct NameKeyText {
  std::array<char, NameKeyLength> chars{};
  std::size_t size = 0;
  std::string_view view() const { return {chars.data(), size}; }
};

inline NameKeyText MakeNameKeyText(std::string_view first_part, std::string_view second_part) {
  constexpr std::size_t kFirst = 15;
  constexpr std::size_t kSecond = NameKeyLength - kFirst;
  const std::string_view a = first_part.substr(0, kFirst);
  const std::string_view b = second_part.substr(0, kSecond);
  NameKeyText key;
  for (char c : a) key.chars[key.size++] = UpperCp437(c);
  while (key.size < kFirst) key.chars[key.size++] = ' ';
  for (char c : b) key.chars[key.size++] = UpperCp437(c);
  return key;
}

inline bool HoldsMoreThanBlanks(std::string_view text) {
  return text.find_first_not_of(' ') != std::string_view::npos;
}

inline NameKeyText RecordKeyText(std::string_view last_name, std::string_view first_name,
                                 std::string_view company) {
  if (HoldsMoreThanBlanks(last_name) || HoldsMoreThanBlanks(first_name)) {
    return MakeNameKeyText(last_name, first_name);
  }
  return MakeNameKeyText(company, "");
}

// The key of a stored address record (address_layout::kSize bytes).
inline NameKeyText RecordKeyText(const uint8_t* record) {
  namespace L = address_layout;
  return RecordKeyText(StoredString(record + L::kLastName, L::kLastNameCapacity),
                       StoredString(record + L::kFirstName, L::kFirstNameCapacity),
                       StoredString(record + L::kCompany, L::kCompanyCapacity));
}

}  // namespace formats
