#include "pc/machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/headless_rig.h"
#include "pc/bios.h"
#include "pc/halt.h"

namespace pc {
namespace {

TEST(Machine, BiosDataAreaDescribesAnEightyByTwentyFiveScreen) {
  frontends::HeadlessRig colour;
  const Memory& m = colour.machine.memory;
  EXPECT_EQ(m.Word(bios::kEquipment) & 0x30, 0x20);
  EXPECT_EQ(m.Byte(bios::kVideoMode), 3);
  EXPECT_EQ(m.Word(bios::kColumns), 80);
  EXPECT_EQ(m.Byte(bios::kRowsMinusOne), 24);
  EXPECT_EQ(m.Word(bios::kPageOffset), 0);
  EXPECT_EQ(colour.machine.VideoSegmentStart().segment, 0xB800);

  frontends::HeadlessRig mono("", true);
  EXPECT_EQ(mono.machine.memory.Word(bios::kEquipment) & 0x30, 0x30);
  EXPECT_EQ(mono.machine.memory.Byte(bios::kVideoMode), 7);
  EXPECT_EQ(mono.machine.VideoSegmentStart().segment, 0xB000);
  Registers r;
  mono.machine.Int(0x11, r);
  EXPECT_EQ(r.ax & 0x30, 0x30);
}

TEST(Machine, KeyboardBiosReadsAndTestsKeys) {
  frontends::HeadlessRig rig("ab");
  Registers r;
  r.ax = 0x0100;
  rig.machine.Int(0x16, r);
  EXPECT_FALSE(r.zero());
  EXPECT_EQ(r.ax, 0x1E61);  // the key stays in the buffer
  r.ax = 0x0000;
  rig.machine.Int(0x16, r);
  EXPECT_EQ(r.ax, 0x1E61);
  r.ax = 0x0000;
  rig.machine.Int(0x16, r);
  EXPECT_EQ(r.ax, 0x3062);
  r.ax = 0x0100;
  rig.machine.Int(0x16, r);
  EXPECT_TRUE(r.zero());
  r.ax = 0x0000;
  try {
    rig.machine.Int(0x16, r);
    FAIL() << "a read with the script exhausted must end the run";
  } catch (const HaltRequest& h) {
    EXPECT_EQ(h.code, 124);
    EXPECT_EQ(h.message, "key script exhausted");
  }
}

TEST(Machine, InsKeyTogglesTheInsertFlagWhenQueued) {
  frontends::HeadlessRig rig;
  EXPECT_EQ(rig.machine.memory.Byte(bios::kKeyboardFlags) & 0x80, 0);
  rig.machine.QueueKey(0x5200);
  EXPECT_EQ(rig.machine.memory.Byte(bios::kKeyboardFlags) & 0x80, 0x80);
  rig.machine.QueueKey(0x5200);
  EXPECT_EQ(rig.machine.memory.Byte(bios::kKeyboardFlags) & 0x80, 0);
}

TEST(Machine, KeyBufferHoldsFifteenKeys) {
  frontends::HeadlessRig rig;
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(rig.machine.QueueKey(0x1E61));
  EXPECT_FALSE(rig.machine.QueueKey(0x1E61));
}

TEST(Machine, VideoBiosCursorAndScroll) {
  frontends::HeadlessRig rig;
  Machine& m = rig.machine;
  Registers r;
  r.ax = 0x0200;
  r.dx = 0x0A05;  // row 10, column 5
  m.Int(0x10, r);
  r = {};
  r.ax = 0x0100;
  r.cx = 0x2000;
  m.Int(0x10, r);
  r = {};
  r.ax = 0x0300;
  m.Int(0x10, r);
  EXPECT_EQ(r.dx, 0x0A05);
  EXPECT_EQ(r.cx, 0x2000);

  // Fill rows 0-2 of columns 0-1 with distinct characters, scroll that window up one.
  const FarPtr v = m.VideoSegmentStart();
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 2; ++col)
      m.memory.SetWord(v + static_cast<uint16_t>(2 * (row * 80 + col)),
                       static_cast<uint16_t>(0x0700 | ('A' + row)));
  r = {};
  r.ax = 0x0601;
  r.bx = 0x1E00;
  r.cx = 0x0000;
  r.dx = 0x0201;
  m.Int(0x10, r);
  EXPECT_EQ(rig.screen.CellAt(1, 1).ch, 'B');
  EXPECT_EQ(rig.screen.CellAt(2, 2).ch, 'C');
  EXPECT_EQ(rig.screen.CellAt(1, 3).ch, ' ');
  EXPECT_EQ(rig.screen.CellAt(1, 3).attr, 0x1E);
  EXPECT_EQ(rig.screen.CellAt(3, 1).ch, ' ');  // outside the window untouched
  EXPECT_EQ(rig.screen.CellAt(3, 1).attr, 0x07);

  r = {};
  r.ax = 0x1A00;
  m.Int(0x10, r);
  EXPECT_EQ(r.al(), 0x1A);
}

TEST(Machine, SpeakerGateRingsTheBellOncePerSound) {
  frontends::HeadlessRig rig;
  rig.machine.Out(0x61, 3);
  rig.machine.Out(0x61, 3);
  rig.machine.Out(0x61, 0);
  rig.machine.Out(0x61, 3);
  EXPECT_EQ(rig.screen.bells(), 2);
}

// Writes one character through the video BIOS's teletype output.
void Teletype(Machine& m, char ch) {
  Registers r;
  r.set_ah(0x0E);
  r.set_al(static_cast<uint8_t>(ch));
  m.Int(0x10, r);
}

void SetCursor(Machine& m, int col, int row) {  // 0-based
  m.memory.SetByte(bios::kCursorPositions, static_cast<uint8_t>(col));
  m.memory.SetByte(bios::kCursorPositions + 1, static_cast<uint8_t>(row));
}

TEST(Machine, TeletypeWritesAtTheCursorKeepingEachCellsAttribute) {
  frontends::HeadlessRig rig;
  Machine& m = rig.machine;
  const FarPtr v = m.VideoSegmentStart();
  m.memory.SetWord(v + static_cast<uint16_t>(2 * (3 * 80 + 10)), 0x3000);  // black on cyan
  SetCursor(m, 10, 3);
  for (char c : std::string("ab\bc\rX\a")) Teletype(m, c);
  EXPECT_EQ(rig.screen.RowText(4).substr(0, 13), "X         ac ");
  EXPECT_EQ(rig.screen.CellAt(11, 4).attr, 0x30);
  EXPECT_EQ(rig.screen.CellAt(12, 4).attr, 0x07);
  EXPECT_EQ(rig.screen.bells(), 1);
  EXPECT_EQ(rig.screen.CursorCol(), 2);
  EXPECT_EQ(rig.screen.CursorRow(), 4);
  // A line feed alone goes straight down; past column 80 the next row begins.
  Teletype(m, '\n');
  EXPECT_EQ(rig.screen.CursorCol(), 2);
  EXPECT_EQ(rig.screen.CursorRow(), 5);
  SetCursor(m, 79, 6);
  Teletype(m, 'Y');
  Teletype(m, 'Z');
  EXPECT_EQ(rig.screen.CellAt(80, 7).ch, 'Y');
  EXPECT_EQ(rig.screen.CellAt(1, 8).ch, 'Z');
}

TEST(Machine, TeletypeScrollsTheWholeScreenAtTheBottom) {
  frontends::HeadlessRig rig;
  Machine& m = rig.machine;
  const FarPtr v = m.VideoSegmentStart();
  for (int row = 0; row < 25; ++row)
    m.memory.SetWord(v + static_cast<uint16_t>(2 * (row * 80 + 79)),
                     static_cast<uint16_t>(0x1700 | ('A' + row)));
  m.memory.SetWord(v + static_cast<uint16_t>(2 * (24 * 80)), 0x4E00);  // under the cursor
  SetCursor(m, 0, 24);
  Teletype(m, '\n');
  EXPECT_EQ(rig.screen.CellAt(80, 1).ch, 'B');
  EXPECT_EQ(rig.screen.CellAt(80, 24).ch, 'Y');
  EXPECT_EQ(rig.screen.CellAt(80, 25).ch, ' ');
  EXPECT_EQ(rig.screen.CellAt(80, 25).attr, 0x4E);  // the new line in that attribute
  EXPECT_EQ(rig.screen.CursorRow(), 25);
  // Writing past the last cell scrolls too.
  SetCursor(m, 79, 24);
  Teletype(m, 'Q');
  EXPECT_EQ(rig.screen.CellAt(80, 24).ch, 'Q');
  EXPECT_EQ(rig.screen.CursorCol(), 1);
  EXPECT_EQ(rig.screen.CursorRow(), 25);
}

// Counts the chances the machine gives the front end to present a due screen.
class CountingFrontEnd final : public FrontEnd {
 public:
  void Attach(const Memory&) override {}
  bool Monochrome() const override { return false; }
  void Present() override {}
  void PresentIfDue() override { ++chances; }
  uint16_t WaitKey() override { return 0x1C0D; }
  std::optional<uint16_t> PollKey() override { return std::nullopt; }
  void Bell() override {}
  void Suspend() override {}
  void Resume() override {}
  void Shutdown() override {}
  int chances = 0;
};

TEST(Machine, FileServiceAndKeyTestLetTheScreenBePresentedDuringLongWork) {
  CountingFrontEnd front_end;
  VirtualClock clock;
  MemoryDosFiles files;
  Machine m(front_end, clock, files);
  int handle = 0;
  ASSERT_EQ(m.files.Create("A.DAT", handle), 0);
  const std::vector<uint8_t> bytes = {1, 2, 3};
  EXPECT_EQ(m.files.Write(handle, bytes).count, 3u);
  EXPECT_EQ(m.files.Seek(handle, 0), 0);
  std::vector<uint8_t> back(3);
  EXPECT_EQ(m.files.ReadAt(handle, 0, back).count, 3u);
  EXPECT_EQ(m.files.Close(handle), 0);
  EXPECT_EQ(files.files.at("A.DAT"), bytes);  // the operations reach the files given
  EXPECT_EQ(front_end.chances, 5);
  Registers r;
  r.ax = 0x0100;
  m.Int(0x16, r);
  EXPECT_EQ(front_end.chances, 6);
}

}  // namespace
}  // namespace pc
