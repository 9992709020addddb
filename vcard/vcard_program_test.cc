// The built velmdb-vcard: its options, a conversion through standard input
// and output, and what is no file to convert.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/capped_run.h"
#include "host/run_program.h"
#include "host/scratch_dir.h"

namespace vcard {
namespace {

namespace fs = std::filesystem;

fs::path Program() {
  const char* bin = std::getenv("VELMDB_BIN");
  if (bin && *bin) return fs::path(bin) / "velmdb-vcard";
  return fs::read_symlink("/proc/self/exe").parent_path() / ".." / "bin" / "velmdb-vcard";
}

host::ExecResult RunTool(const std::vector<std::string>& args, const std::string& input = "") {
  return host::RunProgram({.argv = host::testing::CappedCommand(Program(), args),
                           .input = input,
                           .capture_output = true});
}

TEST(VcardProgram, HelpVersionAndUsage) {
  const host::ExecResult help = RunTool({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.output.find("FILE.ASC [DIR]"), std::string::npos);
  EXPECT_NE(help.output.find("from-vcf FILE.vcf|DIR"), std::string::npos);
  EXPECT_EQ(RunTool({"--version"}).output, "velmdb-vcard 6.0.0\n");
  const host::ExecResult unknown = RunTool({"--colour"});
  EXPECT_EQ(unknown.exit_code, 2);
  EXPECT_EQ(unknown.output.substr(0, 37), "velmdb-vcard: unknown option --colour");
  EXPECT_EQ(RunTool({"to-vcf"}).exit_code, 2);
  const host::ExecResult missing = RunTool({"from-vcf", "/nonexistent/x.vcf"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.output,
            "velmdb-vcard: cannot read /nonexistent/x.vcf: No such file or directory\n");
}

TEST(VcardProgram, ConvertsStandardInputToStandardOutput) {
  const host::ExecResult r =
      RunTool({"from-vcf", "-"}, "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann;;;\r\nEND:VCARD\r\n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.output,
            "\"\",\"Ann\",\"Lee\",\"\",\"\",\"\",\"\",\"\",\"\",\"() -\",\"\"\r\n\x1A\r\n"
            "velmdb-vcard: 1 card written.\n");
}

// Refused before anything of it is read: a device would never end, and a
// file over the limit is known by its size.
TEST(VcardProgram, AFolderADeviceOrAnOversizeFileIsRefusedUnread) {
  host::ScratchDir dir;
  const std::string huge = dir / "huge";
  dir.Write("huge", {});
  struct Case {
    std::string mode, file;
    std::uintmax_t size;  // of `file`, when it is made here
    std::string reason;
  };
  for (const Case& c : {Case{"from-vcf", "/dev/zero", 0, "is not a regular file"},
                        Case{"to-vcf", "/dev/zero", 0, "is not a regular file"},
                        Case{"from-vcf", huge, (1u << 30) + 1, "larger than 1 GB"},
                        Case{"to-vcf", huge, (512u << 20) + 1, "larger than 512 MB"}}) {
    if (c.size) fs::resize_file(huge, c.size);  // takes no room
    const host::ExecResult r = RunTool({c.mode, c.file});
    EXPECT_EQ(r.exit_code, 1) << c.mode << " " << c.file;
    EXPECT_EQ(r.output, "velmdb-vcard: cannot read " + c.file + ": " + c.reason + "\n");
    EXPECT_LT(r.peak_memory_kb, 128 * 1024) << c.mode << " " << c.file;
  }
}

// A vdir: one card per file named after its UID, written again only when it
// changed; read back as one run, a card that cannot be read reported.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(VcardProgram, WritesAndReadsAFolderOfCards) {
  host::ScratchDir dir;
  WriteText(dir / "VELMDB.ASC",
            "\"Mr.\",\"John\",\"Smith\",\"\",\"1 Main St\",\"\",\"Springfield\",\"IL\","
            "\"62701\",\"(217) 555-1234\",\"\"\r\n"
            "\"\",\"John\",\"Smith\",\"\",\"9 Elm St\",\"\",\"Peoria\",\"IL\",\"61602\","
            "\"() -\",\"\"\r\n\x1A\r\n");
  const std::string vdir = dir / "cards";
  const host::ExecResult first =
      RunTool({"to-vcf", "--vcard-version", "3.0", dir / "VELMDB.ASC", vdir + "/"});
  ASSERT_EQ(first.exit_code, 0) << first.output;
  EXPECT_EQ(first.output, "velmdb-vcard: 2 cards written to " + vdir + "/ (0 unchanged).\n");
  std::vector<fs::path> cards;
  for (const auto& e : fs::directory_iterator(vdir)) cards.push_back(e.path());
  ASSERT_EQ(cards.size(), 2u);  // two John Smiths, two UIDs
  for (const fs::path& card : cards) {
    std::ifstream in(card, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("VERSION:3.0\r\nUID:" + card.stem().string() + "\r\n"), std::string::npos)
        << text;
  }
  const auto written_at = fs::last_write_time(cards[0]);

  const host::ExecResult again =
      RunTool({"to-vcf", "--vcard-version", "3.0", dir / "VELMDB.ASC", vdir});
  EXPECT_EQ(again.output, "velmdb-vcard: 2 cards written to " + vdir + " (2 unchanged).\n");
  EXPECT_EQ(fs::last_write_time(cards[0]), written_at);

  WriteText(vdir + "/notes.txt", "not a card");
  WriteText(vdir + "/broken.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann;;;\r\n");
  const host::ExecResult back = RunTool({"from-vcf", vdir});
  EXPECT_EQ(back.exit_code, 0);
  EXPECT_NE(back.output.find("velmdb-vcard: " + vdir + "/broken.vcf:1: "), std::string::npos)
      << back.output;
  EXPECT_NE(back.output.find("\"John\",\"Smith\",\"\",\"1 Main St\""), std::string::npos);
  EXPECT_NE(back.output.find("\"John\",\"Smith\",\"\",\"9 Elm St\""), std::string::npos);
  EXPECT_NE(back.output.find("velmdb-vcard: 2 cards written, 1 skipped (1 incomplete).\n"),
            std::string::npos)
      << back.output;

  const host::ExecResult empty = RunTool({"from-vcf", dir.path()});
  EXPECT_EQ(empty.exit_code, 1);
  EXPECT_EQ(empty.output, "velmdb-vcard: " + dir.path() + " holds no .vcf file.\n");
}

// A card with a whole file in one name: the program holds a few copies of
// it at most, and its messages show the start of it, not all of it.
TEST(VcardProgram, AHugeValueTakesLittleMoreMemoryThanItselfAndIsShownInPart) {
  // The sanitizers keep freed memory for a while, so every copy ever made counts there.
  if (host::testing::kSanitized) GTEST_SKIP() << "peak memory is not the program's own";
  constexpr std::size_t kLine = 32 << 20;
  host::ScratchDir dir;
  const std::string vcf = dir / "huge.vcf";
  {
    // In pieces: the memory this test holds counts in the program's figure.
    std::ofstream out(vcf, std::ios::binary);
    out << "BEGIN:VCARD\r\nVERSION:3.0\r\nN:";
    const std::string piece(1 << 20, 'a');
    for (std::size_t i = 0; i < kLine / piece.size(); ++i) out << piece;
    out << ";Ann;;;\r\nEND:VCARD\r\n";
  }
  const host::ExecResult r = RunTool({"from-vcf", vcf});
  EXPECT_EQ(r.exit_code, 0);
  const std::string shown = std::string(60, 'a') + "...";
  EXPECT_NE(r.output.find("velmdb-vcard: " + vcf + ": card at line 1 (Ann " + std::string(56, 'a') +
                          "...): Last Name \"" + shown + "\" cut to 25 characters\n"),
            std::string::npos)
      << r.output.substr(0, 500);
  EXPECT_LT(r.output.size(), 1000u);
  EXPECT_LT(r.peak_memory_kb, 4 * kLine / 1024);
}

}  // namespace
}  // namespace vcard
