#include "formats/name_key.h"

#include <gtest/gtest.h>

#include <string>

namespace formats {
namespace {

TEST(UpperCp437, FoldsAsciiAndTheAccentedLettersOnly) {
  const std::pair<uint8_t, uint8_t> cases[] = {
      {'a', 'A'},   {'z', 'Z'},   {'A', 'A'},   {'0', '0'},   {'{', '{'},   {0x81, 0x9A},
      {0x82, 0x90}, {0x84, 0x8E}, {0x8A, 0x45}, {0x94, 0x99}, {0xA4, 0xA5}, {0xA7, 0x4F},
      {0x80, 0x80}, {0xA8, 0xA8}, {0xE1, 0xE1}, {0xFF, 0xFF},
  };
  for (const auto& [in, out] : cases) {
    EXPECT_EQ(static_cast<uint8_t>(UpperCp437(static_cast<char>(in))), out) << int{in};
  }
}

// A stored record with the three fields the key looks at; length bytes as given.
std::array<uint8_t, address_layout::kSize> Record(std::string_view last, std::string_view first,
                                                  std::string_view company,
                                                  int last_length_byte = -1) {
  std::array<uint8_t, address_layout::kSize> r{};
  const auto put = [&r](std::size_t at, std::string_view s) {
    r[at] = static_cast<uint8_t>(s.size());
    std::copy(s.begin(), s.end(), r.begin() + static_cast<std::ptrdiff_t>(at) + 1);
  };
  put(address_layout::kLastName, last);
  put(address_layout::kFirstName, first);
  put(address_layout::kCompany, company);
  if (last_length_byte >= 0) r[address_layout::kLastName] = static_cast<uint8_t>(last_length_byte);
  return r;
}

TEST(RecordKeyText, TakesNamesOrTheCompanyFromTheStoredBytes) {
  struct Case {
    const char* what;
    std::array<uint8_t, address_layout::kSize> record;
    std::string key;
  };
  const Case cases[] = {
      {"names", Record("Smith", "john", "Acme"), "SMITH          JOHN"},
      {"first name only", Record("", "Ann", "Acme"), "               ANN"},
      {"blank names take the company", Record("   ", " ", "Acme Inc."), "ACME INC.      "},
      {"cut to 15 and 10", Record("Abcdefghijklmnopq", "Abcdefghijklm", ""),
       "ABCDEFGHIJKLMNOABCDEFGHIJ"},
      {"blanks inside stay", Record(" de la Cruz ", "M ", ""), " DE LA CRUZ    M "},
      {"nothing at all", Record("", "", ""), std::string(15, ' ')},
      // A length byte above the field's 25 reads as 25, never past the field.
      {"damaged length", Record("Zed", "Al", "", 200),
       std::string("ZED") + std::string(12, '\0') + "AL"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(RecordKeyText(c.record.data()).view()), c.key) << c.what;
  }
}

}  // namespace
}  // namespace formats
