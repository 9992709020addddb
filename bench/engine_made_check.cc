// dbreset --check on data bases made by VELMDB's own engine: addresses added, then half of them
// deleted (pages merged and freed, records reused), closed cleanly. Every one must check sound,
// which holds the check's rules against what the engine really writes.
// Usage: engine_made_check [RECORDS]

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "bench/engine_run.h"
#include "bench/workload.h"
#include "reset/db_check.h"

int main(int argc, char** argv) {
  const std::size_t records = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 200000;
  const bench::Workload w = bench::MakeWorkload(records, 20261213);
  int failures = 0;
  for (const bool with_deletions : {false, true}) {
    std::string dir = std::filesystem::temp_directory_path().string() + "/engine-check-XXXXXX";
    if (mkdtemp(dir.data()) == nullptr) return 1;
    {
      bench::EngineRun run(w, dir);
      run.Run(bench::kAdd);
      if (with_deletions) run.Run(bench::kDelete);
    }
    std::ostringstream out, err;
    const auto start = std::chrono::steady_clock::now();
    const int code = reset::RunDbCheck(dir, out, err);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%zu added%s: check %.2f s, exit %d: %s%s", records,
                with_deletions ? ", half deleted" : "", seconds, code,
                out.str().substr(0, 2000).c_str(), err.str().c_str());
    failures += code != 0;
    std::filesystem::remove_all(dir);
  }
  return failures == 0 ? 0 : 1;
}
