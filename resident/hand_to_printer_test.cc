#include "resident/hand_to_printer.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "book/program_rig.h"
#include "frontends/headless.h"
#include "frontends/headless_rig.h"
#include "pc/clock.h"
#include "pc/dos_files.h"
#include "resident/testing/resident_modules.h"
#include "resident/testing/velm_module.h"
#include "resident/velm_printer.h"

namespace resident {
namespace {

using testing::TestVelm;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A program directory of its own on disk, removed afterwards.
class ProgramDir {
 public:
  ProgramDir() {
    std::string pattern = ::testing::TempDir() + "velm-handoff-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~ProgramDir() { std::filesystem::remove_all(path_); }
  ProgramDir(const ProgramDir&) = delete;
  ProgramDir& operator=(const ProgramDir&) = delete;

  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  std::string WithSlash() const { return path_ + "/"; }

  // A velm (at `where` in this folder) that notes its arguments in "args",
  // one run a line, keeps the screen page it was given as "screen", and
  // fails, which must not matter.
  void WriteFakeVelm(const std::string& where = "velm") const {
    WriteProgram(
        "#!/bin/sh\n"
        "for a in \"$@\"; do printf '[%s]' \"$a\" >> '" +
            *this / "args" +
            "'; done\n"
            "echo >> '" +
            *this / "args" +
            "'\n"
            "cp \"$VELM_SCREEN\" '" +
            *this / "screen" +
            "'\n"
            "exit 3\n",
        0755, where);
  }
  void WriteProgram(const std::string& text, mode_t mode, const std::string& where = "velm") const {
    const std::string path = *this / where;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    chmod(path.c_str(), mode);
  }
  std::string Args() const { return ReadFile(*this / "args"); }

 private:
  std::string path_;
};

// One run of VELMDB whose folders and files are real, so the printer
// program is found and run as in use: the program file lies in `dir` (or in
// `dir`/`bin` for an installed layout), the data in a folder of its own.
struct ExecRig {
  explicit ExecRig(const std::string& keys = "", const std::string& program_sub = "")
      : screen(frontends::HeadlessRig::Keys(keys)), program_sub_(program_sub) {
    display.out.ScreenSetup();
    display.images.SetUpImageStack(8000);
    display.screen.palette = screen::PaletteFor(display.out.DisplayKind);
  }

  ProgramDir dir;
  ProgramDir data;
  frontends::HeadlessFrontEnd screen;
  std::string program_sub_;
  pc::VirtualClock clock;
  std::unique_ptr<pc::DosFiles> files = pc::MakePosixDosFiles();
  pc::Machine machine{screen, clock, *files,
                      pc::MachineOptions{data.WithSlash(), dir.WithSlash() + program_sub_}};
  screen::Display display{machine};
  VelmPrinter printer{display};
};

records::AddressRecord Address() {
  records::AddressRecord r;
  r.FirstName = "Ann";
  r.LastName = "Lee";
  r.City = "Tampa";
  r.State = "FL";
  r.Zip = "33602";
  return r;
}

// Row `row` of a 4000-byte text page, as characters.
std::string PageRow(const std::string& page, int row) {
  std::string text;
  for (std::size_t col = 0; col < 80; ++col) text += page.at(2 * (80 * (row - 1) + col));
  return text;
}

TEST(HandToPrinter, NeverRunsAVelmFoundInTheDataFolder) {
  ExecRig rig("x");
  rig.data.WriteFakeVelm();
  rig.printer.PrintAddress(Address(), records::kPersonFirstLayout);
  EXPECT_FALSE(std::filesystem::exists(rig.data / "args"));
  EXPECT_EQ(rig.screen.KeysLeft(), 0u);  // the box waited for a key instead
  EXPECT_EQ(rig.screen.suspends(), 0);
}

TEST(HandToPrinter, RunsTheVelmBesideTheProgramFileNotTheOneInTheDataFolder) {
  ExecRig rig;
  rig.data.WriteFakeVelm();
  rig.dir.WriteFakeVelm();
  rig.printer.PrintAddress(Address(), records::kPersonFirstLayout);
  EXPECT_EQ(rig.dir.Args(), "[/C]\n");
  EXPECT_FALSE(std::filesystem::exists(rig.data / "args"));
}

TEST(HandToPrinter, FindsTheInstalledVelmBesideItself) {
  // <prefix>/bin/velmdb runs <prefix>/bin/velm.
  ExecRig rig("", "bin/");
  std::filesystem::create_directories(rig.dir / "bin");
  rig.dir.WriteFakeVelm("bin/velm");
  rig.printer.PrintAddress(Address(), records::kPersonFirstLayout);
  EXPECT_EQ(rig.dir.Args(), "[/C]\n");
}

TEST(HandToPrinter, RunsVelmWithSlashCTheFirstTimeAndDoubleAtAfterwards) {
  ExecRig rig("x");
  rig.dir.WriteFakeVelm();
  ASSERT_TRUE(rig.printer.FirstExecPending());

  rig.printer.PrintAddress(Address(), records::kPersonFirstLayout);
  EXPECT_EQ(rig.dir.Args(), "[/C]\n");
  EXPECT_FALSE(rig.printer.FirstExecPending());  // although velm failed
  // velm was given the screen with the box and the block on it.
  const std::string page = ReadFile(rig.dir / "screen");
  ASSERT_EQ(page.size(), 4000u);
  EXPECT_EQ(PageRow(page, 16).substr(1, 8), "Ann Lee ");
  EXPECT_EQ(PageRow(page, 17).substr(1, 21), "Tampa, Florida 33602 ");
  EXPECT_EQ(PageRow(page, 22).substr(3, 21), "If VELM is not loaded");
  EXPECT_EQ(rig.screen.RowText(16).substr(1, 8), std::string(8, ' '));  // closed again

  rig.printer.PrintAddress(Address(), records::kCompanyFirstLayout);
  rig.printer.PrintAddress(Address(), records::kAttentionLayout);
  EXPECT_EQ(rig.dir.Args(), "[/C]\n[@@]\n[@@]\n");
  EXPECT_EQ(rig.screen.suspends(), 0);   // the terminal never left the program's screen
  EXPECT_EQ(rig.screen.KeysLeft(), 1u);  // and no key was waited for
}

TEST(HandToPrinter, AResidentVelmInBetweenDoesNotCountAsAStart) {
  ExecRig rig;
  rig.dir.WriteFakeVelm();
  rig.printer.PrintAddress(Address(), records::kPersonFirstLayout);
  {
    TestVelm velm(rig.machine, {"ZIPKEY", "VELM"});
    rig.printer.PrintAddress(Address(), records::kPersonFirstLayout);
    EXPECT_EQ(velm.calls().size(), 1u);
    velm.Remove();
  }
  rig.printer.PrintAddress(Address(), records::kPersonFirstLayout);
  EXPECT_EQ(rig.dir.Args(), "[/C]\n[@@]\n");
}

TEST(HandToPrinter, AResidentVelmComesBeforeTheProgram) {
  ExecRig rig;
  rig.dir.WriteFakeVelm();
  TestVelm velm(rig.machine, {"VELM"});
  rig.printer.HandToPrinter();
  rig.printer.HandToPrinter();
  ASSERT_EQ(velm.calls().size(), 2u);
  EXPECT_EQ(velm.calls()[1].command_code, kPrintCommand);
  EXPECT_FALSE(std::filesystem::exists(rig.dir / "args"));
  EXPECT_TRUE(rig.printer.FirstExecPending());
  EXPECT_EQ(rig.screen.suspends(), 0);
}

TEST(HandToPrinter, AVelmThatCannotBeRunStillCountsAsStarted) {
  ExecRig rig("x");
  rig.dir.WriteProgram("not a program\n", 0644);
  rig.printer.HandToPrinter();
  EXPECT_FALSE(rig.printer.FirstExecPending());
  EXPECT_EQ(rig.screen.KeysLeft(), 1u);

  rig.dir.WriteFakeVelm();
  rig.printer.HandToPrinter();
  EXPECT_EQ(rig.dir.Args(), "[@@]\n");
}

TEST(HandToPrinter, WithoutVelmTheBoxWaitsForOneKey) {
  book::ProgramRig rig("ab");
  VelmPrinter printer{rig.display};
  // Notes the screen when the key is read.
  std::string row16, row22;
  pc::Machine& m = rig.machine;
  const pc::FarPtr bios = m.interrupts.Vector(0x16);
  const pc::FarPtr hook = m.memory.Allocate(16);
  m.interrupts.Install(hook, [&](pc::Registers& r) {
    if (r.ah() == 0x00) row16 = rig.screen.RowText(16), row22 = rig.screen.RowText(22);
    m.interrupts.FarCall(bios, r);
  });
  m.interrupts.SetVector(0x16, hook);
  // Modules whose names only resemble VELM's are not asked.
  const testing::TestModules others =
      testing::InstallTestModules(m, {"velm", "VELMX"}, testing::ChainAnswer::kInRegisters);

  printer.PrintAddress(Address(), records::kPersonFirstLayout);

  EXPECT_EQ(row16.substr(1, 8), "Ann Lee ");
  EXPECT_EQ(row22.substr(3, 50), "If VELM is not loaded  -  Hit any key to return to");
  EXPECT_EQ(rig.screen.KeysLeft(), 1u);
  EXPECT_TRUE(others.log->commands.empty());
  EXPECT_TRUE(printer.FirstExecPending());
  EXPECT_EQ(rig.screen.suspends(), 0);
  EXPECT_EQ(rig.screen.bells(), 0);
}

}  // namespace
}  // namespace resident
