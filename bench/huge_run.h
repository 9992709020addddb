// The large run of engine_vs_sqlite (--huge): the workload made one record at
// a time, so that neither store's process holds it, each store in a process of
// its own whose peak memory is its own.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace bench {

// Microseconds per operation of each phase, and the index depth (0 for SQLite).
struct PerOperation {
  double add = 0, search = 0, walk = 0, remove = 0;
  int depth = 0;
};

struct HugeFigures {
  PerOperation engine;
  std::optional<PerOperation> sqlite;
};

// Runs add, search, walk and delete on `n` records for the engine and, unless
// `sqlite` is false, for SQLite, in files under `directory`, and prints the
// figures: seconds and microseconds per operation, transfers per operation,
// index depth, peak memory.
HugeFigures RunHuge(std::size_t n, const std::string& directory, bool sqlite);

// How much each phase's cost per operation grew from the `smaller` run to the
// `larger`, beside the engine's index depth, and the goal: no phase grows
// faster than the depth.
void PrintGrowth(const HugeFigures& smaller, const HugeFigures& larger);

}  // namespace bench
