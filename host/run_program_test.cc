#include "host/run_program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "host/dos_error.h"
#include "host/scoped_env.h"

namespace host {
namespace {

namespace fs = std::filesystem;

TEST(ShellQuote, TheShellGivesBackEveryWordUnchanged) {
  const std::vector<std::string> words = {
      "plain",       "",           "two words",   "it's",       "''",    "$(touch injected)",
      "`id`",        "a; echo no", "back\\slash", "\"double\"", "$HOME", "*",
      "line\nbreak", "-n"};
  for (const std::string& w : words) {
    const ExecResult r = RunProgram(
        {.argv = {"/bin/sh", "-c", "printf '%s|' " + ShellQuote(w)}, .capture_output = true});
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.output, w + "|") << "word: " << w;
  }
  EXPECT_FALSE(fs::exists("injected"));
  EXPECT_EQ(ShellQuote("it's"), "'it'\\''s'");
  EXPECT_EQ(BuildCommandLine("/a b/velm", {"/C"}), "'/a b/velm' '/C'");
}

TEST(RunProgram, FeedsInputAndCollectsOutputOfAnySize) {
  std::string big;
  for (int i = 0; big.size() < 1'000'000; ++i) big += "line " + std::to_string(i) + "\n";
  const ExecResult r = RunProgram({.argv = {"cat"}, .input = big, .capture_output = true});
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.output, big);
}

TEST(RunProgram, ReportsExitCodesSignalsAndMissingPrograms) {
  EXPECT_EQ(RunProgram({.argv = {"/bin/sh", "-c", "exit 3"}}).exit_code, 3);
  EXPECT_EQ(RunProgram({.argv = {"/bin/sh", "-c", "kill -TERM $$"}}).exit_code, 128 + 15);
  const ExecResult missing = RunProgram({.argv = {"/no/such/program"}});
  EXPECT_EQ(missing.error, dos_error::kFileNotFound);
  // A child that stops reading early does not take this program with it.
  const ExecResult closed = RunProgram(
      {.argv = {"/bin/sh", "-c", "exec 0<&-; exit 4"}, .input = std::string(1 << 20, 'x')});
  EXPECT_EQ(closed.exit_code, 4);
}

TEST(RunProgram, ReportsTheChildsPeakMemory) {
  // dd fills a buffer of its block size: more than this test holds.
  const ExecResult big = RunProgram(
      {.argv = {"dd", "if=/dev/zero", "of=/dev/null", "bs=256M", "count=1", "status=none"}});
  ASSERT_EQ(big.exit_code, 0);
  EXPECT_GE(big.peak_memory_kb, 256 * 1024);
  EXPECT_GT(RunProgram({.argv = {"true"}}).peak_memory_kb, 0);
}

TEST(RunProgram, SetsAndReplacesEnvironmentVariables) {
  ScopedEnv old("EXEC_TEST_VAR", "old");
  const ExecResult r = RunProgram({.argv = {"/bin/sh", "-c", "printf '%s' \"$EXEC_TEST_VAR\""},
                                   .env = {{"EXEC_TEST_VAR", "new"}},
                                   .capture_output = true});
  EXPECT_EQ(r.output, "new");
}

TEST(TemporaryFile, HoldsItsBytesWhileItLivesAndGoesAfter) {
  std::string path;
  {
    const TemporaryFile file("velmdb-test", "page");
    ASSERT_EQ(file.error(), 0);
    path = file.path();
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "page");
  }
  EXPECT_FALSE(fs::exists(path));
  ScopedEnv nowhere("TMPDIR", "/nonexistent-velmdb-tmp");
  const TemporaryFile none("velmdb-test", "page");
  EXPECT_EQ(none.error(), ENOENT);
  EXPECT_EQ(none.path(), "");
}

}  // namespace
}  // namespace host
