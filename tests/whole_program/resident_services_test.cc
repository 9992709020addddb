// The resident services as the whole program reaches them.
#include <gtest/gtest.h>

#include <string>

#include "tests/whole_program/velmdb_run.h"

namespace whole_program {
namespace {

TEST(ZipLookup, F2InTheAddFormAsksTheZipTableInstalledWithTheProgram) {
  const std::string table = "zip\tcity\tstate\n60601\tChicago\tIL\n";
  Files files = DataBaseOf({Person("ADAMS", "A")});
  files["/prog/zipcodes.tsv"] = std::vector<uint8_t>(table.begin(), table.end());
  struct Case {
    const char* what;
    const char* zip_table;
    const char* city;
    const char* state;
  };
  const Case cases[] = {
      {"the table installed", "/prog/zipcodes.tsv", "City: Chicago  ", "State: IL"},
      {"no table", "", "City:          ", "State:   "},
  };
  // Add, down to the ZIP code, type it and press F2.
  const std::string keys = "<Esc>a<Down><Down><Down><Down><Down><Down><Down><Down>60601<F2>";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session run(keys, files, {}, c.zip_table);
    EXPECT_EQ(run->exit_code, frontends::kScriptExhaustedExit);
    EXPECT_EQ(run.Row(17).substr(4, 15), c.city);
    EXPECT_EQ(run.Row(17).substr(42, 9), c.state);
  }
}

}  // namespace
}  // namespace whole_program
