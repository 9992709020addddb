#include "app/gnu_options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace app {
namespace {

struct Answer {
  std::optional<int> code;
  std::string out, err;
};

Answer Ask(const std::vector<std::string>& parameters) {
  std::ostringstream out, err;
  Answer a;
  a.code = AnswerGnuOptions(parameters, "/home/ann/.local/share/velmdb/", out, err);
  a.out = out.str();
  a.err = err.str();
  return a;
}

TEST(GnuOptions, DosSwitchesAndOtherWordsRunTheProgram) {
  for (const std::vector<std::string>& p : std::vector<std::vector<std::string>>{
           {}, {"/S"}, {"/FADDRS", "/m"}, {"/s/a"}, {"help"}, {"-"}}) {
    const Answer a = Ask(p);
    EXPECT_FALSE(a.code.has_value()) << (p.empty() ? "" : p[0]);
    EXPECT_EQ(a.out + a.err, "");
  }
}

TEST(GnuOptions, VersionAndHelpGoToStandardOutput) {
  for (const char* option : {"--version", "-V"}) {
    const Answer version = Ask({option});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, std::string("velmdb ") + VELMDB_VERSION + "\n");
    EXPECT_EQ(version.err, "");
  }
  EXPECT_EQ(Ask({"-h"}).out, Ask({"--help"}).out);

  const Answer help = Ask({"/S", "--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_TRUE(help.out.starts_with("Usage: velmdb [/S] [/U] [/A] [/M] [/Fname]\n")) << help.out;
  for (const char* fact : {"/S ",
                           "/U ",
                           "/A ",
                           "/M ",
                           "/Fname",
                           "--version",
                           "VELMDB_HOME",
                           "VELMDB_KEYS",
                           "VELMDB_SCREEN",
                           "NO_COLOR",
                           "XDG_DATA_HOME",
                           "XDG_CONFIG_HOME",
                           "VELMDB.DAT",
                           "VELMDB.IXN",
                           "VELMDB.ASC",
                           "VELMDB.LCK",
                           "envelope-NNNN.pdf",
                           "ENGINE.ERR",
                           "velm.conf",
                           "/home/ann/.local/share/velmdb/",
                           "  124  ",
                           "  255  ",
                           "velmdb(1)"})
    EXPECT_NE(help.out.find(fact), std::string::npos) << fact;
  // Every line fits a terminal of 80 columns.
  std::istringstream lines(help.out);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
}

TEST(GnuOptions, AnUnknownOptionIsAUsageError) {
  for (const char* option : {"--hlep", "--", "--help=all", "--versio", "-x", "-v", "-help"}) {
    const Answer a = Ask({"/S", option, "--help"});
    EXPECT_EQ(a.code, kUsageExitCode) << option;
    EXPECT_EQ(a.out, "");
    EXPECT_EQ(a.err, std::string("velmdb: unknown option ") + option +
                         "\nUsage: velmdb [/S] [/U] [/A] [/M] [/Fname]\n"
                         "Try 'velmdb --help' for more information.\n");
  }
}

}  // namespace
}  // namespace app
