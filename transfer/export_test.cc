#include "transfer/export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "transfer/exchange_test_rig.h"

namespace transfer {
namespace {

using pc::MemoryDosFiles;
using testing::ExchangeRig;

constexpr const char* kExportFile = "/prog/VELMDB.ASC";
const std::string kEnd = "\x1a\r\n";
const std::string kStarred = "*** Writing your Data to a file called VELMDB.ASC ***";
const std::string kPlain = "    Writing your Data to a file called VELMDB.ASC    ";

records::AddressRecord Person(const char* last, const char* first, const char* tag = "") {
  records::AddressRecord r;
  r.LastName = last;
  r.FirstName = first;
  r.Tags[2] = tag;
  return r;
}

std::string Line(const char* last, const char* first) {
  return std::string("\"\",\"") + first + "\",\"" + last +
         "\",\"\",\"\",\"\",\"\",\"\",\"\",\"() -\",\"\"\r\n";
}

// What rows 13 and 23 showed when the export file was committed.
struct CloseWatch {
  explicit CloseWatch(ExchangeRig& rig) {
    rig.files.fault = [this, &rig](MemoryDosFiles::Op op, const std::string& name) -> uint16_t {
      if (op == MemoryDosFiles::Op::kCommit && name == kExportFile) {
        row13 = rig.Text(14, 13, kStarred.size());
        row23 = rig.Text(1, 23, 20);
      }
      return 0;
    };
  }
  std::string row13, row23;
};

TEST(ExportAddresses, AnEmptyIndexGivesOnlyTheCtrlZLine) {
  ExchangeRig rig;
  rig.PutFile(kExportFile, "old contents\r\n");
  rig.Export();
  EXPECT_EQ(rig.FileText(kExportFile), kEnd);
}

TEST(ExportAddresses, InNameOrderWithTheMessages) {
  ExchangeRig rig;
  rig.Store(Person("Smith", "John"));
  rig.Store(Person("Adams", "Ann"));
  rig.Store(Person("Smith", "Adam"));
  CloseWatch watch(rig);
  rig.Export();
  EXPECT_EQ(rig.FileText(kExportFile),
            Line("Adams", "Ann") + Line("Smith", "Adam") + Line("Smith", "John") + kEnd);
  EXPECT_EQ(watch.row13, kPlain);
  EXPECT_EQ(watch.row23, "Press <Esc> to abort");
  EXPECT_EQ(rig.screen.CellAt(1, 23).attr, 0x0E);
  // Afterwards the work area and row 23 are clear.
  EXPECT_EQ(rig.Text(14, 13, kStarred.size()), std::string(kStarred.size(), ' '));
  EXPECT_EQ(rig.Text(1, 23, 79), std::string(79, ' '));
  EXPECT_EQ(rig.files.OpenHandles(), 2u);
}

TEST(ExportAddresses, OnlyRecordsCarryingTheScanTag) {
  struct Case {
    const char* tag;
    std::string text;
    const std::string& message;
  } cases[] = {
      {"*", Line("Adams", "Ann") + Line("Baker", "Bo") + Line("Clark", "Cy") + kEnd, kPlain},
      {"B", Line("Baker", "Bo") + kEnd, kStarred},  // the last record looked at was skipped
      {"C", Line("Clark", "Cy") + kEnd, kPlain},
      {"Q", kEnd, kStarred},
  };
  for (const Case& c : cases) {
    ExchangeRig rig;
    rig.Store(Person("Clark", "Cy", "C"));
    rig.Store(Person("Adams", "Ann"));
    rig.Store(Person("Baker", "Bo", "B"));
    rig.tag = c.tag;
    CloseWatch watch(rig);
    rig.Export();
    EXPECT_EQ(rig.FileText(kExportFile), c.text) << c.tag;
    EXPECT_EQ(watch.row13, c.message) << c.tag;
  }
}

TEST(ExportAddresses, TheLinesGoToTheFileUnderTheAsterisks) {
  // Enough lines to fill the writer's buffer more than once: whenever lines
  // go to the file while records are looked at, the message has its
  // asterisks, as it has while every record is looked at; only the last
  // lines, sent at the close, go under the plain message.
  ExchangeRig rig;
  for (int i = 0; i < 4000; ++i) {
    records::AddressRecord r = Person("Person", ("Number" + std::to_string(i)).c_str());
    r.Company = "A company of some length, limited";
    r.Street1 = "Four hundred and twelve Main Street";
    rig.Store(r);
  }
  std::vector<std::string> seen;
  rig.files.fault = [&](MemoryDosFiles::Op op, const std::string& name) -> uint16_t {
    if (op == MemoryDosFiles::Op::kWrite && name == kExportFile)
      seen.push_back(rig.Text(14, 13, kStarred.size()));
    return 0;
  };
  rig.Export();
  ASSERT_GE(seen.size(), 3u);
  for (std::size_t i = 0; i + 1 < seen.size(); ++i) EXPECT_EQ(seen[i], kStarred) << i;
  EXPECT_EQ(seen.back(), kPlain);
  const std::string text = rig.FileText(kExportFile);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4001);
}

TEST(ExportAddresses, EscStopsTheWalkAndTheFileIsEndedAsUsual) {
  // Each turn takes one waiting key: two others are dropped, then Esc stops.
  ExchangeRig rig("ab<Esc>c");
  rig.Store(Person("Adams", "Ann"));
  rig.Store(Person("Baker", "Bo"));
  rig.Store(Person("Clark", "Cy"));
  rig.Store(Person("Davis", "Di"));
  rig.Export();
  EXPECT_EQ(rig.FileText(kExportFile), Line("Adams", "Ann") + Line("Baker", "Bo") + kEnd);
  EXPECT_EQ(rig.screen.KeysLeft(), 1u);
}

TEST(ExportAddresses, EscAtOnceWritesOnlyTheEnd) {
  ExchangeRig rig("<Esc>");
  rig.Store(Person("Adams", "Ann"));
  rig.Export();
  EXPECT_EQ(rig.FileText(kExportFile), kEnd);
}

TEST(ExportAddresses, TheNameFollowsTheDatabase) {
  ExchangeRig rig;
  rig.book.SetBase("/prog/CLUB");
  rig.Store(Person("Adams", "Ann"));
  rig.Export();
  EXPECT_EQ(rig.FileText("/prog/CLUB.ASC"), Line("Adams", "Ann") + kEnd);
  EXPECT_EQ(rig.files.files.count(kExportFile), 0u);
}

TEST(ExportAddresses, TheBytesOfAFullLine) {
  ExchangeRig rig;
  records::AddressRecord r;
  r.Title = "Dr.            ";
  r.FirstName = "Jane                     ";
  r.LastName = "Doe                      ";
  r.Company = "Doe, \"Smith\" & Co";
  r.Street1 = "12 Elm St";
  r.Street2 = "Apt 4    ";
  r.City = "Ottawa";
  r.State = "ON";
  r.Zip = "K1A-0B1  ";
  r.Phone = "   5551234";
  r.Ext = "9";
  rig.Store(r);
  r.LastName = "Roe";
  r.Zip = "123456789";
  r.Phone = "6135550000";
  r.State = "N ";
  rig.Store(r);
  rig.Export();
  EXPECT_EQ(rig.FileText(kExportFile),
            "\"Dr.\",\"Jane\",\"Doe\",\"Doe, \"Smith\" & Co\",\"12 Elm St\",\"Apt 4\",\"Ottawa\","
            "\"ON\",\"K1A-0B1\",\"(   ) 555-1234\",\"9\"\r\n"
            "\"Dr.\",\"Jane\",\"Roe\",\"Doe, \"Smith\" & Co\",\"12 Elm St\",\"Apt 4\",\"Ottawa\","
            "\"N \",\"12345-6789\",\"(613) 555-0000\",\"9\"\r\n" +
                kEnd);
}

// A failure leaves the old export byte for byte, says so on row 25, and the
// key read after it lets the user see that before the run-time error ends
// the program.
TEST(ExportAddresses, AFailedExportKeepsTheOldFileAndSaysSo) {
  struct Case {
    MemoryDosFiles::Op op;
    uint16_t fault;
    int code;
    std::string row25;
  };
  const std::string kept = ". VELMDB.ASC is as it was  hit any key";
  for (const Case& c : {
           Case{MemoryDosFiles::Op::kCreate, 5, 5, "Export failed: File access denied" + kept},
           Case{MemoryDosFiles::Op::kWrite, MemoryDosFiles::kShortTransfer, 101,
                "Export failed: Disk write error" + kept},
           Case{MemoryDosFiles::Op::kCommit, 5, 5, "Export failed: File access denied" + kept},
       }) {
    ExchangeRig rig;
    rig.PutFile(kExportFile, "old export\r\n");
    for (int i = 0; i < 3000; ++i) rig.Store(Person("Person", std::to_string(i).c_str()));
    // The key the message waits for comes once the failure is there: keys
    // typed ahead would be taken by the export's own key test.
    rig.files.fault = [&](MemoryDosFiles::Op op, const std::string& name) -> uint16_t {
      if (op != c.op || name != kExportFile) return 0;
      rig.Type("x");
      return c.fault;
    };
    EXPECT_EQ(ExchangeRig::HaltCode([&] { rig.Export(); }), c.code) << c.row25;
    rig.files.fault = nullptr;
    EXPECT_EQ(rig.FileText(kExportFile), "old export\r\n") << c.row25;
    EXPECT_EQ(rig.Text(1, 25, c.row25.size()), c.row25);
    EXPECT_EQ(rig.screen.bells(), 1) << c.row25;
    EXPECT_EQ(rig.screen.KeysLeft(), 0u) << c.row25;
    EXPECT_EQ(std::count_if(rig.files.files.begin(), rig.files.files.end(),
                            [](const auto& f) { return f.first.find("ASC") != std::string::npos; }),
              1)
        << "nothing half-written beside it: " << c.row25;
  }
}

TEST(ExportAddresses, AnEngineErrorMidwayKeepsTheOldFile) {
  ExchangeRig rig("x");
  rig.PutFile(kExportFile, "old export\r\n");
  for (int i = 0; i < 3000; ++i) rig.Store(Person("Person", std::to_string(i).c_str()));
  // A record freed behind the index's back: the walk reaches it last.
  rig.Store(Person("Zeta", "Zed"));
  rig.engine.DeleteRec(rig.book.File(), rig.book.RecordTotal() - 1);
  EXPECT_EQ(ExchangeRig::HaltCode([&] { rig.Export(); }), engine::kFatalExitCode);
  EXPECT_EQ(rig.FileText(kExportFile), "old export\r\n");
  EXPECT_EQ(rig.files.OpenHandles(), 2u);  // the data base's files only
}

}  // namespace
}  // namespace transfer
