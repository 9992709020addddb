// The kill test of velmdb --import: the real program imports a Google
// Contacts CSV file of 25,000 contacts and is killed (SIGKILL) at a random
// moment; the next start of velmdb repairs the data base when the lock file
// says the run ended uncleanly, and exports. Each round checks that
//   - every record in use in the data file right after the kill is exported
//     exactly once (indexed again by the repair), whole (the same export
//     line as an import that ran to its end), and nothing else is,
//   - a second velmdb --import of the file adds exactly the contacts that
//     were missing and skips the others as duplicates, so that the data
//     base ends with each of the file's contacts once.
//
//   import_kill_test VELMDB [--rounds N] [--seed S]   (default 15 rounds, seed 2312)
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <regex>
#include <string>
#include <thread>

#include "tests/data_safety/killed_runs.h"

namespace {

using namespace killed_runs;

constexpr int kContacts = 25000;

std::string Name(int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "IMP%06d", i);
  return buf;
}

// Google Contacts' current export: several values in a cell, a two-line
// street, a state by its name.
std::string ContactsFile() {
  std::string csv =
      "First Name,Middle Name,Last Name,Name Prefix,Organization Name,Labels,E-mail 1 - Label,"
      "E-mail 1 - Value,Phone 1 - Label,Phone 1 - Value,Address 1 - Label,Address 1 - Street,"
      "Address 1 - City,Address 1 - Region,Address 1 - Postal Code,Address 1 - Country\r\n";
  for (int i = 0; i < kContacts; ++i) {
    const std::string n = std::to_string(i);
    csv += "Ann,B.," + Name(i) + ",Dr.,,* myContacts,Home,ann" + n + "@example.com ::: a" + n +
           "@example.org,Mobile,+1 217-555-" + std::to_string(1000 + i % 9000) + ",Home,\"" + n +
           " Main St\nApt " + std::to_string(i % 97) + "\",Springfield,Illinois," +
           std::to_string(10000 + i) + ",United States\r\n";
  }
  return csv;
}

// velmdb --import of the file in `dir`: the wait status, standard error in dir/err.
int Import(const std::string& velmdb, const fs::path& dir) {
  return Wait(Start(velmdb, dir, "", {"--import", "contacts.csv"}, dir / "err"));
}

// The start of velmdb that repairs (when the lock says so) and exports;
// "" or what went wrong.
std::string RepairAndExport(const std::string& velmdb, const fs::path& dir) {
  const bool unclean = ReadAll(dir / "VELMDB.LCK").rfind("open", 0) == 0;
  const int status = Wait(Start(velmdb, dir, unclean ? "<Esc>y<Esc>e" : "<Esc>e"));
  const std::string screen = ReadAll(dir / "screen");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 124 ||
      screen.find("Record Engine Error") != std::string::npos ||
      screen.find("not closed properly") != std::string::npos)
    return " the start after the kill failed;";
  return "";
}

struct Totals {
  int kills = 0, killed = 0, finished = 0, repaired = 0;
  long on_disk = 0, lost = 0, extra = 0, doubled = 0, broken = 0, added_again = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: import_kill_test VELMDB [--rounds N] [--seed S]\n");
    return 2;
  }
  const std::string velmdb = fs::absolute(argv[1]).string();
  int rounds = 15;
  unsigned seed = 2312;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string opt = argv[i];
    if (opt == "--rounds") rounds = std::atoi(argv[i + 1]);
    if (opt == "--seed") seed = static_cast<unsigned>(std::atoi(argv[i + 1]));
  }

  char tmpl[] = "/tmp/velmdb-import-kill-XXXXXX";
  const fs::path base = mkdtemp(tmpl);
  const std::string csv = ContactsFile();
  const auto fresh = [&](const std::string& name) {
    const fs::path dir = base / name;
    fs::create_directories(dir);
    WriteAll(dir / "contacts.csv", csv);
    return dir;
  };

  // One import to its end: every contact comes in, its export lines are the
  // records as they must be, and its length in time is the window the kills
  // are spread over.
  std::map<std::string, std::string> whole;
  std::chrono::microseconds window{};
  {
    const fs::path dir = fresh("whole");
    const auto start = std::chrono::steady_clock::now();
    const int status = Import(velmdb, dir);
    window = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    int doubled = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !RepairAndExport(velmdb, dir).empty() ||
        Exported(dir / "VELMDB.ASC", doubled, &whole).size() != kContacts || doubled) {
      std::fprintf(stderr, "the uninterrupted import did not add every contact (status %d): %s\n",
                   status, ReadAll(dir / "err").c_str());
      return 1;
    }
    fs::remove_all(dir);
  }

  const std::regex report(
      "contacts\\.csv: Google Contacts CSV, ([0-9]+) added"
      "(, ([0-9]+) duplicates? skipped)?");
  std::mt19937 rng(seed);
  Totals t;
  bool ok = true;
  for (int round = 0; round < rounds && ok; ++round) {
    const fs::path dir = fresh("round" + std::to_string(round));
    const auto delay =
        std::chrono::microseconds(std::uniform_int_distribution<long>(0, window.count())(rng));
    const pid_t pid = Start(velmdb, dir, "", {"--import", "contacts.csv"});
    std::this_thread::sleep_for(delay);
    kill(pid, SIGKILL);
    const int status = Wait(pid);
    ++t.kills;
    if (WIFSIGNALED(status))
      ++t.killed;
    else
      ++t.finished;  // the import was over before the signal came

    std::string problem;
    State on_disk, exported;
    std::map<std::string, std::string> lines;
    int doubled = 0;
    if (fs::exists(dir / "VELMDB.DAT")) {
      on_disk = InUse(dir / "VELMDB.DAT", doubled);
      t.repaired += ReadAll(dir / "VELMDB.LCK").rfind("open", 0) == 0;
      problem += RepairAndExport(velmdb, dir);
      exported = Exported(dir / "VELMDB.ASC", doubled, &lines);
      t.on_disk += static_cast<long>(on_disk.size());
      for (const auto& [name, city] : on_disk)
        if (!exported.count(name)) ++t.lost;
      for (const auto& [name, line] : lines) {
        if (!on_disk.count(name)) ++t.extra;
        if (whole[name] != line) ++t.broken;
      }
    } else if (ReadAll(dir / "VELMDB.LCK").rfind("open", 0) == 0) {
      // Killed between taking the lock and making the data file.
      problem += RepairAndExport(velmdb, dir);
    }
    t.doubled += doubled;

    // The same file again: what is missing comes in, the rest is skipped.
    const int again = Import(velmdb, dir);
    const std::string err = ReadAll(dir / "err");
    std::smatch m;
    const long added = std::regex_search(err, m, report) ? std::stol(m[1]) : -1;
    const long skipped = m.size() > 3 && m[3].matched ? std::stol(m[3]) : 0;
    t.added_again += added;
    if (!WIFEXITED(again) || WEXITSTATUS(again) != 0 || added < 0)
      problem += " the second import failed: " + err + ";";
    else if (added + skipped != kContacts || skipped != static_cast<long>(exported.size()))
      problem += " the second import added " + std::to_string(added) + " and skipped " +
                 std::to_string(skipped) + ";";
    int doubled_at_end = 0;
    std::map<std::string, std::string> end_lines;
    problem += RepairAndExport(velmdb, dir);
    Exported(dir / "VELMDB.ASC", doubled_at_end, &end_lines);
    InUse(dir / "VELMDB.DAT", doubled_at_end);
    if (end_lines != whole || doubled_at_end)
      problem += " the data base does not end with exactly the file's contacts;";

    if (!problem.empty() || t.lost || t.extra || t.doubled || t.broken) {
      std::fprintf(stderr,
                   "round %d (SIGKILL after %ld us):%s lost %ld extra %ld doubled %ld "
                   "broken %ld; kept in %s\n",
                   round, static_cast<long>(delay.count()), problem.c_str(), t.lost, t.extra,
                   t.doubled, t.broken, dir.c_str());
      ok = false;
      break;
    }
    fs::remove_all(dir);
  }

  std::printf(
      "import kill test: seed %u, %d contacts, %d kills in a window of %ld ms (%d killed, %d "
      "finished first), %d repairs, %ld records on disk after the kills, %ld lost, %ld extra, "
      "%ld doubled, %ld not whole; the second imports added %ld\n",
      seed, kContacts, t.kills, static_cast<long>(window.count() / 1000), t.killed, t.finished,
      t.repaired, t.on_disk, t.lost, t.extra, t.doubled, t.broken, t.added_again);
  if (ok) fs::remove_all(base);
  return ok ? 0 : 1;
}
