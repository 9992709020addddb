// The large run of engine_vs_sqlite (--huge): the workload made one record at
// a time, so that neither store's process holds it, each store in a process of
// its own whose peak memory is its own.
#pragma once

#include <cstddef>
#include <string>

namespace bench {

// Runs add, search, walk and delete on `n` records for the engine and, unless
// `sqlite` is false, for SQLite, in files under `directory`, and prints the
// figures: seconds and microseconds per operation, index depth, peak memory.
void RunHuge(std::size_t n, const std::string& directory, bool sqlite);

}  // namespace bench
