#include "reset/caseless_name.h"

#include <gtest/gtest.h>

#include "host/scratch_dir.h"

namespace reset {
namespace {

using host::ScratchDir;

TEST(FindCaseless, PrefersTheExactNameThenAnyCaseThenGivesTheExactName) {
  struct Case {
    std::vector<std::string> present;
    std::string wanted;
    std::string found;
  };
  const Case cases[] = {
      {{"VELMDB.DAT", "velmdb.dat"}, "VELMDB.DAT", "VELMDB.DAT"},
      {{"velmdb.dat"}, "VELMDB.DAT", "velmdb.dat"},
      {{"VelmDB.Dat", "velmdb.dat"}, "VELMDB.DAT", "VelmDB.Dat"},  // first in byte order
      {{"velmdb.dat"}, "velmdb.dat", "velmdb.dat"},
      {{"VELMDB.DA", "VELMDB.DAT2", "XELMDB.DAT"}, "VELMDB.DAT", "VELMDB.DAT"},
      {{}, "VELMDB.IXN", "VELMDB.IXN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wanted + " among " + std::to_string(c.present.size()) + " names");
    ScratchDir dir;
    for (const std::string& name : c.present) dir.Write(name, {1});
    EXPECT_EQ(FindCaseless(dir.path(), c.wanted), dir / c.found);
  }
}

TEST(FindCaseless, MissingDirectoryGivesTheExactName) {
  EXPECT_EQ(FindCaseless("/nonexistent-dbreset-dir", "VELMDB.DAT"),
            "/nonexistent-dbreset-dir/VELMDB.DAT");
}

}  // namespace
}  // namespace reset
