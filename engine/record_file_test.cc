#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/test_support.h"
#include "formats/le.h"

namespace engine {
namespace {

using pc::MemoryDosFiles;
using testing::EngineRig;
using testing::RunToHalt;

std::vector<uint8_t> Record(uint16_t len, uint8_t fill) {
  std::vector<uint8_t> r(len, fill);
  r[0] = r[1] = r[2] = r[3] = 0;  // in use
  return r;
}

// A new file A.DAT of `count` records in use.
RecordFile MakeRecords(EngineRig& t, uint16_t len, int count) {
  RecordFile f;
  t.engine.MakeFile(f, "A.DAT", len);
  auto rec = Record(len, 'r');
  int32_t n = 0;
  for (int i = 0; i < count; ++i) t.engine.AddRec(f, n, rec.data());
  return f;
}

int32_t LinkOf(EngineRig& t, const std::string& name, uint16_t len, int32_t n) {
  return formats::GetLE32Signed(t.File(name).data() + static_cast<std::size_t>(n) * len);
}

TEST(RecordFile, NewFileHoldsOnlyItsHeader) {
  EngineRig t;
  RecordFile f;
  t.engine.MakeFile(f, "A.DAT", 251);
  ASSERT_TRUE(t.engine.EngineOk);
  EXPECT_EQ(RecordCount(f), 1);
  EXPECT_EQ(LiveRecordCount(f), 0);
  // Record 0: the 14 header bytes, then zeros to the record length.
  std::vector<uint8_t> header(251, 0);
  formats::PutLE32Signed(header.data(), -1);
  formats::PutLE16(header.data() + 12, 251);
  EXPECT_EQ(t.File("A.DAT"), header);

  auto rec = Record(251, 'a');
  int32_t n = 0;
  t.engine.AddRec(f, n, rec.data());
  EXPECT_EQ(n, 1);
  t.engine.AddRec(f, n, rec.data());
  EXPECT_EQ(n, 2);
  EXPECT_EQ(t.File("A.DAT").size(), 3u * 251);
}

TEST(RecordFile, FreeRecordsAreReusedLastDeletedFirst) {
  EngineRig t;
  RecordFile f = MakeRecords(t, 20, 10);
  auto rec = Record(20, 'r');
  int32_t n = 0;
  t.engine.DeleteRec(f, 5);
  t.engine.DeleteRec(f, 9);
  EXPECT_EQ(f.FreeHead, 9);
  EXPECT_EQ(f.FreeCount, 2);
  EXPECT_EQ(LinkOf(t, "A.DAT", 20, 9), 5);
  EXPECT_EQ(LinkOf(t, "A.DAT", 20, 5), -1);
  EXPECT_EQ(LiveRecordCount(f), 8);

  t.engine.AddRec(f, n, rec.data());
  EXPECT_EQ(n, 9);
  t.engine.AddRec(f, n, rec.data());
  EXPECT_EQ(n, 5);
  EXPECT_EQ(f.FreeHead, -1);
  t.engine.AddRec(f, n, rec.data());
  EXPECT_EQ(n, RecordCount(f) - 1);
  EXPECT_EQ(n, 11);
}

TEST(RecordFile, LiveRecordsLeaveOutTheFreeOnes) {
  EngineRig t;
  RecordFile f = MakeRecords(t, 14, 10);
  for (int32_t d : {2, 4, 6}) t.engine.DeleteRec(f, d);
  EXPECT_EQ(LiveRecordCount(f), 7);
  EXPECT_EQ(RecordCount(f), 11);
}

// A damaged header may hold any FreeCount; the count of records in use must
// come out as a number, held to the int32 range, never by an overflow.
TEST(RecordFile, LiveRecordCountOfADamagedFreeCountStaysInRange) {
  const struct {
    int32_t total, free_count, live;
  } cases[] = {
      {3, INT32_MIN, INT32_MAX},
      {INT32_MAX, -2, INT32_MAX},
      {0, INT32_MAX, INT32_MIN},
      {3, INT32_MAX, 3 - INT32_MAX - 1},
      {11, 3, 7},
  };
  for (const auto& c : cases) {
    RecordFile f;
    f.RecTotal = c.total;
    f.FreeCount = c.free_count;
    EXPECT_EQ(LiveRecordCount(f), c.live) << c.total << " " << c.free_count;
  }
}

// Taking and giving back a free record steps a damaged FreeCount round the
// ends of the int32 range as the 32-bit count on disk does, never by an
// overflow.
TEST(RecordFile, FreeCountAtTheEndsOfItsRangeWrapsRound) {
  EngineRig t;
  RecordFile f = MakeRecords(t, 14, 3);
  t.engine.DeleteRec(f, 2);
  f.FreeCount = INT32_MIN;
  int32_t n = 0;
  const auto rec = Record(14, 'n');
  t.engine.AddRec(f, n, rec.data());
  EXPECT_EQ(n, 2);
  EXPECT_EQ(f.FreeCount, INT32_MAX);
  t.engine.DeleteRec(f, 2);
  EXPECT_EQ(f.FreeCount, INT32_MIN);
}

TEST(RecordFile, HeaderReachesTheDiskOnlyOnFlushAndClose) {
  EngineRig t;
  RecordFile f = MakeRecords(t, 30, 3);
  auto rec = Record(30, 'r');
  int32_t n = 0;
  t.engine.DeleteRec(f, 2);
  EXPECT_EQ(LinkOf(t, "A.DAT", 30, 0), -1);  // still the header of creation
  int commits = 0;
  t.rig.files.fault = [&](MemoryDosFiles::Op op, const std::string&) -> uint16_t {
    commits += op == MemoryDosFiles::Op::kCommit;
    return 0;
  };
  t.engine.FlushFile(f);
  EXPECT_EQ(commits, 1);
  EXPECT_EQ(LinkOf(t, "A.DAT", 30, 0), 2);
  EXPECT_EQ(LinkOf(t, "A.DAT", 30, 0) + 0, f.FreeHead);
  EXPECT_EQ(formats::GetLE32Signed(t.File("A.DAT").data() + 4), 1);
  // The file stays open for more work.
  t.engine.AddRec(f, n, rec.data());
  EXPECT_EQ(n, 2);
  t.engine.CloseFile(f);
  EXPECT_EQ(LinkOf(t, "A.DAT", 30, 0), -1);
  EXPECT_EQ(t.rig.files.OpenHandles(), 0u);

  RecordFile g;
  t.engine.OpenFile(g, "A.DAT", 30);
  ASSERT_TRUE(t.engine.EngineOk);
  EXPECT_EQ(g.FreeHead, -1);
  EXPECT_EQ(g.FreeCount, 0);
  EXPECT_EQ(g.RecLen, 30);
  EXPECT_EQ(RecordCount(g), 4);
  std::vector<uint8_t> back(30);
  t.engine.GetRec(g, 3, back.data());
  EXPECT_EQ(back, rec);
}

TEST(RecordFile, MissingFileIsASoftFailure) {
  EngineRig t;
  RecordFile f;
  t.engine.OpenFile(f, "NONE.DAT", 251);
  EXPECT_FALSE(t.engine.EngineOk);
  EXPECT_EQ(t.engine.EngineError, 2);
  EXPECT_FALSE(t.rig.files.files.count("ENGINE.ERR"));
  EXPECT_EQ(t.engine.CallDepth, 0);

  t.rig.files.fault = [](MemoryDosFiles::Op op, const std::string&) -> uint16_t {
    return op == MemoryDosFiles::Op::kCreate ? 5 : 0;
  };
  t.engine.MakeFile(f, "RO.DAT", 251);
  EXPECT_FALSE(t.engine.EngineOk);
  EXPECT_EQ(t.engine.EngineError, 0);
  EXPECT_FALSE(t.rig.files.files.count("ENGINE.ERR"));
}

TEST(RecordFile, PutRecRewritesInPlace) {
  EngineRig t;
  RecordFile f;
  t.engine.MakeFile(f, "A.DAT", 16);
  auto a = Record(16, 'a'), b = Record(16, 'b');
  int32_t n = 0;
  t.engine.AddRec(f, n, a.data());
  t.engine.AddRec(f, n, a.data());
  t.engine.PutRec(f, 1, b.data());
  std::vector<uint8_t> back(16);
  t.engine.GetRec(f, 1, back.data());
  EXPECT_EQ(back, b);
  t.engine.GetRec(f, 2, back.data());
  EXPECT_EQ(back, a);
  EXPECT_EQ(t.File("A.DAT").size(), 48u);
}

// Each fatal situation of a data file, with the error and record number the
// report names.
struct FatalCase {
  const char* what;
  uint16_t error;
  int32_t record;
  std::function<void(EngineRig&)> run;
};

TEST(RecordFile, FatalFailuresEndTheProgramWithTheirNumber) {
  const auto make = [](EngineRig& t, RecordFile& f, uint16_t len, int records) {
    f = MakeRecords(t, len, records);
  };
  const auto fail_op = [](EngineRig& t, MemoryDosFiles::Op which, uint16_t code) {
    t.rig.files.fault = [which, code](MemoryDosFiles::Op op, const std::string& name) {
      return op == which && name == "A.DAT" ? code : uint16_t{0};
    };
  };
  RecordFile f;
  std::vector<uint8_t> buf(2054);
  const FatalCase cases[] = {
      {"MakeFile length 252", 1000, 0, [&](EngineRig& t) { t.engine.MakeFile(f, "A.DAT", 252); }},
      {"MakeFile length 13", 1001, 0, [&](EngineRig& t) { t.engine.MakeFile(f, "A.DAT", 13); }},
      {"OpenFile length 252", 1000, 0,
       [&](EngineRig& t) {
         make(t, f, 251, 0);
         t.engine.CloseFile(f);
         t.engine.OpenFile(f, "A.DAT", 252);
       }},
      {"OpenFile length 13", 1001, 0,
       [&](EngineRig& t) {
         make(t, f, 251, 0);
         t.engine.CloseFile(f);
         t.engine.OpenFile(f, "A.DAT", 13);
       }},
      {"OpenFile with another length", 1003, 0,
       [&](EngineRig& t) {
         make(t, f, 251, 2);
         t.engine.CloseFile(f);
         t.engine.OpenFile(f, "A.DAT", 200);
       }},
      // No header to read: the data file is damaged, and dbreset mends it.
      {"OpenFile on a file shorter than its header", 1007, 0,
       [&](EngineRig& t) {
         t.File("A.DAT").assign(10, 0);
         t.engine.OpenFile(f, "A.DAT", 251);
       }},
      {"OpenFile on a file one byte short of its header", 1007, 0,
       [&](EngineRig& t) {
         t.File("A.DAT").assign(250, 0);
         t.engine.OpenFile(f, "A.DAT", 251);
       }},
      {"GetRec of RecTotal", 100, 3,
       [&](EngineRig& t) {
         make(t, f, 251, 2);
         t.engine.GetRec(f, RecordCount(f), buf.data());
       }},
      {"GetRec of a negative number", 100, -4,
       [&](EngineRig& t) {
         make(t, f, 251, 2);
         t.engine.GetRec(f, -4, buf.data());
       }},
      {"GetRec on a closed file", 103, 1,
       [&](EngineRig& t) {
         make(t, f, 251, 2);
         t.engine.CloseFile(f);
         t.engine.GetRec(f, 1, buf.data());
       }},
      {"PutRec on a closed file", 103, 1,
       [&](EngineRig& t) {
         make(t, f, 251, 2);
         t.engine.CloseFile(f);
         t.engine.PutRec(f, 1, buf.data());
       }},
      {"positioning fails", 6, 2,
       [&](EngineRig& t) {
         make(t, f, 251, 2);
         fail_op(t, MemoryDosFiles::Op::kSeek, 6);
         t.engine.GetRec(f, 2, buf.data());
       }},
      {"read error", 100, 1,
       [&](EngineRig& t) {
         make(t, f, 251, 2);
         fail_op(t, MemoryDosFiles::Op::kRead, 5);
         t.engine.GetRec(f, 1, buf.data());
       }},
      {"read error in a read ahead", 100, 1,
       [&](EngineRig& t) {
         make(t, f, 251, 3);
         fail_op(t, MemoryDosFiles::Op::kRead, 5);
         const int32_t numbers[] = {3, 1};
         t.engine.GetRecs(f, numbers, buf.data());
       }},
      {"a run beyond the end", 100, 2,
       [&](EngineRig& t) {
         make(t, f, 251, 2);
         t.engine.GetRecRun(f, 2, 2, buf.data());
       }},
      {"a read ahead on a closed file", 103, 1,
       [&](EngineRig& t) {
         make(t, f, 251, 2);
         t.engine.CloseFile(f);
         t.engine.GetRecRun(f, 1, 1, buf.data());
       }},
      {"disk full in AddRec", 101, 3,
       [&](EngineRig& t) {
         make(t, f, 251, 2);
         fail_op(t, MemoryDosFiles::Op::kWrite, MemoryDosFiles::kShortTransfer);
         int32_t n = 0;
         t.engine.AddRec(f, n, buf.data());
       }},
      {"PutRec past the end", 101, 9,
       [&](EngineRig& t) {
         make(t, f, 251, 2);
         t.engine.DeleteRec(f, 9);
       }},
      {"close fails", 6, 0,
       [&](EngineRig& t) {
         make(t, f, 251, 1);
         fail_op(t, MemoryDosFiles::Op::kClose, 6);
         t.engine.CloseFile(f);
       }},
      {"commit fails", 5, 0,
       [&](EngineRig& t) {
         make(t, f, 251, 1);
         fail_op(t, MemoryDosFiles::Op::kCommit, 5);
         t.engine.FlushFile(f);
       }},
      {"free link beyond the end", 100, 7,
       [&](EngineRig& t) {
         make(t, f, 251, 3);
         f.FreeHead = 7;
         int32_t n = 0;
         t.engine.AddRec(f, n, buf.data());
       }},
      {"free link zero", 100, 0,
       [&](EngineRig& t) {
         make(t, f, 251, 3);
         f.FreeHead = 0;
         int32_t n = 0;
         t.engine.AddRec(f, n, buf.data());
       }},
      {"free link -5", 100, -5,
       [&](EngineRig& t) {
         make(t, f, 251, 3);
         f.FreeHead = -5;
         int32_t n = 0;
         t.engine.AddRec(f, n, buf.data());
       }},
  };
  for (const FatalCase& c : cases) {
    SCOPED_TRACE(c.what);
    EngineRig t;
    auto halt = RunToHalt([&] { c.run(t); });
    ASSERT_TRUE(halt.has_value());
    EXPECT_EQ(halt->code, kFatalExitCode);
    EXPECT_EQ(t.engine.EngineError, c.error);
    const std::string report = t.Report();
    EXPECT_NE(report.find("\r\nError " + std::to_string(c.error)), std::string::npos) << report;
    EXPECT_NE(report.find("\r\nFile: A.DAT\r\nRecord: " + std::to_string(c.record) + "\r\n"),
              std::string::npos)
        << report;
  }
}

TEST(RecordFile, LongNamesAreKeptWhole) {
  EngineRig t;
  RecordFile f;
  const std::string name = "/" + std::string(100, 'd') + "/VELMDB.DAT";
  t.engine.MakeFile(f, name, 251);
  EXPECT_EQ(f.name, name);
  EXPECT_TRUE(t.rig.files.files.count(name));
}

// The repair after an unclean end gives what the reset utility gives: the
// chain from the highest free record down, records in use untouched, and a
// header that lists them, whatever the stale header said.
TEST(RecordFile, RelinkFreeChainRebuildsChainAndHeaderFromTheRecords) {
  EngineRig t;
  RecordFile f = MakeRecords(t, 251, 6);
  t.engine.CloseFile(f);
  auto& bytes = t.File("A.DAT");
  formats::PutLE32Signed(bytes.data() + 2 * 251, 4);   // free, with a stale link
  formats::PutLE32Signed(bytes.data() + 5 * 251, -1);  // free
  formats::PutLE32Signed(bytes.data(), 3);             // FreeHead: 3, which is in use
  formats::PutLE32Signed(bytes.data() + 4, 9);
  formats::PutLE32Signed(bytes.data() + 8, 12);
  bytes.resize(bytes.size() + 100);  // part of a record whose write was cut short
  const std::vector<uint8_t> in_use = {bytes.begin() + 3 * 251, bytes.begin() + 4 * 251};

  RecordFile g;
  t.engine.OpenFile(g, "A.DAT", 251);
  t.engine.RelinkFreeChain(g);
  EXPECT_EQ(g.FreeHead, 5);
  EXPECT_EQ(g.FreeCount, 2);
  EXPECT_EQ(LinkOf(t, "A.DAT", 251, 0), 5);  // on disk already
  EXPECT_EQ(formats::GetLE32Signed(t.File("A.DAT").data() + 4), 2);
  EXPECT_EQ(formats::GetLE32Signed(t.File("A.DAT").data() + 8), 0);
  EXPECT_EQ(LinkOf(t, "A.DAT", 251, 5), 2);
  EXPECT_EQ(LinkOf(t, "A.DAT", 251, 2), -1);
  EXPECT_EQ(
      std::vector<uint8_t>(t.File("A.DAT").begin() + 3 * 251, t.File("A.DAT").begin() + 4 * 251),
      in_use);
  // Adding now reuses 5, then 2, then appends over the cut-short part.
  auto rec = Record(251, 'n');
  int32_t n = 0;
  for (int32_t expected : {5, 2, 7}) {
    t.engine.AddRec(g, n, rec.data());
    EXPECT_EQ(n, expected);
  }
  EXPECT_EQ(t.File("A.DAT").size(), 8u * 251);
}

// The case: a record deleted and the header flushed, then a record
// added into that slot and the run killed before the header was written:
// the next Add stops with 1007 and leaves the record in use as it was.
TEST(RecordFile, AStaleChainLeadingToARecordInUseNeverOverwritesIt) {
  EngineRig t;
  RecordFile f = MakeRecords(t, 251, 4);
  t.engine.DeleteRec(f, 2);
  t.engine.FlushFile(f);
  const auto newer = Record(251, 'N');
  int32_t n = 0;
  t.engine.AddRec(f, n, newer.data());  // into slot 2; the header on disk still lists it free
  ASSERT_EQ(n, 2);

  RecordFile g;  // the next run
  t.engine.OpenFile(g, "A.DAT", 251);
  const auto third = Record(251, 'T');
  auto halt = RunToHalt([&] { t.engine.AddRec(g, n, third.data()); });
  ASSERT_TRUE(halt.has_value());
  EXPECT_EQ(t.engine.EngineError, engine_error::kDataFileDamaged);
  EXPECT_EQ(
      std::vector<uint8_t>(t.File("A.DAT").begin() + 2 * 251, t.File("A.DAT").begin() + 3 * 251),
      newer);
  EXPECT_NE(t.Report().find("Error 1007: Data File damaged: run DBRESET"), std::string::npos);
}

TEST(RecordFile, MakingANewOnlyFileLeavesAnExistingOneAlone) {
  EngineRig t;
  t.File("A.DAT") = {1, 2, 3};
  RecordFile f;
  t.engine.MakeFile(f, "a.dat", 251, Creation::kNewOnly);
  EXPECT_FALSE(t.engine.EngineOk);
  EXPECT_EQ(t.File("A.DAT"), (std::vector<uint8_t>{1, 2, 3}));
  t.engine.MakeFile(f, "B.DAT", 251, Creation::kNewOnly);
  EXPECT_TRUE(t.engine.EngineOk);
  EXPECT_EQ(t.File("B.DAT").size(), 251u);
  KeyIndex ix;
  auto halt = RunToHalt([&] { t.engine.MakeIndex(ix, "A.DAT", 25, true, Creation::kNewOnly); });
  ASSERT_TRUE(halt.has_value());
  EXPECT_EQ(t.engine.EngineError, pc::dos_error::kFileExists);
  EXPECT_EQ(t.File("A.DAT"), (std::vector<uint8_t>{1, 2, 3}));
}

}  // namespace
}  // namespace engine
