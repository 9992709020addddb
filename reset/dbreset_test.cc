// DBRESET run as a program on data files made in a scratch directory.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "formats/data_file.h"
#include "host/scratch_dir.h"
#include "reset/data_base_builder.h"
#include "reset/data_file_fixture.h"
#include "reset/db_lock.h"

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

// Runs dbreset with `dir` as its current directory; its output goes to files outside `dir`.
ProgramRun RunProgram(const ScratchDir& dir, const std::vector<std::string>& args = {}) {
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
        chdir(dir.path().c_str()) != 0) {
      _exit(126);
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

TEST(DbReset, WithoutADataFileSaysNotFoundAndTouchesNothing) {
  ScratchDir dir;
  dir.Write("VELMDB.IXN", Bytes(2045, 0x33));
  const ProgramRun run = RunProgram(dir);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, NotFoundLine);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(dir.Names(), std::set<std::string>{"VELMDB.IXN"});
  EXPECT_EQ(dir.Read("VELMDB.IXN"), Bytes(2045, 0x33));
}

TEST(DbReset, InAnEmptyDirectorySaysNotFoundAndCreatesNothing) {
  ScratchDir dir;
  const ProgramRun run = RunProgram(dir);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, NotFoundLine);
  EXPECT_TRUE(dir.Names().empty());
}

TEST(DbReset, ADataFileThatCannotBeOpenedCountsAsNotFound) {
  ScratchDir dir;
  std::filesystem::create_directory(dir / "VELMDB.DAT");
  dir.Write("VELMDB.IXN", {1, 2, 3});
  const ProgramRun run = RunProgram(dir);
  EXPECT_EQ(run.exit_code, 0);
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

TEST(DbReset, AFileShorterThanRecordZeroIsRuntimeError100) {
  for (size_t size : {size_t{0}, size_t{250}}) {
    SCOPED_TRACE(size);
    ScratchDir dir;
    const Bytes before(size, 0x44);
    dir.Write("VELMDB.DAT", before);
    dir.Write("VELMDB.IXN", {9});
    const ProgramRun run = RunProgram(dir);
    EXPECT_EQ(run.exit_code, 100);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Runtime error 100\n");
    EXPECT_EQ(dir.Read("VELMDB.DAT"), before);
    EXPECT_EQ(dir.Read("VELMDB.IXN"), Bytes{9});  // the run stopped before the index
  }
}

TEST(DbReset, ARepairThatFailsLeavesTheLockFileOpenForVelmdbToSee) {
  ScratchDir dir;
  dir.Write("VELMDB.DAT", Bytes(100, 0x44));
  dir.Write("VELMDB.LCK", {'c', 'l', 'o', 's', 'e', 'd', '\n'});
  const ProgramRun run = RunProgram(dir);
  EXPECT_EQ(run.exit_code, 100);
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
    DbLock velmdb;
    ASSERT_EQ(velmdb.Take(dir / "VELMDB.LCK", DbLock::Kind::kExclusive), DbLock::Outcome::kTaken);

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
    DbLock reader;
    ASSERT_EQ(reader.Take(dir / "VELMDB.LCK", DbLock::Kind::kShared), DbLock::Outcome::kTaken);
    EXPECT_EQ(RunProgram(dir, {"--check"}).exit_code, 0);
  }
  dir.Write("VELMDB.LCK", {'o', 'p', 'e', 'n', ' ', '7', '\n'});
  DbLock writer;
  ASSERT_EQ(writer.Take(dir / "VELMDB.LCK", DbLock::Kind::kExclusive), DbLock::Outcome::kTaken);
  const ProgramRun run = RunProgram(dir, {"--check"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "dbreset: the data base is in use by process 7 (VELMDB is running on it); check it "
            "again when VELMDB has ended\n");
}

}  // namespace
}  // namespace reset
