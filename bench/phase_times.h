// What one phase of the workload measured on one store.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace bench {

enum Phase { kAdd, kLookup, kWalk, kDelete, kPhaseCount };

struct PhaseResult {
  double seconds = 0;
  uint64_t transfers = 0;   // file reads and writes (the engine's), or page misses and writes
  std::size_t checked = 0;  // lookups that found their key, or entries the walk gave
};

class Stopwatch {
 public:
  double Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace bench
