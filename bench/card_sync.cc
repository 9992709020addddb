// velmdb --sync as a user runs it, a whole process each time: a first sync
// of a folder of 10,000 cards into an empty data base, then a sync with
// nothing changed on either side, then one after 100 cards were edited.
// Each figure is the best of three rounds, printed beside its goal, with
// the ratio of the unchanged sync to the first.
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cardsync/card_folder.h"
#include "vcard/address_card.h"
#include "workload.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kCards = 10000;
constexpr std::size_t kEdited = 100;
constexpr double kFirstGoalS = 3.0, kUnchangedGoalS = 0.5;

double Sync(const fs::path& velmdb, const fs::path& dir) {
  const std::string command = "VELMDB_HOME='" + (dir / "home").string() + "' '" + velmdb.string() +
                              "' --sync '" + (dir / "cards").string() + "' 2>'" +
                              (dir / "sync.err").string() + "'";
  const auto start = std::chrono::steady_clock::now();
  const int status = std::system(command.c_str());
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "velmdb --sync failed (status %d); see %s\n", status,
                 (dir / "sync.err").c_str());
    std::exit(1);
  }
  return seconds;
}

records::AddressRecord Contact(std::size_t i) {
  std::string key;
  return records::AddressRecord::Parse(bench::MakeRecordAt(20261213, i, key));
}

void WriteCards(const fs::path& cards) {
  fs::remove_all(cards);
  fs::create_directories(cards);
  for (std::size_t i = 0; i < kCards; ++i) {
    const std::string uid = "bench-" + std::to_string(i);
    std::ofstream(cards / cardsync::CardFileName(uid), std::ios::binary)
        << cardsync::NewCard(Contact(i), uid, "20261213T000000Z");
  }
}

const char* Verdict(bool met) { return met ? "met" : "NOT MET"; }

}  // namespace

int main() {
  const fs::path velmdb =
      fs::canonical("/proc/self/exe").parent_path().parent_path() / "bin" / "velmdb";
  char tmpl[] = "/tmp/velmdb-sync-bench-XXXXXX";
  const fs::path dir = mkdtemp(tmpl);
  double first = 1e9, unchanged = 1e9, edited = 1e9;
  for (int round = 0; round < 3; ++round) {
    fs::remove_all(dir / "home");
    WriteCards(dir / "cards");
    first = std::min(first, Sync(velmdb, dir));
    unchanged = std::min(unchanged, Sync(velmdb, dir));
    for (std::size_t i = 0; i < kEdited; ++i) {
      records::AddressRecord r = Contact(i * (kCards / kEdited));
      r.Street1 = "1 Changed Rd";
      const std::string uid = "bench-" + std::to_string(i * (kCards / kEdited));
      std::ofstream(dir / "cards" / cardsync::CardFileName(uid), std::ios::binary)
          << cardsync::NewCard(r, uid, "20261214T000000Z");
    }
    edited = std::min(edited, Sync(velmdb, dir));
  }
  std::printf("velmdb --sync, %zu cards (whole process, best of 3):\n", kCards);
  std::printf("  first sync into an empty data base: %7.3f s  goal <= %.1f s: %s\n", first,
              kFirstGoalS, Verdict(first <= kFirstGoalS));
  std::printf("  sync with nothing changed:          %7.3f s  goal <= %.1f s: %s\n", unchanged,
              kUnchangedGoalS, Verdict(unchanged <= kUnchangedGoalS));
  std::printf("  sync after %zu cards were edited:   %7.3f s\n", kEdited, edited);
  std::printf("  ratio unchanged/first: %.2f\n", unchanged / first);
  if (!std::getenv("VELMDB_BENCH_KEEP")) fs::remove_all(dir);
  return 0;
}
