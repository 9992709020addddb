// Reads the index leads to, and the header's count of free records: what the
// data file does not back ends in a fatal error, what it backs is read.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/test_support.h"
#include "formats/le.h"

namespace engine {
namespace {

using testing::EngineRig;
using testing::RunToHalt;

constexpr uint16_t kLength = 20;

// Bytes 4 to 7 of a record in use hold its key.
void KeyOf(const uint8_t* record, std::string& key) {
  key.assign(reinterpret_cast<const char*>(record) + 4, 4);
}

// D.DAT: records 1 to 6, keys REC1 ... REC6, with 2 and then 4 deleted; D.IXN
// holds the keys of the four in use.
struct Files {
  EngineRig t;
  RecordFile data;
  KeyIndex index;
  Files() {
    t.engine.MakeFile(data, "D.DAT", kLength);
    for (int i = 1; i <= 6; ++i) {
      std::vector<uint8_t> rec(kLength, 0);
      std::memcpy(rec.data() + 4, ("REC" + std::to_string(i)).data(), 4);
      int32_t n = 0;
      t.engine.AddRec(data, n, rec.data());
    }
    t.engine.DeleteRec(data, 2);
    t.engine.DeleteRec(data, 4);
    t.engine.MakeIndex(index, "D.IXN", 25, true);
    for (int i : {1, 3, 5, 6}) {
      std::string key = "REC" + std::to_string(i);
      t.engine.AddKey(index, i, key);
    }
  }
  std::string Read(int32_t n, const std::string& key, Engine::RecordKeyOf key_of = &KeyOf) {
    std::vector<uint8_t> rec(kLength, 0);
    t.engine.GetKeyedRec(data, index, n, rec.data(), key, key_of);
    std::string got;
    KeyOf(rec.data(), got);
    return got;
  }
};

TEST(KeyedRead, ReadsWhatTheDataFileBacks) {
  Files f;
  EXPECT_EQ(f.Read(3, "REC3"), "REC3");
  EXPECT_EQ(f.Read(6, "REC6"), "REC6");
  EXPECT_EQ(f.Read(5, "OTHER", nullptr), "REC5");  // no key to compare
  EXPECT_EQ(f.t.engine.CallDepth, 0);
}

TEST(KeyedRead, AnEntryTheDataFileDoesNotBackEndsWith1006) {
  const struct {
    const char* what;
    int32_t n;
    std::string key;
  } cases[] = {
      {"the header", 0, "REC1"},
      {"a negative number", -1, "REC1"},
      {"past the end", 7, "REC1"},
      {"far past the end", INT32_MAX, "REC1"},
      {"a free record", 2, "REC2"},
      {"the other free record", 4, "REC4"},
      {"a record of another key", 3, "REC5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Files f;
    const auto halt = RunToHalt([&] { f.Read(c.n, c.key); });
    ASSERT_TRUE(halt.has_value());
    EXPECT_EQ(halt->code, kFatalExitCode);
    EXPECT_EQ(f.t.engine.EngineError, engine_error::kIndexDamaged);
    const std::string report = f.t.Report();
    EXPECT_NE(report.find("Error 1006: Index File damaged\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("File: D.IXN\r\n"), std::string::npos) << report;
    // The halt leaves the call open: the program then keeps its files as the
    // last flush left them, and the next start offers the repair.
    EXPECT_NE(f.t.engine.CallDepth, 0);
  }
}

TEST(KeyedRead, AFreeCountTheFileCannotHoldEndsWith1007) {
  for (int32_t free_count : {-1, 7, INT32_MAX, INT32_MIN}) {
    SCOPED_TRACE(free_count);
    Files f;
    f.data.FreeCount = free_count;
    const auto halt = RunToHalt([&] { f.t.engine.UsedRecords(f.data); });
    ASSERT_TRUE(halt.has_value());
    EXPECT_EQ(f.t.engine.EngineError, engine_error::kDataFileDamaged);
    EXPECT_NE(f.t.Report().find("File: D.DAT\r\nRecord: 0\r\n"), std::string::npos);
  }
  Files f;
  EXPECT_EQ(f.t.engine.UsedRecords(f.data), 4);
  f.data.FreeCount = 6;  // every record free: a count the file can hold
  EXPECT_EQ(f.t.engine.UsedRecords(f.data), 0);
}

TEST(KeyedRead, AWholeWalkMustMeetEveryRecordInUse) {
  Files f;
  f.t.engine.CheckKeyTotal(f.index, f.data, 4);
  for (int64_t keys : {0, 3, 5}) {
    Files g;
    const auto halt = RunToHalt([&] { g.t.engine.CheckKeyTotal(g.index, g.data, keys); });
    ASSERT_TRUE(halt.has_value()) << keys;
    EXPECT_EQ(g.t.engine.EngineError, engine_error::kIndexDamaged);
  }
}

// Four records are in use. When the walk and the header's count differ, the
// side the records agree with is sound, and the report names the other file.
TEST(KeyedRead, AWalkThatDisagreesWithTheHeaderBlamesTheSideTheRecordsDeny) {
  const struct {
    const char* what;
    int32_t free_count;  // in the header; 2 is right
    int64_t keys;
    uint16_t error;
    const char* named;
  } cases[] = {
      {"free count one too low", 1, 4, engine_error::kDataFileDamaged, "File: D.DAT\r\nRecord: 0"},
      {"free count one too high", 3, 4, engine_error::kDataFileDamaged, "File: D.DAT\r\nRecord: 0"},
      {"every record counted free", 6, 4, engine_error::kDataFileDamaged,
       "File: D.DAT\r\nRecord: 0"},
      {"both wrong", 1, 3, engine_error::kIndexDamaged, "File: D.IXN\r\nRecord: 1"},
      {"the index short", 2, 3, engine_error::kIndexDamaged, "File: D.IXN\r\nRecord: 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Files f;
    f.data.FreeCount = c.free_count;
    const auto halt = RunToHalt([&] { f.t.engine.CheckKeyTotal(f.index, f.data, c.keys); });
    ASSERT_TRUE(halt.has_value());
    EXPECT_EQ(f.t.engine.EngineError, c.error);
    const std::string report = f.t.Report();
    EXPECT_NE(report.find(c.named), std::string::npos) << report;
    EXPECT_NE(report.find("in procedure/function CheckKeyTotal\r\n"), std::string::npos) << report;
  }
}

}  // namespace
}  // namespace engine
