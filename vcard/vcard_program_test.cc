// The built velmdb-vcard: its options, and a conversion through standard
// input and output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/exec.h"

namespace vcard {
namespace {

namespace fs = std::filesystem;

fs::path Program() {
  const char* bin = std::getenv("VELMDB_BIN");
  if (bin && *bin) return fs::path(bin) / "velmdb-vcard";
  return fs::read_symlink("/proc/self/exe").parent_path() / ".." / "bin" / "velmdb-vcard";
}

platform::ExecResult RunTool(const std::vector<std::string>& args, const std::string& input = "") {
  std::vector<std::string> argv = {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&1", Program().string()};
  argv.insert(argv.end(), args.begin(), args.end());
  return platform::RunProgram({.argv = argv, .input = input, .capture_output = true});
}

TEST(VcardProgram, HelpVersionAndUsage) {
  const platform::ExecResult help = RunTool({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.output.find("to-vcf FILE.ASC"), std::string::npos);
  EXPECT_NE(help.output.find("from-vcf FILE.vcf"), std::string::npos);
  EXPECT_EQ(RunTool({"--version"}).output, "velmdb-vcard 6.0.0\n");
  const platform::ExecResult unknown = RunTool({"--colour"});
  EXPECT_EQ(unknown.exit_code, 2);
  EXPECT_EQ(unknown.output.substr(0, 37), "velmdb-vcard: unknown option --colour");
  EXPECT_EQ(RunTool({"to-vcf"}).exit_code, 2);
  const platform::ExecResult missing = RunTool({"from-vcf", "/nonexistent/x.vcf"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.output,
            "velmdb-vcard: cannot read /nonexistent/x.vcf: No such file or directory\n");
}

TEST(VcardProgram, ConvertsStandardInputToStandardOutput) {
  const platform::ExecResult r =
      RunTool({"from-vcf", "-"}, "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann;;;\r\nEND:VCARD\r\n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.output,
            "\"\",\"Ann\",\"Lee\",\"\",\"\",\"\",\"\",\"\",\"\",\"() -\",\"\"\r\n\x1A\r\n"
            "velmdb-vcard: 1 card written.\n");
}

}  // namespace
}  // namespace vcard
