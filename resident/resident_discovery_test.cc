#include "resident/resident_discovery.h"

#include <gtest/gtest.h>

#include "frontends/headless_rig.h"
#include "kit/kit.h"
#include "pc/bios.h"
#include "resident/resident_interface.h"
#include "resident/testing/resident_modules.h"

namespace resident {
namespace {

using pc::FarPtr;
using testing::ChainAnswer;
using testing::InstallTestModules;

constexpr uint32_t kOldMailbox = 0xCAFEF00D;

struct Rig : frontends::HeadlessRig {
  Rig() { machine.memory.SetDWord(pc::bios::kIntraApplicationArea, kOldMailbox); }
  uint32_t Mailbox() const { return machine.memory.DWord(pc::bios::kIntraApplicationArea); }
};

TEST(FindResidentChain, NoModuleGivesNilAndLeavesTheMailboxAlone) {
  Rig rig;
  EXPECT_TRUE(FindResidentChain(rig.machine).IsNil());
  EXPECT_TRUE(FindResidentModule(rig.machine, "VELM").IsNil());
  EXPECT_EQ(rig.Mailbox(), kOldMailbox);
}

TEST(FindResidentChain, FollowsEachWayOfAnswering) {
  struct Case {
    const char* what;
    ChainAnswer answer;
    bool found;
  };
  const Case cases[] = {
      {"address in ES:DI", ChainAnswer::kInRegisters, true},
      {"address through the mailbox", ChainAnswer::kThroughMailbox, true},
      {"first request answered, second not", ChainAnswer::kFirstRequestOnly, false},
      {"a wrong value in AX", ChainAnswer::kWrongReply, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    const testing::TestModules modules = InstallTestModules(rig.machine, {"VELM"}, c.answer);
    const FarPtr chain = FindResidentChain(rig.machine);
    EXPECT_EQ(chain, c.found ? modules.records[0] : FarPtr{});
    EXPECT_EQ(rig.Mailbox(), kOldMailbox);  // put back whatever happened
    // The module was asked with the mailbox cleared, so a stale address
    // there cannot pass for its answer.
    ASSERT_FALSE(modules.log->mailbox_seen.empty());
    for (uint32_t seen : modules.log->mailbox_seen) EXPECT_EQ(seen, 0u);
  }
}

TEST(FindResidentChain, AsksTheSecondWayOnlyAfterAnAnswerWithoutAddress) {
  Rig rig;
  const auto modules = InstallTestModules(rig.machine, {"VELM"}, ChainAnswer::kInRegisters);
  FindResidentChain(rig.machine);
  EXPECT_EQ(modules.log->mailbox_seen.size(), 1u);

  Rig mailbox;
  const auto m2 = InstallTestModules(mailbox.machine, {"VELM"}, ChainAnswer::kThroughMailbox);
  FindResidentChain(mailbox.machine);
  EXPECT_EQ(m2.log->mailbox_seen.size(), 2u);
}

TEST(FindResidentModule, WalksTheChainToTheNameAndComparesItByteForByte) {
  for (ChainAnswer answer : {ChainAnswer::kInRegisters, ChainAnswer::kThroughMailbox}) {
    Rig rig;
    const auto modules =
        InstallTestModules(rig.machine, {"PRTSC", "velm", "VELM", "VELMX", "VEL"}, answer);
    EXPECT_EQ(FindResidentModule(rig.machine, "VELM"), modules.records[2]);
    EXPECT_EQ(FindResidentModule(rig.machine, "velm"), modules.records[1]);
    EXPECT_EQ(FindResidentModule(rig.machine, "VEL"), modules.records[4]);
    EXPECT_TRUE(FindResidentModule(rig.machine, "Velm").IsNil());
    EXPECT_TRUE(FindResidentModule(rig.machine, "VELM ").IsNil());
    EXPECT_TRUE(FindResidentModule(rig.machine, "").IsNil());
    EXPECT_EQ(rig.Mailbox(), kOldMailbox);
  }
}

TEST(FindResidentModule, ANameDifferingOnlyInCaseIsNotVelm) {
  Rig rig;
  InstallTestModules(rig.machine, {"Velm", "vELM"}, ChainAnswer::kInRegisters);
  EXPECT_TRUE(FindResidentModule(rig.machine, kVelmModuleName).IsNil());
}

TEST(FindResidentModule, SeesModulesLoadedMeanwhile) {
  Rig rig;
  EXPECT_TRUE(FindResidentModule(rig.machine, "VELM").IsNil());
  const auto modules = InstallTestModules(rig.machine, {"VELM"}, ChainAnswer::kInRegisters);
  EXPECT_EQ(FindResidentModule(rig.machine, "VELM"), modules.records[0]);
}

TEST(FindResidentModule, AChainThatLoopsBackEndsTheWalk) {
  Rig rig;
  const auto modules = InstallTestModules(rig.machine, {"A", "B", "C"}, ChainAnswer::kInRegisters);
  rig.machine.memory.SetPointer(modules.records[2] + interface_layout::kNextInterface,
                                modules.records[0]);
  EXPECT_TRUE(FindResidentModule(rig.machine, "VELM").IsNil());
  EXPECT_EQ(FindResidentModule(rig.machine, "C"), modules.records[2]);
}

TEST(FindResidentModule, TheFoundRecordLeadsToTheModulesCommandRoutine) {
  Rig rig;
  const auto modules = InstallTestModules(rig.machine, {"ZIP", "VELM"}, ChainAnswer::kInRegisters);
  const FarPtr velm = FindResidentModule(rig.machine, "VELM");
  SetCommandCode(rig.machine.memory, velm, 1);
  pc::Registers r;
  rig.machine.interrupts.FarCall(CommandEntry(rig.machine.memory, velm), r);
  ASSERT_EQ(modules.log->commands.size(), 1u);
  EXPECT_EQ(modules.log->commands[0].module, "VELM");
  EXPECT_EQ(modules.log->commands[0].code, 1u);
}

TEST(FindResidentChain, TheKeyboardStillWorksThroughAModulesHook) {
  frontends::HeadlessRig rig("x");
  InstallTestModules(rig.machine, {"VELM"}, ChainAnswer::kThroughMailbox);
  EXPECT_EQ(kit::Kit(rig.machine).ReadKeyWord() & 0xFF, 'x');
}

}  // namespace
}  // namespace resident
