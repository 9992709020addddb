// velmdb --import of 100,000 contacts from a Google Contacts CSV file and
// --export of them to CSV and to vCard, beside the Import menu reading the
// same addresses in the export's format, in one run: records per second of
// each, and the import's time over the Import menu's (goal: at most 2). The
// two imports take turns, round after round, so that a machine busy with
// other work slows both alike; each round's ratio is shown, and the goal is
// judged on the best times.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "exchange/export_line.h"
#include "records/trim_right.h"
#include "text/cp437.h"
#include "workload.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kContacts = 100000;
constexpr int kRounds = 7;
constexpr double kGoalRatio = 2.0;

// The seconds a shell command took; the run ends the bench when it fails.
double Timed(const std::string& command) {
  const auto start = std::chrono::steady_clock::now();
  const int status = std::system(command.c_str());
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (status == -1 || !WIFEXITED(status) ||
      (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 124)) {
    std::fprintf(stderr, "failed (status %d): %s\n", status, command.c_str());
    std::exit(1);
  }
  return seconds;
}

std::string Utf8(std::string_view cp437) { return text::Cp437ToUtf8(records::TrimRight(cp437)); }

// The same addresses as Google Contacts writes them (its current export's
// header, every column) and in the export's format for the Import menu.
void WriteFiles(const fs::path& dir) {
  std::ofstream csv(dir / "contacts.csv", std::ios::binary);
  std::ofstream asc(dir / "ADDRS.TXT", std::ios::binary);
  csv << "First Name,Middle Name,Last Name,Phonetic First Name,Phonetic Middle Name,"
         "Phonetic Last Name,Name Prefix,Name Suffix,Nickname,File As,Organization Name,"
         "Organization Title,Organization Department,Birthday,Notes,Photo,Labels,"
         "E-mail 1 - Label,E-mail 1 - Value,Phone 1 - Label,Phone 1 - Value,Address 1 - Label,"
         "Address 1 - Formatted,Address 1 - Street,Address 1 - City,Address 1 - PO Box,"
         "Address 1 - Region,Address 1 - Postal Code,Address 1 - Country,"
         "Address 1 - Extended Address\r\n";
  std::string key;
  for (std::size_t i = 0; i < kContacts; ++i) {
    const auto r = records::AddressRecord::Parse(bench::MakeRecordAt(20261213, i, key));
    asc << exchange::FormatExportLine(r) << "\r\n";
    const auto q = [](const std::string& s) { return "\"" + s + "\""; };
    std::string street = Utf8(r.Street1.view());
    if (!records::TrimRight(r.Street2.view()).empty()) street += "\n" + Utf8(r.Street2.view());
    csv << q(Utf8(r.FirstName.view())) << ",," << q(Utf8(r.LastName.view())) << ",,,,"
        << q(Utf8(r.Title.view())) << ",,,," << q(Utf8(r.Company.view()))
        << ",,,,,,* myContacts,* Work,someone" << i << "@example.com,Work,"
        << q(exchange::ExportPhone(r.Phone.view())) << ",Work,," << q(street) << ","
        << q(Utf8(r.City.view())) << ",," << q(Utf8(r.State.view())) << ","
        << q(records::TrimRight(r.Zip.view())) << ",US,\r\n";
  }
  asc << "\x1A\r\n";
}

}  // namespace

int main() {
  const fs::path velmdb =
      fs::canonical("/proc/self/exe").parent_path().parent_path() / "bin" / "velmdb";
  char tmpl[] = "/tmp/velmdb-bench-XXXXXX";
  const fs::path dir = mkdtemp(tmpl);
  WriteFiles(dir);
  std::ofstream(dir / "keys.txt")
      << "<Esc>yi1<Enter>3<Enter>2<Enter>4<Enter>5<Enter>6<Enter>7<Enter>8<Enter>9<Enter>"
         "10<Enter>11<F10>ADDRS.TXT<Enter>q";
  const std::string env = "cd '" + dir.string() + "' && VELMDB_HOME='" + dir.string() + "' ";
  const std::string program = "'" + velmdb.string() + "'";
  const auto forget = [&] {
    for (const char* name : {"VELMDB.DAT", "VELMDB.IXN", "VELMDB.LCK"}) fs::remove(dir / name);
  };

  std::vector<double> menu, import, csv, vcard, ratios;
  for (int round = 0; round < kRounds; ++round) {
    forget();
    menu.push_back(Timed(env + "VELMDB_KEYS=keys.txt " + program + " >/dev/null 2>&1"));
    forget();
    import.push_back(Timed(env + program + " --import contacts.csv >/dev/null 2>import.log"));
    ratios.push_back(import.back() / menu.back());
    csv.push_back(Timed(env + program + " --export out.csv >/dev/null 2>&1"));
    vcard.push_back(Timed(env + program + " --export out.vcf >/dev/null 2>&1"));
  }
  for (auto* v : {&menu, &import, &csv, &vcard, &ratios}) std::sort(v->begin(), v->end());
  const double n = kContacts;
  const auto row = [&](const char* what, const std::vector<double>& s) {
    std::printf("  %-33s %7.3f s  %9.0f records/s  (rounds %.3f .. %.3f s)\n", what, s.front(),
                n / s.front(), s.front(), s.back());
  };
  std::printf("velmdb contacts, %zu addresses (best of %d rounds):\n", kContacts, kRounds);
  row("Import menu, export format:", menu);
  row("--import, Google Contacts CSV:", import);
  row("--export to CSV:", csv);
  row("--export to vCard 3.0:", vcard);
  const double ratio = import.front() / menu.front();
  std::printf(
      "  --import time / Import menu time: %.2f (rounds %.2f .. %.2f, median %.2f)  "
      "goal <= %.1f: %s\n",
      ratio, ratios.front(), ratios.back(), ratios[ratios.size() / 2], kGoalRatio,
      ratio <= kGoalRatio ? "met" : "NOT MET");
  if (!std::getenv("VELMDB_BENCH_KEEP")) fs::remove_all(dir);
  return 0;
}
