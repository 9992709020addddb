#include <gtest/gtest.h>

#include "engine/test_support.h"

namespace engine {
namespace {

using testing::EngineRig;
using testing::RunToHalt;

TEST(EngineState, StartsReadyWithAnEmptyCache) {
  EngineRig t;
  EXPECT_TRUE(t.engine.EngineOk);
  EXPECT_EQ(t.engine.EngineError, 0);
  EXPECT_EQ(t.engine.CallDepth, 0);
  EXPECT_EQ(t.engine.OuterCall, "");
  EXPECT_EQ(t.engine.InnerCall, "");
  for (int i = 1; i <= CacheSlots; ++i) {
    EXPECT_EQ(t.engine.RecencyAt(i), i);
    EXPECT_EQ(t.engine.Slot(i).Owner, nullptr);
    EXPECT_FALSE(t.engine.Slot(i).Dirty);
  }
}

TEST(EngineState, CallsAreRecordedByDepth) {
  EngineRig t;
  Engine& e = t.engine;
  e.EnterCall("SearchKey");
  e.EnterCall("NextKey");
  e.EnterCall(std::string(50, 'n'));
  EXPECT_EQ(e.CallDepth, 3);
  EXPECT_EQ(e.OuterCall, "SearchKey");
  EXPECT_EQ(e.InnerCall, std::string(40, 'n'));  // names are cut to 40
  e.LeaveCall();
  EXPECT_EQ(e.InnerCall, "NextKey");
  e.LeaveCall();
  EXPECT_EQ(e.InnerCall, "SearchKey");
  e.LeaveCall();
  EXPECT_EQ(e.CallDepth, 0);
  EXPECT_EQ(e.InnerCall, "");
  EXPECT_EQ(e.OuterCall, "SearchKey");  // kept for a report until the next call
  e.LeaveCall();                        // one too many changes nothing
  EXPECT_EQ(e.CallDepth, 0);
}

TEST(EngineState, OperationsLeaveNoCallOpen) {
  EngineRig t;
  Engine& e = t.engine;
  KeyIndex ix;
  e.MakeIndex(ix, "X.IXN", 25, true);
  std::string key = "A";
  int32_t rec = 1;
  e.AddKey(ix, rec, key);
  e.SearchKey(ix, rec, key);
  e.DeleteKey(ix, rec, key);
  e.FlushIndex(ix);
  e.CloseIndex(ix);
  EXPECT_EQ(e.CallDepth, 0);
  EXPECT_EQ(e.InnerCall, "");
}

TEST(EngineState, TooLittleMemoryEndsTheStart) {
  for (std::size_t free : {MemoryNeeded - 1, MemoryNeeded}) {
    frontends::HeadlessRig rig("x");
    Engine e(rig.machine.files, rig.machine.clock);
    e.free_memory = free;
    auto halt = RunToHalt([&] { e.StartEngine(); });
    EXPECT_EQ(halt.has_value(), free < MemoryNeeded) << free;
    EXPECT_EQ(e.EngineError, free < MemoryNeeded ? 1005 : 0);
  }
  EXPECT_EQ(MemoryNeeded, 74790u);
  EXPECT_EQ(EngineMemory, 65790u);
}

TEST(EngineState, ErrorTexts) {
  EXPECT_EQ(ErrorText(2), "File not found");
  EXPECT_EQ(ErrorText(103), "File not open");
  EXPECT_EQ(ErrorText(1003), "Data File created with different record size");
  EXPECT_EQ(ErrorText(1005), "Not enough memory to run this program");
  EXPECT_EQ(ErrorText(1006), "Index File damaged");
  EXPECT_EQ(ErrorText(7), "");
  EXPECT_EQ(ErrorText(0), "");
}

}  // namespace
}  // namespace engine
