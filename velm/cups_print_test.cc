// velm printing through a real CUPS server: a private cupsd of the test's
// own (its configuration, spool, logs and socket in a temporary directory)
// with a cups-pdf queue as its default printer, so the printed envelope
// comes out as a PDF file the test can read. Needs root, as the cups-pdf
// backend does; cleans up after itself.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "pc/exec.h"
#include "velm/velm_run.h"

namespace velm {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path kCupsd = "/usr/sbin/cupsd";
const fs::path kCupsPdfBackend = "/usr/lib/cups/backend/cups-pdf";
const fs::path kCupsPdfPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd";
// cups-pdf reads the settings of queue URI cups-pdf:/NAME from here only.
const fs::path kCupsPdfConfigDir = "/etc/cups";
const std::string kQueue = "velmtest";

class PrivateCups {
 public:
  // Starts the server and adds the queue; on failure, why not.
  std::string Start() {
    instance_ = "velmtest" + std::to_string(getpid());
    instance_config_ = kCupsPdfConfigDir / ("cups-pdf-" + instance_ + ".conf");
    const fs::path d = dir_.path();
    // The filters run as user lp and must reach the spool below.
    fs::permissions(d, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
    for (const char* sub : {"etc", "spool", "cache", "state", "log", "out", "cups-pdf", "home"})
      fs::create_directory(d / sub);
    socket_ = (d / "cups.sock").string();
    testing::WriteFile(d / "etc/cupsd.conf",
                       "Listen " + socket_ +
                           "\nLogLevel debug\nBrowsing Off\n"
                           "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n"
                           "</Location>\n");
    testing::WriteFile(
        d / "etc/cups-files.conf",
        "ServerRoot " + (d / "etc").string() + "\nRequestRoot " + (d / "spool").string() +
            "\nCacheDir " + (d / "cache").string() + "\nStateDir " + (d / "state").string() +
            "\nAccessLog " + (d / "log/access_log").string() + "\nErrorLog " +
            (d / "log/error_log").string() + "\nPageLog " + (d / "log/page_log").string() +
            "\nPrintcap " + (d / "printcap").string() + "\nSystemGroup root\n");
    testing::WriteFile(instance_config_, "Out " + (d / "out").string() + "\nAnonDirName " +
                                             (d / "out").string() + "\nSpool " +
                                             (d / "cups-pdf").string() + "\nLog " +
                                             (d / "log").string() + "\nGrp root\n");
    if (!fs::exists(instance_config_)) return "cannot write " + instance_config_.string();

    const std::string conf = (d / "etc/cupsd.conf").string();
    const std::string files = (d / "etc/cups-files.conf").string();
    const std::string log = (d / "log/cupsd.out").string();
    std::vector<std::string> words = {kCupsd.string(), "-f", "-c", conf, "-s", files};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int err = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) {
      pid_ = 0;
      return "cupsd could not be started: " + std::string(strerror(err));
    }
    for (auto waited = 0ms; Cups({"lpstat", "-r"}).output != "scheduler is running\n";
         waited += 100ms) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        return "cupsd stopped at once:\n" + testing::ReadFile(log) +
               testing::ReadFile(d / "log/error_log");
      }
      if (waited > 15s) return "cupsd did not answer within 15 s";
      std::this_thread::sleep_for(100ms);
    }
    // Ghostscript's way from PDF to PostScript draws the glyphs as outlines,
    // which prints the same but leaves no text for pdftotext; poppler's
    // keeps the fonts.
    if (Cups({"lpadmin", "-p", kQueue, "-v", "cups-pdf:/" + instance_, "-P", kCupsPdfPpd.string(),
              "-o", "pdftops-renderer-default=pdftops", "-E"})
                .exit_code != 0 ||
        Cups({"lpadmin", "-d", kQueue}).exit_code != 0)
      return "lpadmin could not add the cups-pdf queue";
    return {};
  }

  ~PrivateCups() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      for (int i = 0; i < 50 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(100ms);
      if (waitpid(pid_, &status, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
      }
    }
    std::error_code ec;
    if (!instance_config_.empty()) fs::remove(instance_config_, ec);
  }

  // A print-system command sent to this server.
  host::ExecResult Cups(const std::vector<std::string>& argv) const {
    return host::RunProgram({.argv = argv, .env = Env(), .capture_output = true});
  }
  std::vector<std::pair<std::string, std::string>> Env() const {
    return {{"CUPS_SERVER", socket_}, {"HOME", (dir_.path() / "home").string()}, {"LC_ALL", "C"}};
  }
  fs::path dir() const { return dir_.path(); }
  std::string ErrorLog() const { return testing::ReadFile(dir_.path() / "log/error_log"); }

 private:
  testing::ScratchDir dir_;
  std::string socket_, instance_;
  fs::path instance_config_;
  pid_t pid_ = 0;
};

std::vector<fs::path> PdfFilesIn(const fs::path& dir) {
  std::vector<fs::path> pdfs;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".pdf") pdfs.push_back(e.path());
  return pdfs;
}

// Each test has a CUPS server of its own with one cups-pdf queue as the
// default printer.
class VelmCups : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0)
      GTEST_SKIP() << "printing through cups-pdf needs root: its backend and its settings in "
                   << kCupsPdfConfigDir;
    for (const fs::path& p : {kCupsd, kCupsPdfBackend, kCupsPdfPpd})
      ASSERT_TRUE(fs::exists(p)) << p << " is missing: scripts/bootstrap installs cups and "
                                 << "printer-driver-cups-pdf";
    unsetenv("LPDEST");
    unsetenv("PRINTER");
    if (const std::string why = cups.Start(); !why.empty())
      GTEST_SKIP() << "no CUPS server of the test's own: " << why;
  }

  // What cups-pdf wrote, once the queue is empty (a minute at most).
  std::vector<fs::path> WaitForPrinted() {
    std::vector<fs::path> printed;
    for (auto waited = 0ms; waited < 60s; waited += 200ms) {
      printed = PdfFilesIn(cups.dir() / "out");
      if (!printed.empty() && cups.Cups({"lpstat", "-o", kQueue}).output.empty()) break;
      std::this_thread::sleep_for(200ms);
    }
    return printed;
  }

  PrivateCups cups;
};

TEST_F(VelmCups, PrintsTheEnvelopeOnTheDefaultPrinter) {
  const fs::path page = cups.dir() / "page";
  testing::WriteFile(page, testing::AddressPage({"Ms. Ada Lovelace", "Analytical Engines Ltd",
                                                 "12 St James's Square", "London 10001"}));
  std::vector<std::pair<std::string, std::string>> env = cups.Env();
  env.insert(env.end(), {{"VELM_SCREEN", page.string()},
                         {"VELMDB_HOME", (cups.dir() / "home").string()},
                         {"VELM_PAUSE_MS", "0"}});
  const testing::VelmResult r = testing::RunVelmProgram({"/C"}, env);
  EXPECT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(r.output,
            "VELM: envelope 9.5 x 4.125 in; printing on velmtest.\n"
            "VELM: envelope for Ms. Ada Lovelace sent to printer velmtest (request velmtest-1).\n");
  EXPECT_TRUE(PdfFilesIn(cups.dir() / "home").empty());

  // cups-pdf writes the file and then the job is done.
  const std::vector<fs::path> printed = WaitForPrinted();
  ASSERT_EQ(printed.size(), 1u) << "no envelope came out of the queue; the server's log:\n"
                                << cups.ErrorLog();
  const std::string text = testing::PdfText(printed[0]);
  for (const char* line :
       {"Ms. Ada Lovelace", "Analytical Engines Ltd", "12 St James's Square", "London 10001"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " not in:\n" << text;
}

TEST_F(VelmCups, PrintsARunOfLabelsOnTheDefaultPrinter) {
  const fs::path asc = cups.dir() / "VELMDB.ASC";
  testing::WriteFile(asc,
                     "\"Ms.\",\"Ada\",\"Lovelace\",\"Analytical Engines Ltd\",\"12 St James's "
                     "Square\",\"\",\"London\",\"\",\"10001\",\"() -\",\"\"\r\n"
                     "\"\",\"Charles\",\"Babbage\",\"\",\"1 Dorset St\",\"\",\"London\",\"\","
                     "\"10002\",\"() -\",\"\"\r\n\x1A\r\n");
  std::vector<std::pair<std::string, std::string>> env = cups.Env();
  env.insert(env.end(), {{"VELMDB_HOME", (cups.dir() / "home").string()}});
  const testing::VelmResult r =
      testing::RunVelmProgram({"--batch", asc.string(), "--labels", "5160"}, env);
  EXPECT_EQ(r.exit_code, 0) << r.output;
  // London with a ZIP code and no state is what the address check warns of
  // before the run goes on.
  const std::string sent =
      "VELM: 2 labels on 1 sheet sent to printer velmtest (request velmtest-1).\n";
  EXPECT_TRUE(r.output.ends_with(sent)) << r.output;
  EXPECT_NE(r.output.find("Ada Lovelace: city London does not match ZIP code 10001"),
            std::string::npos);
  EXPECT_TRUE(PdfFilesIn(cups.dir() / "home").empty());

  const std::vector<fs::path> printed = WaitForPrinted();
  ASSERT_EQ(printed.size(), 1u) << "no labels came out of the queue; the server's log:\n"
                                << cups.ErrorLog();
  const std::string text = testing::PdfText(printed[0]);
  for (const char* line : {"Ms. Ada Lovelace", "Analytical Engines Ltd", "Charles Babbage"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " not in:\n" << text;
  // The job asked for the label sheet's paper.
  EXPECT_NE(cups.ErrorLog().find("media=Letter"), std::string::npos);
}

}  // namespace
}  // namespace velm
