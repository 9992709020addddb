#include "records/state_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace records {
namespace {

TEST(StateTable, Holds86EntriesOfCodeBlankName) {
  ASSERT_EQ(StateTable.size(), 86u);
  std::set<std::string_view> codes;
  for (std::string_view entry : StateTable) {
    SCOPED_TRACE(std::string(entry));
    ASSERT_GE(entry.size(), 4u);
    EXPECT_LE(entry.size(), 30u);  // string[30]
    EXPECT_TRUE(entry[0] >= 'A' && entry[0] <= 'Z');
    EXPECT_TRUE(entry[1] >= 'A' && entry[1] <= 'Z');
    EXPECT_EQ(entry[2], ' ');
    EXPECT_TRUE(codes.insert(entry.substr(0, 2)).second) << "code twice";
  }
}

TEST(StateTable, KeepsTheStoredOrderAndTexts) {
  EXPECT_EQ(StateEntry(1), "AB Alberta");
  EXPECT_EQ(StateEntry(6), "AZ Arizona");
  EXPECT_EQ(StateEntry(7), "AU Australia");  // out of alphabetical order, as stored
  EXPECT_EQ(StateEntry(13), "DC Dist of Columbia");
  EXPECT_EQ(StateEntry(17), "FM Federated States of Microne");
  EXPECT_EQ(StateEntry(17).size(), 30u);
  EXPECT_EQ(StateEntry(44), "NC North Carolina");
  EXPECT_EQ(StateEntry(55), "NY New York");
  EXPECT_EQ(StateEntry(69), "SK Saskachewan");
  EXPECT_EQ(StateEntry(71), "SU Finland");
  EXPECT_EQ(StateEntry(86), "YK Yukon");
  EXPECT_EQ(StateEntry(0), "");
  EXPECT_EQ(StateEntry(87), "");
  // Apart from AU, the codes run in alphabetical order.
  for (int n = 2; n <= 86; ++n) {
    if (n == 7 || n == 8) continue;
    EXPECT_LT(StateEntry(n - 1).substr(0, 2), StateEntry(n).substr(0, 2)) << n;
  }
  EXPECT_LT(StateEntry(5).substr(0, 2), StateEntry(7).substr(0, 2));
  EXPECT_LT(StateEntry(7).substr(0, 2), StateEntry(8).substr(0, 2));
}

TEST(IsKnownState, ComparesTheCodeExactly) {
  EXPECT_TRUE(IsKnownState("NY"));
  EXPECT_TRUE(IsKnownState("AB"));
  EXPECT_TRUE(IsKnownState("YK"));
  EXPECT_TRUE(IsKnownState("AU"));
  EXPECT_FALSE(IsKnownState("ny"));
  EXPECT_FALSE(IsKnownState("N"));
  EXPECT_FALSE(IsKnownState("N "));
  EXPECT_FALSE(IsKnownState(""));
  EXPECT_FALSE(IsKnownState("NY "));
  EXPECT_FALSE(IsKnownState("NY New York"));
  EXPECT_FALSE(IsKnownState("ZZ"));
  EXPECT_FALSE(IsKnownState("AE"));  // military mail codes are not in the table
}

TEST(StateDisplayName, ExpandsKnownCodesUnlessAbbreviated) {
  struct Case {
    const char* code;
    bool abbreviated;
    const char* shown;
  };
  const Case cases[] = {
      {"NY", false, "New York"},
      {"FM", false, "Federated States of Microne"},
      {"SU", false, "Finland"},
      {"SK", false, "Saskachewan"},
      {"DC", false, "Dist of Columbia"},
      {"ZZ", false, "ZZ"},
      {"ny", false, "ny"},
      {"", false, ""},
      {"  ", false, "  "},
      {"NY", true, "NY"},
      {"ZZ", true, "ZZ"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StateDisplayName(c.code, c.abbreviated), c.shown)
        << c.code << (c.abbreviated ? " /A" : "");
  }
}

}  // namespace
}  // namespace records
