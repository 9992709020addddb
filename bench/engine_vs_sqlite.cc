// The record storage engine against SQLite on one workload: adding N address
// records with their name keys, N key lookups, a walk of the whole key order
// reading every record, and deleting half the records in random order.
//
//   engine_vs_sqlite                 N = 100,000 and N = 1,000,000
//   engine_vs_sqlite --small         N = 100,000 only
//   ... --rounds R                   R runs of each size (default 5 and 2)
//   engine_vs_sqlite --huge          N = 1,000,000 and 10,000,000, one round each, every
//                                    store in a process of its own (about 2.5 GB of
//                                    data file and many minutes; not part of make bench)
//   ... --huge --engine-only         the same without SQLite
//
// Every ratio is printed beside the goal: the engine at most half of SQLite's time.
//
// Each figure is the best of its rounds: other work on the machine only ever
// adds time, so the least is the nearest to what the phase itself costs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <thread>

#include "bench/engine_run.h"
#include "bench/huge_run.h"
#include "bench/sqlite_run.h"
#include "bench/workload.h"

namespace {

constexpr const char* kPhaseNames[] = {
    "add records and keys, flush", "search every key once (random)",
    "walk the key order, read records", "delete half (random), flush"};

constexpr double kGoalRatio = 0.5;

void Settle() { std::this_thread::sleep_for(std::chrono::milliseconds(300)); }

struct Best {
  bench::PhaseResult engine, sqlite;
  bool any = false;
};

// The two stores take turns phase by phase, so that both meet the machine in
// the same state; which goes first alternates from round to round, and each
// phase starts after a short pause, because a phase that follows the other
// store's large writes pays for the kernel's work on them.
void RunSize(std::size_t n, int rounds, const std::filesystem::path& dir) {
  std::printf("N = %zu: %d round%s\n", n, rounds, rounds == 1 ? "" : "s");
  std::fflush(stdout);
  const bench::Workload w = bench::MakeWorkload(n, 1987);
  Best best[bench::kPhaseCount];
  for (int round = 0; round < rounds; ++round) {
    bench::EngineRun engine(w, dir.string());
    bench::SqliteRun sqlite(w, dir.string());
    for (int p = 0; p < bench::kPhaseCount; ++p) {
      const auto phase = static_cast<bench::Phase>(p);
      bench::PhaseResult e, s;
      if (round % 2 == 0) {
        Settle();
        e = engine.Run(phase);
        Settle();
        s = sqlite.Run(phase);
      } else {
        Settle();
        s = sqlite.Run(phase);
        Settle();
        e = engine.Run(phase);
      }
      if ((phase == bench::kLookup || phase == bench::kWalk) && (e.checked != n || s.checked != n))
        std::printf("  check failed in (%c): engine %zu, sqlite %zu of %zu\n", 'a' + p, e.checked,
                    s.checked, n);
      Best& b = best[p];
      if (!b.any || e.seconds < b.engine.seconds) b.engine = e;
      if (!b.any || s.seconds < b.sqlite.seconds) b.sqlite = s;
      b.any = true;
    }
  }
  for (int p = 0; p < bench::kPhaseCount; ++p) {
    const Best& b = best[p];
    std::printf(
        "N = %-8zu (%c) %-34s engine %7.3f s  sqlite %7.3f s  engine/sqlite %5.2f"
        " (goal <= %.2f: %s)"
        "  | per record: engine %.2f file transfers, sqlite %.2f page misses and writes\n",
        n, 'a' + p, kPhaseNames[p], b.engine.seconds, b.sqlite.seconds,
        b.engine.seconds / b.sqlite.seconds, kGoalRatio,
        b.engine.seconds / b.sqlite.seconds <= kGoalRatio ? "met" : "NOT MET",
        static_cast<double>(b.engine.transfers) / n, static_cast<double>(b.sqlite.transfers) / n);
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  bool small = false, huge = false, sqlite = true;
  int rounds = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--small") == 0) {
      small = true;
    } else if (std::strcmp(argv[i], "--huge") == 0) {
      huge = true;
    } else if (std::strcmp(argv[i], "--engine-only") == 0) {
      sqlite = false;
    } else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: %s [--small] [--rounds R] [--huge [--engine-only]]\n", argv[0]);
      return 2;
    }
  }
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("velmdb-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  if (huge) {
    // The cost per operation at 1,000,000 beside that at 10,000,000: it should
    // grow no faster than the index depth.
    const bench::HugeFigures million = bench::RunHuge(1000000, dir.string(), sqlite);
    const bench::HugeFigures ten_million = bench::RunHuge(10000000, dir.string(), sqlite);
    bench::PrintGrowth(million, ten_million);
  } else {
    RunSize(100000, rounds ? rounds : 5, dir);
    if (!small) RunSize(1000000, rounds ? rounds : 2, dir);
  }
  std::filesystem::remove_all(dir, ec);
  return 0;
}
