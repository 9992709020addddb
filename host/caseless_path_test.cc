#include "host/caseless_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/scratch_dir.h"

namespace host {
namespace {

TEST(ResolveCaseless, PrefersTheExactNameThenAnyCaseThenGivesTheExactName) {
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
    EXPECT_EQ(ResolveCaseless(dir / c.wanted), dir / c.found);
  }
}

TEST(ResolveCaseless, EveryComponentIsFoundAndAMissingOneKeptAsGiven) {
  ScratchDir dir;
  std::filesystem::create_directory(dir / "Data");
  std::ofstream(dir / "Data/velmdb.dat") << "x";
  EXPECT_EQ(ResolveCaseless(dir / "DATA/VELMDB.DAT"), dir / "Data/velmdb.dat");
  EXPECT_EQ(ResolveCaseless(dir / "DATA/NEW.ASC"), dir / "Data/NEW.ASC");
  EXPECT_EQ(ResolveCaseless("/nonexistent-velmdb-dir/VELMDB.DAT"),
            "/nonexistent-velmdb-dir/VELMDB.DAT");
  EXPECT_EQ(ResolveCaseless(""), "");
}

}  // namespace
}  // namespace host
