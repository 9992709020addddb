#include "pc/exec.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "frontends/headless_rig.h"
#include "host/reader_pause.h"
#include "host/scoped_env.h"
#include "pc/bios.h"

namespace pc {
namespace {

using host::ScopedEnv;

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

class WatchingFrontEnd final : public FrontEnd {
 public:
  void Attach(const Memory& memory) override { memory_ = &memory; }
  bool Monochrome() const override { return false; }
  void Present() override {
    std::string rows;
    for (uint16_t i = 0; i < 80 * 25; ++i)
      rows += static_cast<char>(memory_->Byte(FarPtr{0xB800, static_cast<uint16_t>(2 * i)}));
    shown.push_back(rows);
  }
  void HoldForReader(uint32_t ms) override {
    holds.push_back(ms);
    presented_before_hold = shown.size();
  }
  uint16_t WaitKey() override { return 0; }
  std::optional<uint16_t> PollKey() override { return std::nullopt; }
  void Bell() override {}
  void Suspend() override { ++suspends; }
  void Resume() override {}
  void Shutdown() override {}

  std::vector<std::string> shown;  // 2000 characters each
  std::vector<uint32_t> holds;
  std::size_t presented_before_hold = 0;
  int suspends = 0;

  // Row `row` (1-based) of the last screen presented.
  std::string LastRow(int row) const { return shown.back().substr(80 * (row - 1), 80); }

 private:
  const Memory* memory_ = nullptr;
};

// A machine on the watching front end, with a box of cells in black on
// cyan at row 16 and the cursor after it, as the address box leaves it.
struct WatchedMachine {
  WatchedMachine() {
    for (uint16_t col = 0; col < 40; ++col)
      machine.memory.SetWord(Cell(col, 15), static_cast<uint16_t>(0x3000 | (col < 3 ? 'A' : ' ')));
    machine.memory.SetByte(bios::kCursorPositions, 3);
    machine.memory.SetByte(bios::kCursorPositions + 1, 15);
  }
  FarPtr Cell(uint16_t col, uint16_t row) const {
    return machine.VideoSegmentStart() + static_cast<uint16_t>(2 * (row * 80 + col));
  }
  std::vector<uint8_t> Page() const {
    std::vector<uint8_t> page(kScreenFileSize + 2);
    machine.memory.Read(machine.VideoSegmentStart(), std::span(page.data(), kScreenFileSize));
    page[kScreenFileSize] = machine.memory.Byte(bios::kCursorPositions);
    page[kScreenFileSize + 1] = machine.memory.Byte(bios::kCursorPositions + 1);
    return page;
  }

  WatchingFrontEnd screen;
  VirtualClock clock;
  MemoryDosFiles files;
  Machine machine{screen, clock, files};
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
  frontends::HeadlessRig rig;
  Memory& m = rig.machine.memory;
  const FarPtr video = rig.machine.VideoSegmentStart();
  const std::string text = "John Doe \x84";  // code page 437 bytes pass unchanged
  for (std::size_t i = 0; i < text.size(); ++i) {
    const uint16_t cell = static_cast<uint16_t>(2 * (15 * 80 + 1 + i));
    m.SetByte(video + cell, static_cast<uint8_t>(text[i]));
    m.SetByte(video + static_cast<uint16_t>(cell + 1), 0x30);
  }
  ScopedEnv stale(kScreenFileVariable, "/stale/page");

  const host::ExecResult r =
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
  EXPECT_EQ(rig.screen.suspends(), 0);
  EXPECT_FALSE(fs::exists("injected"));
}

TEST_F(RunCommandTest, WhatTheChildSaysIsWrittenIntoTheScreenAndThePageComesBack) {
  const fs::path talker = scratch_.path() / "talker";
  WriteFile(talker,
            "#!/bin/sh\n"
            "printf 'VELM: envelope for Ann Lee saved.\\n'\n"
            "printf 'VELM: trouble\\n' >&2\n"
            "if read line; then echo \"typed: $line\"; else echo 'no keys for me'; fi\n");
  fs::permissions(talker, fs::perms::owner_all);
  WatchedMachine w;
  const std::vector<uint8_t> before = w.Page();

  const host::ExecResult r = RunCommand(w.machine, talker.string(), {});

  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(w.screen.suspends, 0);  // the terminal never leaves the program's screen
  ASSERT_FALSE(w.screen.shown.empty());
  // At the cursor, in order, standard error among standard output, on the box's cells.
  EXPECT_EQ(w.screen.LastRow(16).substr(0, 38), "AAAVELM: envelope for Ann Lee saved.  ");
  EXPECT_EQ(w.screen.LastRow(17).substr(0, 14), "VELM: trouble ");
  EXPECT_EQ(w.screen.LastRow(18).substr(0, 15), "no keys for me ");
  // The reader had the moment after the whole of it was shown.
  EXPECT_EQ(w.screen.holds, std::vector<uint32_t>{host::kDefaultReaderPauseMs});
  EXPECT_EQ(w.screen.presented_before_hold, w.screen.shown.size());
  // Then the page and the cursor are as they were, attributes included.
  EXPECT_EQ(w.Page(), before);
}

// The terminal shows the screen the child is handed before it runs, whether
// it says anything or not; a silent one is not waited for.
TEST_F(RunCommandTest, ASilentChildSeesTheScreenShownAndIsNotWaitedFor) {
  WatchedMachine w;
  const std::vector<uint8_t> before = w.Page();
  RunCommand(w.machine, child_.string(), {scratch_.path().string()});
  ASSERT_EQ(w.screen.shown.size(), 1u);
  EXPECT_EQ(w.screen.LastRow(16).substr(0, 4), "AAA ");
  EXPECT_TRUE(w.screen.holds.empty());
  EXPECT_EQ(w.Page(), before);
}

TEST_F(RunCommandTest, ALongReportScrollsTheScreenAndTheScreenComesBack) {
  const fs::path talker = scratch_.path() / "talker";
  WriteFile(talker, "#!/bin/sh\nfor i in $(seq 30); do echo \"line $i\"; done\n");
  fs::permissions(talker, fs::perms::owner_all);
  WatchedMachine w;
  const std::vector<uint8_t> before = w.Page();
  RunCommand(w.machine, talker.string(), {});
  ASSERT_FALSE(w.screen.shown.empty());
  EXPECT_EQ(w.screen.LastRow(24).substr(0, 8), "line 30 ");
  EXPECT_EQ(w.screen.LastRow(25).substr(0, 8), std::string(8, ' '));
  EXPECT_EQ(w.Page(), before);
}

TEST_F(RunCommandTest, MissingProgramIsTheShellsNotFoundStatusAndComplaint) {
  WatchedMachine w;
  const host::ExecResult r = RunCommand(w.machine, (scratch_.path() / "VELM.EXE").string(), {"@@"});
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.exit_code, 127);
  ASSERT_FALSE(w.screen.shown.empty());
  // The shell's complaint (its wording varies) names the program.
  EXPECT_NE(w.screen.shown.back().find("VELM.EXE"), std::string::npos);
  EXPECT_EQ(w.screen.holds.size(), 1u);
}

TEST_F(RunCommandTest, NoPlaceForTheScreenFileRunsNothing) {
  ScopedEnv tmp("TMPDIR", (scratch_.path() / "missing").string());
  frontends::HeadlessRig rig;
  const host::ExecResult r = RunCommand(rig.machine, child_.string(), {scratch_.path().string()});
  EXPECT_EQ(r.error, dos_error::kPathNotFound);
  EXPECT_FALSE(fs::exists(scratch_.path() / "args"));
  EXPECT_EQ(rig.screen.suspends(), 0);
}

}  // namespace
}  // namespace pc
