// DBRESET run as a program on data files made in a scratch directory.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "formats/data_file.h"
#include "host/data_base_lock.h"
#include "host/scratch_dir.h"
#include "reset/data_base_builder.h"
#include "reset/data_file_fixture.h"

namespace reset {
namespace {

using host::ScratchDir;

constexpr char ResetLines[] =
    "Your VELMDB.DAT file has been reset.  Your VELMDB.IXN index file\n"
    "has been deleted.  When you enter VELMDB you will be asked if you\n"
    "want to create the index file.  Respond with a \"Y\" to this request.\n";
constexpr char NotFoundLine[] = "VELMDB.DAT not found.\a\n";

// The fixed lines and the counts after them.
std::string Said(int64_t in_use, int64_t free, int64_t damaged, const std::string& tail = "") {
  return std::string(ResetLines) + "Records in use: " + std::to_string(in_use) +
         "\nFree records: " + std::to_string(free) +
         "\nRecords whose status word could not be read, kept in use: " + std::to_string(damaged) +
         "\n" + tail;
}

const std::set<std::string> DataAndLock{"VELMDB.DAT", "VELMDB.LCK"};

struct ProgramRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

std::string ProgramPath() {
  const char* bin = std::getenv("VELMDB_BIN");
  return std::string(bin != nullptr ? bin : ".") + "/dbreset";
}

std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Runs dbreset with `dir` as its current directory and as VELMDB's data folder (VELMDB_HOME),
// which it works on when no folder is named; its output goes to files outside `dir`.
// Below `file_size_limit` (RLIMIT_FSIZE) every write fails with EFBIG, as on a full disk.
ProgramRun RunProgram(const ScratchDir& dir, const std::vector<std::string>& args = {},
                      rlim_t file_size_limit = RLIM_INFINITY) {
  ScratchDir capture;
  const std::string program = ProgramPath();
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child == 0) {
    const int out = open((capture / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open((capture / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int in = open("/dev/null", O_RDONLY);
    if (out < 0 || err < 0 || in < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
        chdir(dir.path().c_str()) != 0 || setenv("VELMDB_HOME", dir.path().c_str(), 1) != 0) {
      _exit(126);
    }
    if (file_size_limit != RLIM_INFINITY) {
      signal(SIGXFSZ, SIG_IGN);  // the write fails instead of killing the program
      const rlimit limit{file_size_limit, file_size_limit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    }
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  ProgramRun run;
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    ADD_FAILURE() << "could not run " << program;
    return run;
  }
  run.exit_code = WEXITSTATUS(status);
  run.out = AsText(capture.Read("out"));
  run.err = AsText(capture.Read("err"));
  return run;
}

class DbResetCases : public testing::TestWithParam<ResetCase> {};

TEST_P(DbResetCases, RelinksTheDataFileDeletesTheIndexAndSaysSo) {
  const ResetCase& c = GetParam();
  ScratchDir dir;
  const Bytes before = MakeDataFile(c.old_header, c.first_words);
  dir.Write("VELMDB.DAT", before);
  dir.Write("VELMDB.IXN", Bytes(2045, 0x33));

  const ProgramRun run = RunProgram(dir);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, Said(static_cast<int64_t>(c.first_words.size()) - c.count, c.count, 0));
  EXPECT_EQ(run.err, "");
  ExpectReset(before, dir.Read("VELMDB.DAT"), c.head, c.count, c.links);
  EXPECT_EQ(dir.Names(), DataAndLock);
  EXPECT_EQ(AsText(dir.Read("VELMDB.LCK")), "closed\n");
}

INSTANTIATE_TEST_SUITE_P(
    DbReset, DbResetCases,
    testing::Values(
        ResetCase{"TwoAndFiveFree", StaleHeader(), {0, 2, 0, 0, -1, 0}, 5, 2, {{5, 2}, {2, -1}}},
        ResetCase{"OnlyRecordZero", StaleHeader(), {}, -1, 0, {}},
        ResetCase{"AllInUse", DataHeader{4, 2, 0, 251}, {0, 0, 0, 0, 0}, -1, 0, {}},
        // The old header lists record 3 (now in use again, first word zero) on its chain.
        ResetCase{"HeaderListsARecordNowInUse", DataHeader{3, 1, 0, 251}, {0, 0, 0, 0}, -1, 0, {}},
        // Record 4 was deleted after the header was last written: the header still says empty.
        ResetCase{"HeaderMissesADeletedRecord",
                  DataHeader{-1, 0, 0, 251},
                  {0, 0, 0, -1, 0},
                  4,
                  1,
                  {{4, -1}}},
        ResetCase{"BothWays", DataHeader{2, 1, 0, 251}, {0, 0, 5, 0, -1}, 5, 2, {{5, 3}, {3, -1}}}),
    ResetCaseName);

TEST(DbReset, WithoutAnIndexStillResetsAndPrintsTheLines) {
  ScratchDir dir;
  const Bytes before = MakeDataFile(StaleHeader(), {0, 1, 0});
  dir.Write("VELMDB.DAT", before);
  const ProgramRun run = RunProgram(dir);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, Said(2, 1, 0));
  ExpectReset(before, dir.Read("VELMDB.DAT"), 2, 1, {{2, -1}});
  EXPECT_EQ(dir.Names(), DataAndLock);
}

TEST(DbReset, WithoutADataFileSaysNotFoundTouchesNothingAndFails) {
  ScratchDir dir;
  dir.Write("VELMDB.IXN", Bytes(2045, 0x33));
  const ProgramRun run = RunProgram(dir);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, NotFoundLine);
  EXPECT_EQ(run.err, "dbreset: nothing to repair in " + dir.path() + "/\n");
  EXPECT_EQ(dir.Names(), std::set<std::string>{"VELMDB.IXN"});
  EXPECT_EQ(dir.Read("VELMDB.IXN"), Bytes(2045, 0x33));
}

TEST(DbReset, InAnEmptyDirectorySaysNotFoundAndCreatesNothing) {
  ScratchDir dir;
  const ProgramRun run = RunProgram(dir);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, NotFoundLine);
  EXPECT_TRUE(dir.Names().empty());
}

TEST(DbReset, ADataFileThatCannotBeOpenedCountsAsNotFound) {
  ScratchDir dir;
  std::filesystem::create_directory(dir / "VELMDB.DAT");
  dir.Write("VELMDB.IXN", {1, 2, 3});
  const ProgramRun run = RunProgram(dir);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, NotFoundLine);
  EXPECT_EQ(dir.Read("VELMDB.IXN"), (Bytes{1, 2, 3}));
}

TEST(DbReset, TwiceInARowGivesIdenticalBytes) {
  ScratchDir dir;
  dir.Write("VELMDB.DAT", MakeDataFile(StaleHeader(), {0, 9, 0, 0, 7, 0, 0, 1}));
  ASSERT_EQ(RunProgram(dir).exit_code, 0);
  const Bytes once = dir.Read("VELMDB.DAT");
  const ProgramRun again = RunProgram(dir);
  EXPECT_EQ(again.exit_code, 0);
  // Record 2's damaged status word (9, past the end) was made 0 by the first run.
  EXPECT_EQ(again.out, Said(6, 2, 0));
  EXPECT_EQ(dir.Read("VELMDB.DAT"), once);
}

// The data file of no records that a reset of one without records leaves: a header and zeros.
Bytes FreshDataFile() {
  Bytes bytes(MaxDataRecSize, 0);
  formats::EncodeHeader(DataHeader{}, bytes.data());
  return bytes;
}

// A data file too short for its header holds no record; its bytes go into a side file beside
// it, and it gets a fresh header. --check finds it damaged before and sound after, and a
// second run is an ordinary reset.
TEST(DbReset, KeepsADataFileShorterThanItsHeaderInASideFileAndWritesAFreshHeader) {
  const struct {
    size_t size;
    const char* said;
  } cases[] = {
      {1, "1 byte"},
      {100, "100 bytes"},
      {250, "250 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    ScratchDir dir;
    Bytes before(c.size);
    for (size_t i = 0; i < c.size; ++i) before[i] = static_cast<uint8_t>(i * 7 + 1);
    dir.Write("VELMDB.DAT", before);
    dir.Write("VELMDB.IXN", {9});
    dir.Write("VELMDB.LCK", {'c', 'l', 'o', 's', 'e', 'd', '\n'});

    const ProgramRun check = RunProgram(dir, {"--check"});
    EXPECT_EQ(check.exit_code, 1);
    EXPECT_NE(check.out.find("\nVELMDB.DAT: " + std::to_string(c.size) +
                             " bytes, shorter than its header record (dbreset keeps them in a side "
                             "file and writes a fresh header)\n"),
              std::string::npos)
        << check.out;

    const ProgramRun run = RunProgram(dir);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "VELMDB.DAT held only " + std::string(c.said) +
                           ", too few for its header and so no record; they are kept beside it "
                           "in VELMDB.DAT.short-1, and it now holds a fresh header.\n" +
                           Said(0, 0, 0));
    EXPECT_EQ(dir.Read("VELMDB.DAT.short-1"), before);
    EXPECT_EQ(dir.Read("VELMDB.DAT"), FreshDataFile());
    const std::set<std::string> after{"VELMDB.DAT", "VELMDB.LCK", "VELMDB.DAT.short-1"};
    EXPECT_EQ(dir.Names(), after);
    EXPECT_EQ(AsText(dir.Read("VELMDB.LCK")), "closed\n");

    EXPECT_EQ(RunProgram(dir, {"--check"}).exit_code, 0);
    const ProgramRun again = RunProgram(dir);
    EXPECT_EQ(again.exit_code, 0);
    EXPECT_EQ(again.out, Said(0, 0, 0));
    EXPECT_EQ(dir.Read("VELMDB.DAT"), FreshDataFile());
    EXPECT_EQ(dir.Read("VELMDB.DAT.short-1"), before);
    EXPECT_EQ(dir.Names(), after);
  }
}

// An empty data file, what a creation cut short leaves, has nothing to keep.
TEST(DbReset, AnEmptyDataFileGetsAFreshHeaderAndNoSideFile) {
  ScratchDir dir;
  dir.Write("VELMDB.DAT", {});
  dir.Write("VELMDB.IXN", {9});
  const ProgramRun run = RunProgram(dir);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "VELMDB.DAT was empty; it now holds a fresh header.\n" + Said(0, 0, 0));
  EXPECT_EQ(dir.Read("VELMDB.DAT"), FreshDataFile());
  EXPECT_EQ(dir.Names(), DataAndLock);
}

// A name that is taken, be it by a file or by a symbolic link that leads nowhere, is passed
// over: nothing that is there is overwritten or written through.
TEST(DbReset, ASideFileNeverTakesANameThatIsThere) {
  ScratchDir dir;
  dir.Write("velmdb.dat", {1, 2, 3});
  dir.Write("velmdb.dat.short-1", {7});
  ASSERT_EQ(symlink((dir / "elsewhere").c_str(), (dir / "velmdb.dat.short-2").c_str()), 0);
  const ProgramRun run = RunProgram(dir);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out.rfind("VELMDB.DAT held only 3 bytes, too few for its header and so no "
                          "record; they are kept beside it in velmdb.dat.short-3, and it now "
                          "holds a fresh header.\n",
                          0),
            0u)
      << run.out;
  EXPECT_EQ(dir.Read("velmdb.dat.short-1"), Bytes{7});
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "velmdb.dat.short-2"));
  EXPECT_EQ(dir.Read("velmdb.dat.short-3"), (Bytes{1, 2, 3}));
  EXPECT_EQ(dir.Read("velmdb.dat"), FreshDataFile());
  EXPECT_EQ(dir.Names(),
            (std::set<std::string>{"velmdb.dat", "velmdb.dat.short-1", "velmdb.dat.short-2",
                                   "velmdb.dat.short-3", "VELMDB.LCK"}));
}

// Bytes that cannot be kept are not overwritten: the run ends before the data base is touched.
TEST(DbReset, ASideFileThatCannotBeWrittenChangesNothing) {
  ScratchDir dir;
  const Bytes before(250, 0x44);
  dir.Write("VELMDB.DAT", before);
  dir.Write("VELMDB.IXN", {9});
  dir.Write("VELMDB.LCK", {'c', 'l', 'o', 's', 'e', 'd', '\n'});
  // Room for the message on standard error (a file too), not for the side file.
  const ProgramRun run = RunProgram(dir, {"."}, 200);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "dbreset: VELMDB.DAT holds only 250 bytes, too few for its header; they could not be "
            "kept in ./VELMDB.DAT.short-1: File too large; nothing was changed\n");
  EXPECT_EQ(dir.Read("VELMDB.DAT"), before);
  EXPECT_EQ(dir.Read("VELMDB.IXN"), Bytes{9});
  EXPECT_EQ(AsText(dir.Read("VELMDB.LCK")), "closed\n");
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"VELMDB.DAT", "VELMDB.IXN", "VELMDB.LCK"}));
}

TEST(DbReset, ARepairThatFailsLeavesTheLockFileOpenForVelmdbToSee) {
  ScratchDir dir;
  // Record 2 is free and must be relinked; a write beyond byte 400 fails.
  dir.Write("VELMDB.DAT", MakeDataFile(StaleHeader(), {0, 1, 0}));
  dir.Write("VELMDB.LCK", {'c', 'l', 'o', 's', 'e', 'd', '\n'});
  const ProgramRun run = RunProgram(dir, {}, 400);
  EXPECT_EQ(run.exit_code, 101);
  EXPECT_EQ(run.err, "Runtime error 101\n");
  EXPECT_EQ(AsText(dir.Read("VELMDB.LCK")).rfind("open ", 0), 0u);
}

TEST(DbReset, FindsLowerCaseFileNamesAsDosWould) {
  ScratchDir dir;
  const Bytes before = MakeDataFile(StaleHeader(), {2, 0});
  dir.Write("velmdb.dat", before);
  dir.Write("Velmdb.Ixn", {1});
  dir.Write("velmdb.lck", {});
  const ProgramRun run = RunProgram(dir);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, Said(1, 1, 0));
  ExpectReset(before, dir.Read("velmdb.dat"), 1, 1, {{1, -1}});
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"velmdb.dat", "velmdb.lck"}));
  EXPECT_EQ(AsText(dir.Read("velmdb.lck")), "closed\n");
}

TEST(DbReset, KeepsATrailingPartRecordAndSaysSo) {
  ScratchDir dir;
  Bytes before = MakeDataFile(StaleHeader(), {0, 1});
  before.insert(before.end(), 100, 0x5A);
  dir.Write("VELMDB.DAT", before);
  const ProgramRun run = RunProgram(dir);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, Said(1, 1, 0,
                          "The last 100 bytes of VELMDB.DAT are not a whole record; they were "
                          "left as they are.\n"));
  ExpectReset(before, dir.Read("VELMDB.DAT"), 2, 1, {{2, -1}});
}

TEST(DbReset, KeepsRecordsWithADamagedStatusWordAndCountsThem) {
  ScratchDir dir;
  const Bytes before = MakeDataFile(StaleHeader(), {0, 0x01000000, -1, 0, INT32_MIN});
  dir.Write("VELMDB.DAT", before);
  const ProgramRun run = RunProgram(dir);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, Said(2, 1, 2));
  ExpectReset(before, dir.Read("VELMDB.DAT"), 3, 1, {{2, 0}, {3, -1}, {5, 0}});
}

// Arguments once ignored now name the folder: a DOS-style switch is a folder that is not
// there, and two names are a wrong command line. Neither touches anything.
TEST(DbReset, RefusesArgumentsItDoesNotKnow) {
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    const char* err;
  };
  const Case cases[] = {
      {{"/X", "VELMDB.DAT"}, 2, "dbreset: more than one folder given\nUsage: dbreset"},
      {{"/X"}, 1, "dbreset: /X: No such file or directory\n"},
      {{"VELMDB.DAT"}, 1, "dbreset: VELMDB.DAT: Not a directory\n"},
      {{"--bogus"}, 2, "dbreset: unknown option --bogus\nUsage: dbreset [--check] [DIR]\n"},
      {{"-v"}, 2, "dbreset: unknown option -v\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    ScratchDir dir;
    const Bytes before = MakeDataFile(StaleHeader(), {0, 1});
    dir.Write("VELMDB.DAT", before);
    dir.Write("VELMDB.IXN", {7});
    const ProgramRun run = RunProgram(dir, c.args);
    EXPECT_EQ(run.exit_code, c.exit_code);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
    EXPECT_EQ(dir.Read("VELMDB.DAT"), before);
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"VELMDB.DAT", "VELMDB.IXN"}));
  }
}

TEST(DbReset, WorksOnTheFolderItIsGiven) {
  ScratchDir here;
  ScratchDir there;
  const Bytes before = MakeDataFile(StaleHeader(), {0, 1, 0});
  there.Write("VELMDB.DAT", before);
  there.Write("VELMDB.IXN", {7});
  const ProgramRun run = RunProgram(here, {there.path()});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, Said(2, 1, 0));
  ExpectReset(before, there.Read("VELMDB.DAT"), 2, 1, {{2, -1}});
  EXPECT_EQ(there.Names(), DataAndLock);
  EXPECT_TRUE(here.Names().empty());
}

TEST(DbReset, HelpAndVersionGoToStandardOutput) {
  ScratchDir dir;
  const ProgramRun help = RunProgram(dir, {"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_EQ(help.out.rfind("Usage: dbreset [--check] [DIR]\n", 0), 0u);
  EXPECT_NE(help.out.find("$XDG_DATA_HOME/velmdb"), std::string::npos);
  EXPECT_EQ(help.err, "");
  const ProgramRun version = RunProgram(dir, {"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out, "dbreset 6.0.0\n");
  EXPECT_TRUE(dir.Names().empty());
}

TEST(DbReset, RefusesWhileTheDataBaseIsInUseAndNamesTheProcess) {
  for (const char* content : {"open 4242\n", ""}) {
    SCOPED_TRACE(content);
    ScratchDir dir;
    const Bytes before = MakeDataFile(StaleHeader(), {0, 1, 0});
    dir.Write("VELMDB.DAT", before);
    dir.Write("VELMDB.IXN", {7});
    const std::string text = content;
    dir.Write("VELMDB.LCK", Bytes(text.begin(), text.end()));
    host::DataBaseLock velmdb;
    ASSERT_EQ(velmdb.Take(dir / "VELMDB.LCK", host::DataBaseLock::Kind::kExclusive).kind,
              host::DataBaseLock::Outcome::Kind::kTaken);

    const ProgramRun run = RunProgram(dir);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, text.empty() ? "dbreset: the data base is in use (VELMDB is running on "
                                      "it); nothing was changed\n"
                                    : "dbreset: the data base is in use by process 4242 (VELMDB "
                                      "is running on it); nothing was changed\n");
    EXPECT_EQ(dir.Read("VELMDB.DAT"), before);
    EXPECT_EQ(dir.Read("VELMDB.IXN"), Bytes{7});
    EXPECT_EQ(AsText(dir.Read("VELMDB.LCK")), text);
  }
}

TEST(DbResetCheck, SaysSoundOrListsEveryProblemAndNeverWrites) {
  ScratchDir dir;
  DataBaseImage db = DataBaseBuilder::Build({{true, "Smith", "Ann", ""},
                                             {false, "", "", ""},
                                             {true, "", "", "Acme"},
                                             {true, "Jones", "", ""}});
  dir.Write("VELMDB.DAT", db.data);
  dir.Write("VELMDB.IXN", db.index);
  const ProgramRun sound = RunProgram(dir, {"--check"});
  EXPECT_EQ(sound.exit_code, 0);
  EXPECT_EQ(sound.out,
            "VELMDB.DAT and VELMDB.IXN are sound: 3 records in use, 1 free, 3 keys in 1 index "
            "page.\n");
  EXPECT_EQ(sound.err, "");

  formats::SetFirstWord(&db.data[4 * MaxDataRecSize], -1);  // Jones deleted, the header not told
  dir.Write("VELMDB.DAT", db.data);
  const ProgramRun damaged = RunProgram(dir, {"--check"});
  EXPECT_EQ(damaged.exit_code, 1);
  EXPECT_EQ(damaged.out,
            "VELMDB.DAT and VELMDB.IXN are damaged: 2 problems (dbreset without --check repairs "
            "the data file and deletes the index).\n"
            "record 4: free, but not on the free chain\n"
            "page 1 entry 2 (\"JONES          \", record 4): the record is not in use\n");
  EXPECT_EQ(dir.Read("VELMDB.DAT"), db.data);
  EXPECT_EQ(dir.Read("VELMDB.IXN"), db.index);

  // The repair, then VELMDB's rebuild of the index (played by the builder), make it sound.
  ASSERT_EQ(RunProgram(dir).exit_code, 0);
  dir.Write("VELMDB.IXN", DataBaseBuilder::Build({{true, "Smith", "Ann", ""},
                                                  {false, "", "", ""},
                                                  {true, "", "", "Acme"},
                                                  {false, "", "", ""}})
                              .index);
  EXPECT_EQ(RunProgram(dir, {"--check"}).exit_code, 0);
}

TEST(DbResetCheck, WithoutAnIndexChecksTheDataFileAndWithoutADataFileFails) {
  ScratchDir dir;
  const ProgramRun missing = RunProgram(dir, {"--check"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.out, "VELMDB.DAT not found.\n");
  EXPECT_TRUE(dir.Names().empty());

  dir.Write("VELMDB.DAT", DataBaseBuilder::Build({{true, "Smith", "Ann", ""}}).data);
  const ProgramRun run = RunProgram(dir, {"--check", dir.path()});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out,
            "VELMDB.DAT is sound: 1 record in use, 0 free; VELMDB.IXN is missing (VELMDB "
            "rebuilds it when it starts).\n");
}

TEST(DbResetCheck, SharesTheLockWithReadersOnly) {
  ScratchDir dir;
  const DataBaseImage db = DataBaseBuilder::Build({{true, "Smith", "Ann", ""}});
  dir.Write("VELMDB.DAT", db.data);
  dir.Write("VELMDB.IXN", db.index);
  {
    host::DataBaseLock reader;
    ASSERT_EQ(reader.Take(dir / "VELMDB.LCK", host::DataBaseLock::Kind::kShared).kind,
              host::DataBaseLock::Outcome::Kind::kTaken);
    EXPECT_EQ(RunProgram(dir, {"--check"}).exit_code, 0);
  }
  dir.Write("VELMDB.LCK", {'o', 'p', 'e', 'n', ' ', '7', '\n'});
  host::DataBaseLock writer;
  ASSERT_EQ(writer.Take(dir / "VELMDB.LCK", host::DataBaseLock::Kind::kExclusive).kind,
            host::DataBaseLock::Outcome::Kind::kTaken);
  const ProgramRun run = RunProgram(dir, {"--check"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "dbreset: the data base is in use by process 7 (VELMDB is running on it); check it "
            "again when VELMDB has ended\n");
}

}  // namespace
}  // namespace reset
