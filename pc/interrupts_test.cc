#include "pc/interrupts.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

TEST(Interrupts, VectorLeadsToTheRoutineInstalledAtItsAddress) {
  Memory m;
  Interrupts ints(m);
  ints.Install({0x1234, 0x0010}, [](Registers& r) { r.ax = 0x0F0F; });
  ints.SetVector(0x16, {0x1234, 0x0010});
  EXPECT_EQ(m.Word({0, 0x58}), 0x0010);  // the table is in memory, offset first
  EXPECT_EQ(m.Word({0, 0x5A}), 0x1234);
  Registers r;
  r.ax = 0xF0F0;
  ints.Int(0x16, r);
  EXPECT_EQ(r.ax, 0x0F0F);
}

TEST(Interrupts, AHookCanChainToThePreviousVector) {
  Memory m;
  Interrupts ints(m);
  int bios_calls = 0;
  ints.Install({0xF000, 0x100}, [&](Registers&) { ++bios_calls; });
  ints.SetVector(0x16, {0xF000, 0x100});
  const FarPtr old = ints.Vector(0x16);
  ints.Install({0x2000, 0}, [&, old](Registers& r) {
    if (r.ax == 0xF0F0) {
      r.ax = 0x0F0F;
      return;
    }
    ints.FarCall(old, r);
  });
  ints.SetVector(0x16, {0x2000, 0});
  Registers a;
  a.ax = 0xF0F0;
  ints.Int(0x16, a);
  Registers b;
  b.ax = 0x0100;
  ints.Int(0x16, b);
  EXPECT_EQ(a.ax, 0x0F0F);
  EXPECT_EQ(bios_calls, 1);
}

TEST(Interrupts, AVectorToNowhereLeavesRegistersAlone) {
  Memory m;
  Interrupts ints(m);
  Registers r;
  r.ax = 0x7600;
  r.flags = 0x0202;
  ints.Int(0xB3, r);
  EXPECT_EQ(r.ax, 0x7600);
  EXPECT_EQ(r.flags, 0x0202);
}

}  // namespace
}  // namespace pc
