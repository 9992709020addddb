#include "reset/db_check.h"

#include "host/data_base_lock.h"
#include "reset/data_base_files.h"
#include "reset/integrity_check.h"
#include "reset/posix_reset_file.h"

namespace reset {

namespace {

std::string Plural(int64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

void PrintVerdict(const CheckReport& report, std::ostream& out) {
  const std::string files = report.index_checked ? "VELMDB.DAT and VELMDB.IXN" : "VELMDB.DAT";
  if (report.sound()) {
    out << files << (report.index_checked ? " are" : " is")
        << " sound: " << Plural(report.in_use, "record", "records") << " in use, " << report.free
        << " free";
    if (report.index_checked) {
      out << ", " << Plural(report.keys, "key", "keys") << " in "
          << Plural(report.pages, "index page", "index pages");
    } else {
      out << "; VELMDB.IXN is missing (VELMDB rebuilds it when it starts)";
    }
    out << ".\n";
    return;
  }
  out << files << (report.index_checked ? " are" : " is")
      << " damaged: " << Plural(report.problem_count, "problem", "problems")
      << " (dbreset without --check repairs the data file and deletes the index).\n";
  for (const std::string& line : report.problems) out << line << "\n";
  for (const std::string& line : report.notes) out << "note: " << line << "\n";
  const int64_t unlisted = report.problem_count - static_cast<int64_t>(report.problems.size());
  if (unlisted > 0) out << "... and " << Plural(unlisted, "more problem", "more problems") << ".\n";
}

}  // namespace

int RunDbCheck(const std::string& dir, std::ostream& out, std::ostream& err) {
  if (!UsableFolder(dir, err)) return 1;
  PosixResetFile data;
  if (data.Open(PathIn(dir, DataFileName), false) != 0) {
    out << "VELMDB.DAT not found.\n";
    out.flush();
    return 1;
  }
  host::DataBaseLock lock;
  if (!TakeLock(lock, dir, host::DataBaseLock::Kind::kShared,
                "check it again when VELMDB has ended", err)) {
    return 1;
  }
  PosixResetFile index;
  const bool have_index = index.Open(PathIn(dir, IndexFileName), false) == 0;
  const CheckReport report = CheckDataBase(data, have_index ? &index : nullptr);
  PrintVerdict(report, out);
  out.flush();
  return report.sound() ? 0 : 1;
}

}  // namespace reset
