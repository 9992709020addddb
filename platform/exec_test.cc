#include "platform/exec.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/headless_rig.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// A fresh directory for one test, removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    std::string tmpl = (fs::temp_directory_path() / "exec-test-XXXXXX").string();
    path_ = mkdtemp(tmpl.data());
  }
  ~ScratchDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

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

TEST(RunProgram, SetsAndReplacesEnvironmentVariables) {
  ScopedEnv old("EXEC_TEST_VAR", "old");
  const ExecResult r = RunProgram({.argv = {"/bin/sh", "-c", "printf '%s' \"$EXEC_TEST_VAR\""},
                                   .env = {{"EXEC_TEST_VAR", "new"}},
                                   .capture_output = true});
  EXPECT_EQ(r.output, "new");
}

// Notes when the terminal is left and taken back, and whether the child had
// run by then (it leaves its "args" file behind).
class RecordingFrontEnd final : public FrontEnd {
 public:
  explicit RecordingFrontEnd(fs::path child_trace) : trace_(std::move(child_trace)) {}
  void Attach(const Memory&) override {}
  bool Monochrome() const override { return false; }
  void Present() override {}
  uint16_t WaitKey() override { return 0; }
  std::optional<uint16_t> PollKey() override { return std::nullopt; }
  void Bell() override {}
  void Suspend() override { events += fs::exists(trace_) ? "suspend-after " : "suspend "; }
  void Resume() override { events += fs::exists(trace_) ? "resume-after " : "resume "; }
  void Shutdown() override {}

  std::string events;

 private:
  fs::path trace_;
};

// A child at a path full of shell syntax that records what it was given.
class RunCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path dir = scratch_.path() / "odd dir 'q' $(touch injected); x";
    fs::create_directories(dir);
    child_ = dir / "velm child";
    WriteFile(child_,
              "#!/bin/sh\n"
              "out=\"$1\"; shift\n"
              "cp \"$VELM_SCREEN\" \"$out/page\"\n"
              "printf '%s' \"$VELM_SCREEN\" > \"$out/path\"\n"
              "printf '[%s]' \"$@\" > \"$out/args\"\n"
              "exit 7\n");
    fs::permissions(child_, fs::perms::owner_all);
  }

  ScratchDir scratch_;
  fs::path child_;
};

TEST_F(RunCommandTest, ChildSeesTheActiveTextPageAndItsArguments) {
  HeadlessRig rig;
  Memory& m = rig.machine.memory;
  const FarPtr video = rig.machine.VideoSegmentStart();
  const std::string text = "John Doe \x84";  // code page 437 bytes pass unchanged
  for (std::size_t i = 0; i < text.size(); ++i) {
    const uint16_t cell = static_cast<uint16_t>(2 * (15 * 80 + 1 + i));
    m.SetByte(video + cell, static_cast<uint8_t>(text[i]));
    m.SetByte(video + static_cast<uint16_t>(cell + 1), 0x30);
  }
  ScopedEnv stale(kScreenFileVariable, "/stale/page");

  const ExecResult r =
      RunCommand(rig.machine, child_.string(), {scratch_.path().string(), "/C", "it's $(x); y"});

  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.exit_code, 7);
  EXPECT_EQ(ReadFile(scratch_.path() / "args"), "[/C][it's $(x); y]");
  std::vector<uint8_t> expected(kScreenFileSize);
  m.Read(video, expected);
  const std::string page = ReadFile(scratch_.path() / "page");
  EXPECT_EQ(page, std::string(expected.begin(), expected.end()));
  EXPECT_EQ(page.substr(2 * (15 * 80 + 1), 2), "J\x30");
  // The screen file lived only as long as the child.
  const std::string screen_path = ReadFile(scratch_.path() / "path");
  EXPECT_NE(screen_path, "/stale/page");
  EXPECT_FALSE(screen_path.empty());
  EXPECT_FALSE(fs::exists(screen_path));
  EXPECT_EQ(rig.screen.suspends(), 1);
  EXPECT_FALSE(fs::exists("injected"));
}

TEST_F(RunCommandTest, TerminalIsLeftForExactlyTheChildsRun) {
  RecordingFrontEnd front_end(scratch_.path() / "args");
  VirtualClock clock;
  MemoryDosFiles files;
  Machine machine(front_end, clock, files);
  RunCommand(machine, child_.string(), {scratch_.path().string()});
  EXPECT_EQ(front_end.events, "suspend resume-after ");
}

TEST_F(RunCommandTest, MissingProgramIsTheShellsNotFoundStatus) {
  HeadlessRig rig;
  const ExecResult r = RunCommand(rig.machine, (scratch_.path() / "VELM.EXE").string(), {"@@"});
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.exit_code, 127);
  EXPECT_EQ(rig.screen.suspends(), 1);
}

TEST_F(RunCommandTest, NoPlaceForTheScreenFileRunsNothing) {
  ScopedEnv tmp("TMPDIR", (scratch_.path() / "missing").string());
  HeadlessRig rig;
  const ExecResult r = RunCommand(rig.machine, child_.string(), {scratch_.path().string()});
  EXPECT_EQ(r.error, dos_error::kPathNotFound);
  EXPECT_FALSE(fs::exists(scratch_.path() / "args"));
  EXPECT_EQ(rig.screen.suspends(), 0);
}

}  // namespace
}  // namespace platform
