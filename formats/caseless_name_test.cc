#include "formats/caseless_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace formats {
namespace {

TEST(SameNameIgnoringCase, FoldsAsciiLettersOnly) {
  struct Case {
    std::string_view a, b;
    bool same;
  };
  const Case cases[] = {
      {"VELMDB.DAT", "velmdb.dat", true},
      {"VelmDB.Dat", "VELMDB.DAT", true},
      {"VELMDB.DAT", "VELMDB.DA", false},
      {"VELMDB.DAT", "VELMDB.DAT2", false},
      {"", "", true},
      {"\x84.DAT", "\x8E.DAT", false},  // ä and Ä in cp437
      {"[", "{", false},
      {"@", "`", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameNameIgnoringCase(c.a, c.b), c.same) << c.a << " ~ " << c.b;
    EXPECT_EQ(SameNameIgnoringCase(c.b, c.a), c.same) << c.b << " ~ " << c.a;
  }
}

TEST(PickCaseless, TheLeastMatchingNameInByteOrder) {
  const std::vector<std::string> listed = {"velmdb.dat", "VELMDB.IXN", "Velmdb.Dat", "VELMDB.DAT"};
  EXPECT_EQ(PickCaseless(listed, "velmdb.DAT"), "VELMDB.DAT");
  EXPECT_EQ(PickCaseless(std::vector<std::string>(listed.rbegin(), listed.rend()), "velmdb.DAT"),
            "VELMDB.DAT");
  EXPECT_EQ(PickCaseless(listed, "velmdb.ixn"), "VELMDB.IXN");
  EXPECT_EQ(PickCaseless(listed, "VELMDB.ASC"), "");
}

}  // namespace
}  // namespace formats
