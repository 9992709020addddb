#include "screen/image_stack.h"

#include <gtest/gtest.h>

#include <functional>

#include "frontends/headless_rig.h"
#include "screen/image_test_support.h"
#include "screen/packed_image.h"

namespace screen {
namespace {

using pc::FarPtr;
using testing::FillScreen;
using testing::PlaceRecord;
using testing::PlainImage;
using testing::ReadRecord;
using testing::ScreenBytes;

constexpr uint16_t kPool = 8000;
constexpr uint16_t kHelpBoxSave = 2 * 79 * 21 + 14;  // 3332

struct StackRig : frontends::HeadlessRig {
  explicit StackRig(bool mono = false, uint16_t pool = kPool) : HeadlessRig("", mono) {
    out.ScreenSetup();
    stack.SetUpImageStack(pool);
    FillScreen(machine.memory, Video());
  }
  uint16_t Video() const { return out.VideoBase.segment; }
  std::vector<uint8_t> Screen() const { return ScreenBytes(machine.memory, Video()); }
  frontends::Cell At(int col, int row) const { return screen.CellAt(col, row); }

  Output out{machine};
  ImageStack stack{out};
};

// The cells a stored box shows, read back from its packed record.
std::vector<uint8_t> BoxCellsOf(StackRig& rig, int n) {
  const std::vector<uint8_t> record = ReadRecord(rig.machine.memory, rig.stack.PackedScreen(n));
  std::vector<uint8_t> cells(ParseImageHeader(record)->CellBytes);
  EXPECT_TRUE(UnpackCells(std::span(record).subspan(kImageHeaderSize), cells));
  return cells;
}

// `screen` with the rectangle's cells replaced by `cells`.
std::vector<uint8_t> Overlay(std::vector<uint8_t> screen, int left, int top, int right, int bottom,
                             const std::vector<uint8_t>& cells) {
  const int width = right - left + 1;
  for (int row = top; row <= bottom; ++row)
    for (int col = left; col <= right; ++col)
      for (int b = 0; b < 2; ++b)
        screen[2 * (80 * (row - 1) + col - 1) + b] =
            cells[2 * ((row - top) * width + col - left) + b];
  return screen;
}

TEST(ImageStack, SetUpTakesThePoolAndTheUnpackBuffer) {
  frontends::HeadlessRig raw;
  Output out(raw.machine);
  ImageStack stack(out);
  EXPECT_EQ(stack.PoolTop, 0);
  EXPECT_EQ(stack.EffectDelay, 0);
  EXPECT_TRUE(stack.Pool().IsNil());
  stack.SetUpImageStack(kPool);
  EXPECT_EQ(stack.PoolSize, kPool);
  EXPECT_EQ(stack.PoolTop, kPool);
  EXPECT_EQ(stack.ImageError, kImageDone);
  EXPECT_FALSE(stack.Pool().IsNil());
  EXPECT_FALSE(stack.UnpackBuffer().IsNil());
}

TEST(ImageStack, ShowingAndRestoringTheHelpBoxGivesTheScreenBack) {
  StackRig rig;
  const std::vector<uint8_t> before = rig.Screen();
  rig.stack.EffectDelay = 2;
  rig.stack.ShowImage(ImageEffect::kOpenFromCentre, rig.stack.PackedScreen(1));
  EXPECT_EQ(rig.stack.ImageError, kImageDone);
  EXPECT_EQ(rig.stack.PoolTop, kPool - kHelpBoxSave);
  EXPECT_EQ(rig.Screen(), Overlay(before, 1, 3, 79, 23, BoxCellsOf(rig, 1)));

  // The saved area is a plain record of exactly the cells under the box.
  const std::vector<uint8_t> saved =
      ReadRecord(rig.machine.memory, rig.stack.Pool() + rig.stack.PoolTop);
  const ImageHeader h = *ParseImageHeader(saved);
  EXPECT_EQ(h.ImageForm, kFormPlain);
  EXPECT_EQ(h.ClassLetter, 'W');
  EXPECT_EQ(h.CellBytes, 3318);
  EXPECT_EQ(Overlay(rig.Screen(), 1, 3, 79, 23, {saved.begin() + 14, saved.end()}), before);

  rig.stack.RestoreImage(ImageEffect::kCloseFromSides);
  EXPECT_EQ(rig.Screen(), before);
  EXPECT_EQ(rig.stack.PoolTop, kPool);
  EXPECT_EQ(rig.stack.ImageError, kImageDone);
}

TEST(ImageStack, NestedBoxesComeOffInReverseOrder) {
  StackRig rig;
  const std::vector<uint8_t> bare = rig.Screen();
  rig.stack.ShowImage(ImageEffect::kOpenFromCentre, rig.stack.PackedScreen(1));
  const std::vector<uint8_t> with_help = rig.Screen();
  rig.stack.ShowImage(ImageEffect::kOpenFromCentre, rig.stack.PackedScreen(3));
  EXPECT_EQ(rig.stack.PoolTop, kPool - kHelpBoxSave - (2 * 47 * 3 + 14));
  EXPECT_EQ(rig.Screen(), Overlay(with_help, 16, 11, 62, 13, BoxCellsOf(rig, 3)));

  rig.stack.RestoreImage(ImageEffect::kCloseFromSides);
  EXPECT_EQ(rig.Screen(), with_help);
  EXPECT_EQ(rig.stack.PoolTop, kPool - kHelpBoxSave);
  rig.stack.RestoreImage(ImageEffect::kCloseFromSides);
  EXPECT_EQ(rig.Screen(), bare);
  EXPECT_EQ(rig.stack.PoolTop, kPool);
}

TEST(ImageStack, TwoHelpBoxesFitTheThirdDoesNot) {
  StackRig rig;
  rig.stack.ShowImage(ImageEffect::kOpenFromCentre, rig.stack.PackedScreen(1));
  rig.stack.ShowImage(ImageEffect::kOpenFromCentre, rig.stack.PackedScreen(7));
  EXPECT_EQ(rig.stack.PoolTop, kPool - kHelpBoxSave - (2 * 72 * 21 + 14));
  const std::vector<uint8_t> two = rig.Screen();
  const uint16_t top = rig.stack.PoolTop;
  rig.stack.ShowImage(ImageEffect::kOpenFromCentre, rig.stack.PackedScreen(1));
  EXPECT_EQ(rig.stack.ImageError, kImageNoMemory);
  EXPECT_EQ(rig.stack.PoolTop, top);
  EXPECT_EQ(rig.Screen(), two);
}

TEST(ImageStack, ABoxNeedsMoreRoomThanItsSavedArea) {
  // The pool must hold strictly more than the saved area's 3332 bytes.
  const std::pair<uint16_t, bool> cases[] = {{3000, false}, {3332, false}, {3333, true}};
  for (auto [room, shown] : cases) {
    StackRig rig(false, room);
    const std::vector<uint8_t> before = rig.Screen();
    rig.stack.ShowImage(ImageEffect::kOpenFromCentre, rig.stack.PackedScreen(1));
    EXPECT_EQ(rig.stack.ImageError, shown ? kImageDone : kImageNoMemory) << room;
    EXPECT_EQ(rig.stack.PoolTop, shown ? room - kHelpBoxSave : room) << room;
    EXPECT_EQ(rig.Screen() != before, shown) << room;
  }
}

TEST(ImageStack, RestoringAnEmptyStackChangesNothing) {
  StackRig rig;
  const std::vector<uint8_t> before = rig.Screen();
  const uint64_t now = rig.clock.NowMs();
  rig.stack.EffectDelay = 2;
  rig.stack.RestoreImage(ImageEffect::kOpenFromCentre);
  EXPECT_EQ(rig.Screen(), before);
  EXPECT_EQ(rig.stack.PoolTop, kPool);
  EXPECT_EQ(rig.clock.NowMs(), now);
}

TEST(ImageStack, TransparentAndShadowCellsLetTheScreenShowThrough) {
  for (const ImageEffect effect :
       {ImageEffect::kPlain, ImageEffect::kOpenFromCentre, ImageEffect::kCloseFromSides}) {
    StackRig rig;
    const std::vector<uint8_t> before = rig.Screen();
    const frontends::Cell under_shadow = rig.At(6, 5);
    const FarPtr image = PlaceRecord(rig.machine.memory,
                                     PlainImage(5, 5, 7, 5, {0xB0, 0x65, 0xDB, 0x65, 'X', 0x1E}));
    rig.stack.ShowImage(effect, image);
    EXPECT_EQ(rig.Screen()[2 * (80 * 4 + 4)], before[2 * (80 * 4 + 4)]);
    EXPECT_EQ(rig.Screen()[2 * (80 * 4 + 4) + 1], before[2 * (80 * 4 + 4) + 1]);
    EXPECT_EQ(rig.At(6, 5).ch, under_shadow.ch);
    EXPECT_EQ(rig.At(6, 5).attr, 0x08);
    EXPECT_EQ(rig.At(7, 5).ch, 'X');
    EXPECT_EQ(rig.At(7, 5).attr, 0x1E);
    // Restoring copies every cell, markers or not.
    rig.stack.RestoreImage(effect);
    EXPECT_EQ(rig.Screen(), before) << static_cast<int>(effect);
  }
}

TEST(ImageStack, MarkersSurviveTheMonochromeMapping) {
  StackRig rig(true);
  ASSERT_EQ(rig.out.DisplayKind, 'M');
  const frontends::Cell under_shadow = rig.At(6, 5);
  const frontends::Cell under_clear = rig.At(5, 5);
  const FarPtr image =
      PlaceRecord(rig.machine.memory, PlainImage(5, 5, 7, 5, {0xB0, 0x65, 0xDB, 0x65, 'X', 0x1E}));
  rig.stack.ShowImage(ImageEffect::kOpenFromCentre, image);
  EXPECT_EQ(rig.At(5, 5).ch, under_clear.ch);
  EXPECT_EQ(rig.At(5, 5).attr, under_clear.attr);
  EXPECT_EQ(rig.At(6, 5).ch, under_shadow.ch);
  EXPECT_EQ(rig.At(6, 5).attr, 0x08);
  EXPECT_EQ(rig.At(7, 5).attr, 0x0F);  // yellow on blue is bright on a monochrome screen
}

TEST(ImageStack, MonochromeDisplayMapsBoxesButNotSavedAreas) {
  StackRig rig(true);
  const std::vector<uint8_t> before = rig.Screen();
  rig.stack.ShowImage(ImageEffect::kOpenFromCentre, rig.stack.PackedScreen(6));
  for (int row = 15; row <= 24; ++row)
    for (int col = 1; col <= 68; ++col) ASSERT_EQ(rig.At(col, row).attr, 0x70) << col << "," << row;
  // The colours saved from the screen come back as they were.
  rig.stack.RestoreImage(ImageEffect::kCloseFromSides);
  EXPECT_EQ(rig.Screen(), before);
}

TEST(ImageStack, AutoMonoOffDrawsTheColours) {
  StackRig rig(true);
  rig.stack.AutoMono = false;
  rig.stack.ShowImage(ImageEffect::kOpenFromCentre, rig.stack.PackedScreen(6));
  EXPECT_EQ(rig.At(1, 15).attr, 0x30);
}

TEST(ImageStack, MonoMapTwiceEqualsOnce) {
  for (int n = 1; n <= 8; ++n) {
    StackRig rig;
    const FarPtr box = rig.stack.PackedScreen(n);
    rig.stack.MonoMap(box, MonoTable);
    const std::vector<uint8_t> once = ReadRecord(rig.machine.memory, box);
    rig.stack.MonoMap(box, MonoTable);
    EXPECT_EQ(ReadRecord(rig.machine.memory, box), once) << n;
  }
  // Plain records map the attribute of every cell and nothing else.
  StackRig rig;
  const FarPtr image =
      PlaceRecord(rig.machine.memory, PlainImage(1, 1, 3, 1, {0x0E, 0x0E, 0x70, 0x70, 0x30, 0x30}));
  rig.stack.MonoMap(image, MonoTable);
  const std::vector<uint8_t> mapped = ReadRecord(rig.machine.memory, image);
  EXPECT_EQ(std::vector<uint8_t>(mapped.begin() + 14, mapped.end()),
            (std::vector<uint8_t>{0x0E, 0x0F, 0x70, 0x70, 0x30, 0x70}));
  rig.stack.MonoMap({}, MonoTable);  // nil: nothing to map
}

TEST(ImageStack, NilAndUnknownFormsDrawNothing) {
  StackRig rig;
  const std::vector<uint8_t> before = rig.Screen();
  rig.stack.ShowImage(ImageEffect::kOpenFromCentre, rig.stack.PackedScreen(9));
  EXPECT_EQ(rig.stack.ImageError, kImageNoRecord);
  EXPECT_EQ(rig.stack.PoolTop, kPool);

  // An unknown form: the area is saved, so the caller's RestoreImage that
  // follows still pairs with this ShowImage.
  const FarPtr odd = PlaceRecord(rig.machine.memory, PlainImage(1, 1, 2, 1, {'a', 7, 'b', 7}, 'X'));
  rig.stack.ShowImage(ImageEffect::kOpenFromCentre, odd);
  EXPECT_EQ(rig.stack.ImageError, kImageBadForm);
  EXPECT_EQ(rig.stack.PoolTop, kPool - 18);
  EXPECT_EQ(rig.Screen(), before);
  rig.stack.RestoreImage(ImageEffect::kCloseFromSides);
  EXPECT_EQ(rig.stack.PoolTop, kPool);

  // Form "N" draws as plain.
  const FarPtr n = PlaceRecord(rig.machine.memory, PlainImage(1, 1, 2, 1, {'a', 7, 'b', 7}, 'N'));
  rig.stack.ShowImage(ImageEffect::kPlain, n);
  EXPECT_EQ(rig.stack.ImageError, kImageDone);
  EXPECT_EQ(rig.At(2, 1).ch, 'b');
}

TEST(ImageStack, DamagedImagesAreRefused) {
  StackRig rig;
  const std::vector<uint8_t> before = rig.Screen();
  // Cells for a rectangle that is not the image's.
  rig.stack.ShowImage(ImageEffect::kOpenFromCentre,
                      PlaceRecord(rig.machine.memory, PlainImage(1, 1, 3, 1, {'a', 7})));
  EXPECT_EQ(rig.stack.ImageError, kImageBadForm);
  EXPECT_EQ(rig.stack.PoolTop, kPool);
  // Packed data that ends before the last cell: saved, not drawn.
  std::vector<uint8_t> record = PackImage(1, 1, 4, 1, std::vector<uint8_t>(8, 'q'));
  record.resize(record.size() - 2);
  record[4] = static_cast<uint8_t>(record.size() - 14);
  rig.stack.ShowImage(ImageEffect::kOpenFromCentre, PlaceRecord(rig.machine.memory, record));
  EXPECT_EQ(rig.stack.ImageError, kImageBadForm);
  EXPECT_EQ(rig.Screen(), before);
  rig.stack.RestoreImage(ImageEffect::kOpenFromCentre);
  EXPECT_EQ(rig.stack.PoolTop, kPool);
  EXPECT_EQ(rig.Screen(), before);
}

// Leaves `free_paragraphs` paragraphs of the PC's memory unallocated.
void UseMemoryUpTo(pc::Memory& memory, uint32_t free_paragraphs) {
  const uint32_t next = memory.Allocate(1).segment + 1u;
  const uint32_t free_now = pc::Memory::kEndOfFreeSegment - next;
  ASSERT_GE(free_now, free_paragraphs);
  if (free_now > free_paragraphs) {
    ASSERT_FALSE(memory.Allocate(16 * (free_now - free_paragraphs)).IsNil());
  }
}

TEST(ImageStack, WithoutMemoryForThePoolNothingIsShown) {
  frontends::HeadlessRig raw;
  Output out(raw.machine);
  out.ScreenSetup();
  ImageStack stack(out);
  UseMemoryUpTo(raw.machine.memory, 400);  // 6400 bytes
  stack.SetUpImageStack(kPool);
  EXPECT_EQ(stack.ImageError, kImageNoMemory);
  EXPECT_EQ(stack.PoolTop, 0);
  EXPECT_TRUE(stack.UnpackBuffer().IsNil());
  FillScreen(raw.machine.memory);
  const std::vector<uint8_t> before = ScreenBytes(raw.machine.memory);
  stack.ShowImage(ImageEffect::kOpenFromCentre, stack.PackedScreen(3));
  EXPECT_EQ(stack.ImageError, kImageNoMemory);
  stack.RestoreImage(ImageEffect::kCloseFromSides);
  EXPECT_EQ(ScreenBytes(raw.machine.memory), before);
}

TEST(ImageStack, WithoutAnUnpackBufferTheAreaIsSavedButTheBoxNotDrawn) {
  frontends::HeadlessRig raw;
  Output out(raw.machine);
  out.ScreenSetup();
  ImageStack stack(out);
  UseMemoryUpTo(raw.machine.memory, 700);  // the pool takes 500, the buffer needs 501
  stack.SetUpImageStack(kPool);
  EXPECT_EQ(stack.PoolTop, kPool);
  EXPECT_TRUE(stack.UnpackBuffer().IsNil());
  EXPECT_EQ(stack.ImageError, kImageNoMemory);
  FillScreen(raw.machine.memory);
  const std::vector<uint8_t> before = ScreenBytes(raw.machine.memory);
  stack.ShowImage(ImageEffect::kOpenFromCentre, stack.PackedScreen(1));
  EXPECT_EQ(stack.ImageError, kImageNoMemory);
  EXPECT_EQ(stack.PoolTop, kPool - kHelpBoxSave);
  EXPECT_EQ(ScreenBytes(raw.machine.memory), before);
  stack.RestoreImage(ImageEffect::kCloseFromSides);
  EXPECT_EQ(stack.PoolTop, kPool);
  EXPECT_EQ(ScreenBytes(raw.machine.memory), before);
  // Plain images need no buffer.
  stack.ShowImage(ImageEffect::kPlain,
                  PlaceRecord(raw.machine.memory, PlainImage(1, 1, 1, 1, {'z', 7})));
  EXPECT_EQ(raw.screen.CellAt(1, 1).ch, 'z');
}

TEST(ImageStack, ACursorThatWasVisibleComesBackAndAHiddenOneStaysHidden) {
  StackRig rig;
  ASSERT_FALSE(rig.screen.CursorHidden());
  rig.stack.ShowImage(ImageEffect::kOpenFromCentre, rig.stack.PackedScreen(3));
  EXPECT_FALSE(rig.screen.CursorHidden());
  rig.stack.RestoreImage(ImageEffect::kCloseFromSides);
  EXPECT_FALSE(rig.screen.CursorHidden());
  rig.out.HideCursor();
  rig.stack.ShowImage(ImageEffect::kOpenFromCentre, rig.stack.PackedScreen(3));
  EXPECT_TRUE(rig.screen.CursorHidden());
  rig.stack.RestoreImage(ImageEffect::kCloseFromSides);
  EXPECT_TRUE(rig.screen.CursorHidden());
}

TEST(ImageStack, SnowCheckingGivesTheSameCells) {
  StackRig plain, cga;
  cga.out.kit.snow_check = true;
  for (StackRig* rig : {&plain, &cga}) {
    rig->stack.ShowImage(ImageEffect::kOpenFromCentre, rig->stack.PackedScreen(2));
    rig->stack.ShowImage(ImageEffect::kCloseFromSides, rig->stack.PackedScreen(5));
  }
  EXPECT_EQ(cga.Screen(), plain.Screen());
  cga.stack.RestoreImage(ImageEffect::kCloseFromSides);
  cga.stack.RestoreImage(ImageEffect::kCloseFromSides);
  EXPECT_EQ(cga.stack.PoolTop, kPool);
}

// A front end that notes what the screen shows whenever it is presented.
class RecordingFrontEnd final : public pc::FrontEnd {
 public:
  void Attach(const pc::Memory& memory) override { memory_ = &memory; }
  bool Monochrome() const override { return false; }
  void Present() override {
    if (on_present) on_present(*memory_);
  }
  uint16_t WaitKey() override { return 0x011B; }
  std::optional<uint16_t> PollKey() override { return std::nullopt; }
  void Bell() override {}
  void Suspend() override {}
  void Resume() override {}
  void Shutdown() override {}

  std::function<void(const pc::Memory&)> on_present;

 private:
  const pc::Memory* memory_ = nullptr;
};

struct EffectRig {
  EffectRig() {
    out.ScreenSetup();
    stack.SetUpImageStack(kPool);
  }
  RecordingFrontEnd front_end;
  pc::VirtualClock clock;
  pc::MemoryDosFiles files;
  pc::Machine machine{front_end, clock, files};
  Output out{machine};
  ImageStack stack{out};

  // The image's columns in the order they appeared, and the time of each.
  struct Step {
    std::vector<int> columns;
    uint64_t ms;
  };
  std::vector<Step> Record(ImageEffect effect, FarPtr image, int left, int top, int width,
                           bool restore) {
    std::vector<bool> shown(width, false);
    std::vector<Step> steps;
    front_end.on_present = [&](const pc::Memory& memory) {
      Step step{{}, clock.NowMs()};
      for (int c = 0; c < width; ++c) {
        const uint16_t offset = static_cast<uint16_t>(2 * (80 * (top - 1) + left - 1 + c));
        const uint8_t ch = memory.Byte({0xB800, offset});
        const bool now = restore ? ch == '.' : ch == '0' + c;
        if (now && !shown[c]) step.columns.push_back(c), shown[c] = true;
      }
      steps.push_back(step);
    };
    if (restore)
      stack.RestoreImage(effect);
    else
      stack.ShowImage(effect, image);
    front_end.on_present = nullptr;
    return steps;
  }
};

TEST(ImageEffect, OpenFromCentreCopiesOneColumnAStepAndWaitsAfterEach) {
  EffectRig rig;
  for (int col = 11; col <= 16; ++col)
    for (int row = 5; row <= 6; ++row)
      rig.machine.memory.SetWord({0xB800, static_cast<uint16_t>(2 * (80 * (row - 1) + col - 1))},
                                 0x072E);  // '.'
  std::vector<uint8_t> cells;
  for (int row = 0; row < 2; ++row)
    for (int c = 0; c < 6; ++c) cells.insert(cells.end(), {static_cast<uint8_t>('0' + c), 0x1E});
  const FarPtr image = PlaceRecord(rig.machine.memory, PlainImage(11, 5, 16, 6, cells));
  rig.stack.EffectDelay = 2;

  const auto shown = rig.Record(ImageEffect::kOpenFromCentre, image, 11, 5, 6, false);
  const int order[] = {2, 3, 1, 4, 0, 5};
  ASSERT_EQ(shown.size(), 6u);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(shown[k].columns, std::vector<int>{order[k]}) << k;
    EXPECT_EQ(shown[k].ms, 2u * k) << k;
  }
  EXPECT_EQ(rig.clock.NowMs(), 12u);

  // Closing takes the two edges at a time, inwards: three steps for six columns.
  const auto closed = rig.Record(ImageEffect::kCloseFromSides, {}, 11, 5, 6, true);
  ASSERT_EQ(closed.size(), 3u);
  EXPECT_EQ(closed[0].columns, (std::vector<int>{0, 5}));
  EXPECT_EQ(closed[1].columns, (std::vector<int>{1, 4}));
  EXPECT_EQ(closed[2].columns, (std::vector<int>{2, 3}));
  EXPECT_EQ(rig.clock.NowMs(), 18u);
}

TEST(ImageEffect, OtherEffectNumbersCopyInOnePassWithoutWaiting) {
  for (int number : {0, 1, 4, 7, 99}) {
    const auto effect = static_cast<ImageEffect>(number);
    EffectRig rig;
    rig.stack.EffectDelay = 2;
    const FarPtr image =
        PlaceRecord(rig.machine.memory, PlainImage(1, 1, 2, 1, {'0', 0x1E, '1', 0x1E}));
    EXPECT_TRUE(rig.Record(effect, image, 1, 1, 2, false).empty()) << number;
    EXPECT_EQ(rig.machine.memory.Byte({0xB800, 2}), '1');
    EXPECT_EQ(rig.clock.NowMs(), 0u);
  }
}

}  // namespace
}  // namespace screen
