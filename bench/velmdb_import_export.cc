// The whole program at work: VELMDB run as a process on the headless front
// end imports a generated file of 100,000 addresses, exports them again, and
// starts up to its main menu, and starts once more with a data base of a
// million addresses. Each is timed as a whole process; the figures
// are records per second and milliseconds to the menu.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "exchange/export_line.h"
#include "workload.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kRecords = 100000;
constexpr std::size_t kBigRecords = 1000000;
constexpr double kImportGoal = 1000000, kExportGoal = 2000000, kStartGoalMs = 20;

// Runs VELMDB on a key script and gives the seconds it took. The run ends
// with Quit (exit code 0), or with the script used up (124) where the program
// itself eats the keys typed ahead, as the export does while it watches for Esc.
double RunVelmdb(const fs::path& velmdb, const fs::path& dir, const std::string& keys) {
  const fs::path script = dir / "keys.txt";
  std::ofstream(script) << keys;
  const std::string command = "cd '" + dir.string() + "' && VELMDB_HOME='" + dir.string() +
                              "' VELMDB_KEYS='" + script.string() + "' VELMDB_SCREEN='" +
                              (dir / "screen.txt").string() + "' '" + velmdb.string() +
                              "' >/dev/null 2>&1";
  const auto start = std::chrono::steady_clock::now();
  const int status = std::system(command.c_str());
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (status == -1 || !WIFEXITED(status) ||
      (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 124)) {
    std::fprintf(stderr, "velmdb run failed (status %d) for keys %s; last screen in %s\n", status,
                 keys.c_str(), (dir / "screen.txt").c_str());
    std::exit(1);
  }
  return seconds;
}

// Writes `n` records of a workload as an import file in the export format, so
// that it reads back whole.
void WriteImportFile(const fs::path& path, std::size_t n, uint64_t seed) {
  std::ofstream out(path, std::ios::binary);
  std::string key;
  for (std::size_t i = 0; i < n; ++i)
    out << exchange::FormatExportLine(
               records::AddressRecord::Parse(bench::MakeRecordAt(seed, i, key)))
        << "\r\n";
  out << "\x1A\r\n";
}

// Import with the export's column order into a new data base, then quit.
const std::string kImportKeys =
    "<Esc>yi1<Enter>3<Enter>2<Enter>4<Enter>5<Enter>6<Enter>7<Enter>8<Enter>9<Enter>10<Enter>"
    "11<F10>ADDRS.TXT<Enter>q";

void Forget(const fs::path& dir) {
  for (const char* name : {"VELMDB.DAT", "VELMDB.IXN", "VELMDB.ASC"}) fs::remove(dir / name);
}

const char* Verdict(bool met) { return met ? "met" : "NOT MET"; }

}  // namespace

int main() {
  const fs::path velmdb =
      fs::canonical("/proc/self/exe").parent_path().parent_path() / "bin" / "velmdb";
  char tmpl[] = "/tmp/velmdb-bench-XXXXXX";
  const fs::path dir = mkdtemp(tmpl);
  constexpr int kRounds = 3;

  // Each figure is the best of its rounds: other work on the machine only adds time.
  WriteImportFile(dir / "ADDRS.TXT", kRecords, 20261212);
  double import_s = 1e9, export_s = 1e9, start_s = 1e9;
  for (int round = 0; round < kRounds; ++round) {
    Forget(dir);
    import_s = std::min(import_s, RunVelmdb(velmdb, dir, kImportKeys));
    export_s = std::min(export_s, RunVelmdb(velmdb, dir, "<Esc>e"));
    start_s = std::min(start_s, RunVelmdb(velmdb, dir, "<Esc>q"));
  }
  const auto lines = [&] {
    std::ifstream in(dir / "VELMDB.ASC", std::ios::binary);
    std::size_t n = 0;
    for (std::string line; std::getline(in, line);) ++n;
    return n;
  }();

  // Start-up with a data base of 1,000,000 addresses.
  const fs::path big = dir / "big";
  fs::create_directories(big);
  WriteImportFile(big / "ADDRS.TXT", kBigRecords, 19871987);
  RunVelmdb(velmdb, big, kImportKeys);
  fs::remove(big / "ADDRS.TXT");
  double big_start_s = 1e9;
  for (int round = 0; round < kRounds; ++round)
    big_start_s = std::min(big_start_s, RunVelmdb(velmdb, big, "<Esc>q"));

  const double import_rate = kRecords / import_s, export_rate = kRecords / export_s;
  std::printf("velmdb whole program, %zu addresses (headless, key script, best of %d):\n", kRecords,
              kRounds);
  std::printf("  import: %8.3f s  %10.0f records/s (create, import, quit)  goal >= %.0f: %s\n",
              import_s, import_rate, kImportGoal, Verdict(import_rate >= kImportGoal));
  std::printf("  export: %8.3f s  %10.0f records/s (%zu lines written)  goal >= %.0f: %s\n",
              export_s, export_rate, lines, kExportGoal, Verdict(export_rate >= kExportGoal));
  std::printf("  start to main menu and quit: %.1f ms\n", start_s * 1000);
  std::printf("  start to main menu and quit, %zu addresses: %.1f ms  goal <= %.0f ms: %s\n",
              kBigRecords, big_start_s * 1000, kStartGoalMs,
              Verdict(big_start_s * 1000 <= kStartGoalMs));
  std::printf("  ratio export/import time: %.2f\n", export_s / import_s);
  if (!std::getenv("VELMDB_BENCH_KEEP")) fs::remove_all(dir);
  return lines == kRecords + 1 ? 0 : 1;
}
