#include "app/seen_contacts.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// Enough keys for the table to grow several times; each is found again with
// the place it was first met at, and keys that share a beginning, or differ
// only after a NUL, are kept apart.
TEST(SeenContacts, FindsEveryKeyAgainWithWhereItWasFirstMet) {
  SeenContacts seen;
  const auto key = [](int i) {
    return std::string("LEE            ANN") + '\0' + "Z" + std::to_string(i);
  };
  constexpr int kKeys = 20000;
  for (int i = 0; i < kKeys; ++i) ASSERT_EQ(seen.Insert(key(i), {i % 3 - 1, i}), nullptr) << i;
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kKeys));
  for (int i = 0; i < kKeys; ++i) {
    const MetAt* at = seen.Insert(key(i), {7, 7});
    ASSERT_NE(at, nullptr) << i;
    EXPECT_EQ(at->file, i % 3 - 1);
    EXPECT_EQ(at->line, i);
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kKeys));
  EXPECT_EQ(seen.Insert(std::string("LEE") + '\0' + "Z1", {}), nullptr);
  EXPECT_EQ(seen.Insert(std::string("LEE") + '\0' + "S1", {}), nullptr);
  EXPECT_EQ(seen.Insert("", {}), nullptr);
  EXPECT_NE(seen.Insert("", {}), nullptr);
}

}  // namespace
}  // namespace app
