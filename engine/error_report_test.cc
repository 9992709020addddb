#include "engine/error_report.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/test_support.h"

namespace engine {
namespace {

using platform::MemoryDosFiles;
using testing::EngineRig;
using testing::RunToHalt;

constexpr platform::DateTime kChristmas{2025, 12, 25, 14, 8, 9};
constexpr char kHeading[] = "Record Engine Fatal Error generated at  14:8:9 12/25/2025\r\n\r\n";

void FailReads(EngineRig& t) {
  t.rig.files.fault = [](MemoryDosFiles::Op op, const std::string&) -> uint16_t {
    return op == MemoryDosFiles::Op::kRead ? MemoryDosFiles::kShortTransfer : 0;
  };
}

TEST(ErrorReport, TimeAndDateHaveNoLeadingZeros) {
  ErrorReport r;
  r.when = {2026, 3, 7, 9, 5, 3};
  r.error = 2;
  r.message = ": File not found";
  EXPECT_TRUE(FormatErrorReport(r).starts_with(
      "Record Engine Fatal Error generated at  9:5:3 3/7/2026\r\n\r\nError 2: File not found\r\n"))
      << FormatErrorReport(r);
}

TEST(ErrorReport, OtherRecordLengthAtDepthOne) {
  EngineRig t;
  t.rig.clock.SetLocalTime(kChristmas);
  RecordFile f;
  t.engine.MakeFile(f, "VELMDB.DAT", 251);
  t.engine.CloseFile(f);
  auto halt = RunToHalt([&] { t.engine.OpenFile(f, "VELMDB.DAT", 200); });
  ASSERT_TRUE(halt);
  EXPECT_EQ(t.Report(), std::string(kHeading) +
                            "Error 1003: Data File created with different record size\r\n"
                            "\r\n"
                            "File: VELMDB.DAT\r\n"
                            "Record: 0\r\n"
                            "\r\n"
                            "Error occured in procedure/function OpenFile\r\n");
}

struct IndexRig : EngineRig {
  IndexRig() {
    rig.clock.SetLocalTime(kChristmas);
    engine.MakeIndex(ix, "VELMDB.IXN", 25, true);
    for (int i = 1; i <= 61; ++i) {
      std::string key = "KEY" + std::to_string(100 + i);
      engine.AddKey(ix, i, key);
    }
    engine.FlushIndex(ix);  // no page stays cached
  }
  KeyIndex ix;
  int32_t rec = 0;
  std::string key = "KEY150";
};

TEST(ErrorReport, ReadFailureInTheFirstDescentOfSearchKey) {
  IndexRig t;
  FailReads(t);
  ASSERT_TRUE(RunToHalt([&] { t.engine.SearchKey(t.ix, t.rec, t.key); }));
  EXPECT_EQ(t.Report(), std::string(kHeading) +
                            "Error 100: Disk read error\r\n"
                            "\r\n"
                            "File: VELMDB.IXN\r\n"
                            "Record: 3\r\n"
                            "\r\n"
                            "Error occured in procedure/function GetRec\r\n");
}

TEST(ErrorReport, ReadFailureInTheNextKeyStepOfSearchKey) {
  // SearchKey's own step never misses the cache (it walks pages its descent
  // just read), so the call is entered as SearchKey enters it, from a
  // position whose pages have left the cache.
  IndexRig t;
  t.engine.SearchKey(t.ix, t.rec, t.key);
  ASSERT_TRUE(t.engine.EngineOk);
  ASSERT_EQ(t.ix.Trail[t.ix.Level].PageNo, 2);
  t.engine.FlushIndex(t.ix);  // keeps the position
  FailReads(t);
  t.engine.EnterCall("SearchKey");
  ASSERT_TRUE(RunToHalt([&] { t.engine.NextKey(t.ix, t.rec, t.key); }));
  EXPECT_EQ(t.engine.CallDepth, 3);
  EXPECT_EQ(t.Report(), std::string(kHeading) +
                            "Error 100: Disk read error\r\n"
                            "\r\n"
                            "File: VELMDB.IXN\r\n"
                            "Record: 2\r\n"
                            "\r\n"
                            "Error occured in procedure/function GetRec\r\n"
                            "As a result from a call to SearchKey\r\n");
}

TEST(ErrorReport, WriteFailureInsideAddRecNamesPutRec) {
  EngineRig t;
  t.rig.clock.SetLocalTime(kChristmas);
  RecordFile f;
  t.engine.MakeFile(f, "VELMDB.DAT", 251);
  t.rig.files.fault = [](MemoryDosFiles::Op op, const std::string& name) -> uint16_t {
    return op == MemoryDosFiles::Op::kWrite && name == "VELMDB.DAT" ? MemoryDosFiles::kShortTransfer
                                                                    : 0;
  };
  uint8_t rec[251] = {};
  int32_t n = 0;
  ASSERT_TRUE(RunToHalt([&] { t.engine.AddRec(f, n, rec); }));
  EXPECT_EQ(t.Report(), std::string(kHeading) +
                            "Error 101: Disk write error\r\n"
                            "\r\n"
                            "File: VELMDB.DAT\r\n"
                            "Record: 1\r\n"
                            "\r\n"
                            "Error occured in procedure/function PutRec\r\n");
}

TEST(ErrorReport, NotEnoughMemoryNamesNoFile) {
  platform::HeadlessRig rig("x");
  rig.clock.SetLocalTime(kChristmas);
  Engine e(rig.machine);
  e.free_memory = 1000;
  ASSERT_TRUE(RunToHalt([&] { e.StartEngine(); }));
  const auto& bytes = rig.files.files["ENGINE.ERR"];
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            std::string(kHeading) +
                "Error 1005: Not enough memory to run this program\r\n"
                "\r\n"
                "\r\n"
                "Error occured in procedure/function \r\n");
}

// The box on screen, cell by cell.
void ExpectBox(platform::HeadlessFrontEnd& s, const std::string& line20, const std::string& note) {
  const auto at = [&](int col, int row) { return s.CellAt(col, row); };
  for (int row = 18; row <= 23; ++row) {
    for (int col = 5; col <= 75; ++col) EXPECT_EQ(at(col, row).attr, 0x0F) << col << "," << row;
  }
  EXPECT_EQ(at(5, 18).ch, 201);
  EXPECT_EQ(at(75, 18).ch, 187);
  EXPECT_EQ(at(5, 23).ch, 200);
  EXPECT_EQ(at(75, 23).ch, 188);
  for (int col = 6; col <= 74; ++col) {
    if (col < 29 || col > 49) {
      EXPECT_EQ(at(col, 18).ch, 205) << col;
    }
    EXPECT_EQ(at(col, 23).ch, 205) << col;
  }
  for (int row = 19; row <= 22; ++row) {
    EXPECT_EQ(at(5, row).ch, 186);
    EXPECT_EQ(at(75, row).ch, 186);
  }
  EXPECT_EQ(s.RowText(18).substr(28, 21), " Record Engine Error ");
  const int note_col = 39 - static_cast<int>(note.size() / 2);
  EXPECT_EQ(s.RowText(19).substr(5, 69), std::string(69, ' '));
  EXPECT_EQ(s.RowText(20).substr(5, 69), "  " + line20 + std::string(67 - line20.size(), ' '));
  EXPECT_EQ(s.RowText(21).substr(5, 69), std::string(69, ' '));
  EXPECT_EQ(s.RowText(22).substr(5, 69), std::string(static_cast<std::size_t>(note_col - 6), ' ') +
                                             note + std::string(75 - note_col - note.size(), ' '));
  // Outside the box the screen is as it was.
  EXPECT_EQ(at(4, 18).attr, 0x07);
  EXPECT_EQ(at(76, 23).attr, 0x07);
  EXPECT_EQ(at(5, 17).attr, 0x07);
}

TEST(ErrorReport, BoxWaitsForOneKeyThenEndsWithCodeZero) {
  EngineRig t("ab");
  t.rig.machine.kit.Window(10, 5, 40, 10);
  RecordFile f;
  t.engine.MakeFile(f, "VELMDB.DAT", 251);
  t.engine.CloseFile(f);
  auto halt = RunToHalt([&] { t.engine.OpenFile(f, "VELMDB.DAT", 200); });
  ASSERT_TRUE(halt);
  EXPECT_EQ(halt->code, 0);
  EXPECT_EQ(halt->message, "");
  EXPECT_EQ(t.rig.screen.KeysLeft(), 1u);  // one key read and discarded
  EXPECT_EQ(t.rig.screen.bells(), 1);      // the 220 Hz tone
  EXPECT_GE(t.rig.clock.NowMs(), 200u);
  ExpectBox(t.rig.screen, "1003: Data File created with different record size",
            "See ENGINE.ERR for more information");
  EXPECT_EQ(t.rig.screen.CursorCol(), 1);
  EXPECT_EQ(t.rig.screen.CursorRow(), 24);
  const platform::Kit& kit = t.rig.machine.kit;
  EXPECT_EQ(kit.win_left, 0);
  EXPECT_EQ(kit.win_top, 0);
  EXPECT_EQ(kit.win_right, 79);
  EXPECT_EQ(kit.win_bottom, 24);
  EXPECT_EQ(kit.text_attr, 0x07);
  for (int col = 1; col <= 80; ++col) EXPECT_EQ(t.rig.screen.CellAt(col, 24).ch, ' ');
}

TEST(ErrorReport, NumberWithoutTextAndNoReportFile) {
  EngineRig t;
  t.rig.files.fault = [](MemoryDosFiles::Op op, const std::string& name) -> uint16_t {
    if (op == MemoryDosFiles::Op::kCreate && name == "ENGINE.ERR") return 5;
    return op == MemoryDosFiles::Op::kSeek ? 7 : 0;
  };
  RecordFile f;
  ASSERT_TRUE(RunToHalt([&] { t.engine.MakeFile(f, "A.DAT", 20); }));
  EXPECT_FALSE(t.rig.files.files.count("ENGINE.ERR"));
  ExpectBox(t.rig.screen, "7", "Could not create error file ENGINE.ERR");
}

TEST(ErrorReport, BareNumberInTheReport) {
  EngineRig t;
  t.rig.clock.SetLocalTime(kChristmas);
  t.rig.files.fault = [](MemoryDosFiles::Op op, const std::string&) -> uint16_t {
    return op == MemoryDosFiles::Op::kSeek ? 7 : 0;
  };
  RecordFile f;
  ASSERT_TRUE(RunToHalt([&] { t.engine.MakeFile(f, "A.DAT", 20); }));
  EXPECT_EQ(t.Report(), std::string(kHeading) +
                            "Error 7\r\n"
                            "\r\n"
                            "File: A.DAT\r\n"
                            "Record: 0\r\n"
                            "\r\n"
                            "Error occured in procedure/function PutRec\r\n");
}

}  // namespace
}  // namespace engine
