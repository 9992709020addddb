#include "reset/integrity_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "formats/le.h"
#include "reset/data_base_builder.h"
#include "reset/memory_file.h"

namespace reset {
namespace {

using formats::MaxDataRecSize;
constexpr size_t kPage = formats::IndexPageSize;
constexpr size_t kStride = formats::MaxKeyLen + 9;

// n records, every seventh free; records 40 and 41 carry the same name (equal keys).
std::vector<BuiltRecord> Addresses(int n) {
  std::vector<BuiltRecord> records;
  for (int i = 1; i <= n; ++i) {
    BuiltRecord r;
    r.in_use = i % 7 != 3;
    r.last_name = "Name" + std::to_string((i * 7919) % 100003);
    r.first_name = i % 2 ? "ann" : "";
    if (i % 11 == 0) r.last_name = r.first_name = "", r.company = "Company " + std::to_string(i);
    if (i == 41) r.last_name = "Name" + std::to_string((40 * 7919) % 100003), r.first_name = "";
    records.push_back(r);
  }
  return records;
}

uint8_t* Page(DataBaseImage& db, int32_t page) { return &db.index[page * kPage]; }
uint8_t* Entry(DataBaseImage& db, int32_t page, int i) {
  return Page(db, page) + formats::EntriesOffset + (i - 1) * kStride;
}
uint8_t* Record(DataBaseImage& db, int32_t rec) { return &db.data[rec * MaxDataRecSize]; }
int32_t Root(const DataBaseImage& db) { return formats::DecodeHeader(db.index.data()).StoredRoot; }
int32_t LeftChild(DataBaseImage& db, int32_t page) {
  return formats::GetLE32Signed(Page(db, page) + formats::LeftChildOffset);
}
// The builder numbers pages root first, so page 1 is the root and the first leaf comes next.
int32_t FirstLeaf(DataBaseImage& db) {
  int32_t page = Root(db);
  while (LeftChild(db, page) != 0) page = LeftChild(db, page);
  return page;
}
int32_t RecNo(DataBaseImage& db, int32_t page, int i) {
  return formats::GetLE32Signed(Entry(db, page, i));
}
void SetHeader(std::vector<uint8_t>& file, const std::function<void(formats::DataHeader&)>& f) {
  formats::DataHeader h = formats::DecodeHeader(file.data());
  f(h);
  formats::EncodeHeader(h, file.data());
}

CheckReport Check(const DataBaseImage& db, bool with_index = true) {
  MemoryFile data(db.data);
  MemoryFile index(db.index);
  return CheckDataBase(data, with_index ? &index : nullptr);
}

TEST(CheckDataBase, FindsSoundDataBasesOfEveryShapeSound) {
  for (int n : {0, 1, 6, 60, 61, 200, 5000}) {
    SCOPED_TRACE(n);
    const CheckReport report = Check(DataBaseBuilder::Build(Addresses(n)));
    EXPECT_TRUE(report.sound()) << (report.problems.empty() ? "" : report.problems[0]);
    EXPECT_TRUE(report.index_checked);
    EXPECT_EQ(report.records, n);
    EXPECT_EQ(report.in_use + report.free, n);
    EXPECT_EQ(report.keys, report.in_use);
  }
}

TEST(CheckDataBase, WithoutAnIndexChecksTheDataFileAlone) {
  DataBaseImage db = DataBaseBuilder::Build(Addresses(30));
  EXPECT_TRUE(Check(db, false).sound());
  EXPECT_FALSE(Check(db, false).index_checked);
  SetHeader(db.data, [](formats::DataHeader& h) { ++h.FreeCount; });
  EXPECT_FALSE(Check(db, false).sound());
}

struct Damage {
  const char* name;
  int records;  // 200: two levels; 5000: three
  std::function<void(DataBaseImage&)> apply;
  std::vector<std::string> expected;  // each in one of the problem lines
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class CheckDamage : public testing::TestWithParam<Damage> {};

TEST_P(CheckDamage, NamesEveryProblem) {
  const Damage& d = GetParam();
  DataBaseImage db = DataBaseBuilder::Build(Addresses(d.records));
  ASSERT_TRUE(Check(db).sound());
  d.apply(db);
  const CheckReport report = Check(db);
  EXPECT_FALSE(report.sound());
  EXPECT_EQ(std::min<int64_t>(report.problem_count, CheckReport::MaxListedProblems),
            static_cast<int64_t>(report.problems.size()));
  std::string all;
  for (const std::string& line : report.problems) all += line + "\n";
  for (const std::string& expected : d.expected) {
    EXPECT_NE(all.find(expected), std::string::npos) << "wanted: " << expected << "\ngot:\n" << all;
  }
}

TEST(Check, ATrailingPartRecordIsANoteNotAProblem) {
  DataBaseImage db = DataBaseBuilder::Build(Addresses(200));
  db.data.resize(db.data.size() + 100);
  const CheckReport report = Check(db);
  EXPECT_TRUE(report.sound());
  ASSERT_EQ(report.notes.size(), 1u);
  EXPECT_NE(report.notes[0].find("VELMDB.DAT: ends in 100 bytes that are not a whole record"),
            std::string::npos);
}

// Records 3, 10, 17, ... are free, chained from the highest: the header names 199.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckDamage,
    testing::Values(
        Damage{"FreeCountTooHigh",
               200,
               [](DataBaseImage& db) { SetHeader(db.data, [](auto& h) { ++h.FreeCount; }); },
               {"VELMDB.DAT header: FreeCount 30, but the free chain holds 29 records"}},
        Damage{"FreeRecordOffTheChain",
               200,
               [](DataBaseImage& db) {
                 SetHeader(db.data, [](auto& h) { h.FreeHead = 192, --h.FreeCount; });
               },
               {"record 199: free, but not on the free chain"}},
        Damage{"ChainLoop",
               200,
               [](DataBaseImage& db) { formats::SetFirstWord(Record(db, 10), 199); },
               {"free chain: record 10 links to record 199, which is already on the chain"}},
        Damage{"ChainIntoARecordInUse",
               200,
               [](DataBaseImage& db) { formats::SetFirstWord(Record(db, 192), 5); },
               {"free chain: record 192 links to record 5, which is in use",
                "record 185: free, but not on the free chain"}},
        Damage{"DamagedStatusWord",
               200,
               [](DataBaseImage& db) { formats::SetFirstWord(Record(db, 5), 0x01000000); },
               {"record 5: damaged status word 16777216", ", record 5): the record is not in use"}},
        Damage{"StatusWordOfFreeRecordCleared",
               200,
               [](DataBaseImage& db) { formats::SetFirstWord(Record(db, 192), 0); },
               {"free chain: record 199 links to record 192, which is in use",
                "record 192: in use, but no key in VELMDB.IXN"}},
        Damage{"DataHeaderRecLen",
               200,
               [](DataBaseImage& db) { SetHeader(db.data, [](auto& h) { h.RecLen = 250; }); },
               {"VELMDB.DAT header: record length 250, not 251"}},
        Damage{
            "NameChangedKeyNot",
            200,
            [](DataBaseImage& db) { Record(db, 5)[formats::address_layout::kLastName + 1] = 'X'; },
            {", record 5): the record's key is \"XAME"}},
        Damage{"EntryCountZero",
               200,
               [](DataBaseImage& db) { Page(db, FirstLeaf(db))[0] = 0; },
               {"page 2: holds 0 entries, not 1 to 60", "in use, but no key in VELMDB.IXN"}},
        Damage{"EntryCountNegative",
               200,
               [](DataBaseImage& db) { Page(db, Root(db))[0] = 0x80; },
               {"holds -128 entries", "neither in the tree nor on the free chain"}},
        Damage{"TooFewEntries",
               200,
               [](DataBaseImage& db) {
                 Page(db, FirstLeaf(db))[0] = 10;  // 10 of its entries stay
               },
               {"page 2: holds 10 entries; every page but the root holds 30 or more",
                "in use, but no key in VELMDB.IXN"}},
        Damage{"KeyLengthTooLong",
               200,
               [](DataBaseImage& db) { Entry(db, FirstLeaf(db), 3)[formats::KeyOffset] = 26; },
               {"page 2: entry 3 has a key length of 26"}},
        Damage{"ChildOutsideTheFile",
               200,
               [](DataBaseImage& db) {
                 formats::PutLE32Signed(Entry(db, Root(db), 1) + formats::ChildOffset, 999);
               },
               {"page 999: a child link outside the file"}},
        Damage{"KeysSwapped",
               200,
               [](DataBaseImage& db) {
                 uint8_t* fourth = Entry(db, FirstLeaf(db), 4);
                 std::swap_ranges(fourth, fourth + kStride, fourth + kStride);
               },
               {"page 2 entry 5", "out of order after"}},
        Damage{"SeparatorOutOfOrderWithItsSubtree",
               200,
               [](DataBaseImage& db) {
                 // The root's first entry swapped with the first entry of its right child.
                 const int32_t right = formats::GetLE32Signed(Entry(db, Root(db), 1) + 4);
                 uint8_t* a = Entry(db, Root(db), 1);
                 uint8_t* b = Entry(db, right, 1);
                 std::swap_ranges(a, a + 4, b);
                 std::swap_ranges(a + 8, a + kStride, b + 8);
               },
               {"out of order after"}},
        Damage{"EntryPointsAtFreeRecord",
               200,
               [](DataBaseImage& db) { formats::PutLE32Signed(Entry(db, 1, 2), 3); },
               {"record 3): the record is not in use", "in use, but no key in VELMDB.IXN"}},
        Damage{"EntryPointsOutsideTheDataFile",
               200,
               [](DataBaseImage& db) { formats::PutLE32Signed(Entry(db, 1, 2), 5000); },
               {"record 5000): the record lies outside VELMDB.DAT"}},
        Damage{"TwoKeysForOneRecord",
               200,
               [](DataBaseImage& db) {
                 // Records 40 and 41 share a key, so their entries stand side by side.
                 for (int32_t page = 1; page * kPage < db.index.size(); ++page) {
                   for (int i = 1; i < Page(db, page)[0]; ++i) {
                     if (RecNo(db, page, i) == 40 && RecNo(db, page, i + 1) == 41) {
                       formats::PutLE32Signed(Entry(db, page, i + 1), 40);
                     }
                   }
                 }
               },
               {"record 40: 2 keys in VELMDB.IXN, not one",
                "record 41: in use, but no key in VELMDB.IXN"}},
        Damage{"PageReachedTwice",
               200,
               [](DataBaseImage& db) {
                 formats::PutLE32Signed(Entry(db, Root(db), 1) + formats::ChildOffset,
                                        LeftChild(db, Root(db)));
               },
               {"reached twice in the tree", "neither in the tree nor on the free chain"}},
        Damage{"LeafAtTheWrongDepth",
               5000,
               [](DataBaseImage& db) {
                 // A copy of the first leaf, appended, replaces the root's last subtree.
                 const std::vector<uint8_t> leaf(Page(db, FirstLeaf(db)),
                                                 Page(db, FirstLeaf(db)) + kPage);
                 db.index.insert(db.index.end(), leaf.begin(), leaf.end());
                 const auto copy = static_cast<int32_t>(db.index.size() / kPage - 1);
                 const int count = Page(db, Root(db))[0];
                 formats::PutLE32Signed(Entry(db, Root(db), count) + formats::ChildOffset, copy);
               },
               {"a leaf at depth 2, the first leaf at 3", "out of order after"}},
        Damage{"FreePageInTheTree",
               200,
               [](DataBaseImage& db) {
                 SetHeader(db.index, [](auto& h) { h.FreeHead = 1, h.FreeCount = 1; });
               },
               {"page 1: in the tree and on the free page chain"}},
        Damage{"FreePageChainOutsideTheFile",
               200,
               [](DataBaseImage& db) {
                 SetHeader(db.index, [](auto& h) { h.FreeHead = 77, h.FreeCount = 1; });
               },
               {"free page chain: the header links to page 77, outside the file"}},
        Damage{"LostPage",
               200,
               [](DataBaseImage& db) { db.index.resize(db.index.size() + kPage); },
               {"neither in the tree nor on the free chain"}},
        Damage{"IndexTail",
               200,
               [](DataBaseImage& db) { db.index.resize(db.index.size() + 7); },
               {"VELMDB.IXN: ends in 7 bytes that are not a whole page"}},
        Damage{"IndexPageSize",
               200,
               [](DataBaseImage& db) { SetHeader(db.index, [](auto& h) { h.RecLen = 2044; }); },
               {"VELMDB.IXN header: page size 2044, not 2045"}},
        Damage{"RootOutsideTheFile",
               200,
               [](DataBaseImage& db) { SetHeader(db.index, [](auto& h) { h.StoredRoot = -4; }); },
               {"VELMDB.IXN header: root page -4 lies outside the file"}},
        Damage{"EmptyTreeForRecordsInUse",
               200,
               [](DataBaseImage& db) { SetHeader(db.index, [](auto& h) { h.StoredRoot = 0; }); },
               {"record 1: in use, but no key in VELMDB.IXN"}},
        Damage{"IndexShorterThanItsHeader",
               200,
               [](DataBaseImage& db) { db.index.resize(100); },
               {"VELMDB.IXN: 100 bytes, shorter than its header page"}},
        Damage{"DataShorterThanItsHeader",
               200,
               [](DataBaseImage& db) { db.data.resize(250); },
               {"VELMDB.DAT: 250 bytes, shorter than its header record (dbreset keeps them"}},
        Damage{"EmptyData",
               200,
               [](DataBaseImage& db) { db.data.clear(); },
               {"VELMDB.DAT: empty, without even its header record"}}),
    [](const testing::TestParamInfo<Damage>& param) { return std::string(param.param.name); });

// Any single changed byte, cut or extension of either file, three levels deep: the check ends,
// and a change to the header words, the status words or the tree's structure is found.
TEST(CheckDataBase, SurvivesRandomDamageToEitherFile) {
  const DataBaseImage sound = DataBaseBuilder::Build(Addresses(5000));
  std::mt19937 random(20261213);
  int found = 0;
  for (int variant = 0; variant < 400; ++variant) {
    DataBaseImage db = sound;
    std::vector<uint8_t>& file = variant % 2 ? db.index : db.data;
    const auto at = std::uniform_int_distribution<size_t>(0, file.size() - 1)(random);
    switch (variant % 8) {
      case 0:
      case 1:
        file.resize(at);
        break;
      case 2:
        file.resize(file.size() + at % 3000, static_cast<uint8_t>(at));
        break;
      default:
        file[at] ^= static_cast<uint8_t>(1 + random() % 255);
        break;
    }
    const CheckReport report = Check(db);
    EXPECT_LE(report.problems.size(), CheckReport::MaxListedProblems);
    EXPECT_GE(report.problem_count, static_cast<int64_t>(report.problems.size()));
    found += !report.sound();
  }
  // Most changes land in names and unused bytes, which the check cannot tell from data; the
  // cuts and extensions alone are 150 of the 400.
  EXPECT_GE(found, 150);
}

TEST(CheckDataBase, ListsAThousandProblemsAndCountsTheRest) {
  DataBaseImage db = DataBaseBuilder::Build(Addresses(1500));
  SetHeader(db.index, [](auto& h) { h.StoredRoot = 0; });
  const CheckReport report = Check(db);
  EXPECT_EQ(report.problems.size(), CheckReport::MaxListedProblems);
  // Every record in use lacks its key, and every page is lost.
  EXPECT_GT(report.in_use, 1000);
  EXPECT_GT(report.problem_count, report.in_use);
}

}  // namespace
}  // namespace reset
