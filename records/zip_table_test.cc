#include "records/zip_table.h"

#include <gtest/gtest.h>

#include <string>

namespace records {
namespace {

std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

TEST(ParseZipTable, ReadsTheLinesAndNumbersTheStatesAlphabetically) {
  const std::string text =
      "zip\tcity\tstate\n"
      "00501\tHoltsville\tNY\n"
      "10001\tNew York\tNY\n"
      "60601\tChicago\tIL\r\n"
      "99501\tAnchorage\tAK\n";
  ZipTable t;
  std::string error;
  ASSERT_TRUE(ParseZipTable(Bytes(text), t, error)) << error;
  ASSERT_EQ(t.entries.size(), 4u);
  EXPECT_EQ(t.states, (std::vector<std::string>{"AK", "IL", "NY"}));
  const ZipEntry* e = t.Find(501);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(t.City(*e), "Holtsville");
  EXPECT_EQ(t.StateCode(e->state_index), "NY");
  EXPECT_EQ(t.StateCode(t.Find(60601)->state_index), "IL");
  EXPECT_EQ(t.City(*t.Find(60601)), "Chicago");
  EXPECT_EQ(t.StateCode(t.Find(99501)->state_index), "AK");
  EXPECT_EQ(t.Find(10002), nullptr);
  EXPECT_EQ(t.Find(0), nullptr);
  EXPECT_EQ(t.Find(99999), nullptr);
  EXPECT_EQ(t.StateCode(0), "");
  EXPECT_EQ(t.StateCode(4), "");
}

TEST(ParseZipTable, AHeaderAloneIsAnEmptyTable) {
  ZipTable t;
  std::string error;
  EXPECT_TRUE(ParseZipTable(Bytes("zip\tcity\tstate\n"), t, error)) << error;
  EXPECT_TRUE(t.entries.empty());
}

TEST(ParseZipTable, RefusesADamagedTableWhole) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"", "the file is empty"},
      {"zip,city,state\n", "line 1: not the header"},
      {"zip\tcity\tstate\n1000\tX\tNY\n", "line 2: the ZIP code is not five digits"},
      {"zip\tcity\tstate\n1000a\tX\tNY\n", "line 2: the ZIP code is not five digits"},
      {"zip\tcity\tstate\n10001\tX\tny\n", "line 2: the state is not two capital letters"},
      {"zip\tcity\tstate\n10001\tX\tNYC\n", "line 2: the state is not two capital letters"},
      {"zip\tcity\tstate\n10001\t\tNY\n", "line 2: the city is empty"},
      {"zip\tcity\tstate\n10001\tNew\x01York\tNY\n", "line 2: the city holds a character"},
      {"zip\tcity\tstate\n10001\tNew York\n", "line 2: not three tab-separated columns"},
      {"zip\tcity\tstate\n10001\tA\tNY\tX\n", "line 2: not three tab-separated columns"},
      {"zip\tcity\tstate\n10002\tA\tNY\n10001\tB\tNY\n", "line 3: the ZIP code is not above"},
      {"zip\tcity\tstate\n10001\tA\tNY\n10001\tB\tNY\n", "line 3: the ZIP code is not above"},
      {"zip\tcity\tstate\n\n10001\tA\tNY\n", "line 2: not three tab-separated columns"},
  };
  for (const Case& c : cases) {
    ZipTable t;
    t.states = {"untouched"};
    std::string error;
    EXPECT_FALSE(ParseZipTable(Bytes(c.text), t, error)) << c.text;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    EXPECT_EQ(t.states, std::vector<std::string>{"untouched"});
  }
  ZipTable t;
  std::string error;
  EXPECT_FALSE(ParseZipTable(Bytes("zip\tcity\tstate\n10001\t" + std::string(256, 'x') + "\tNY\n"),
                             t, error));
}

}  // namespace
}  // namespace records
