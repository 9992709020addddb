#include "reset/command_line.h"

#include <gtest/gtest.h>

namespace reset {
namespace {

using Action = Command::Action;

TEST(ParseCommandLine, ReadsTheFolderTheCheckAndTheGnuOptions) {
  struct Case {
    std::vector<std::string> args;
    Action action;
    std::string dir;
  };
  const Case cases[] = {
      {{}, Action::kReset, ""},  // VELMDB's data folder
      {{"."}, Action::kReset, "."},
      {{"data"}, Action::kReset, "data"},
      {{"/home/a/.local/share/velmdb"}, Action::kReset, "/home/a/.local/share/velmdb"},
      {{"--check"}, Action::kCheck, ""},
      {{"--check", "data"}, Action::kCheck, "data"},
      {{"data", "--check"}, Action::kCheck, "data"},
      {{"--", "-odd"}, Action::kReset, "-odd"},
      {{"--check", "--", "--check"}, Action::kCheck, "--check"},
      {{"--help"}, Action::kHelp, ""},
      {{"-h"}, Action::kHelp, ""},
      {{"data", "--version"}, Action::kVersion, ""},
      {{"-V"}, Action::kVersion, ""},
      {{"--bogus", "--help"}, Action::kHelp, ""},  // --help wins wherever it stands
      {{"--bogus"}, Action::kUsageError, ""},
      {{"-x", "data"}, Action::kUsageError, ""},
      {{"a", "b"}, Action::kUsageError, ""},
      {{"--check=yes"}, Action::kUsageError, ""},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    const Command command = ParseCommandLine(c.args);
    EXPECT_EQ(command.action, c.action);
    if (c.action == Action::kUsageError) {
      EXPECT_FALSE(command.error.empty());
    } else {
      EXPECT_EQ(command.dir, c.dir);
    }
  }
}

TEST(HelpText, SaysWhereVelmdbKeepsItsData) {
  const std::string help = HelpText();
  for (const char* wanted : {"Usage: dbreset [--check] [DIR]", "$VELMDB_HOME",
                             "$XDG_DATA_HOME/velmdb", "~/.local/share/velmdb", "--version"}) {
    EXPECT_NE(help.find(wanted), std::string::npos) << wanted;
  }
  EXPECT_EQ(UsageText().rfind("Usage: dbreset", 0), 0u);
}

}  // namespace
}  // namespace reset
