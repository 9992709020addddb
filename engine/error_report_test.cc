#include "engine/error_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/test_support.h"

namespace engine {
namespace {

using pc::MemoryDosFiles;
using testing::EngineRig;
using testing::RunToHalt;

constexpr pc::DateTime kChristmas{2025, 12, 25, 14, 8, 9};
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
      std::string k = "KEY" + std::to_string(100 + i);
      engine.AddKey(ix, i, k);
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
  frontends::HeadlessRig rig("x");
  rig.clock.SetLocalTime(kChristmas);
  Engine e(rig.machine.files, rig.machine.clock);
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

TEST(ErrorReport, TheProgramIsToldThenTheRunEndsWithCodeOne) {
  EngineRig t("ab");
  std::vector<FatalErrorNotice> told;
  t.engine.OnFatalError = [&](const FatalErrorNotice& notice) { told.push_back(notice); };
  RecordFile f;
  t.engine.MakeFile(f, "VELMDB.DAT", 251);
  t.engine.CloseFile(f);
  auto halt = RunToHalt([&] { t.engine.OpenFile(f, "VELMDB.DAT", 200); });
  ASSERT_TRUE(halt);
  EXPECT_EQ(halt->code, kFatalExitCode);
  EXPECT_EQ(halt->message, "");  // the report is in ENGINE.ERR
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].error, 1003);
  EXPECT_EQ(told[0].message, ": Data File created with different record size");
  EXPECT_TRUE(told[0].report_written);
  EXPECT_EQ(t.rig.screen.KeysLeft(), 2u);  // the engine itself reads no key
}

TEST(ErrorReport, AReportThatCannotBeWrittenGoesToStandardError) {
  // A folder that refuses the file, and a full disk that takes part of it:
  // the older report stays as it was.
  for (const bool create_fails : {true, false}) {
    EngineRig t;
    t.rig.files.files["ENGINE.ERR"] = {'o', 'l', 'd'};
    t.rig.clock.SetLocalTime(kChristmas);
    t.rig.files.fault = [&](MemoryDosFiles::Op op, const std::string& name) -> uint16_t {
      if (name == "ENGINE.ERR")
        return (create_fails ? op == MemoryDosFiles::Op::kCreate : op == MemoryDosFiles::Op::kWrite)
                   ? 5
                   : 0;
      return op == MemoryDosFiles::Op::kSeek ? 7 : 0;
    };
    bool written = true;
    t.engine.OnFatalError = [&](const FatalErrorNotice& notice) {
      written = notice.report_written;
    };
    RecordFile f;
    auto halt = RunToHalt([&] { t.engine.MakeFile(f, "A.DAT", 20); });
    ASSERT_TRUE(halt);
    EXPECT_FALSE(written) << create_fails;
    EXPECT_EQ(halt->code, kFatalExitCode);
    EXPECT_EQ(halt->message,
              "Record Engine Fatal Error generated at  14:8:9 12/25/2025\n\nError 7\n\n"
              "File: A.DAT\nRecord: 0\n\nError occured in procedure/function PutRec")
        << create_fails;
    EXPECT_EQ(t.rig.files.files["ENGINE.ERR"], (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(t.rig.files.files.size(), 2u);  // and A.DAT: nothing half-written beside them
  }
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
