#include "vcard/vcard_program.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

#include "exchange/export_file.h"
#include "exchange/export_line.h"
#include "host/folders.h"
#include "host/read_limited.h"
#include "host/replace_file.h"
#include "records/trim_right.h"

namespace vcard {
namespace {

constexpr const char* kProgram = "velmdb-vcard";
// A phone's export of every contact with its photo: a photo is some 10 to
// 300 KB of base64, so even thousands of contacts with photos stay far
// below this.
constexpr std::size_t kLargestVcardFile = std::size_t{1} << 30;

std::string Plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string Joined(const std::string& folder, const std::string& name) {
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

bool EndsWithVcf(const std::string& name) {
  if (name.size() < 4) return false;
  std::string end = name.substr(name.size() - 4);
  for (char& c : end) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return end == ".vcf";
}

// What the cards of one run came to, over one file or a whole folder.
struct CardTally {
  std::size_t cards = 0;
  std::size_t written = 0;
  std::map<std::string, std::size_t> skipped;  // reason -> count
  bool any_problem = false;
};

// The lines of the cards of one file onto `out`, what they lost onto `err`.
void CardsToLines(const std::string& name, const std::string& bytes, std::ostream& out,
                  std::ostream& err, CardTally& tally) {
  const ParsedCards parsed = ParseVcards(bytes);
  int strays = 0;
  for (const Problem& p : parsed.problems) {
    tally.any_problem = true;
    if (p.what.starts_with("not inside")) {
      // Text between cards is reported once, at its first line.
      if (strays++ == 0)
        err << kProgram << ": " << name << ":" << p.line_number << ": " << p.what << "\n";
      continue;
    }
    err << kProgram << ": " << name << ":" << p.line_number << ": " << p.what << "\n";
    ++tally.skipped["incomplete"];
  }
  tally.cards += parsed.cards.size();
  for (const Card& card : parsed.cards) {
    const CardRecord r = CardToRecord(card);
    for (const std::string& note : r.notes)
      err << kProgram << ": " << name << ": " << DescribeCard(card) << ": " << note << "\n";
    if (!r.written) {
      err << kProgram << ": " << name << ": " << DescribeCard(card) << " skipped: " << r.skip_reason
          << "\n";
      ++tally.skipped[r.skip_reason];
      continue;
    }
    out << exchange::FormatExportLine(r.record) << "\r\n";
    ++tally.written;
  }
}

// The end marker and the line of counts; the exit code of the run.
int FinishLines(const std::string& name, const CardTally& tally, std::ostream& out,
                std::ostream& err) {
  out << "\x1A\r\n";
  out.flush();
  err << kProgram << ": " << Plural(tally.written, "card", "cards") << " written";
  std::size_t total_skipped = 0;
  for (const auto& [reason, n] : tally.skipped) total_skipped += n;
  if (total_skipped > 0) {
    err << ", " << total_skipped << " skipped (";
    bool first = true;
    for (const auto& [reason, n] : tally.skipped) {
      err << (first ? "" : ", ") << n << " " << reason;
      first = false;
    }
    err << ")";
  }
  err << ".\n";
  if (tally.cards == 0 && tally.any_problem) {
    err << kProgram << ": " << name << " holds no vCard.\n";
    return exit_code::kFailed;
  }
  return exit_code::kDone;
}

}  // namespace

void WriteVcardUsage(std::ostream& out) {
  out << "Usage: velmdb-vcard to-vcf [--vcard-version 3.0|4.0] FILE.ASC [DIR] > out.vcf\n"
         "       velmdb-vcard from-vcf FILE.vcf|DIR > IN.CSV\n"
         "       velmdb-vcard --help | --version\n"
         "\n"
         "to-vcf writes a vCard of every address in FILE.ASC, an export file of VELMDB\n"
         "(VELMDB.ASC): name, title, company, postal address and phone, and a UID that\n"
         "stays the same for the same name and company in every run. With DIR, every\n"
         "card goes into a file of its own, DIR/UID.vcf (a vdir, as khard and\n"
         "vdirsyncer keep it); a card whose file holds it already is not written again.\n"
         "from-vcf reads vCards 2.1, 3.0 and 4.0 from a file, or from every .vcf file of\n"
         "a folder, and writes one line in VELMDB's export format for every card with a\n"
         "name or a company; VELMDB's Import with the field order\n"
         "1,3,2,4,5,6,7,8,9,10,11 brings them in. Text outside code page 437 is written\n"
         "with the nearest letter, or \"?\".\n"
         "FILE may be \"-\" for standard input. What is cut, left out or skipped is\n"
         "said on standard error, with the number of cards written and skipped.\n"
         "\n"
         "  --vcard-version V  write vCard version V: 4.0 (the default) or 3.0\n"
         "  --help             show this help and exit\n"
         "  --version          show the version and exit\n";
}

int ExportToVcf(const std::string& name, const std::string& bytes, std::ostream& out,
                std::ostream& err, CardStyle::Version version, const std::string& folder) {
  const exchange::ExportFileContents contents = exchange::ReadExportFile(bytes);
  for (const exchange::ExportFileProblem& p : contents.problems)
    err << kProgram << ": " << name << ":" << p.line_number << ": " << p.what << "\n";
  if (!folder.empty()) {
    if (const int e = host::MakeFolder(folder); e != 0) {
      err << kProgram << ": cannot make the folder " << folder << ": " << std::strerror(e) << "\n";
      return exit_code::kFailed;
    }
  }
  using NameKey = std::tuple<std::string, std::string, std::string>;
  std::map<NameKey, int> seen;
  std::size_t unchanged = 0;
  for (const exchange::ExportFileRecord& r : contents.records) {
    const NameKey key{records::TrimRight(r.record.LastName), records::TrimRight(r.record.FirstName),
                      records::TrimRight(r.record.Company)};
    CardStyle style;
    style.version = version;
    style.uid = StableUid(r.record, seen[key]++);
    const std::string card = RecordToVcard(r.record, style);
    if (folder.empty()) {
      out << card;
      continue;
    }
    const std::string path = Joined(folder, style.uid + ".vcf");
    bool written = false;
    if (const int e = host::ReplaceFileIfChanged(path, card, &written); e != 0) {
      err << kProgram << ": cannot write " << path << ": " << std::strerror(e) << "\n";
      return exit_code::kFailed;
    }
    unchanged += !written;
  }
  out.flush();
  err << kProgram << ": " << Plural(contents.records.size(), "card", "cards") << " written";
  if (!folder.empty()) err << " to " << folder << " (" << unchanged << " unchanged)";
  if (!contents.problems.empty())
    err << ", " << Plural(contents.problems.size(), "line", "lines") << " skipped (malformed)";
  err << ".\n";
  return contents.problems.empty() ? exit_code::kDone : exit_code::kFailed;
}

int VcfToExport(const std::string& name, const std::string& bytes, std::ostream& out,
                std::ostream& err) {
  CardTally tally;
  CardsToLines(name, bytes, out, err, tally);
  return FinishLines(name, tally, out, err);
}

int VcfFolderToExport(const std::string& folder, std::ostream& out, std::ostream& err) {
  std::vector<host::FolderEntry> entries;
  if (const int e = host::ListFolder(folder, entries); e != 0) {
    err << kProgram << ": cannot read " << folder << ": " << std::strerror(e) << "\n";
    return exit_code::kFailed;
  }
  std::vector<std::string> names;
  for (const host::FolderEntry& e : entries)
    if (!e.is_directory && EndsWithVcf(e.name)) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  if (names.empty()) {
    err << kProgram << ": " << folder << " holds no .vcf file.\n";
    return exit_code::kFailed;
  }
  CardTally tally;
  bool unreadable = false;
  for (const std::string& n : names) {
    const std::string path = Joined(folder, n);
    const host::LimitedRead input = host::ReadLimited(path, kLargestVcardFile);
    if (!input.ok()) {
      // One card that cannot be read does not keep the others out.
      err << kProgram << ": cannot read " << path << ": " << input.problem << "\n";
      unreadable = true;
      continue;
    }
    CardsToLines(path, input.bytes, out, err, tally);
  }
  const int code = FinishLines(folder, tally, out, err);
  return unreadable ? exit_code::kFailed : code;
}

int RunVcardTool(const std::vector<std::string>& args_in, std::ostream& out, std::ostream& err) {
  if (args_in.size() == 1 && (args_in[0] == "--help" || args_in[0] == "-h")) {
    WriteVcardUsage(out);
    return exit_code::kDone;
  }
  if (args_in.size() == 1 && args_in[0] == "--version") {
    out << kProgram << " " << VELMDB_VERSION << "\n";
    return exit_code::kDone;
  }
  std::vector<std::string> args;
  CardStyle::Version version = CardStyle::Version::k40;
  bool version_given = false, bad_version = false;
  for (std::size_t i = 0; i < args_in.size(); ++i) {
    if (args_in[i] != "--vcard-version") {
      args.push_back(args_in[i]);
      continue;
    }
    const std::string v = i + 1 < args_in.size() ? args_in[++i] : "";
    version_given = true;
    if (v == "3.0")
      version = CardStyle::Version::k30;
    else if (v != "4.0")
      bad_version = true;
  }
  const bool to_vcf = !args.empty() && args[0] == "to-vcf";
  const bool from_vcf = !args.empty() && args[0] == "from-vcf";
  const bool usable = (to_vcf && (args.size() == 2 || args.size() == 3)) ||
                      (from_vcf && args.size() == 2 && !version_given);
  if (!usable || bad_version) {
    if (bad_version)
      err << kProgram << ": --vcard-version takes 3.0 or 4.0\n";
    else if (!args.empty() && args[0].starts_with("-"))
      err << kProgram << ": unknown option " << args[0] << "\n";
    err << "Usage: velmdb-vcard to-vcf FILE.ASC [DIR] | from-vcf FILE.vcf|DIR\n"
           "Try 'velmdb-vcard --help' for more information.\n";
    return exit_code::kUsage;
  }
  if (from_vcf && host::KindOfPath(args[1]) == host::PathKind::kDirectory)
    return VcfFolderToExport(args[1], out, err);
  const host::LimitedRead input =
      host::ReadLimited(args[1], to_vcf ? exchange::kLargestExportFile : kLargestVcardFile, true);
  if (!input.ok()) {
    err << kProgram << ": cannot read "
        << (args[1] == host::kStandardInput ? "standard input" : args[1]) << ": " << input.problem
        << "\n";
    return exit_code::kFailed;
  }
  return to_vcf
             ? ExportToVcf(args[1], input.bytes, out, err, version, args.size() == 3 ? args[2] : "")
             : VcfToExport(args[1], input.bytes, out, err);
}

}  // namespace vcard
