// The crash test: the real velmdb, headless on a key script that creates a
// data base, adds 30 records, imports 20,000 lines, edits 10 records and
// deletes 10, is killed (SIGKILL, SIGTERM or SIGHUP) at a random moment, then
// started again: it accepts the repair when the lock file says the last run
// ended uncleanly, and exports. Each round checks that
//   - every record in use in the data file right after the kill is exported
//     exactly once, and nothing else is (nothing lost, nothing doubled),
//   - the export is exactly the state after the first k operations of the
//     script for some k (no record overwritten, no gap, no stray change),
//   - a signal that was caught (exit code 128 + N) left the lock "closed".
//
//   crash_test VELMDB [--rounds N] [--seed S]      (default 30 rounds, seed 1987)
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/data_safety/killed_runs.h"

namespace {

using namespace killed_runs;
constexpr int kAdds = 30, kImportLines = 20000, kEdits = 10, kDeletes = 10;
const std::string kPositions =
    "1<Enter>3<Enter>2<Enter>4<Enter>5<Enter>6<Enter>7<Enter>8<Enter>9<Enter>10<Enter>11<F10>";

std::string AddName(int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "ADD%02d", i);
  return buf;
}
std::string ImportName(int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "IMP%06d", i);
  return buf;
}

// One operation of the script and what it does to the data base: the state
// is last name -> city.
struct Op {
  enum Kind { kAdd, kImport, kEdit, kDelete } kind;
  std::string name;
};

std::vector<Op> Operations() {
  std::vector<Op> ops;
  for (int i = 1; i <= kAdds; ++i) ops.push_back({Op::kAdd, AddName(i)});
  for (int i = 0; i < kImportLines; ++i) ops.push_back({Op::kImport, ImportName(i)});
  for (int i = 1; i <= kEdits; ++i) ops.push_back({Op::kEdit, AddName(i)});
  for (int i = kEdits + 1; i <= kEdits + kDeletes; ++i) ops.push_back({Op::kDelete, AddName(i)});
  return ops;
}

void Apply(State& s, const Op& op) {
  if (op.kind == Op::kAdd || op.kind == Op::kImport) s[op.name] = "";
  if (op.kind == Op::kEdit) s[op.name] = "EDITED";
  if (op.kind == Op::kDelete) s.erase(op.name);
}

// Whether the effect of `op` shows in `s` (for the state after it).
bool Shows(const State& s, const Op& op) {
  const auto it = s.find(op.name);
  switch (op.kind) {
    case Op::kAdd:
    case Op::kImport:
      return it != s.end();
    case Op::kEdit:
      return it != s.end() && it->second == "EDITED";
    case Op::kDelete:
      return it == s.end();
  }
  return false;
}

std::string Script() {
  std::string s = "<Esc>y";
  for (int i = 1; i <= kAdds; ++i) s += "a<Down>" + AddName(i) + "<Enter>F<F10>";
  s += "i" + kPositions + "IN.CSV<Enter>";
  for (int i = 1; i <= kEdits; ++i)
    s += "f" + AddName(i) + "<F10>e<Down><Down><Down><Down><Down><Down>EDITED<F10>q";
  for (int i = kEdits + 1; i <= kEdits + kDeletes; ++i) s += "f" + AddName(i) + "<F10>dd<Enter>q";
  return s + "q";
}

struct Totals {
  int kills = 0, caught = 0, killed = 0, finished = 0, repaired = 0;
  long records_checked = 0, lost = 0, extra = 0, doubled = 0, wrong_states = 0, not_closed = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: crash_test VELMDB [--rounds N] [--seed S]\n");
    return 2;
  }
  const std::string velmdb = fs::absolute(argv[1]).string();
  int rounds = 30;
  unsigned seed = 1987;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string opt = argv[i];
    if (opt == "--rounds") rounds = std::atoi(argv[i + 1]);
    if (opt == "--seed") seed = static_cast<unsigned>(std::atoi(argv[i + 1]));
  }

  char tmpl[] = "/tmp/velmdb-crash-XXXXXX";
  const fs::path base = mkdtemp(tmpl);
  std::string import;
  for (int i = 0; i < kImportLines; ++i)
    import += "\"\",\"F\",\"" + ImportName(i) + "\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
  const std::string script = Script();
  const std::vector<Op> ops = Operations();

  // One run to its end: the whole script works, and its length in time is
  // the window the kills are spread over.
  auto fresh = [&](const std::string& name) {
    const fs::path dir = base / name;
    fs::create_directories(dir);
    WriteAll(dir / "IN.CSV", import);
    return dir;
  };
  Totals t;
  bool ok = true;
  std::chrono::microseconds window{};
  {
    const fs::path dir = fresh("whole");
    const auto start = std::chrono::steady_clock::now();
    const int status = Wait(Start(velmdb, dir, script));
    window = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    int doubled = 0;
    State all;
    for (const Op& op : ops) Apply(all, op);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        InUse(dir / "VELMDB.DAT", doubled) != all) {
      std::fprintf(stderr, "the uninterrupted run did not do the whole script (status %d)\n",
                   status);
      return 1;
    }
    fs::remove_all(dir);
  }

  std::mt19937 rng(seed);
  for (int round = 0; round < rounds; ++round) {
    const fs::path dir = fresh("round" + std::to_string(round));
    const int sig = std::uniform_int_distribution<int>(0, 3)(rng) < 2
                        ? SIGKILL
                        : (std::uniform_int_distribution<int>(0, 1)(rng) ? SIGTERM : SIGHUP);
    const auto delay =
        std::chrono::microseconds(std::uniform_int_distribution<long>(0, window.count())(rng));
    const pid_t pid = Start(velmdb, dir, script);
    std::this_thread::sleep_for(delay);
    kill(pid, sig);
    const int status = Wait(pid);
    ++t.kills;
    std::string problem;
    if (WIFSIGNALED(status)) {
      ++t.killed;
    } else if (WEXITSTATUS(status) == 128 + sig) {
      ++t.caught;
      if (ReadAll(dir / "VELMDB.LCK") != "closed\n") {
        ++t.not_closed;
        problem += " lock not closed after a caught signal;";
      }
    } else {
      ++t.finished;  // the script was done before the signal came
    }

    if (fs::exists(dir / "VELMDB.DAT")) {
      int doubled = 0;
      const State on_disk = InUse(dir / "VELMDB.DAT", doubled);
      const bool unclean = ReadAll(dir / "VELMDB.LCK").rfind("open", 0) == 0;
      t.repaired += unclean;
      const int after = Wait(Start(velmdb, dir, unclean ? "<Esc>y<Esc>e" : "<Esc>e"));
      const std::string screen = ReadAll(dir / "screen");
      if (!WIFEXITED(after) || WEXITSTATUS(after) != 124 ||
          screen.find("Record Engine Error") != std::string::npos ||
          screen.find("not closed properly") != std::string::npos) {
        problem += " the start after the kill failed;";
      }
      const State exported = Exported(dir / "VELMDB.ASC", doubled);
      t.doubled += doubled;
      t.records_checked += static_cast<long>(on_disk.size());
      for (const auto& [name, city] : on_disk) {
        const auto it = exported.find(name);
        if (it == exported.end() || it->second != city) ++t.lost;
      }
      for (const auto& [name, city] : exported)
        if (!on_disk.count(name)) ++t.extra;
      // The operations that show, as a number k: the last add, import line
      // or edit that shows, and the deletes that follow it and show (a
      // delete alone cannot tell "deleted" from "never added").
      std::size_t k = 0;
      for (std::size_t i = ops.size(); i > 0; --i) {
        if (ops[i - 1].kind != Op::kDelete && Shows(exported, ops[i - 1])) {
          k = i;
          break;
        }
      }
      while (k < ops.size() && ops[k].kind == Op::kDelete && Shows(exported, ops[k])) ++k;
      State model;
      for (std::size_t i = 0; i < k; ++i) Apply(model, ops[i]);
      if (model != exported) {
        ++t.wrong_states;
        problem += " not the state after " + std::to_string(k) + " operations;";
      }
      if (doubled) problem += " records doubled;";
    }
    if (!problem.empty() || t.lost || t.extra) {
      std::fprintf(stderr, "round %d (signal %d after %ld us):%s lost %ld extra %ld; kept in %s\n",
                   round, sig, static_cast<long>(delay.count()), problem.c_str(), t.lost, t.extra,
                   dir.c_str());
      ok = false;
      break;
    }
    fs::remove_all(dir);
  }

  std::printf(
      "crash test: seed %u, %d kills in a window of %ld ms (%d SIGKILL-ed or killed before "
      "start-up, %d caught SIGTERM/SIGHUP, %d finished first), %d repairs, %ld records checked, "
      "%ld lost, %ld extra, %ld doubled, %ld wrong states\n",
      seed, t.kills, static_cast<long>(window.count() / 1000), t.killed, t.caught, t.finished,
      t.repaired, t.records_checked, t.lost, t.extra, t.doubled, t.wrong_states);
  if (ok) fs::remove_all(base);
  return ok ? 0 : 1;
}
