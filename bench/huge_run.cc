#include "bench/huge_run.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "bench/counting_files.h"
#include "bench/engine_walk.h"
#include "bench/workload.h"
#include "engine/engine.h"
#include "frontends/headless.h"
#include "pc/clock.h"
#include "pc/dos_files.h"
#include "pc/machine.h"
#include "records/name_key.h"

namespace bench {
namespace {

constexpr uint64_t kSeed = 19870101;
constexpr int kGoalMegabytes = 64;

using Clock = std::chrono::steady_clock;

// Time spent inside the store only: making the records is left out.
struct Meter {
  double seconds = 0;
  template <typename F>
  void operator()(F&& f) {
    const auto start = Clock::now();
    f();
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
};

struct Figures {
  double add = 0, search = 0, walk = 0, remove = 0;
  // File transfers (the engine) or page misses and writes (SQLite) of each phase.
  uint64_t add_io = 0, search_io = 0, walk_io = 0, remove_io = 0;
  std::size_t found = 0, walked = 0;
  int depth = 0;
};

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "huge run: %s\n", what);
  std::exit(1);
}

PerOperation PerOf(std::size_t n, const Figures& f) {
  const double per = 1e6 / static_cast<double>(n);
  return {f.add * per, f.search * per, f.walk * per, f.remove * 2 * per, f.depth};
}

void Print(const char* store, std::size_t n, const Figures& f) {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  const double mb = static_cast<double>(use.ru_maxrss) / 1024;
  const PerOperation p = PerOf(n, f);
  const double all = static_cast<double>(n);
  const auto io = [](uint64_t count, double ops) { return static_cast<double>(count) / ops; };
  std::printf(
      "N = %-9zu %-7s (a) add %8.2f s %6.2f us/op | (b) search %8.2f s %6.2f us/op | "
      "(c) walk %7.2f s %5.2f us/rec | (d) delete half %8.2f s %6.2f us/op | depth %s%d | "
      "peak memory %.1f MB",
      n, store, f.add, p.add, f.search, p.search, f.walk, p.walk, f.remove, p.remove,
      f.depth ? "" : "n/a ", f.depth, mb);
  if (std::strcmp(store, "engine") == 0)
    std::printf(" (goal <= %d MB: %s)", kGoalMegabytes, mb <= kGoalMegabytes ? "met" : "NOT MET");
  std::printf("\n  %s per operation: (a) %.2f (b) %.2f (c) %.2f (d) %.2f\n",
              std::strcmp(store, "engine") == 0 ? "file transfers" : "page misses and writes",
              io(f.add_io, all), io(f.search_io, all), io(f.walk_io, all),
              io(f.remove_io, all / 2));
  if (f.found != n || f.walked != n)
    std::printf("  check failed: found %zu, walked %zu\n", f.found, f.walked);
  std::fflush(stdout);
}

PerOperation EngineSide(std::size_t n, const std::string& dir) {
  frontends::HeadlessFrontEnd screen;
  pc::RealClock clock;
  std::unique_ptr<pc::DosFiles> posix = pc::MakePosixDosFiles();
  CountingFiles files(*posix);
  pc::Machine machine(screen, clock, files);
  const auto transfers = [&files] { return files.reads + files.writes; };
  engine::Engine e(machine.files, machine.clock);
  e.StartEngine();
  engine::RecordFile data;
  engine::KeyIndex index;
  e.MakeFile(data, dir + "/HUGE.DAT", static_cast<uint16_t>(records::kAddressRecordSize));
  e.MakeIndex(index, dir + "/HUGE.IXN", static_cast<uint8_t>(records::kNameKeyLength), true);
  Figures f;
  Meter add, search, walk, remove;
  std::string key, made;
  for (std::size_t i = 0; i < n; ++i) {
    const records::AddressRecordBytes bytes = MakeRecordAt(kSeed, i, key);
    int32_t rec = 0;
    add([&] {
      e.AddRec(data, rec, bytes.data());
      e.AddKey(index, rec, key);
    });
    if (rec != static_cast<int32_t>(i + 1)) Fail("record numbers out of order");
  }
  add([&] {
    e.FlushFile(data);
    e.FlushIndex(index);
  });
  f.add_io = transfers();
  const ScatteredOrder order(n);
  for (std::size_t i = 0; i < n; ++i) {
    MakeRecordAt(kSeed, order(i + n / 7), made);
    key = made;
    int32_t rec = 0;
    search([&] { e.SearchKey(index, rec, key); });
    f.found += e.EngineOk && key == made;
  }
  f.search_io = transfers() - f.add_io;
  walk([&] {
    int32_t depth = 0;
    f.walked += static_cast<std::size_t>(WalkReadingAhead(e, index, data, depth));
    f.depth = depth;
  });
  f.walk_io = transfers() - f.add_io - f.search_io;
  for (std::size_t i = 0; i < n / 2; ++i) {
    const std::size_t j = order(i);
    MakeRecordAt(kSeed, j, key);
    remove([&] {
      int32_t rec = static_cast<int32_t>(j + 1);
      e.DeleteKey(index, rec, key);
      e.DeleteRec(data, static_cast<int32_t>(j + 1));
    });
  }
  remove([&] {
    e.FlushFile(data);
    e.FlushIndex(index);
  });
  f.remove_io = transfers() - f.add_io - f.search_io - f.walk_io;
  e.CloseIndex(index);
  e.CloseFile(data);
  f.add = add.seconds;
  f.search = search.seconds;
  f.walk = walk.seconds;
  f.remove = remove.seconds;
  Print("engine", n, f);
  return PerOf(n, f);
}

PerOperation SqliteSide(std::size_t n, const std::string& dir) {
  const std::string path = dir + "/huge.sqlite";
  std::remove(path.c_str());
  sqlite3* db = nullptr;
  const auto exec = [&](const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
  };
  const auto prepare = [&](const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
    return s;
  };
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) Fail("open");
  // Page misses and writes since the last call.
  const auto pages = [&db] {
    uint64_t total = 0;
    for (const int what : {SQLITE_DBSTATUS_CACHE_MISS, SQLITE_DBSTATUS_CACHE_WRITE}) {
      int current = 0, highest = 0;
      sqlite3_db_status(db, what, &current, &highest, 1);
      total += static_cast<uint64_t>(current);
    }
    return total;
  };
  exec(
      "CREATE TABLE addr(id INTEGER PRIMARY KEY, name TEXT NOT NULL, rec BLOB NOT NULL);"
      "CREATE INDEX addr_name ON addr(name, id);");
  Figures f;
  Meter add, search, walk, remove;
  std::string key, made;
  sqlite3_stmt* insert = prepare("INSERT INTO addr(name, rec) VALUES(?1, ?2)");
  add([&] { exec("BEGIN"); });
  for (std::size_t i = 0; i < n; ++i) {
    const records::AddressRecordBytes bytes = MakeRecordAt(kSeed, i, key);
    add([&] {
      sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_blob(insert, 2, bytes.data(), records::kAddressRecordSize, SQLITE_STATIC);
      if (sqlite3_step(insert) != SQLITE_DONE) Fail(sqlite3_errmsg(db));
      sqlite3_reset(insert);
    });
  }
  add([&] { exec("COMMIT"); });
  f.add_io = pages();
  sqlite3_finalize(insert);
  const ScatteredOrder order(n);
  sqlite3_stmt* find =
      prepare("SELECT id, name FROM addr WHERE name >= ?1 ORDER BY name, id LIMIT 1");
  search([&] { exec("BEGIN"); });
  for (std::size_t i = 0; i < n; ++i) {
    MakeRecordAt(kSeed, order(i + n / 7), made);
    search([&] {
      sqlite3_bind_text(find, 1, made.data(), static_cast<int>(made.size()), SQLITE_STATIC);
      if (sqlite3_step(find) == SQLITE_ROW)
        f.found += static_cast<std::size_t>(sqlite3_column_bytes(find, 1)) == made.size() &&
                   std::memcmp(sqlite3_column_text(find, 1), made.data(), made.size()) == 0;
      sqlite3_reset(find);
    });
  }
  search([&] { exec("COMMIT"); });
  f.search_io = pages();
  sqlite3_finalize(find);
  walk([&] {
    exec("BEGIN");
    sqlite3_stmt* all = prepare("SELECT id, rec FROM addr ORDER BY name, id");
    uint8_t buffer[records::kAddressRecordSize];
    while (sqlite3_step(all) == SQLITE_ROW) {
      std::memcpy(buffer, sqlite3_column_blob(all, 1), sizeof buffer);
      ++f.walked;
    }
    sqlite3_finalize(all);
    exec("COMMIT");
  });
  f.walk_io = pages();
  sqlite3_stmt* del = prepare("DELETE FROM addr WHERE id = ?1");
  remove([&] { exec("BEGIN"); });
  for (std::size_t i = 0; i < n / 2; ++i) {
    const std::size_t j = order(i);
    remove([&] {
      sqlite3_bind_int64(del, 1, static_cast<sqlite3_int64>(j + 1));
      if (sqlite3_step(del) != SQLITE_DONE) Fail(sqlite3_errmsg(db));
      sqlite3_reset(del);
    });
  }
  remove([&] { exec("COMMIT"); });
  f.remove_io = pages();
  sqlite3_finalize(del);
  sqlite3_close(db);
  std::remove(path.c_str());
  f.add = add.seconds;
  f.search = search.seconds;
  f.walk = walk.seconds;
  f.remove = remove.seconds;
  Print("sqlite", n, f);
  return PerOf(n, f);
}

// Runs `side` in a child process, so that its peak memory is its own; its
// figures come back through a pipe.
PerOperation InChild(PerOperation (*side)(std::size_t, const std::string&), std::size_t n,
                     const std::string& dir) {
  std::fflush(stdout);
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) Fail("pipe");
  const pid_t child = fork();
  if (child < 0) Fail("fork");
  if (child == 0) {
    close(pipe_ends[0]);
    const PerOperation figures = side(n, dir);
    std::fflush(stdout);
    const bool sent = write(pipe_ends[1], &figures, sizeof figures) == sizeof figures;
    _exit(sent ? 0 : 1);
  }
  close(pipe_ends[1]);
  PerOperation figures;
  const bool got = read(pipe_ends[0], &figures, sizeof figures) == sizeof figures;
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !got) Fail("a store's run failed");
  return figures;
}

}  // namespace

HugeFigures RunHuge(std::size_t n, const std::string& directory, bool sqlite) {
  std::printf("N = %zu, one round each, records made outside the timed calls:\n", n);
  HugeFigures figures;
  figures.engine = InChild(EngineSide, n, directory);
  std::remove((directory + "/HUGE.DAT").c_str());
  std::remove((directory + "/HUGE.IXN").c_str());
  if (sqlite) figures.sqlite = InChild(SqliteSide, n, directory);
  return figures;
}

void PrintGrowth(const HugeFigures& smaller, const HugeFigures& larger) {
  const double depth = static_cast<double>(larger.engine.depth) / smaller.engine.depth;
  const auto print = [](const char* store, const PerOperation& a, const PerOperation& b) {
    std::printf("  %-7s add x%.2f  search x%.2f  walk x%.2f  delete x%.2f\n", store, b.add / a.add,
                b.search / a.search, b.walk / a.walk, b.remove / a.remove);
  };
  std::printf("Growth of the cost per operation (larger run / smaller run):\n");
  print("engine", smaller.engine, larger.engine);
  if (smaller.sqlite && larger.sqlite) print("sqlite", *smaller.sqlite, *larger.sqlite);
  const PerOperation& a = smaller.engine;
  const PerOperation& b = larger.engine;
  const double steepest =
      std::max({b.add / a.add, b.search / a.search, b.walk / a.walk, b.remove / a.remove});
  std::printf("  index depth %d -> %d (x%.2f); goal: no engine phase grows faster: %s\n", a.depth,
              b.depth, depth, steepest <= depth ? "met" : "NOT MET");
}

}  // namespace bench
