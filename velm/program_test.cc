// The built velm program, run as VELMDB runs it, with no printer: each
// envelope is saved as a numbered PDF in the data folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "frontends/headless_rig.h"
#include "pc/exec.h"
#include "velm/velm_run.h"

namespace velm {
namespace {

namespace fs = std::filesystem;
using testing::AddressPage;
using testing::PdfText;
using testing::ReadFile;
using testing::RunVelmProgram;
using testing::ScratchDir;
using testing::VelmResult;
using testing::WriteFile;

class VelmProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // No print system can be reached, whatever this machine has set up.
    unsetenv("LPDEST");
    unsetenv("PRINTER");
    WriteFile(page_, AddressPage({"Mr. John Doe", "Acme Widgets", "12 Main St",
                                  "Springfield, Illinois 62701-1234"}));
  }
  VelmResult Run(const std::vector<std::string>& args, std::string config_home = "",
                 std::string data_folder = "") {
    if (data_folder.empty()) data_folder = home_.path().string();
    return RunVelmProgram(args, {{"VELM_SCREEN", page_.string()},
                                 {"VELMDB_HOME", data_folder},
                                 {"XDG_CONFIG_HOME", config_home},
                                 {"CUPS_SERVER", (home_.path() / "no-cups.sock").string()},
                                 {"HOME", user_.path().string()},
                                 {"VELM_PAUSE_MS", "0"}});
  }
  fs::path Saved(int n) const {
    return home_.path() / ("envelope-000" + std::to_string(n) + ".pdf");
  }

  ScratchDir home_, screen_dir_, user_;
  fs::path page_ = screen_dir_.path() / "page";
};

TEST_F(VelmProgram, SavesTheAddressAsAnEnvelopePdfWhenThereIsNoPrinter) {
  WriteFile(home_.path() / "velm.conf",
            "return_address = Jane Sender\nreturn_address = 1 Elm Rd\n");
  const VelmResult r = Run({"/C"});
  EXPECT_EQ(r.exit_code, 0) << r.output;
  // Short lines, for VELMDB's address box: no folder in them.
  EXPECT_EQ(r.output,
            "VELM: envelope 9.5 x 4.125 in; no default printer: saved in the data folder.\n"
            "VELM: envelope for Mr. John Doe saved as envelope-0001.pdf.\n");
  const std::string text = PdfText(Saved(1));
  for (const char* line : {"Mr. John Doe", "Acme Widgets", "12 Main St",
                           "Springfield, Illinois 62701-1234", "Jane Sender", "1 Elm Rd"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " not in:\n" << text;
  // The return address stands above and left of the address.
  EXPECT_LT(text.find("Jane Sender"), text.find("Mr. John Doe"));
}

TEST_F(VelmProgram, EnvelopeIsANumberTenPage) {
  ASSERT_EQ(Run({"/C"}).exit_code, 0);
  const auto info = testing::PdfInfo(Saved(1));
  EXPECT_NE(info.find("684 x 297 pts"), std::string::npos) << info;
}

TEST_F(VelmProgram, LaterEnvelopesTakeTheNextFreeNumberAndOverwriteNothing) {
  WriteFile(home_.path() / "envelope-0002.pdf", "keep");
  const VelmResult first = Run({"/C"});
  const VelmResult again = Run({"@@"});
  EXPECT_EQ(first.exit_code, 0);
  EXPECT_EQ(again.exit_code, 0);
  EXPECT_EQ(again.output, "VELM: envelope for Mr. John Doe saved as envelope-0004.pdf.\n");
  EXPECT_TRUE(fs::exists(Saved(3)));
  EXPECT_EQ(ReadFile(home_.path() / "envelope-0002.pdf"), "keep");
  EXPECT_FALSE(fs::exists(Saved(1)));
}

TEST_F(VelmProgram, EmptyAddressPrintsNothing) {
  WriteFile(page_, AddressPage({}));
  const VelmResult r = Run({"@@"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.output, "VELM: no address on the screen; nothing printed.\n");
  EXPECT_TRUE(fs::is_empty(home_.path()));
}

TEST_F(VelmProgram, SettingsProblemsAreToldOnTheFirstEnvelopeOnly) {
  WriteFile(home_.path() / "velm.conf", "printer = none\nwidth = 9\n");
  const VelmResult first = Run({"/C"});
  EXPECT_EQ(first.exit_code, 0);
  EXPECT_NE(first.output.find("VELM: velm.conf line 2: unknown key \"width\"\n"), std::string::npos)
      << first.output;
  EXPECT_NE(first.output.find("saved in the data folder (printer = none)"), std::string::npos)
      << first.output;
  const VelmResult again = Run({"@@"});
  EXPECT_EQ(again.output.find("velm.conf"), std::string::npos) << again.output;
}

// velm.conf is a setting: in $XDG_CONFIG_HOME/velmdb (by default
// ~/.config/velmdb), and only without one there in the data folder.
TEST_F(VelmProgram, ReadsVelmConfFromTheConfigFolderBeforeTheDataFolder) {
  ScratchDir config;
  WriteFile(home_.path() / "velm.conf", "width_in = 10\n");
  EXPECT_NE(Run({"/C"}, config.path().string()).output.find("envelope 10 x 4.125 in"),
            std::string::npos);
  fs::create_directories(user_.path() / ".config/velmdb");
  WriteFile(user_.path() / ".config/velmdb/velm.conf", "width_in = 11\n");
  EXPECT_NE(Run({"/C"}).output.find("envelope 11 x 4.125 in"), std::string::npos);
  fs::create_directories(config.path() / "velmdb");
  WriteFile(config.path() / "velmdb/velm.conf", "width_in = 12\n");
  EXPECT_NE(Run({"/C"}, config.path().string()).output.find("envelope 12 x 4.125 in"),
            std::string::npos);
  // A config folder that is not an absolute path does not count.
  EXPECT_NE(Run({"/C"}, "relative").output.find("envelope 11 x 4.125 in"), std::string::npos);
}

// A velm.conf that cannot be read whole is not read at all, and says so on
// every envelope, which is still printed: with the defaults, as without a
// file.
TEST_F(VelmProgram, AVelmConfThatCannotBeReadWholeLeavesEveryDefaultAndSaysSo) {
  const fs::path conf = home_.path() / "velm.conf";
  // 64 KB with a setting at each end: read whole.
  const std::string last = "\nheight_in = 5\n";
  std::string full = "width_in = 10\n#";
  full += std::string(64 * 1024 - full.size() - last.size(), '-') + last;
  WriteFile(conf, full);
  const VelmResult whole = Run({"/C"});
  EXPECT_NE(whole.output.find("VELM: envelope 10 x 5 in;"), std::string::npos) << whole.output;

  const auto expect_defaults = [&](const std::string& reason) {
    const std::string refused =
        "VELM: cannot read " + conf.string() + ": " + reason + "; every setting has its default.\n";
    const VelmResult first = Run({"/C"});
    EXPECT_EQ(first.exit_code, 0) << first.output;
    EXPECT_EQ(first.output.substr(0, refused.size()), refused);
    EXPECT_NE(first.output.find("VELM: envelope 9.5 x 4.125 in;"), std::string::npos)
        << first.output;
    const VelmResult again = Run({"@@"});
    EXPECT_EQ(again.exit_code, 0) << again.output;
    EXPECT_EQ(again.output.substr(0, refused.size()), refused);
  };
  // One byte more: none of it is taken, not even its first 64 KB.
  WriteFile(conf, "#" + full);
  expect_defaults("larger than 64 KB");
  fs::remove(conf);
  fs::create_directory(conf);
  expect_defaults("is a folder");
}

TEST_F(VelmProgram, SavesInTheDataFolderMakingItWhenMissing) {
  const fs::path data = home_.path() / "new" / "velmdb";
  const VelmResult r = Run({"@@"}, "", data.string());
  EXPECT_EQ(r.exit_code, 0) << r.output;
  EXPECT_TRUE(fs::exists(data / "envelope-0001.pdf")) << r.output;
  EXPECT_EQ(fs::status(data).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(VelmProgram, RefusesOtherArgumentsAndMissingPages) {
  EXPECT_EQ(Run({"/X"}).exit_code, 2);
  EXPECT_EQ(Run({"/C", "@@"}).exit_code, 2);
  WriteFile(page_, "too short");
  EXPECT_EQ(Run({"@@"}).exit_code, 3);
  fs::remove(page_);
  EXPECT_EQ(Run({"@@"}).exit_code, 3);
  EXPECT_TRUE(fs::is_empty(home_.path()));
}

// The whole hand-off: VELMDB's exec facility runs velm with the address block in emulated video
// memory.
TEST_F(VelmProgram, TakesTheAddressFromTheScreenTheExecFacilityHandsOver) {
  frontends::HeadlessRig rig;
  const std::string page = AddressPage({"Acme Widgets", "PO Box 7"});
  for (std::size_t i = 0; i < page.size(); ++i)
    rig.machine.memory.SetByte(rig.machine.VideoSegmentStart() + static_cast<uint16_t>(i),
                               static_cast<uint8_t>(page[i]));
  setenv("VELMDB_HOME", home_.path().string().c_str(), 1);
  setenv("CUPS_SERVER", (home_.path() / "no-cups.sock").string().c_str(), 1);
  setenv("VELM_PAUSE_MS", "0", 1);
  const host::ExecResult r =
      pc::RunCommand(rig.machine, testing::VelmProgramPath().string(), {"/C"});
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.exit_code, 0);
  const std::string text = PdfText(Saved(1));
  EXPECT_NE(text.find("Acme Widgets"), std::string::npos) << text;
  EXPECT_NE(text.find("PO Box 7"), std::string::npos) << text;
}

}  // namespace
}  // namespace velm
