#include "transfer/import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/headless.h"
#include "transfer/exchange_test_rig.h"

namespace transfer {
namespace {

using pc::MemoryDosFiles;
using testing::ExchangeRig;

// Last Name in column 1, First Name in 2, City in 5.
constexpr const char* kLastFirstCity = "<Down>1<Enter>2<Enter><Down><Down><Down>5<F10>";
constexpr const char* kAddrFile = "/ADDR.TXT";

// An import run with its own state and record buffer, as the main menu keeps them.
struct ImportRig : ExchangeRig {
  using ExchangeRig::ExchangeRig;
  void Import() { ImportAddresses(display, book, state, record); }
  exchange::ImportState state;
  records::AddressRecord record;
};

std::vector<std::string> LastNames(ExchangeRig& rig) {
  std::vector<std::string> names;
  for (const auto& r : rig.Stored()) names.push_back(r.LastName.str());
  return names;
}

// What stood on row 12 when the import file was closed.
struct CloseWatch {
  explicit CloseWatch(ExchangeRig& rig) {
    rig.files.fault = [this, &rig](MemoryDosFiles::Op op, const std::string& name) -> uint16_t {
      if (op == MemoryDosFiles::Op::kClose && name == kAddrFile) row12 = rig.Text(28, 12, 25);
      return 0;
    };
  }
  std::string row12;
};

TEST(ImportAddresses, PositionsOneTwoFive) {
  ImportRig rig(std::string(kLastFirstCity) + "/ADDR.TXT<Enter>");
  rig.PutFile(kAddrFile,
              "\"Smith\",\"John\",\"third\",\"fourth\",\"Boston\"\r\n"
              "\"Jones\",\"Ann\"\r\n");
  CloseWatch watch(rig);
  rig.Import();

  EXPECT_EQ(rig.state.ImportFieldCount, 3);
  const auto stored = rig.Stored();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].LastName, "Jones");
  EXPECT_EQ(stored[0].FirstName, "Ann");
  EXPECT_EQ(stored[1].LastName, "Smith");
  EXPECT_EQ(stored[1].FirstName, "John");
  for (const auto& r : stored) {
    EXPECT_EQ(r.City, "");  // column 5 is beyond the three columns read
    EXPECT_EQ(r.Company, "");
  }
  EXPECT_EQ(rig.record.LastName, "Jones");  // the buffer holds the last record read
  EXPECT_EQ(watch.row12, "Reading in the Data File ");
  EXPECT_EQ(rig.Text(28, 12, 25), std::string(25, ' '));
  EXPECT_EQ(rig.Text(1, 24, 79), std::string(79, ' '));  // the prompt is gone
  EXPECT_EQ(rig.screen.bells(), 0);
  EXPECT_EQ(rig.screen.KeysLeft(), 0u);
  EXPECT_EQ(rig.files.OpenHandles(), 2u);  // only the data base's own files
  EXPECT_EQ(rig.book.FlushCounter(), 0);   // the import counts no changes
}

TEST(ImportAddresses, AllPositionsZeroAsksForNoFile) {
  ImportRig rig("<F10>");
  rig.record.LastName = "kept";
  rig.Import();
  EXPECT_EQ(rig.state.ImportFieldCount, 0);
  EXPECT_EQ(rig.screen.KeysLeft(), 0u);  // no prompt waited for a key
  EXPECT_EQ(rig.record.LastName, "kept");
  EXPECT_EQ(rig.Text(2, 24, 32), "   VELMDB  Data Base Utility    ");
}

TEST(ImportAddresses, EscOnTheFieldOrderAsksForNoFile) {
  ImportRig rig("1<Esc>");
  rig.Import();
  EXPECT_TRUE(rig.state.Aborted);
  EXPECT_EQ(rig.state.FieldPositions[exchange::kTitleField], 1);
  EXPECT_EQ(rig.screen.KeysLeft(), 0u);

  // The next import starts afresh and shows the last choice.
  rig.Type("<F10><Esc>");
  rig.Import();
  EXPECT_TRUE(rig.state.Aborted);  // this time from the file prompt
  EXPECT_EQ(rig.screen.KeysLeft(), 0u);
}

TEST(ImportAddresses, FileEndings) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> names;
    bool refused;
  } cases[] = {
      {"physical end after a line end", "\"A\",\"\"\r\n\"B\",\"\"\r\n", {"A", "B"}, false},
      {"physical end without a line end", "\"A\",\"\"\r\n\"B\",\"\"", {"A", "B"}, false},
      {"Linux line ends", "\"A\",\"\"\n\"B\",\"\"\n", {"A", "B"}, false},
      {"Ctrl-Z line as the export writes it",
       "\"A\",\"\"\r\n\"B\",\"\"\r\n\x1a\r\n",
       {"A", "B"},
       false},
      {"Ctrl-Z ends the input mid-file", "\"A\",\"\"\r\n\x1a\"B\",\"\"\r\n", {"A"}, false},
      {"empty file", "", {}, false},
      {"an empty line before the end", "\"A\",\"\"\r\n\"B\",\"\"\r\n\r\n", {"A", "B"}, true},
      {"a line without quote-comma-quote", "\"A\",\"\"\r\nA,B\r\n\"C\",\"\"\r\n", {"A"}, true},
      {"first line refused", "Name, City\r\n\"A\",\"\"\r\n", {}, true},
  };
  for (const Case& c : cases) {
    ImportRig rig("<Down>1<F10>/ADDR.TXT<Enter>");
    rig.PutFile(kAddrFile, c.text);
    CloseWatch watch(rig);
    rig.record.LastName = "old";
    rig.Import();
    EXPECT_EQ(LastNames(rig), c.names) << c.what;
    EXPECT_EQ(rig.screen.bells(), c.refused ? 1 : 0) << c.what;
    EXPECT_EQ(watch.row12, c.refused ? "THIS IS NOT A PROPER FILE" : "Reading in the Data File ")
        << c.what;
    EXPECT_EQ(rig.Text(28, 12, 25), std::string(25, ' ')) << c.what;
    if (c.refused) {
      // The refused line left the buffer cleared.
      EXPECT_EQ(rig.record.ToBytes(), records::AddressRecord{}.ToBytes()) << c.what;
    } else if (!c.names.empty()) {
      EXPECT_EQ(rig.record.LastName, c.names.back()) << c.what;
    }
    EXPECT_EQ(rig.files.OpenHandles(), 2u) << c.what;
  }
}

TEST(ImportAddresses, ARefusedLinePausesOneSecond) {
  ImportRig rig("<Down>1<F10>/ADDR.TXT<Enter>");
  rig.PutFile(kAddrFile, "\"A\",\"\"\r\n\r\n");
  uint64_t opened_at = 0, closed_at = 0;
  rig.files.fault = [&](MemoryDosFiles::Op op, const std::string& name) -> uint16_t {
    if (name == kAddrFile && op == MemoryDosFiles::Op::kOpen) opened_at = rig.clock.NowMs();
    if (name == kAddrFile && op == MemoryDosFiles::Op::kClose) closed_at = rig.clock.NowMs();
    return 0;
  };
  rig.Import();
  EXPECT_EQ(closed_at - opened_at, 1000u);
}

TEST(ImportAddresses, LinesWithTooFewAndTooManyFields) {
  // Last Name 1, First Name 2, City 3.
  ImportRig rig("<Down>1<Enter>2<Enter><Down><Down><Down>3<F10>/ADDR.TXT<Enter>");
  rig.PutFile(kAddrFile,
              "\"Few\",\"One\"\r\n"
              "\"Many\",\"Two\",\"Boston\",\"MA\",\"02101\"\r\n");
  rig.Import();
  const auto stored = rig.Stored();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].LastName, "Few");
  EXPECT_EQ(stored[0].City, "");
  EXPECT_EQ(stored[1].LastName, "Many");
  EXPECT_EQ(stored[1].City, "Boston");
  EXPECT_EQ(stored[1].State, "");
  EXPECT_EQ(stored[1].Zip, "");
}

TEST(ImportAddresses, LongFieldsAndLongLines) {
  // Last Name 1, Company 2, City 3.
  ImportRig rig("<Down>1<Down><Down>2<Down><Down><Down>3<F10>/ADDR.TXT<Enter>");
  rig.PutFile(kAddrFile,
              // A field longer than 40 is cut; the next one is read from its place.
              "\"A\",\"" + std::string(100, 'c') + "\",\"Boston\"\r\n" +
                  // A line longer than the buffer loses its end, here the closing
                  // quote of the third field; the rest of the line is skipped.
                  "\"B\",\"d\",\"" + std::string(600, 'e') + "\"\r\n" + "\"C\",\"x\",\"y\"\r\n");
  rig.Import();
  const auto stored = rig.Stored();
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[0].Company, std::string(40, 'c'));
  EXPECT_EQ(stored[0].City, "Boston");
  EXPECT_EQ(stored[1].Company, "d");
  EXPECT_EQ(stored[1].City, "");
  EXPECT_EQ(stored[2].City, "y");
  EXPECT_EQ(rig.screen.bells(), 0);
}

TEST(ImportAddresses, ReadFailureEndsTheProgramWithTheRunTimeError) {
  ImportRig rig("<Down>1<F10>/ADDR.TXT<Enter>");
  rig.PutFile(kAddrFile, "\"A\",\"\"\r\n");
  rig.files.fault = [](MemoryDosFiles::Op op, const std::string& name) -> uint16_t {
    return op == MemoryDosFiles::Op::kRead && name == kAddrFile ? 5 : 0;
  };
  EXPECT_EQ(ExchangeRig::HaltCode([&] { rig.Import(); }), 5);
}

}  // namespace
}  // namespace transfer

namespace transfer {
namespace {

TEST(ImportAddresses, Utf8LinesComeInAsCodePage437AndCodePage437LinesAsTheyAre) {
  ImportRig rig(std::string(kLastFirstCity) + "/ADDR.TXT<Enter>");
  rig.PutFile(kAddrFile,
              "\"M\xC3\xBCller\",\"\xC5\x81ucja Ren\xC3\xA9"
              "e\"\r\n"
              "\"M\x81ller\",\"Lucja Ren\x82"
              "e\"\r\n");
  rig.Import();
  const auto stored = rig.Stored();
  ASSERT_EQ(stored.size(), 2u);
  for (const auto& r : stored) {
    EXPECT_EQ(r.LastName, "M\x81ller");
    EXPECT_EQ(r.FirstName,
              "Lucja Ren\x82"
              "e");  // L with stroke as its nearest letter
  }
}

TEST(ImportAddresses, AFirstLineOfColumnNamesIsNoRecordAndRow25SaysSo) {
  ImportRig rig(std::string(kLastFirstCity) + "/ADDR.TXT<Enter>");
  rig.PutFile(kAddrFile,
              "\"Last Name\",\"First Name\",\"Company\",\"Street\",\"City\"\r\n"
              "\"Smith\",\"John\",\"\",\"\",\"Boston\"\r\n");
  std::string row25;
  rig.files.fault = [&](MemoryDosFiles::Op op, const std::string& name) -> uint16_t {
    if (op == MemoryDosFiles::Op::kClose && name == kAddrFile) row25 = rig.Text(1, 25, 79);
    return 0;
  };
  rig.Import();
  EXPECT_EQ(LastNames(rig), std::vector<std::string>{"Smith"});
  EXPECT_EQ(rig.screen.bells(), 0);
  // The message comes after the file is closed and is gone at the end.
  EXPECT_EQ(row25.find("names the columns"), std::string::npos);
  EXPECT_EQ(rig.Text(1, 25, 79), std::string(79, ' '));
}

}  // namespace
}  // namespace transfer
