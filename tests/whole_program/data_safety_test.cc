// The data base survives every way the program ends: one writer at a time,
// a clean close on every exit, the repair after an unclean end, no silent
// overwrite of a record in use, and files that are there but unusable never
// replaced.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include "book/program_rig.h"
#include "engine/engine.h"
#include "formats/le.h"
#include "formats/lock_file.h"
#include "host/exit_signals.h"
#include "pc/dos_files.h"
#include "records/name_key.h"
#include "records/trim_right.h"
#include "tests/whole_program/velmdb_run.h"

namespace whole_program {
namespace {

using pc::MemoryDosFiles;
const std::string kLock = "/prog/VELMDB.LCK";
const std::string kData = "/prog/VELMDB.DAT";
const std::string kIndex = "/prog/VELMDB.IXN";

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
std::string Text(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }

// One run of VELMDB on in-memory files, which a test may prepare (a fault
// hook, a lock held elsewhere) before the run starts.
struct ProgramRun {
  ProgramRun(const std::string& keys, const Files& files,
             const std::function<void(MemoryDosFiles&)>& prepare = {})
      : rig(keys) {
    rig.files.files = files;
    if (prepare) prepare(rig.files);
    app::Velmdb velmdb(rig.machine, {{}, ""});
    try {
      velmdb.Run();
    } catch (const pc::HaltRequest& h) {
      code = h.code;
      message = h.message;
    }
    host::ClearExitSignal();
    rig.files.fault = nullptr;
    screen = rig.screen.Dump();
  }
  const Files& files() const { return rig.files.files; }
  bool Shows(const std::string& text) const { return screen.find(text) != std::string::npos; }

  frontends::HeadlessRig rig;
  int code = -1;
  std::string message, screen;
};

std::string Add(const std::string& last, const std::string& first) {
  return "a<Down>" + last + "<Enter>" + first + "<F10>";
}

// The last names the index leads to, in key order, as the next run sees them.
std::vector<std::string> IndexedNames(const Files& files) {
  book::ProgramRig rig;
  rig.files.files = files;
  std::vector<std::string> names;
  if (!rig.book.OpenData() || !rig.book.OpenIndex()) return {"(cannot open)"};
  int32_t n = 0;
  std::string key;
  while (rig.book.Next(n, key)) names.push_back(records::TrimRight(rig.book.Get(n).LastName.str()));
  return names;
}

std::vector<std::string> StoredNames(const Files& files) {
  std::vector<std::string> names;
  for (const auto& r : RecordsIn(files)) names.push_back(records::TrimRight(r.LastName.str()));
  std::sort(names.begin(), names.end());
  return names;
}

TEST(OneWriter, ASecondVelmdbIsRefusedAndTouchesNothing) {
  const Files before = DataBaseOf({Person("ADAMS", "A")});
  const std::string keys = "<Esc>" + Add("BAKER", "B") + "q";
  ProgramRun second(keys, before, [](MemoryDosFiles& fs) { fs.locked_elsewhere[kLock] = 777; });
  EXPECT_EQ(second.code, 1);
  EXPECT_EQ(second.message, "velmdb: the data base /prog/VELMDB.DAT is in use by process 777");
  EXPECT_EQ(second.files(), before);  // not even a lock file made
  // Refused before the title screen read a key.
  EXPECT_EQ(second.rig.screen.KeysLeft(), frontends::HeadlessRig::Keys(keys).size());
}

TEST(OneWriter, TheWriterSaysOpenWhileItRunsAndClosedAfterQuit) {
  std::string while_running;
  ProgramRun running("<Esc>" + Add("BAKER", "B"), DataBaseOf({Person("ADAMS", "A")}),
                     [&](MemoryDosFiles& fs) {
                       fs.fault = [&](MemoryDosFiles::Op op, const std::string& name) -> uint16_t {
                         if (op == MemoryDosFiles::Op::kWrite && name == kData)
                           while_running = Text(fs.files.at(kLock));
                         return 0;
                       };
                     });
  EXPECT_EQ(while_running, "open 4242\n");
  // The script ran out (124), which is a way out like any other: closed.
  EXPECT_EQ(running.code, frontends::kScriptExhaustedExit);
  EXPECT_EQ(Text(running.files().at(kLock)), "closed\n");
  ProgramRun quit("<Esc>q", running.files());
  EXPECT_EQ(quit.code, 0);
  EXPECT_EQ(Text(quit.files().at(kLock)), "closed\n");
}

// Every way out writes back the page cache and the headers: the records
// added before it are in the index the next run reads.
TEST(CleanClose, EveryWayOutKeepsWhatWasAdded) {
  const std::string two = "<Esc>" + Add("BAKER", "B") + Add("CLARK", "C");
  // A signal arriving while the second record is written is acted on at the next key wait.
  auto signal_during_second_add = [](int sig) {
    return [sig](MemoryDosFiles& fs) {
      auto writes = std::make_shared<int>(0);
      fs.fault = [sig, writes](MemoryDosFiles::Op op, const std::string& name) -> uint16_t {
        if (op == MemoryDosFiles::Op::kWrite && name == kData && ++*writes == 2)
          host::NoteExitSignal(sig);
        return 0;
      };
    };
  };
  struct Case {
    const char* what;
    std::string keys;
    std::function<void(MemoryDosFiles&)> prepare;
    int code;
  } cases[] = {
      {"Ctrl-Break", two + "<CtrlBreak>", {}, 255},
      {"Ctrl-Break in the entry form", two + "a<Down>DAV<CtrlBreak>", {}, 255},
      {"SIGTERM", two + "a<Esc>", signal_during_second_add(SIGTERM), 143},
      {"SIGHUP", two + "f", signal_during_second_add(SIGHUP), 129},
      {"SIGINT", two, signal_during_second_add(SIGINT), 130},
      {"run-time error in the import",
       two + "i1<Enter>3<Enter>2<Enter>4<Enter>5<Enter>6<Enter>7<Enter>8<Enter>9<Enter>10<Enter>"
             "11<F10>IN.CSV<Enter>",
       [](MemoryDosFiles& fs) {
         fs.files["IN.CSV"] = Bytes("\"\",\"Z\",\"ZED\"\r\n");
         fs.fault = [](MemoryDosFiles::Op op, const std::string& name) -> uint16_t {
           return op == MemoryDosFiles::Op::kRead && name == "IN.CSV" ? 5 : 0;
         };
       },
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run(c.keys, DataBaseOf({Person("ADAMS", "A")}), c.prepare);
    EXPECT_EQ(run.code, c.code);
    EXPECT_EQ(IndexedNames(run.files()), (std::vector<std::string>{"ADAMS", "BAKER", "CLARK"}));
    EXPECT_EQ(Text(run.files().at(kLock)), "closed\n");
    // The next start asks nothing and finds the last record added.
    ProgramRun next("<Esc>fCLARK<F10>", run.files());
    EXPECT_EQ(records::TrimRight(next.rig.screen.RowText(7).substr(15, 25)), "CLARK");
  }
}

TEST(CleanClose, AnImportEndsBetweenTwoRecordsOnASignal) {
  // The import writes its records in large transfers: enough lines that the
  // first of them goes out long before the end, and the signal comes then.
  constexpr std::size_t kLines = 3000;
  std::string lines;
  for (std::size_t i = 0; i < kLines; ++i)
    lines += "\"\",\"F\",\"L" + std::to_string(1000 + i) + "\"\r\n";
  auto reads = std::make_shared<int>(0);
  ProgramRun run(
      "<Esc>i1<Enter>3<Enter>2<Enter>4<Enter>5<Enter>6<Enter>7<Enter>8<Enter>9<Enter>10<Enter>"
      "11<F10>IN.CSV<Enter>q",
      DataBaseOf({}), [&](MemoryDosFiles& fs) {
        fs.files["IN.CSV"] = Bytes(lines);
        fs.fault = [reads](MemoryDosFiles::Op op, const std::string& name) -> uint16_t {
          if (op == MemoryDosFiles::Op::kWrite && name == kData && ++*reads == 1)
            host::NoteExitSignal(SIGTERM);
          return 0;
        };
      });
  EXPECT_EQ(run.code, 143);
  const auto stored = StoredNames(run.files());
  EXPECT_GE(stored.size(), 9u);
  EXPECT_LT(stored.size(), kLines);  // it did not read on to the end
  std::vector<std::string> indexed = IndexedNames(run.files());
  std::sort(indexed.begin(), indexed.end());
  EXPECT_EQ(indexed, stored);  // every record stored is indexed, once
  EXPECT_EQ(Text(run.files().at(kLock)), "closed\n");
}

// Another program renames the data file away and puts a file of its own
// under the name while VELMDB runs (at the first commit of the data file: a
// flush after the fifth change, or the close at Quit). Nothing saved is
// lost: the open files are brought up to date and copied beside the data
// base, the other program's file is left alone, and the user is told.
TEST(MovedFiles, WhatWasSavedIsKeptBesideTheDataBase) {
  struct Case {
    const char* what;
    std::string keys;
    std::vector<std::string> names;
  } cases[] = {
      {"found at the flush after the fifth change",
       "<Esc>" + Add("BAKER", "B") + Add("CLARK", "C") + Add("DAVIS", "D") + Add("EVANS", "E") +
           Add("FOX", "F") + "x",
       {"ADAMS", "BAKER", "CLARK", "DAVIS", "EVANS", "FOX"}},
      {"found at Quit", "<Esc>" + Add("BAKER", "B") + "qx", {"ADAMS", "BAKER"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> theirs = Bytes("another program's file");
    ProgramRun run(c.keys, DataBaseOf({Person("ADAMS", "A")}), [&](MemoryDosFiles& fs) {
      fs.fault = [&fs, &theirs](MemoryDosFiles::Op op, const std::string& name) -> uint16_t {
        if (op == MemoryDosFiles::Op::kCommit && name == kData &&
            !fs.files.count("/prog/MOVED1.DAT")) {
          fs.MoveAway(kData);
          fs.files[kData] = theirs;
          fs.fault = nullptr;
        }
        return 0;
      };
    });
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.message,
              "velmdb: VELMDB.DAT was moved or deleted by another program while VELMDB was "
              "running. What VELMDB held is saved as /prog/MOVED1.DAT and .IXN (velmdb /FMOVED1 "
              "opens it).");
    EXPECT_EQ(records::TrimRight(run.rig.screen.RowText(24)),
              "VELMDB.DAT was moved or deleted by another program while VELMDB was running");
    EXPECT_EQ(records::TrimRight(run.rig.screen.RowText(25)),
              "What VELMDB held is saved as MOVED1.DAT and MOVED1.IXN  hit any key");
    EXPECT_EQ(run.files().at(kData), theirs);
    Files saved;
    saved[kData] = run.files().at("/prog/MOVED1.DAT");
    saved[kIndex] = run.files().at("/prog/MOVED1.IXN");
    EXPECT_EQ(StoredNames(saved), c.names);
    EXPECT_EQ(IndexedNames(saved), c.names);
    EXPECT_EQ(Text(run.files().at(kLock)), "closed\n");
  }
}

TEST(MovedFiles, TheIndexIsWatchedTooAndAKilledRunStillSaysWhere) {
  // The index deleted by another program; the run then ends by a signal at
  // the message's key wait.
  ProgramRun run("<Esc>" + Add("BAKER", "B") + "q", DataBaseOf({Person("ADAMS", "A")}),
                 [&](MemoryDosFiles& fs) {
                   fs.fault = [&fs](MemoryDosFiles::Op op, const std::string& name) -> uint16_t {
                     if (op == MemoryDosFiles::Op::kCommit && name == kIndex) {
                       fs.MoveAway(kIndex);
                       fs.fault = nullptr;
                       host::NoteExitSignal(SIGHUP);
                     }
                     return 0;
                   };
                 });
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.message.find("VELMDB.IXN was moved or deleted by another program"),
            std::string::npos)
      << run.message;
  EXPECT_NE(run.message.find("saved as /prog/MOVED1.DAT and .IXN"), std::string::npos);
}

// The files as a run killed after adding DAVIS into the slot of a deleted
// record leaves them: DAVIS in the data file, its slot still first on the
// header's free chain, no key for it in the index, and the lock saying "open".
Files KilledAfterReusingAFreeSlot() {
  Files files = DataBaseOf({Person("ADAMS", "A"), Person("BAKER", "B"), Person("CLARK", "C")}, {2});
  const records::AddressRecordBytes davis = Person("DAVIS", "D").ToBytes();
  std::copy(davis.begin(), davis.end(), files[kData].begin() + 2 * records::kAddressRecordSize);
  EXPECT_EQ(formats::GetLE32Signed(files[kData].data()), 2);  // FreeHead: the slot DAVIS took
  files[kLock] = Bytes("open 31337\n");
  return files;
}

// A run that changed nothing leaves both files, and their times, as it
// found them: a sync that watches the files would otherwise see a change.
TEST(CleanClose, FindAndQuitWriteNothing) {
  const Files db = DataBaseOf({Person("BAKER", "ANN"), Person("CLARK", "BOB")});
  std::set<std::string> written;
  const auto count_writes = [&](MemoryDosFiles& fs) {
    fs.fault = [&](MemoryDosFiles::Op op, const std::string& name) -> uint16_t {
      if (op == MemoryDosFiles::Op::kWrite || op == MemoryDosFiles::Op::kCreate)
        written.insert(name);
      return 0;
    };
  };
  const ProgramRun found("<Esc>fCLARK<F10>qq", db, count_writes);
  EXPECT_EQ(found.code, 0) << found.screen;
  EXPECT_EQ(written.count(kData) + written.count(kIndex), 0u);
  EXPECT_EQ(found.files().at(kData), db.at(kData));
  EXPECT_EQ(found.files().at(kIndex), db.at(kIndex));

  const ProgramRun added("<Esc>" + Add("DAVIS", "D") + "<Esc>q", db, count_writes);
  EXPECT_EQ(StoredNames(added.files()), (std::vector<std::string>{"BAKER", "CLARK", "DAVIS"}));
  EXPECT_EQ(written.count(kData), 1u);
}

TEST(UncleanEnd, TheNextStartAsksOnRow25) {
  ProgramRun run("<Esc>", KilledAfterReusingAFreeSlot());
  EXPECT_EQ(run.code, frontends::kScriptExhaustedExit);
  EXPECT_EQ(records::TrimRight(run.rig.screen.RowText(25)),
            " The data base was not closed properly. Repair it now (Y/N)");
  EXPECT_EQ(run.rig.screen.bells(), 1);
  // Not answered: still unrepaired, and the next start asks again.
  EXPECT_TRUE(formats::ParseLockContent(Text(run.files().at(kLock))).open);
}

TEST(UncleanEnd, YesRelinksTheFreeChainAndRebuildsTheIndex) {
  ProgramRun run("<Esc>y" + Add("EVANS", "E") + Add("FORD", "F") + "q",
                 KilledAfterReusingAFreeSlot());
  EXPECT_EQ(run.code, 0);
  // DAVIS kept its slot and got its key; the new records went elsewhere.
  EXPECT_EQ(StoredNames(run.files()),
            (std::vector<std::string>{"ADAMS", "CLARK", "DAVIS", "EVANS", "FORD"}));
  EXPECT_EQ(IndexedNames(run.files()),
            (std::vector<std::string>{"ADAMS", "CLARK", "DAVIS", "EVANS", "FORD"}));
  EXPECT_EQ(Text(run.files().at(kLock)), "closed\n");
  // The same as the reset utility leaves: no free records left, chain empty.
  const auto& data = run.files().at(kData);
  EXPECT_EQ(formats::GetLE32Signed(data.data()), -1);
  EXPECT_EQ(formats::GetLE32Signed(data.data() + 4), 0);
}

TEST(UncleanEnd, AnEmptyDataFileLeftByACutCreationCountsAsMissing) {
  // Killed between making VELMDB.DAT and writing its header: no byte in it.
  Files files;
  files[kData] = {};
  files[kLock] = Bytes("open 5\n");
  // The question is the one for missing files, not the repair's.
  ProgramRun asked("<Esc>", files);
  EXPECT_EQ(records::TrimRight(asked.rig.screen.RowText(25)),
            " Your files are missing. Create new files (Y/N)");
  ProgramRun run("<Esc>y" + Add("ADAMS", "A") + "q", files);
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(IndexedNames(run.files()), (std::vector<std::string>{"ADAMS"}));
  EXPECT_EQ(Text(run.files().at(kLock)), "closed\n");
}

// A data file with some bytes but fewer than its header holds no record, and
// neither the repair nor a new data base may take its place: every start ends
// with error 1007, which points to dbreset, and touches neither file.
TEST(ShortFile, ADataFileShorterThanItsHeaderPointsEveryStartToDbreset) {
  for (const std::size_t size : {1, 100, 250}) {
    SCOPED_TRACE(size);
    Files files = DataBaseOf({Person("ADAMS", "A")});
    files[kData].resize(size);
    Files now = files;
    for (const char* lock : {"closed\n", "open 5\n"}) {
      SCOPED_TRACE(lock);
      now[kLock] = Bytes(lock);
      ProgramRun run("<Esc><Enter>", now);
      EXPECT_EQ(run.code, engine::kFatalExitCode);
      EXPECT_TRUE(run.Shows("1007: Data File damaged: run DBRESET")) << run.screen;
      EXPECT_FALSE(run.Shows("Your files are missing"));
      const std::string report = Text(run.files().at("ENGINE.ERR"));
      EXPECT_NE(report.find("\r\nFile: " + kData + "\r\nRecord: 0\r\n"), std::string::npos)
          << report;
      EXPECT_NE(report.find("in procedure/function OpenFile\r\n"), std::string::npos) << report;
      EXPECT_EQ(run.files().at(kData), files.at(kData));
      EXPECT_EQ(run.files().at(kIndex), files.at(kIndex));
      now = run.files();
    }
  }
}

// An index shorter than its header is a damaged index: error 1006, and the
// next start's repair rebuilds it from the records.
TEST(ShortFile, AnIndexShorterThanItsHeaderIsRebuiltByTheNextStartsRepair) {
  for (const std::size_t size : {std::size_t{0}, std::size_t{2044}}) {
    SCOPED_TRACE(size);
    Files files = DataBaseOf({Person("ADAMS", "A"), Person("BAKER", "B")});
    files[kIndex].resize(size);
    ProgramRun run("<Esc><Enter>", files);
    EXPECT_EQ(run.code, engine::kFatalExitCode);
    EXPECT_TRUE(run.Shows("1006: Index File damaged")) << run.screen;
    EXPECT_NE(Text(run.files().at("ENGINE.ERR")).find("\r\nFile: " + kIndex + "\r\n"),
              std::string::npos);
    EXPECT_EQ(run.files().at(kData), files.at(kData));
    EXPECT_TRUE(formats::ParseLockContent(Text(run.files().at(kLock))).open);

    ProgramRun again("<Esc>yq", run.files());
    EXPECT_EQ(again.code, 0);
    EXPECT_EQ(IndexedNames(again.files()), (std::vector<std::string>{"ADAMS", "BAKER"}));
  }
}

TEST(UncleanEnd, RepairRelinksDeletedRecordsTheHeaderMissed) {
  // A record deleted after the last flush: free in the file, not on the chain.
  Files files = DataBaseOf({Person("ADAMS", "A"), Person("BAKER", "B"), Person("CLARK", "C")});
  formats::PutLE32Signed(files[kData].data() + 3 * records::kAddressRecordSize, -1);
  files[kLock] = Bytes("open 5\n");
  ProgramRun run("<Esc>y" + Add("EVANS", "E") + "q", files);
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(IndexedNames(run.files()), (std::vector<std::string>{"ADAMS", "BAKER", "EVANS"}));
  EXPECT_EQ(run.files().at(kData).size(), 4 * records::kAddressRecordSize);  // slot 3 reused
}

// No: the program goes on as before; the stale chain then leads Add to DAVIS,
// which is in use: the engine stops with error 1007 instead of overwriting
// it, writes nothing back from the broken operation, and the lock keeps
// saying "open", so the next start offers the repair again.
TEST(UncleanEnd, NoGoesOnAndAStaleChainNeverOverwritesARecord) {
  const Files killed = KilledAfterReusingAFreeSlot();
  ProgramRun run("<Esc>n" + Add("EVANS", "E") + "<Enter>", killed);
  EXPECT_TRUE(run.Shows("1007: Data File damaged: run DBRESET"));
  EXPECT_EQ(StoredNames(run.files()), (std::vector<std::string>{"ADAMS", "CLARK", "DAVIS"}));
  EXPECT_EQ(run.files().at(kData), killed.at(kData));
  EXPECT_EQ(run.files().at(kIndex), killed.at(kIndex));
  EXPECT_TRUE(formats::ParseLockContent(Text(run.files().at(kLock))).open);

  ProgramRun again("<Esc>y" + Add("EVANS", "E") + "q", run.files());
  EXPECT_EQ(again.code, 0);
  EXPECT_EQ(IndexedNames(again.files()),
            (std::vector<std::string>{"ADAMS", "CLARK", "DAVIS", "EVANS"}));
}

TEST(UncleanEnd, NoOnAHealthyDataBaseKeepsAskingUntilRepaired) {
  Files files = DataBaseOf({Person("ADAMS", "A")});
  files[kLock] = Bytes("open 5\n");
  ProgramRun run("<Esc>n" + Add("BAKER", "B") + "q", files);
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(IndexedNames(run.files()), (std::vector<std::string>{"ADAMS", "BAKER"}));
  EXPECT_EQ(Text(run.files().at(kLock)), "open 4242\n");
}

// Only a missing file leads to the create question; one that is there but
// cannot be opened ends the run with exit code 1 and a message naming it.
TEST(Permissions, AFileThatIsThereButUnusableIsNeverReplaced) {
  struct Case {
    std::string refused;
    uint16_t error;
    std::string message;
  } cases[] = {
      {kData, 5,
       "velmdb: cannot open /prog/VELMDB.DAT for reading and writing: File access denied"},
      {kIndex, 5,
       "velmdb: cannot open /prog/VELMDB.IXN for reading and writing: File access denied"},
      {kData, 4,
       "velmdb: cannot open /prog/VELMDB.DAT for reading and writing: Too many open files"},
  };
  const Files before = DataBaseOf({Person("ADAMS", "A")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refused);
    ProgramRun run("<Esc>yyy", before, [&](MemoryDosFiles& fs) {
      fs.fault = [&](MemoryDosFiles::Op op, const std::string& name) -> uint16_t {
        return op == MemoryDosFiles::Op::kOpen && name == c.refused ? c.error : 0;
      };
    });
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.message, c.message);
    EXPECT_EQ(run.files().at(kData), before.at(kData));
    EXPECT_EQ(run.files().at(kIndex), before.at(kIndex));
    EXPECT_EQ(run.rig.screen.RowText(25), std::string(80, ' '));
    EXPECT_EQ(Text(run.files().at(kLock)), "closed\n");
  }
}

TEST(Permissions, NewFilesReplaceOnlyAnOrphanIndex) {
  Files files;
  files[kIndex] = Bytes("an index without its data file");
  ProgramRun run("<Esc>y" + Add("ADAMS", "A") + "q", files);
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(IndexedNames(run.files()), (std::vector<std::string>{"ADAMS"}));
}

TEST(ImportFile, WhatIsNotAPlainFileIsRefusedOnRow25) {
  struct Case {
    pc::FileKind kind;
    std::string row25;
  } cases[] = {
      {pc::FileKind::kOther, "Cannot read ODD: is not a regular file hit any key"},
      {pc::FileKind::kDirectory, "Cannot read ODD: is not a regular file hit any key"},
      {pc::FileKind::kNoAccess, "Cannot read ODD: permission denied hit any key"},
      {pc::FileKind::kMissing, "Cannot find ODD hit any key"},
  };
  for (const Case& c : cases) {
    ProgramRun run(
        "<Esc>i1<Enter>3<Enter>2<Enter>4<Enter>5<Enter>6<Enter>7<Enter>8<Enter>9<Enter>"
        "10<Enter>11<F10>ODD<Enter>",
        DataBaseOf({Person("ADAMS", "A")}), [&](MemoryDosFiles& fs) {
          if (c.kind != pc::FileKind::kMissing) fs.special["ODD"] = c.kind;
        });
    EXPECT_EQ(run.code, frontends::kScriptExhaustedExit);
    EXPECT_EQ(records::TrimRight(run.rig.screen.RowText(25)), c.row25);
    EXPECT_EQ(StoredNames(run.files()), std::vector<std::string>{"ADAMS"});
  }
}

}  // namespace
}  // namespace whole_program
