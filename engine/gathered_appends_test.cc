// Gathered appends: records added at the end of a data file go out together,
// yet every other use of the file sees them, and the file ends byte for byte
// as it would have record by record.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/test_support.h"

namespace engine {
namespace {

using pc::MemoryDosFiles;
using testing::EngineRig;

constexpr uint16_t kLen = 251;

std::vector<uint8_t> Record(int i) {
  std::vector<uint8_t> r(kLen, static_cast<uint8_t>('A' + i % 26));
  r[0] = r[1] = r[2] = r[3] = 0;  // in use
  r[4] = static_cast<uint8_t>(i);
  r[5] = static_cast<uint8_t>(i >> 8);
  return r;
}

struct Outcome {
  std::vector<uint8_t> file;
  int writes = 0;
};

// Adds 3,000 records (enough to fill the gathering more than once), then does
// `step` to the file, adds 10 more and flushes.
Outcome RunAdds(bool gather, const std::function<void(Engine&, RecordFile&)>& step) {
  EngineRig t;
  RecordFile f;
  t.engine.MakeFile(f, "G.DAT", kLen);
  Outcome o;
  t.rig.files.fault = [&](MemoryDosFiles::Op op, const std::string&) -> uint16_t {
    o.writes += op == MemoryDosFiles::Op::kWrite;
    return 0;
  };
  if (gather) t.engine.GatherAppends(f, true);
  int32_t n = 0;
  for (int i = 1; i <= 3000; ++i) {
    t.engine.AddRec(f, n, Record(i).data());
    EXPECT_EQ(n, i);
  }
  step(t.engine, f);
  for (int i = 3001; i <= 3010; ++i) t.engine.AddRec(f, n, Record(i).data());
  t.engine.FlushFile(f);
  EXPECT_TRUE(t.engine.EngineOk);
  o.file = t.File("G.DAT");
  return o;
}

TEST(GatheredAppends, EveryUseOfTheFileSeesTheGatheredRecordsAndTheFileEndsTheSame) {
  struct Case {
    const char* what;
    std::function<void(Engine&, RecordFile&)> step;
  };
  const std::vector<Case> cases = {
      {"nothing", [](Engine&, RecordFile&) {}},
      {"read the last record",
       [](Engine& e, RecordFile& f) {
         std::vector<uint8_t> b(kLen);
         e.GetRec(f, 3000, b.data());
         EXPECT_EQ(b, Record(3000));
       }},
      {"rewrite a gathered record",
       [](Engine& e, RecordFile& f) { e.PutRec(f, 2999, Record(7).data()); }},
      {"delete a gathered record, then add into its place",
       [](Engine& e, RecordFile& f) {
         e.DeleteRec(f, 2998);
         int32_t n = 0;
         e.AddRec(f, n, Record(9).data());
         EXPECT_EQ(n, 2998);
       }},
      {"flush in the middle", [](Engine& e, RecordFile& f) { e.FlushFile(f); }},
      {"gathering turned off", [](Engine& e, RecordFile& f) { e.GatherAppends(f, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome plain = RunAdds(false, c.step);
    const Outcome gathered = RunAdds(true, c.step);
    EXPECT_TRUE(gathered.file == plain.file);
    EXPECT_EQ(plain.file.size(), 3011u * kLen);
    EXPECT_LT(gathered.writes * 20, plain.writes);  // far fewer transfers
  }
}

TEST(GatheredAppends, TurningItOffOrClosingWritesEveryGatheredRecord) {
  for (bool close : {false, true}) {
    SCOPED_TRACE(close);
    EngineRig t;
    RecordFile f;
    t.engine.MakeFile(f, "G.DAT", kLen);
    t.engine.GatherAppends(f, true);
    int32_t n = 0;
    for (int i = 1; i <= 5; ++i) t.engine.AddRec(f, n, Record(i).data());
    EXPECT_EQ(t.File("G.DAT").size(), kLen);  // only the header so far
    if (close) {
      t.engine.CloseFile(f);
    } else {
      t.engine.GatherAppends(f, false);
    }
    ASSERT_EQ(t.File("G.DAT").size(), 6u * kLen);
    for (int i = 1; i <= 5; ++i)
      EXPECT_EQ(std::vector<uint8_t>(t.File("G.DAT").begin() + i * kLen,
                                     t.File("G.DAT").begin() + (i + 1) * kLen),
                Record(i));
  }
}

}  // namespace
}  // namespace engine
