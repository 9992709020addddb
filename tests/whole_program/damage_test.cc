// A damaged data base, as the whole program meets it. What the index leads to
// must be in the data file: otherwise the run ends with a numbered error (or
// the repair question), and dbreset and the index rebuild make the data base
// sound again. The campaign applies a fixed-seed table of single-byte
// changes, cuts and extensions to both files and holds every variant to that.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "exchange/export_line.h"
#include "formats/data_file.h"
#include "formats/index_page.h"
#include "formats/le.h"
#include "records/name_key.h"
#include "records/trim_right.h"
#include "reset/integrity_check.h"
#include "reset/memory_file.h"
#include "reset/rebuild_free_chain.h"
#include "tests/whole_program/velmdb_run.h"

namespace whole_program {
namespace {

const std::string kData = "/prog/VELMDB.DAT";
const std::string kIndex = "/prog/VELMDB.IXN";
const std::string kLock = "/prog/VELMDB.LCK";
const std::string kExport = "/prog/VELMDB.ASC";
const std::string kReport = "ENGINE.ERR";
constexpr std::size_t kRec = records::kAddressRecordSize;
constexpr std::size_t kPage = (records::kNameKeyLength + 9) * formats::PageCapacity + 5;

// 150 addresses with records 10, 40, 77 and 120 deleted: a free chain, and an
// index of a root over five leaves.
const Files& SoundBase() {
  static const Files files = [] {
    std::vector<records::AddressRecord> recs;
    for (int i = 0; i < 150; ++i) {
      char last[16];
      std::snprintf(last, sizeof last, "NAME%03d", (i * 37) % 150);
      recs.push_back(Person(last, "F" + std::to_string(i % 7), "CITY" + std::to_string(i % 11),
                            i % 3 == 0 ? "A" : ""));
    }
    return DataBaseOf(recs, {10, 40, 77, 120});
  }();
  return files;
}

std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

std::string FileText(const Files& files, const std::string& name) {
  const auto it = files.find(name);
  return it == files.end() ? std::string() : Text(it->second);
}

// The export file a walk of a sound index gives over the records in use of
// `files`' data file: their lines in key order, equal keys by record number.
std::string ExpectedExport(const Files& files) {
  struct Entry {
    std::string key;
    std::size_t n;
    records::AddressRecord record;
  };
  std::vector<Entry> entries;
  const std::vector<uint8_t>& data = files.at(kData);
  for (std::size_t n = 1; (n + 1) * kRec <= data.size(); ++n) {
    records::AddressRecordBytes bytes{};
    std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(n * kRec), kRec, bytes.begin());
    const records::AddressRecord r = records::AddressRecord::Parse(bytes);
    if (r.Status == 0) entries.push_back({records::RecordKey(r).str(), n, r});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.key != b.key ? a.key < b.key : a.n < b.n;
  });
  std::string out;
  for (const auto& e : entries) out += exchange::FormatExportLine(e.record) + "\r\n";
  return out + "\x1A\r\n";
}

// The export eats a typed-ahead key per record it looks at; the keys past
// the walk only beep at the main menu, and the last one quits.
std::string ExportThenQuit() {
  std::string keys = "e";
  for (int i = 0; i < 400; ++i) keys += "<Up>";
  return keys + "q";
}

std::string Add(const std::string& last) { return "a<Down>" + last + "<Enter>Z<F10>"; }

// Find the first name and browse both ways past the page ends: a run of its
// own, since a Find with no record to show beeps and leaves the keys to the
// main menu.
std::string FindAndBrowse() { return "<Esc>f<F10>" + std::string(70, 'n') + std::string(75, 'p'); }

// Add, export, quit.
std::string AddAndExport() { return "<Esc>" + Add("ZZADDED") + ExportThenQuit(); }

bool SaysOpen(const Files& files) { return FileText(files, kLock).rfind("open", 0) == 0; }

reset::CheckReport Check(const Files& files) {
  reset::MemoryFile data(files.count(kData) ? files.at(kData) : std::vector<uint8_t>{});
  if (!files.count(kIndex)) return reset::CheckDataBase(data, nullptr);
  reset::MemoryFile index(files.at(kIndex));
  return reset::CheckDataBase(data, &index);
}

enum class Outcome { kCorrect, kReportedError, kRepairQuestion, kMismatch, kStuck };

struct RunResult {
  Outcome outcome;
  std::string detail;
  Files files;
};

// A fatal error writes ENGINE.ERR and shows its box, which waits for a key
// (a script that runs out there ends the run with exit code 124).
RunResult Classify(const Session& run) {
  const std::string report = FileText(run->files, kReport);
  const std::size_t at = report.find("\r\nError ");
  if (at != std::string::npos && run->exit_code != 0) {
    return {Outcome::kReportedError, report.substr(at + 2, report.find('\r', at + 2) - at - 2),
            run->files};
  }
  if (run->exit_code == frontends::kScriptExhaustedExit &&
      run->screen.find("Repair it now (Y/N)") != std::string::npos)
    return {Outcome::kRepairQuestion, "repair question", run->files};
  if (run->exit_code == 0 && run->files.count(kExport)) {
    if (FileText(run->files, kExport) == ExpectedExport(run->files))
      return {Outcome::kCorrect, "", run->files};
    return {Outcome::kMismatch, "export differs from the records in use", run->files};
  }
  return {Outcome::kStuck, "exit " + std::to_string(run->exit_code) + "\n" + run->screen,
          run->files};
}

// The browse run ends in the browse (the script runs out) or in a reported
// error; the address it shows last is one the data file holds in use.
RunResult ClassifyBrowse(const Session& run) {
  RunResult result = Classify(run);
  if (result.outcome != Outcome::kStuck || run->exit_code != frontends::kScriptExhaustedExit ||
      !FileText(run->files, kReport).empty())
    return result;
  result.outcome = Outcome::kCorrect;
  if (run.Row(22).find("Delete    Next    Previous") == std::string::npos) return result;
  const std::string shown = records::TrimRight(run.Row(7).substr(15, 25));
  bool held = false;
  for (const auto& r : RecordsIn(run->files)) held |= records::TrimRight(r.LastName.str()) == shown;
  if (!held) {
    result.outcome = Outcome::kMismatch;
    result.detail = "the browse shows " + shown + ", which no record in use holds";
  }
  return result;
}

// dbreset's repair (free chain and header from the records, index deleted,
// lock closed), then VELMDB's start-up rebuilds the index and quits.
Files Repair(const Files& damaged) {
  Files files = damaged;
  reset::MemoryFile data(files.at(kData));
  EXPECT_EQ(reset::RebuildFreeChain(data), 0);
  files[kData] = data.bytes();
  files.erase(kIndex);
  files[kLock] = {'c', 'l', 'o', 's', 'e', 'd', '\n'};
  Session rebuilt("<Esc>yq", files);
  EXPECT_EQ(rebuilt->exit_code, 0) << rebuilt->screen;
  return rebuilt->files;
}

// The check after the repair finds the data base sound. A part of a record at
// the end of the data file (a cut or an extension) is kept by dbreset, which
// says so, and the check names it in a note; it is no record, so the program
// neither reads nor shows it. True when the check noted it.
bool ExpectSoundAfterRepair(const Files& repaired, const std::string& what) {
  const reset::CheckReport after = Check(repaired);
  for (const std::string& problem : after.problems)
    ADD_FAILURE() << what << ": after the repair: " << problem;
  if (after.notes.empty()) return false;
  EXPECT_NE(repaired.at(kData).size() % kRec, 0u) << what;
  // The repaired base works: an add and a whole export.
  Session added("<Esc>" + Add("ZZREPAIRED") + ExportThenQuit(), repaired);
  EXPECT_EQ(Classify(added).outcome, Outcome::kCorrect) << what;
  return true;
}

int32_t Root(const Files& files) {
  return formats::GetLE32Signed(files.at(kIndex).data() + formats::StoredRootOffset);
}
std::size_t Entry(int32_t page, int entry, int offset) {
  return static_cast<std::size_t>(page) * kPage + formats::EntriesOffset +
         static_cast<std::size_t>(entry - 1) * (records::kNameKeyLength + 9) +
         static_cast<std::size_t>(offset);
}

TEST(DamagedBase, TheSoundBaseDoesItsWorkAndHasTwoIndexLevels) {
  const Files& sound = SoundBase();
  EXPECT_TRUE(Check(sound).sound());
  const int32_t root = Root(sound);
  const int32_t leaf = formats::GetLE32Signed(sound.at(kIndex).data() + root * kPage + 1);
  EXPECT_NE(leaf, 0);  // the root is an inner page
  EXPECT_EQ(formats::GetLE32Signed(sound.at(kIndex).data() + leaf * kPage + 1), 0);
  Session browse(FindAndBrowse(), sound);
  EXPECT_EQ(ClassifyBrowse(browse).outcome, Outcome::kCorrect);
  EXPECT_NE(browse.Row(22).find("Delete    Next    Previous"), std::string::npos);
  EXPECT_NE(browse->screen.find("NAME"), std::string::npos);
  Session run(AddAndExport(), sound);
  const RunResult result = Classify(run);
  EXPECT_EQ(result.outcome, Outcome::kCorrect) << result.detail;
  EXPECT_NE(FileText(run->files, kExport).find("\"ZZADDED\""), std::string::npos);
  EXPECT_TRUE(Check(run->files).sound());
}

// The checks never stop sound work: deletes, an edit that changes a key and
// adds in one run, then a whole export, which holds exactly the records in use.
TEST(DamagedBase, ChangesInTheSameRunKeepTheIndexAndTheDataInStep) {
  const std::string keys = "<Esc>f<F10>nndd<Enter>nnnne<Down>QQ<F10>pppdd<Enter>q" +
                           Add("AAFIRST") + Add("ZZLAST") + "f<F10>" + std::string(160, 'n') +
                           std::string(160, 'p') + "q" + ExportThenQuit();
  Session run(keys, SoundBase());
  const RunResult result = Classify(run);
  EXPECT_EQ(result.outcome, Outcome::kCorrect) << result.detail;
  const std::string exported = FileText(run->files, kExport);
  // The third name deleted, the eighth renamed, one more deleted, two added.
  EXPECT_EQ(exported.find("\"NAME002\""), std::string::npos);
  EXPECT_NE(exported.find("\"QQME007\""), std::string::npos);
  EXPECT_EQ(exported.find("\"NAME007\""), std::string::npos);
  EXPECT_EQ(exported.rfind("\"ZZLAST\""), exported.find("\"ZZLAST\""));
  EXPECT_EQ(RecordsIn(run->files).size(), 146u - 2 + 2);
  EXPECT_TRUE(Check(run->files).sound());
}

// An index that leads somewhere the data file does not back ends the run with
// error 1006 in ENGINE.ERR naming the index; the lock stays "open", and the
// next start's repair rebuilds the index, after which the export is whole.
TEST(DamagedBase, AnIndexLeadingAwayFromTheDataEndsWith1006AndTheRepairMendsIt) {
  struct Case {
    const char* name;
    std::string keys;
    void (*damage)(Files&);
    bool names_leaf = true;  // else the root: the walk as a whole found it
  } cases[] = {
      {"entry beyond the data file", "<Esc>f<F10>",
       [](Files& f) {
         const int32_t leaf = formats::GetLE32Signed(f[kIndex].data() + Root(f) * kPage + 1);
         formats::PutLE32Signed(f[kIndex].data() + Entry(leaf, 1, formats::RecNoOffset), 9999);
       }},
      {"entry to a free record", "<Esc>" + ExportThenQuit(),
       [](Files& f) {
         const int32_t leaf = formats::GetLE32Signed(f[kIndex].data() + Root(f) * kPage + 1);
         formats::PutLE32Signed(f[kIndex].data() + Entry(leaf, 3, formats::RecNoOffset), 40);
       }},
      {"entry to a record of another key", "<Esc>f<F10>nnn",
       [](Files& f) {
         const int32_t leaf = formats::GetLE32Signed(f[kIndex].data() + Root(f) * kPage + 1);
         const int32_t other =
             formats::GetLE32Signed(f[kIndex].data() + Entry(leaf, 2, formats::RecNoOffset));
         formats::PutLE32Signed(f[kIndex].data() + Entry(leaf, 4, formats::RecNoOffset), other);
       }},
      {"status word of a record in use damaged", "<Esc>f<F10>pppp",
       [](Files& f) {
         const int32_t leaf = formats::GetLE32Signed(f[kIndex].data() + Root(f) * kPage + 1);
         const int32_t n =
             formats::GetLE32Signed(f[kIndex].data() + Entry(leaf, 1, formats::RecNoOffset));
         f[kData][static_cast<std::size_t>(n) * kRec + 2] = 0x40;
       }},
      {"leaf count lowered: the export misses records", "<Esc>" + ExportThenQuit(),
       [](Files& f) {
         const int32_t leaf = formats::GetLE32Signed(f[kIndex].data() + Root(f) * kPage + 1);
         --f[kIndex][static_cast<std::size_t>(leaf) * kPage];
       },
       false},
      {"a record in use that the index does not hold", "<Esc>" + ExportThenQuit(),
       [](Files& f) { f[kData].resize(f[kData].size() + kRec, 0); }, false},
  };
  for (const Case& c : cases) {
    Files files = SoundBase();
    c.damage(files);
    Session run(c.keys, files);
    EXPECT_EQ(Classify(run).outcome, Outcome::kReportedError) << c.name;
    const std::string report = FileText(run->files, kReport);
    EXPECT_NE(report.find("\r\nError 1006: Index File damaged\r\n"), std::string::npos)
        << c.name << "\n"
        << report;
    // The report names the index page whose entry led astray, or the root
    // when the walk as a whole came short, and the operation that found it.
    const int32_t root = Root(files);
    const int32_t page =
        c.names_leaf ? formats::GetLE32Signed(files.at(kIndex).data() + root * kPage + 1) : root;
    EXPECT_NE(report.find("\r\nFile: " + kIndex + "\r\nRecord: " + std::to_string(page) + "\r\n"),
              std::string::npos)
        << c.name << "\n"
        << report;
    EXPECT_NE(report.find(c.names_leaf ? "in procedure/function GetKeyedRec\r\n"
                                       : "in procedure/function CheckKeyTotal\r\n"),
              std::string::npos)
        << c.name << "\n"
        << report;
    EXPECT_TRUE(SaysOpen(run->files)) << c.name;
    EXPECT_NE(run->screen.find("1006"), std::string::npos) << c.name << "\n" << run->screen;

    Session again("<Esc>y" + ExportThenQuit(), run->files);
    const RunResult result = Classify(again);
    EXPECT_EQ(result.outcome, Outcome::kCorrect) << c.name << ": " << result.detail;
    EXPECT_TRUE(Check(again->files).sound()) << c.name;
  }
}

// A FreeCount the file cannot hold made Find do nothing at all; it is a
// damaged data file now, and the repair makes the header anew.
TEST(DamagedBase, AFreeCountTheFileCannotHoldEndsFindWith1007) {
  for (int32_t free_count : {-1, 151, 1000000, INT32_MIN}) {
    Files files = SoundBase();
    formats::PutLE32Signed(files[kData].data() + formats::FreeCountOffset, free_count);
    Session run("<Esc>f", files);
    EXPECT_EQ(Classify(run).outcome, Outcome::kReportedError) << free_count;
    const std::string report = FileText(run->files, kReport);
    EXPECT_NE(report.find("\r\nError 1007: Data File damaged: run DBRESET\r\n"), std::string::npos)
        << free_count << "\n"
        << report;
    EXPECT_NE(report.find("\r\nFile: " + kData + "\r\nRecord: 0\r\n"), std::string::npos);
    EXPECT_TRUE(SaysOpen(run->files));

    Session again("<Esc>yf<F10>", run->files);
    EXPECT_NE(again->screen.find("NAME000"), std::string::npos) << again->screen;
  }
  // 146 free records of 150 is still a count the file can hold: Find goes on.
  Files files = SoundBase();
  formats::PutLE32Signed(files[kData].data() + formats::FreeCountOffset, 146);
  Session run("<Esc>f", files);
  EXPECT_EQ(run->exit_code, frontends::kScriptExhaustedExit);
  EXPECT_EQ(FileText(run->files, kReport), "");
  EXPECT_NE(run->screen.find("Enter the last name"), std::string::npos);
}

// A header whose count of free records is one off, as an unclean end after a
// delete or an add leaves it, makes the export's whole walk disagree with it.
// The records side with the index: the report names the data file, not the
// sound index, and the repair at the next start makes the header anew.
TEST(DamagedBase, AStaleFreeCountEndsTheExportWith1007AndTheRepairMendsIt) {
  for (int32_t free_count : {3, 5}) {
    SCOPED_TRACE(free_count);
    Files files = SoundBase();
    formats::PutLE32Signed(files[kData].data() + formats::FreeCountOffset, free_count);
    Session run("<Esc>" + ExportThenQuit(), files);
    EXPECT_EQ(Classify(run).outcome, Outcome::kReportedError);
    const std::string report = FileText(run->files, kReport);
    EXPECT_NE(report.find("\r\nError 1007: Data File damaged: run DBRESET\r\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("\r\nFile: " + kData + "\r\nRecord: 0\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("in procedure/function CheckKeyTotal\r\n"), std::string::npos) << report;
    EXPECT_NE(run->screen.find("1007: Data File damaged: run DBRESET"), std::string::npos);
    EXPECT_EQ(run->files.at(kIndex), files.at(kIndex));
    EXPECT_TRUE(SaysOpen(run->files));

    Session again("<Esc>y" + ExportThenQuit(), run->files);
    const RunResult result = Classify(again);
    EXPECT_EQ(result.outcome, Outcome::kCorrect) << result.detail;
    EXPECT_EQ(formats::GetLE32Signed(again->files.at(kData).data() + formats::FreeCountOffset), 4);
    EXPECT_TRUE(Check(again->files).sound());
  }
}

// One damaged variant of the sound base.
struct Variant {
  std::string what;
  Files files;
};

std::vector<Variant> DamageTable() {
  std::mt19937 random(20261213);
  const auto pick = [&random](std::size_t below) {
    return std::uniform_int_distribution<std::size_t>(0, below - 1)(random);
  };
  std::vector<Variant> table;
  for (const std::string& name : {kData, kIndex}) {
    const std::size_t size = SoundBase().at(name).size();
    const std::size_t unit = name == kData ? kRec : kPage;
    const std::size_t units = size / unit;
    const auto change = [&](std::size_t offset, const std::string& where) {
      Files files = SoundBase();
      const auto flip = static_cast<uint8_t>(1 + pick(255));
      files[name][offset] ^= flip;
      table.push_back(
          {name + " byte " + std::to_string(offset) + " (" + where + ") ^= " + std::to_string(flip),
           std::move(files)});
    };
    for (std::size_t offset = 0; offset < formats::HeaderSize; ++offset) change(offset, "header");
    for (int i = 0; i < 70; ++i) change(pick(size), "anywhere");
    for (int i = 0; i < 40; ++i) {
      // The structure: status words, or a page's count, its children and record numbers.
      const std::size_t u = 1 + pick(units - 1);
      std::size_t within = pick(4);
      if (name == kIndex) {
        const std::size_t entry = pick(formats::PageCapacity);
        within = pick(3) == 0
                     ? pick(5)
                     : formats::EntriesOffset + entry * (records::kNameKeyLength + 9) + pick(9);
      }
      change(u * unit + within, "structure");
    }
    for (int i = 0; i < 14; ++i) {
      Files files = SoundBase();
      const std::size_t length = i < 5 ? pick(units) * unit : pick(size);
      files[name].resize(length);
      table.push_back({name + " cut to " + std::to_string(length), std::move(files)});
    }
    for (int i = 0; i < 14; ++i) {
      Files files = SoundBase();
      const std::size_t extra = i < 5 ? (1 + pick(3)) * unit : 1 + pick(2 * unit);
      const bool zeros = i % 2 == 0;
      for (std::size_t k = 0; k < extra; ++k)
        files[name].push_back(zeros ? 0 : static_cast<uint8_t>(pick(256)));
      table.push_back({name + " extended by " + std::to_string(extra) +
                           (zeros ? " zero bytes" : " random bytes"),
                       std::move(files)});
    }
  }
  return table;
}

TEST(DamageCampaign, EveryVariantWorksOrSaysSoAndTheRepairMakesItSound) {
  const std::vector<Variant> table = DamageTable();
  int correct = 0, reported = 0, repair_questions = 0, mismatches = 0, stuck = 0;
  int check_found = 0, partial_tails = 0;
  std::map<std::string, int> errors;
  for (const Variant& v : table) {
    const reset::CheckReport before = Check(v.files);
    if (!before.sound()) ++check_found;
    Session browse(FindAndBrowse(), v.files);
    Session work(AddAndExport(), v.files);
    RunResult result = ClassifyBrowse(browse);
    if (result.outcome == Outcome::kCorrect) result = Classify(work);
    switch (result.outcome) {
      case Outcome::kCorrect:
        ++correct;
        break;
      case Outcome::kReportedError:
        ++reported;
        ++errors[result.detail];
        break;
      case Outcome::kRepairQuestion:
        ++repair_questions;
        break;
      case Outcome::kMismatch:
        ++mismatches;
        ADD_FAILURE() << v.what << ": " << result.detail;
        break;
      case Outcome::kStuck:
        ++stuck;
        ADD_FAILURE() << v.what << ": neither work nor a reported error: " << result.detail;
        break;
    }
    // What the check finds sound, the program works on without a word.
    if (before.sound()) {
      EXPECT_EQ(result.outcome, Outcome::kCorrect) << v.what << result.detail;
    }
    if (ExpectSoundAfterRepair(Repair(work->files), v.what)) ++partial_tails;
  }
  std::printf(
      "damage campaign: %zu variants, %d correct work, %d reported errors, %d repair questions, "
      "%d silent mismatches, %d neither; the check found %d of them damaged\n",
      table.size(), correct, reported, repair_questions, mismatches, stuck, check_found);
  std::printf("after dbreset and the index rebuild: every check sound but for %d partial tails\n",
              partial_tails);
  for (const auto& [error, count] : errors) std::printf("  %4d x %s\n", count, error.c_str());
  EXPECT_GE(table.size(), 250u);
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace whole_program
