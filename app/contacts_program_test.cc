// The built velmdb's command-line import and export, on real files as the
// products write them, in data folders of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/data_base_lock.h"
#include "host/run_program.h"
#include "host/scratch_dir.h"

namespace app {
namespace {

namespace fs = std::filesystem;

fs::path Program() {
  const char* bin = std::getenv("VELMDB_BIN");
  if (bin && *bin) return fs::path(bin) / "velmdb";
  return fs::read_symlink("/proc/self/exe").parent_path() / ".." / "bin" / "velmdb";
}

std::string TestFile(const std::string& name) {
  return std::string(CONTACTS_TESTDATA) + "/" + name;
}

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::vector<std::string> kAllFiles = {
    "google.csv",      "google_old.csv",   "outlook_semicolon_1252.csv",
    "thunderbird.csv", "thunderbird.ldif", "addressbook",
    "iphone.vcf",      "android.vcf",      "excel_unicode.txt"};

// A data folder and velmdb run on it, its output (standard output and error
// together) kept.
class DataFolder {
 public:
  host::ExecResult Run(std::vector<std::string> args) {
    // Standard error, where the report goes, after standard output.
    args.insert(args.begin(), {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&1", Program().string()});
    return host::RunProgram(
        {.argv = args, .env = {{"VELMDB_HOME", home_.path()}}, .capture_output = true});
  }
  // The records in the export's own format, in name order.
  std::string Asc() {
    EXPECT_EQ(Run({"--export", home_ / "all.asc"}).exit_code, 0);
    return Contents(home_ / "all.asc");
  }
  host::ScratchDir home_;
};

TEST(ContactsCommand, ImportsEveryKindOfFileAndSkipsDuplicatesTheSecondTime) {
  DataFolder db;
  std::vector<std::string> args = {"--import"};
  for (const std::string& f : kAllFiles) args.push_back(TestFile(f));
  const host::ExecResult first = db.Run(args);
  EXPECT_EQ(first.exit_code, 0) << first.output;
  EXPECT_NE(first.output.find("google.csv: Google Contacts CSV, 3 added, 1 duplicate skipped, "
                              "1 without a name; not kept: 1 birthday, 2 e-mail addresses"),
            std::string::npos)
      << first.output;
  EXPECT_NE(first.output.find("excel_unicode.txt: CSV (separated by tabs), 1 added\n"),
            std::string::npos);
  const std::string stored = db.Asc();
  EXPECT_EQ(std::count(stored.begin(), stored.end(), '\n'), 14);  // 13 records and the Ctrl-Z line

  const host::ExecResult again = db.Run(args);
  EXPECT_EQ(again.exit_code, 0);
  EXPECT_NE(again.output.find("google.csv: Google Contacts CSV, 0 added, 4 duplicates skipped"),
            std::string::npos)
      << again.output;
  EXPECT_EQ(db.Asc(), stored);

  // With --keep-duplicates they come in again.
  EXPECT_EQ(db.Run({"--import", "--keep-duplicates", TestFile("android.vcf")}).exit_code, 0);
  EXPECT_NE(db.Asc(), stored);
}

TEST(ContactsCommand, ADryRunShowsTheMappingAndAddsNothing) {
  DataFolder db;
  const host::ExecResult r =
      db.Run({"--import", "--dry-run", TestFile("outlook_semicolon_1252.csv")});
  EXPECT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find("Outlook CSV (separated by semicolons), Windows-1252"),
            std::string::npos);
  EXPECT_NE(r.output.find("  Business Postal Code -> Zip, work address\n"), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("  E-mail Address -> not kept: e-mail addresses\n"), std::string::npos);
  EXPECT_NE(r.output.find("\"Mrs.\",\"Françoise\",\"Dupré\",\"Café Crème Ltd\",\"500 Market St\""),
            std::string::npos);
  EXPECT_NE(r.output.find("2 to add"), std::string::npos);
  EXPECT_FALSE(fs::exists(db.home_ / "VELMDB.DAT"));
}

TEST(ContactsCommand, RefusesWhatItCannotReadWithExitStatusOne) {
  DataFolder db;
  const host::ExecResult no_header = db.Run({"--import", TestFile("no_header.csv")});
  EXPECT_EQ(no_header.exit_code, 1);
  EXPECT_NE(no_header.output.find("without a header row"), std::string::npos);
  EXPECT_NE(no_header.output.find("Import command of the main menu"), std::string::npos);
  EXPECT_EQ(db.Run({"--import", db.home_ / "none.csv"}).exit_code, 1);
  EXPECT_EQ(db.Run({"--import"}).exit_code, 2);
  EXPECT_EQ(db.Run({"--export", db.home_ / "x.txt"}).exit_code, 2);
  EXPECT_EQ(db.Run({"--import", "--bogus", TestFile("google.csv")}).exit_code, 2);
}

TEST(ContactsCommand, ADataBaseInUseIsLeftAlone) {
  DataFolder db;
  ASSERT_EQ(db.Run({"--import", TestFile("android.vcf")}).exit_code, 0);
  host::DataBaseLock lock;
  ASSERT_EQ(lock.Take(db.home_ / "VELMDB.LCK", host::DataBaseLock::Kind::kExclusive).kind,
            host::DataBaseLock::Outcome::Kind::kTaken);
  const host::ExecResult r = db.Run({"--import", TestFile("google.csv")});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.output.find("is in use"), std::string::npos) << r.output;
}

// A card read by --import and met again by --sync becomes the same record:
// the same address of two, so the same ZIP, and the two are linked.
TEST(ContactsCommand, ACardImportedAndThenSyncedIsLinkedNotDoubled) {
  DataFolder db;
  const fs::path cards = db.home_ / "cards";
  fs::create_directories(cards);
  {
    std::ofstream(cards / "ann.vcf", std::ios::binary)
        << "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:ann-lee-1\r\nN:Lee;Ann;;;\r\nFN:Ann Lee\r\n"
           "ADR;TYPE=WORK:;;1 Work Way;Tampa;FL;33602;\r\n"
           "ADR;TYPE=HOME:;;9 Home Rd;Homeville;CA;90001;\r\n"
           "TEL;TYPE=WORK:(813) 555-1212\r\nTEL;TYPE=HOME:(813) 555-0000\r\n"
           "EMAIL:ann@example.org\r\nEND:VCARD\r\n";
  }
  const host::ExecResult imported = db.Run({"--import", cards / "ann.vcf"});
  ASSERT_EQ(imported.exit_code, 0) << imported.output;
  const std::string stored = db.Asc();
  EXPECT_NE(stored.find("\"9 Home Rd\",\"\",\"Homeville\",\"CA\",\"90001\",\"(813) 555-0000\""),
            std::string::npos)
      << stored;

  const host::ExecResult synced = db.Run({"--sync", cards});
  EXPECT_EQ(synced.exit_code, 0) << synced.output;
  EXPECT_NE(synced.output.find("VELMDB 0 added, 0 changed, 0 deleted; cards 0 added, 0 changed"),
            std::string::npos)
      << synced.output;
  EXPECT_EQ(db.Asc(), stored);
  EXPECT_EQ(std::distance(fs::directory_iterator(cards), fs::directory_iterator()), 1);
  EXPECT_NE(Contents(db.home_ / "VELMDB.SYN").find("ann-lee-1"), std::string::npos);
}

// The three command-line runs open the data base one way: one the last
// writer did not close is repaired (the free chain relinked, the index
// rebuilt) and said so; a dry run writes nothing, so it refuses that
// repair and makes no missing data base.
TEST(ContactsCommand, EveryCommandRepairsADataBaseNotClosedExceptADryRun) {
  DataFolder db;
  const fs::path cards = db.home_ / "cards";
  fs::create_directories(cards);
  const host::ExecResult dry_sync = db.Run({"--sync", cards, "--dry-run"});
  EXPECT_EQ(dry_sync.exit_code, 0) << dry_sync.output;
  EXPECT_NE(dry_sync.output.find("there is no data base"), std::string::npos) << dry_sync.output;
  EXPECT_FALSE(fs::exists(db.home_ / "VELMDB.DAT"));

  ASSERT_EQ(db.Run({"--import", TestFile("android.vcf")}).exit_code, 0);
  const std::string stored = db.Asc();
  const auto leave_open = [&] {
    std::ofstream(db.home_ / "VELMDB.LCK", std::ios::binary | std::ios::trunc) << "open 999999\n";
  };
  const std::vector<std::vector<std::string>> runs = {
      {"--export", db.home_ / "out.vcf"},
      {"--import", TestFile("google.csv")},
      {"--sync", cards},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run[0]);
    leave_open();
    std::vector<std::string> dry = run;
    if (run[0] != "--export") {
      dry.push_back("--dry-run");
      const std::string data_before = Contents(db.home_ / "VELMDB.DAT");
      const host::ExecResult refused = db.Run(dry);
      EXPECT_EQ(refused.exit_code, 1) << refused.output;
      EXPECT_NE(refused.output.find("not closed properly"), std::string::npos) << refused.output;
      EXPECT_NE(refused.output.find("without --dry-run"), std::string::npos) << refused.output;
      EXPECT_EQ(Contents(db.home_ / "VELMDB.DAT"), data_before);
      // Still to be repaired.
      EXPECT_TRUE(Contents(db.home_ / "VELMDB.LCK").starts_with("open "));
    }
    const host::ExecResult repaired = db.Run(run);
    EXPECT_EQ(repaired.exit_code, 0) << repaired.output;
    EXPECT_NE(repaired.output.find("not closed properly; repairing it"), std::string::npos)
        << repaired.output;
    EXPECT_EQ(Contents(db.home_ / "VELMDB.LCK"), "closed\n");
  }
  EXPECT_NE(db.Asc(), stored);  // google.csv's contacts came in
}

TEST(ContactsCommand, EachExportFormatReadsBackToTheSameRecords) {
  DataFolder source;
  std::vector<std::string> args = {"--import"};
  for (const std::string& f : kAllFiles) args.push_back(TestFile(f));
  ASSERT_EQ(source.Run(args).exit_code, 0);
  const std::string stored = source.Asc();
  for (const std::string name : {"x.csv", "x.vcf", "x.asc", "cards/"}) {
    const std::string file = source.home_ / name;
    ASSERT_EQ(source.Run({"--export", file}).exit_code, 0) << name;
    DataFolder copy;
    const host::ExecResult r = copy.Run({"--import", file});
    EXPECT_EQ(r.exit_code, 0) << name << r.output;
    EXPECT_EQ(copy.Asc(), stored) << name << r.output;
  }
  // The Export menu's bytes, and vCard 3.0 with a UID in every card.
  EXPECT_EQ(Contents(source.home_ / "x.asc"), stored);
  const std::string cards = Contents(source.home_ / "x.vcf");
  EXPECT_NE(cards.find("VERSION:3.0\r\n"), std::string::npos);
  std::size_t uids = 0;
  for (std::size_t at = 0; (at = cards.find("\r\nUID:", at)) != std::string::npos; ++at) ++uids;
  EXPECT_EQ(uids, 13u);
}

TEST(ContactsCommand, KhardListsAFolderWrittenByExport) {
  DataFolder db;
  ASSERT_EQ(db.Run({"--import", TestFile("google.csv"), TestFile("iphone.vcf")}).exit_code, 0);
  ASSERT_EQ(db.Run({"--export", db.home_ / "book/"}).exit_code, 0);
  std::ofstream(db.home_ / "khard.conf")
      << "[addressbooks]\n[[velmdb]]\npath = " << db.home_ / "book"
      << "\n";
  const host::ExecResult r =
      host::RunProgram({.argv = {"khard", "-c", db.home_ / "khard.conf", "list", "--parsable"},
                        .env = {{"HOME", db.home_.path()}},
                        .capture_output = true});
  EXPECT_EQ(r.exit_code, 0) << r.output;
  for (const char* name : {"Renée Lefèvre", "Hans Müller", "Lucja Kowalska", "Thao Nguyen"})
    EXPECT_NE(r.output.find(name), std::string::npos) << name << "\n" << r.output;
}

}  // namespace
}  // namespace app
