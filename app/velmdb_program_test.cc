// The built velmdb, run headless on key scripts that are not files of keys:
// each is refused with its reason before the program starts, in little
// memory whatever it would have given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/capped_run.h"
#include "host/run_program.h"
#include "host/scratch_dir.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Far below what reading a device or an endless pipe would take, far
// above what a refused start needs (the sanitizers' own included).
constexpr long kBoundedMemoryKb = 128 * 1024;

fs::path Program() {
  const char* bin = std::getenv("VELMDB_BIN");
  if (bin && *bin) return fs::path(bin) / "velmdb";
  return fs::read_symlink("/proc/self/exe").parent_path() / ".." / "bin" / "velmdb";
}

class VelmdbKeyScript : public ::testing::Test {
 protected:
  // velmdb headless on the key script `keys`; `input` is its standard input,
  // through a pipe.
  host::ExecResult Run(const std::string& keys, const std::string& input = "") {
    return host::RunProgram({.argv = host::testing::CappedCommand(Program().string()),
                             .env = {{"VELMDB_HOME", home_.path()}, {"VELMDB_KEYS", keys}},
                             .input = input,
                             .capture_output = true});
  }
  host::ScratchDir home_;
};

TEST_F(VelmdbKeyScript, WhatIsNoFileOfKeysIsRefusedWithExitStatusOne) {
  host::ScratchDir folder;
  struct Case {
    std::string keys, input, reason;
  };
  for (const Case& c : {
           Case{"/dev/zero", "", "is not a regular file"},
           Case{folder.path(), "", "is a folder"},
           Case{folder / "none", "", "No such file or directory"},
           // A pipe that gives more than any key script: read no further.
           Case{"/dev/stdin", std::string((16 << 20) + 1, 'a'), "larger than 16 MB"},
       }) {
    const host::ExecResult r = Run(c.keys, c.input);
    EXPECT_EQ(r.exit_code, 1) << c.keys;
    EXPECT_EQ(r.output, "velmdb: cannot read key script " + c.keys + ": " + c.reason + "\n");
    EXPECT_LT(r.peak_memory_kb, kBoundedMemoryKb) << c.keys;
  }
  EXPECT_TRUE(fs::is_empty(home_.path()));
}

TEST_F(VelmdbKeyScript, AKeyScriptFromAPipeRuns) {
  // The title, then no to the question whether to create the data base.
  const host::ExecResult r = Run("/dev/stdin", "<Esc>n");
  EXPECT_EQ(r.exit_code, 0) << r.output;
}

TEST_F(VelmdbKeyScript, AKeyScriptNotUnderstoodKeepsItsOwnStatus) {
  const host::ExecResult r = Run("/dev/stdin", "<Esc><NoSuchKey>");
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.output, "velmdb: key script line 1: unknown key <NoSuchKey>\n");
}

// Without a terminal or a key script the program never starts, and leaves no
// data folder behind: it is made only for a run that opens the data base.
TEST(VelmdbStart, NoTerminalMakesNoDataFolder) {
  host::ScratchDir home;
  const std::string folder = home / "not-yet";
  const host::ExecResult r =
      host::RunProgram({.argv = {Program().string()},
                        .env = {{"VELMDB_HOME", folder}, {"VELMDB_KEYS", ""}},
                        .input = "",
                        .capture_output = true});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_FALSE(fs::exists(folder));
  const host::ExecResult run =
      host::RunProgram({.argv = {Program().string()},
                        .env = {{"VELMDB_HOME", folder}, {"VELMDB_KEYS", "/dev/stdin"}},
                        .input = "<Esc>n",
                        .capture_output = true});
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_TRUE(fs::is_directory(folder));
}

}  // namespace
}  // namespace app
