// The whole program at work: VELMDB run as a process on the headless front
// end imports a generated file of 100,000 addresses, exports them again, and
// starts up to its main menu. Each is timed as a whole process; the figures
// are records per second and milliseconds to the menu.
#include <sys/wait.h>
#include <unistd.h>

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
    std::fprintf(stderr, "velmdb run failed (status %d) for keys %s; last screen in %s\n",
                 status, keys.c_str(), (dir / "screen.txt").c_str());
    std::exit(1);
  }
  return seconds;
}

}  // namespace

int main() {
  const fs::path velmdb = fs::canonical("/proc/self/exe").parent_path().parent_path() / "bin" /
                          "velmdb";
  char tmpl[] = "/tmp/velmdb-bench-XXXXXX";
  const fs::path dir = mkdtemp(tmpl);

  // The import file: every record in the export format, so it reads back whole.
  const bench::Workload work = bench::MakeWorkload(kRecords, 20261212);
  {
    std::ofstream out(dir / "ADDRS.TXT", std::ios::binary);
    for (const auto& bytes : work.records)
      out << exchange::FormatExportLine(records::AddressRecord::Parse(bytes)) << "\r\n";
    out << "\x1A\r\n";
  }

  // Create the data base, import with the export's column order, quit.
  const std::string positions = "1<Enter>3<Enter>2<Enter>4<Enter>5<Enter>6<Enter>7<Enter>"
                                "8<Enter>9<Enter>10<Enter>11<F10>";
  const double import_s =
      RunVelmdb(velmdb, dir, "<Esc>yi" + positions + "ADDRS.TXT<Enter>q");
  const double export_s = RunVelmdb(velmdb, dir, "<Esc>e");
  const double start_s = RunVelmdb(velmdb, dir, "<Esc>q");

  const auto lines = [&] {
    std::ifstream in(dir / "VELMDB.ASC", std::ios::binary);
    std::size_t n = 0;
    for (std::string line; std::getline(in, line);) ++n;
    return n;
  }();
  std::printf("velmdb whole program, %zu addresses (headless, key script):\n", kRecords);
  std::printf("  import: %8.2f s  %10.0f records/s (create, import, quit)\n", import_s,
              kRecords / import_s);
  std::printf("  export: %8.2f s  %10.0f records/s (%zu lines written)\n", export_s,
              kRecords / export_s, lines);
  std::printf("  start to main menu and quit: %.1f ms\n", start_s * 1000);
  std::printf("  ratio export/import time: %.2f\n", export_s / import_s);
  if (!std::getenv("VELMDB_BENCH_KEEP")) fs::remove_all(dir);
  return lines == kRecords + 1 ? 0 : 1;
}
