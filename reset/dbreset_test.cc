// DBRESET run as a program on data files made in a scratch directory.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "reset/data_file_fixture.h"
#include "reset/scratch_dir.h"

namespace reset {
namespace {

constexpr char ResetLines[] =
    "Your VELMDB.DAT file has been reset.  Your VELMDB.IXN index file\n"
    "has been deleted.  When you enter VELMDB you will be asked if you\n"
    "want to create the index file.  Respond with a \"Y\" to this request.\n";
constexpr char NotFoundLine[] = "VELMDB.DAT not found.\a\n";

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
  EXPECT_EQ(run.out, ResetLines);
  EXPECT_EQ(run.err, "");
  ExpectReset(before, dir.Read("VELMDB.DAT"), c.head, c.count, c.links);
  EXPECT_EQ(dir.Names(), std::set<std::string>{"VELMDB.DAT"});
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
  EXPECT_EQ(run.out, ResetLines);
  ExpectReset(before, dir.Read("VELMDB.DAT"), 2, 1, {{2, -1}});
  EXPECT_EQ(dir.Names(), std::set<std::string>{"VELMDB.DAT"});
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
  EXPECT_EQ(again.out, ResetLines);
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

TEST(DbReset, FindsLowerCaseFileNamesAsDosWould) {
  ScratchDir dir;
  const Bytes before = MakeDataFile(StaleHeader(), {3, 0});
  dir.Write("velmdb.dat", before);
  dir.Write("Velmdb.Ixn", {1});
  const ProgramRun run = RunProgram(dir);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, ResetLines);
  ExpectReset(before, dir.Read("velmdb.dat"), 1, 1, {{1, -1}});
  EXPECT_EQ(dir.Names(), std::set<std::string>{"velmdb.dat"});
}

TEST(DbReset, IgnoresArgumentsAndATrailingPartRecord) {
  ScratchDir dir;
  Bytes before = MakeDataFile(StaleHeader(), {0, 8});
  before.insert(before.end(), 100, 0x5A);
  dir.Write("VELMDB.DAT", before);
  const ProgramRun run = RunProgram(dir, {"/X", "VELMDB.DAT"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, ResetLines);
  ExpectReset(before, dir.Read("VELMDB.DAT"), 2, 1, {{2, -1}});
}

}  // namespace
}  // namespace reset
