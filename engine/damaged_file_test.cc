// Files that break the format: every one must end in the documented fatal
// error, never in a crash or an endless walk.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/test_support.h"
#include "formats/le.h"

namespace engine {
namespace {

using testing::EngineRig;
using testing::RunToHalt;
using testing::WalkForward;

constexpr int kPage = 2045;

// A data file of 6 records with 2 and then 4 deleted (free chain 4 -> 2),
// and an index of 92 keys: leaves 1 [1-30], 2 [32-61], 4 [63-92], root 3.
void MakeFiles(EngineRig& t) {
  RecordFile f;
  t.engine.MakeFile(f, "D.DAT", 20);
  std::vector<uint8_t> rec(20, 0);
  int32_t n = 0;
  for (int i = 0; i < 6; ++i) t.engine.AddRec(f, n, rec.data());
  t.engine.DeleteRec(f, 2);
  t.engine.DeleteRec(f, 4);
  t.engine.CloseFile(f);

  KeyIndex ix;
  t.engine.MakeIndex(ix, "D.IXN", 25, true);
  for (int i = 1; i <= 92; ++i) {
    std::string key = "KEY" + std::to_string(100 + i);
    t.engine.AddKey(ix, i, key);
  }
  ASSERT_EQ(ix.Root, 3);
  t.engine.CloseIndex(ix);
}

uint8_t* At(EngineRig& t, const char* file, std::size_t offset) {
  return t.File(file).data() + offset;
}
// Offsets inside page p of the index.
std::size_t PageField(int p, int offset) { return static_cast<std::size_t>(p) * kPage + offset; }
std::size_t EntryField(int p, int entry, int offset) {
  return PageField(p, 5 + (entry - 1) * 34 + offset);
}

// Everything a program does with the files: walk the keys both ways, search,
// add, delete, add records.
void UseIndex(EngineRig& t) {
  KeyIndex ix;
  t.engine.OpenIndex(ix, "D.IXN", 25, true);
  WalkForward(t.engine, ix);
  testing::WalkBackward(t.engine, ix);
  int32_t rec = 0;
  for (int i = 90; i <= 190; i += 25) {
    std::string key = "KEY" + std::to_string(i);
    t.engine.SearchKey(ix, rec, key);
    key = "KEY" + std::to_string(i);
    t.engine.AddKey(ix, 500 + i, key);
  }
  for (int i = 1; i <= 92; ++i) {
    std::string key = "KEY" + std::to_string(100 + i);
    rec = i;
    t.engine.DeleteKey(ix, rec, key);
  }
  t.engine.CloseIndex(ix);
}

void UseData(EngineRig& t) {
  RecordFile f;
  t.engine.OpenFile(f, "D.DAT", 20);
  std::vector<uint8_t> rec(20, 0);
  int32_t n = 0;
  for (int i = 0; i < 4; ++i) t.engine.AddRec(f, n, rec.data());
  t.engine.CloseFile(f);
}

struct Damage {
  const char* what;
  std::function<void(EngineRig&)> corrupt;
  std::function<void(EngineRig&)> use;
  uint16_t error;
  const char* file;
  int32_t record;
};

TEST(DamagedFiles, EndInTheDocumentedFatalError) {
  const auto put32 = [](EngineRig& t, const char* file, std::size_t offset, int32_t v) {
    formats::PutLE32Signed(At(t, file, offset), v);
  };
  const Damage cases[] = {
      {"page count 61", [](EngineRig& t) { *At(t, "D.IXN", PageField(1, 0)) = 61; }, UseIndex, 1006,
       "D.IXN", 1},
      {"page count -1", [](EngineRig& t) { *At(t, "D.IXN", PageField(2, 0)) = 0xFF; }, UseIndex,
       1006, "D.IXN", 2},
      {"child beyond the file", [&](EngineRig& t) { put32(t, "D.IXN", EntryField(3, 1, 4), 99); },
       UseIndex, 1006, "D.IXN", 3},
      {"negative child", [&](EngineRig& t) { put32(t, "D.IXN", PageField(3, 1), -7); }, UseIndex,
       1006, "D.IXN", 3},
      {"inner page with a zero child",
       [&](EngineRig& t) { put32(t, "D.IXN", EntryField(3, 2, 4), 0); }, UseIndex, 1006, "D.IXN",
       3},
      {"leaf with a child", [&](EngineRig& t) { put32(t, "D.IXN", EntryField(1, 7, 4), 2); },
       UseIndex, 1006, "D.IXN", 1},
      {"child pointing back up the tree",
       [&](EngineRig& t) { put32(t, "D.IXN", EntryField(3, 1, 4), 3); }, UseIndex, 1006, "D.IXN",
       1},
      {"root beyond the file", [&](EngineRig& t) { put32(t, "D.IXN", 8, 40); }, UseIndex, 1006,
       "D.IXN", 40},
      {"negative root", [&](EngineRig& t) { put32(t, "D.IXN", 8, -2); }, UseIndex, 1006, "D.IXN",
       -2},
      {"key length 200", [](EngineRig& t) { *At(t, "D.IXN", EntryField(2, 4, 8)) = 200; }, UseIndex,
       1006, "D.IXN", 2},
      {"key length 26", [](EngineRig& t) { *At(t, "D.IXN", EntryField(3, 1, 8)) = 26; }, UseIndex,
       1006, "D.IXN", 3},
      {"sibling too small to merge with",
       [](EngineRig& t) { *At(t, "D.IXN", PageField(2, 0)) = 10; }, UseIndex, 1006, "D.IXN", 2},
      {"index shorter than its pages",
       [](EngineRig& t) { t.File("D.IXN").resize(3 * kPage + 100); }, UseIndex, 1006, "D.IXN", 3},
      {"free page link beyond the file",
       [&](EngineRig& t) {
         put32(t, "D.IXN", 0, 2);  // FreeHead: page 2, whose link then leads out
         put32(t, "D.IXN", PageField(2, 0), 77);
       },
       [](EngineRig& t) {
         KeyIndex ix;
         t.engine.OpenIndex(ix, "D.IXN", 25, true);
         int32_t n = 0;
         t.engine.AllocPage(ix, n);
         t.engine.AllocPage(ix, n);
       },
       100, "D.IXN", 77},
      {"free link beyond the file", [&](EngineRig& t) { put32(t, "D.DAT", 4 * 20, 50); }, UseData,
       100, "D.DAT", 50},
      {"free link -5", [&](EngineRig& t) { put32(t, "D.DAT", 2 * 20, -5); }, UseData, 100, "D.DAT",
       -5},
      // A zero first word marks a record in use: a chain leading to one is a
      // stale chain, and adding there would overwrite the record.
      {"free record holding 0 (a record in use)",
       [&](EngineRig& t) { put32(t, "D.DAT", 4 * 20, 0); }, UseData, 1007, "D.DAT", 4},
      {"free head beyond the file", [&](EngineRig& t) { put32(t, "D.DAT", 0, 1000); }, UseData, 100,
       "D.DAT", 1000},
      {"data file shorter than record 0", [](EngineRig& t) { t.File("D.DAT").resize(13); }, UseData,
       1007, "D.DAT", 0},
      {"empty data file", [](EngineRig& t) { t.File("D.DAT").clear(); }, UseData, 1007, "D.DAT", 0},
      {"index shorter than its header page",
       [](EngineRig& t) { t.File("D.IXN").resize(kPage - 1); }, UseIndex, 1006, "D.IXN", 0},
      {"empty index", [](EngineRig& t) { t.File("D.IXN").clear(); }, UseIndex, 1006, "D.IXN", 0},
      {"header record length changed",
       [](EngineRig& t) { formats::PutLE16(At(t, "D.DAT", 12), 21); }, UseData, 1003, "D.DAT", 0},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.what);
    EngineRig t;
    MakeFiles(t);
    {
      // Unharmed, the same use runs to its end.
      EngineRig clean;
      MakeFiles(clean);
      ASSERT_FALSE(RunToHalt([&] { c.use(clean); }));
    }
    c.corrupt(t);
    auto halt = RunToHalt([&] { c.use(t); });
    ASSERT_TRUE(halt.has_value());
    EXPECT_EQ(halt->code, kFatalExitCode);
    EXPECT_EQ(t.engine.EngineError, c.error);
    const std::string report = t.Report();
    EXPECT_NE(report.find("File: " + std::string(c.file) +
                          "\r\nRecord: " + std::to_string(c.record) + "\r\n"),
              std::string::npos)
        << report;
  }
}

}  // namespace
}  // namespace engine
