#include "vcard/vcard_program.h"

#include <map>

#include "exchange/export_file.h"
#include "exchange/export_line.h"
#include "host/read_limited.h"
#include "vcard/address_card.h"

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

}  // namespace

void WriteVcardUsage(std::ostream& out) {
  out << "Usage: velmdb-vcard to-vcf FILE.ASC > out.vcf\n"
         "       velmdb-vcard from-vcf FILE.vcf > IN.CSV\n"
         "       velmdb-vcard --help | --version\n"
         "\n"
         "to-vcf writes a vCard 4.0 of every address in FILE.ASC, an export file of\n"
         "VELMDB (VELMDB.ASC): name, title, company, postal address and phone.\n"
         "from-vcf reads vCards 2.1, 3.0 and 4.0 and writes one line in VELMDB's export\n"
         "format for every card with a name or a company; VELMDB's Import with the\n"
         "field order 1,3,2,4,5,6,7,8,9,10,11 brings them in. Text outside code page\n"
         "437 is written with the nearest letter, or \"?\".\n"
         "FILE may be \"-\" for standard input. What is cut, left out or skipped is\n"
         "said on standard error, with the number of cards written and skipped.\n"
         "\n"
         "  --help     show this help and exit\n"
         "  --version  show the version and exit\n";
}

int ExportToVcf(const std::string& name, const std::string& bytes, std::ostream& out,
                std::ostream& err) {
  const exchange::ExportFileContents contents = exchange::ReadExportFile(bytes);
  for (const exchange::ExportFileProblem& p : contents.problems)
    err << kProgram << ": " << name << ":" << p.line_number << ": " << p.what << "\n";
  for (const exchange::ExportFileRecord& r : contents.records) out << RecordToVcard(r.record);
  out.flush();
  err << kProgram << ": " << Plural(contents.records.size(), "card", "cards") << " written";
  if (!contents.problems.empty())
    err << ", " << Plural(contents.problems.size(), "line", "lines") << " skipped (malformed)";
  err << ".\n";
  return contents.problems.empty() ? exit_code::kDone : exit_code::kFailed;
}

int VcfToExport(const std::string& name, const std::string& bytes, std::ostream& out,
                std::ostream& err) {
  const ParsedCards parsed = ParseVcards(bytes);
  std::map<std::string, std::size_t> skipped;  // reason -> count
  int strays = 0;
  for (const Problem& p : parsed.problems) {
    if (p.what.starts_with("not inside")) {
      // Text between cards is reported once, at its first line.
      if (strays++ == 0)
        err << kProgram << ": " << name << ":" << p.line_number << ": " << p.what << "\n";
      continue;
    }
    err << kProgram << ": " << name << ":" << p.line_number << ": " << p.what << "\n";
    ++skipped["incomplete"];
  }
  std::size_t written = 0;
  for (const Card& card : parsed.cards) {
    const CardRecord r = CardToRecord(card);
    for (const std::string& note : r.notes)
      err << kProgram << ": " << name << ": " << DescribeCard(card) << ": " << note << "\n";
    if (!r.written) {
      err << kProgram << ": " << name << ": " << DescribeCard(card) << " skipped: " << r.skip_reason
          << "\n";
      ++skipped[r.skip_reason];
      continue;
    }
    out << exchange::FormatExportLine(r.record) << "\r\n";
    ++written;
  }
  out << "\x1A\r\n";
  out.flush();
  err << kProgram << ": " << Plural(written, "card", "cards") << " written";
  std::size_t total_skipped = 0;
  for (const auto& [reason, n] : skipped) total_skipped += n;
  if (total_skipped > 0) {
    err << ", " << total_skipped << " skipped (";
    bool first = true;
    for (const auto& [reason, n] : skipped) {
      err << (first ? "" : ", ") << n << " " << reason;
      first = false;
    }
    err << ")";
  }
  err << ".\n";
  if (parsed.cards.empty() && !parsed.problems.empty()) {
    err << kProgram << ": " << name << " holds no vCard.\n";
    return exit_code::kFailed;
  }
  return exit_code::kDone;
}

int RunVcardTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    WriteVcardUsage(out);
    return exit_code::kDone;
  }
  if (args.size() == 1 && args[0] == "--version") {
    out << kProgram << " " << VELMDB_VERSION << "\n";
    return exit_code::kDone;
  }
  if (args.size() != 2 || (args[0] != "to-vcf" && args[0] != "from-vcf")) {
    if (!args.empty() && args[0].starts_with("-"))
      err << kProgram << ": unknown option " << args[0] << "\n";
    err << "Usage: velmdb-vcard to-vcf FILE.ASC | from-vcf FILE.vcf\n"
           "Try 'velmdb-vcard --help' for more information.\n";
    return exit_code::kUsage;
  }
  const bool to_vcf = args[0] == "to-vcf";
  const host::LimitedRead input =
      host::ReadLimited(args[1], to_vcf ? exchange::kLargestExportFile : kLargestVcardFile, true);
  if (!input.ok()) {
    err << kProgram << ": cannot read "
        << (args[1] == host::kStandardInput ? "standard input" : args[1]) << ": " << input.problem
        << "\n";
    return exit_code::kFailed;
  }
  return to_vcf ? ExportToVcf(args[1], input.bytes, out, err)
                : VcfToExport(args[1], input.bytes, out, err);
}

}  // namespace vcard
