/*
 * Runs velm --batch: it parses the options, reads the export file, sorts its records and checks
 * each address against the ZIP table when one loads. It can also write a proof list, and it sets
 * every address on an envelope page or a label in one PDF that Deliver writes to -o or hands to
 * DeliverPdf. RunLines gives each record's printed lines, so the run's PDF and the proof show the
 * same text. Calibration and return-address sheets never read the export file: they go through
 * RunSheetOnly to the same Deliver step. Each failure writes a message and returns an exit_code
 * constant.
 */
#include "velm/batch_run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "host/read_limited.h"
#include "host/replace_file.h"
#include "records/trim_right.h"
#include "records/upper_case.h"
#include "text/cp437.h"
#include "velm/address_check.h"
#include "velm/calibration.h"
#include "velm/label_sheet.h"
#include "velm/pdf_delivery.h"
#include "velm/pdf_render.h"
#include "velm/printer.h"
#include "velm/proof_list.h"
#include "velm/text_pdf.h"
#include "velm/usps_style.h"

namespace velm {
namespace {

// Limits the malformed lines and address findings echoed to standard error, and the rest are
// summarised as a count. --check lists its findings on standard output without this limit.
constexpr std::size_t kProblemsShown = 20;

void ReportProgress(std::size_t done, std::size_t total, std::ostream& progress) {
  // Runs of up to kProgressThreshold addresses stay silent. This also keeps step nonzero, since
  // total is then above the threshold.
  if (total <= kProgressThreshold) return;
  // Gives at most ten reports, one per tenth rounded up. For 305 addresses step is 31, so lines
  // appear at 31, 62, … 279 and then at 305 through the done == total test, since 305 is no
  // multiple of 31.
  const std::size_t step = (total + 9) / 10;
  if (done % step == 0 || done == total)
    progress << "VELM: " << done << " of " << total << " addresses set\n" << std::flush;
}

// Joins a count and a noun for messages: Plural(1, "line", "lines") gives "1 line", and both 0 and
// 2 take the plural.
std::string Plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::vector<std::string> EnvelopeLines(const records::AddressRecord& record,
                                       records::AddressLayout layout, bool upper_case_style,
                                       bool abbreviated_states) {
  const records::AddressBlock block =
      records::ComposeAddressBlock(record, layout, upper_case_style, abbreviated_states);
  std::vector<std::string> lines;
  // Only the block's first kShownAddressLines lines are looked at. A line of blanks trims to empty
  // and is dropped, so the result can be shorter, with no gaps.
  for (std::size_t i = 0; i < records::kShownAddressLines; ++i) {
    const std::string line = records::TrimRight(block.lines[i]);
    // The text is converted from CP437 to UTF-8 only after trimming, once the blanks are gone.
    if (!line.empty()) lines.push_back(text::Cp437ToUtf8(line));
  }
  return lines;
}

std::vector<std::string> RunLines(const records::AddressRecord& record,
                                  const BatchOptions& options) {
  const records::AddressLayout layout = AddressLayoutForChoice(options.layout_choice);
  // Without --usps, the layout, capitals and state style all come from the options.
  if (!options.usps) return EnvelopeLines(record, layout, options.upper, options.abbrev);
  // Postal style works on a copy. Both street lines are rewritten by UspsDeliveryLine, and the
  // block is composed in capitals with abbreviated states whatever options.upper and
  // options.abbrev say. UspsBlock then reshapes the lines.
  records::AddressRecord postal = record;
  postal.Street1 = UspsDeliveryLine(record.Street1.view());
  postal.Street2 = UspsDeliveryLine(record.Street2.view());
  return UspsBlock(EnvelopeLines(postal, layout, true, true));
}

BatchPdf MakeBatchPdf(const std::vector<exchange::ExportFileRecord>& records,
                      const BatchOptions& options, const Settings& settings,
                      std::ostream& progress) {
  BatchPdf result;
  const TextMeasure measure = FontMeasure(settings.font);
  PdfDocument document(settings.font, options.labels ? "Address labels" : "Envelopes");
  // Both branches use this. It reports progress for the record about to be set (i + 1 of the
  // total) and returns its lines, so progress keeps pace with composition even inside SetLabelRun.
  const auto lines_at = [&](std::size_t i) {
    ReportProgress(i + 1, records.size(), progress);
    return RunLines(records[i].record, options);
  };

  // Envelopes get one page per record in the sorted order, and pages counts them.
  if (!options.labels) {
    for (std::size_t i = 0; i < records.size(); ++i) {
      document.AddPage(LayOutEnvelope(lines_at(i), settings, measure));
      ++result.pages;
    }
  } else {
    const LabelSheet& sheet = *options.labels;
    // SetLabelRun places the records after options.skip empty slots. It uses the command line's
    // offset, or else the one velm.conf keeps for this sheet, and its result is stored as the page
    // count. Its last callback is called with a record index and a type size, and it adds one
    // note.
    result.pages = SetLabelRun(
        sheet, options.skip, options.offset.value_or(settings.OffsetFor(sheet.name)),
        records.size(), lines_at, measure, [&](EnvelopeLayout&& page) { document.AddPage(page); },
        [&](std::size_t i, double size) {
          // The note starts with the record's line number in the export file. RunBatch puts "VELM:
          // FILE:" before it, so it reads as FILE:LINE like the other messages.
          char note[96];
          std::snprintf(note, sizeof note, "%d: type set at %.1f pt to fit the label",
                        records[i].line_number, size);
          result.notes.push_back(note);
        });
  }
  // Finish yields nothing when the PDF could not be made. The pages and notes are still returned,
  // and RunBatch prints the notes before it tests the PDF.
  result.pdf = document.Finish();
  return result;
}

std::vector<std::string> CheckRun(const std::vector<exchange::ExportFileRecord>& records,
                                  const records::ZipTable* table) {
  // Sized to the records up front, so findings[i] stays aligned with records[i] and stays empty
  // when CheckAddress returns nothing.
  std::vector<std::string> findings(records.size());
  for (std::size_t i = 0; i < records.size(); ++i)
    if (std::optional<std::string> finding = CheckAddress(records[i].record, table))
      findings[i] = std::move(*finding);
  return findings;
}

namespace {

// What the run makes, for the proof's heading.
std::string RunDescription(const BatchOptions& options, std::size_t count) {
  // Example: "list.asc: 2 addresses, no10 envelopes, ZIP order, postal style". When no envelope is
  // chosen it says just "envelopes", and any other order adds nothing.
  std::string what = options.file + ": " + Plural(count, "address", "addresses") + ", ";
  if (options.labels)
    what += options.labels->description;
  else
    what += options.envelope ? std::string(options.envelope->name) + " envelopes" : "envelopes";
  if (options.order == RunOrder::kZip) what += ", ZIP order";
  if (options.order == RunOrder::kName) what += ", name order";
  if (options.usps) what += ", postal style";
  return what;
}

// The proof's paper: A4 for the A4 stocks and the envelopes sold where A4
// is, Letter otherwise.
ProofPaper PaperOfTheRun(const BatchOptions& options) {
  // Labels follow the stock's paper field. Envelopes get A4 unless none is chosen or the chosen
  // one is named "no10".
  const bool a4 = options.labels
                      ? std::string_view(options.labels->paper) == "A4"
                      : options.envelope && std::string_view(options.envelope->name) != "no10";
  // Sizes are in points: A4 is 210 x 297 mm and Letter is 8.5 x 11 in.
  return a4 ? ProofPaper{210 * kPointsPerMm, 297 * kPointsPerMm}
            : ProofPaper{8.5 * kPointsPerInch, 11 * kPointsPerInch};
}

}  // namespace

std::optional<std::string> MakeProofPdf(const std::vector<exchange::ExportFileRecord>& records,
                                        const std::vector<std::string>& findings,
                                        const BatchOptions& options, const Settings& settings,
                                        int* pages) {
  // Both passes below lay out the same proof from the same records and findings. They differ only
  // in the PDF the pages go to.
  const auto lay_out = [&](const PageSink& page) {
    LayOutProof(
        RunDescription(options, records.size()), records.size(),
        [&](std::size_t i) {
          // Each entry pairs the lines the run itself prints with that record's finding, so the
          // proof shows what the envelopes or labels will.
          return ProofEntry{RunLines(records[i].record, options), findings[i], &records[i].record};
        },
        PaperOfTheRun(options), page);
  };
  // In Helvetica, unless the proof holds a character its encoding lacks:
  // then it is laid out again and set in the run's font, as the labels are.
  int made = 0;
  bool in_helvetica = true;
  TextPdf text("Proof list");
  lay_out([&](EnvelopeLayout&& page) {
    // Once one page cannot go into the text PDF, the && stops any later AddPage calls on it, but
    // made still counts every page of the layout.
    in_helvetica = in_helvetica && text.AddPage(page);
    ++made;
  });
  // The page count comes from the first pass, so it is set even when the fallback below is used.
  if (pages) *pages = made;
  if (in_helvetica) return text.Finish();

  PdfDocument document(settings.font, "Proof list");
  lay_out([&](EnvelopeLayout&& page) { document.AddPage(page); });
  return document.Finish();
}

namespace {

void ListLabelSheets(std::ostream& out) {
  char row[200];
  // The header uses the same field widths as the rows below, so the columns line up. Its last
  // column, the description, is blank.
  std::snprintf(row, sizeof row, "%-6s %-7s %9s %15s %17s %17s  %s\n", "stock", "paper", "labels",
                "label (mm)", "top, left (mm)", "pitch (mm)", "");
  out << row;
  for (const LabelSheet& s : LabelSheets()) {
    // Sheet geometry is kept in points, and the table shows millimetres.
    const auto mm = [](double pt) { return pt / kPointsPerMm; };
    // Each field is formatted into its own buffer first, so the row can pad it as one string.
    // snprintf cuts a value that is too long to fit.
    char labels[32], label[40], corner[40], pitch[40];
    std::snprintf(labels, sizeof labels, "%d x %d", s.columns, s.rows);
    std::snprintf(label, sizeof label, "%.1f x %.1f", mm(s.label_width_pt), mm(s.label_height_pt));
    std::snprintf(corner, sizeof corner, "%.2f, %.2f", mm(s.top_pt), mm(s.left_pt));
    std::snprintf(pitch, sizeof pitch, "%.2f x %.2f", mm(s.column_pitch_pt), mm(s.row_pitch_pt));
    std::snprintf(row, sizeof row, "%-6s %-7s %9s %15s %17s %17s  %s\n", s.name, s.paper, labels,
                  label, corner, pitch, s.description);
    out << row;
  }
}

// A PDF made whole: to -o FILE, else printed or saved as a single run is.
int Deliver(const Invocation& invocation, const BatchOptions& options, const Settings& settings,
            const std::string& media, const std::string& pdf, const std::string& what,
            std::ostream& out, std::ostream& err) {
  if (!options.output.empty()) {
    // Beside the old file and renamed over it: a file of that name stays
    // whole until the new one is, and a link there is replaced, not followed.
    if (const int error = host::ReplaceFileWith(options.output, pdf)) {
      // A nonzero result is an errno value, which strerror turns into text.
      err << "VELM: cannot write " << options.output << ": " << std::strerror(error) << "\n";
      return exit_code::kFailed;
    }
    out << "VELM: " << what << " written to " << options.output << ".\n";
    return exit_code::kDone;
  }
  // The title and file prefix follow whether the run is labels or envelopes. media is what
  // RunBatch worked out for lp.
  const PdfDelivery delivery{.printer = ChoosePrinter(settings),
                             .what = what,
                             .unsaved = "the PDF",
                             .title = options.labels ? "Address labels" : "Envelopes",
                             .media = media,
                             .prefix = options.labels ? "labels-" : "envelope-"};
  return DeliverPdf(delivery, settings, pdf, invocation.program_dir, out, err);
}

// The sheets that are no run of the export file: the calibration sheet, or
// a sheet of return-address labels.
int RunSheetOnly(const Invocation& invocation, const BatchOptions& options,
                 const Settings& settings, const std::string& media, std::ostream& out,
                 std::ostream& err) {
  // Expects options.labels to be set: both sheets are drawn on a label stock.
  const LabelSheet& sheet = *options.labels;
  // Makes the same offset choice as MakeBatchPdf, so the calibration sheet shows the labels where
  // a run would put them.
  const LabelOffset offset = options.offset.value_or(settings.OffsetFor(sheet.name));
  PdfDocument document(settings.font, options.calibrate ? "Calibration sheet" : "Address labels");
  std::string what;
  if (options.calibrate) {
    document.AddPage(CalibrationPage(sheet, offset));
    what = std::string("calibration sheet for ") + sheet.name;
  } else {
    // Return labels come only from velm.conf, and with none configured the run ends without a PDF.
    if (settings.return_address.empty()) {
      out << "VELM: velm.conf has no return_address lines; nothing printed.\n";
      return exit_code::kNoAddress;
    }
    std::vector<std::string> lines = settings.return_address;
    for (std::string& line : lines) {
      // Postal style treats a line starting with a digit as a delivery line and any other line as
      // plain text. Otherwise --upper capitalises through the same CP437 round trip that record
      // text uses.
      if (options.usps)
        line = !line.empty() && line[0] >= '0' && line[0] <= '9' ? UspsDeliveryLine(line)
                                                                 : UspsPlainLine(line);
      else if (options.upper)
        line = text::Cp437ToUtf8(records::UpperText(text::Utf8ToCp437(line)));
    }
    // Fills the rest of one sheet: a 30-label stock with skip 4 gives 26 copies of the return
    // address.
    const std::size_t count = static_cast<std::size_t>(sheet.PerSheet() - options.skip);
    // Every slot gets the same lines, and notes about shrunk type are dropped.
    SetLabelRun(
        sheet, options.skip, offset, count, [&](std::size_t) { return lines; },
        FontMeasure(settings.font), [&](EnvelopeLayout&& page) { document.AddPage(page); },
        [&](std::size_t, double) {});
    what = Plural(count, "return address label", "return address labels");
  }
  const std::optional<std::string> pdf = document.Finish();
  if (!pdf) {
    err << "VELM: the sheet could not be set in type.\n";
    return exit_code::kFailed;
  }
  return Deliver(invocation, options, settings, media, *pdf, what, out, err);
}

// The ZIP table beside the program, or nothing (and why in `problem`).
std::optional<records::ZipTable> LoadZipTable(const std::string& path, std::string& problem) {
  // 16 << 20 bytes is 16 MiB, the most ReadLimited is asked to read.
  constexpr std::size_t kLargestZipTable = 16 << 20;
  if (path.empty()) {
    problem = "zipcodes.tsv is not beside the program";
    return std::nullopt;
  }
  const host::LimitedRead file = host::ReadLimited(path, kLargestZipTable);
  if (!file.ok()) {
    problem = "cannot read " + path + ": " + file.problem;
    return std::nullopt;
  }
  records::ZipTable table;
  // ParseZipTable leaves its reason in problem, and the path is then put before it.
  if (!records::ParseZipTable(
          std::span(reinterpret_cast<const uint8_t*>(file.bytes.data()), file.bytes.size()), table,
          problem)) {
    problem = path + " " + problem;
    return std::nullopt;
  }
  return table;
}

}  // namespace

int RunBatch(const Invocation& invocation, const std::vector<std::string>& args,
             const Settings& conf, std::ostream& out, std::ostream& err) {
  const auto parsed = ParseBatchOptions(args);
  // A parse failure comes back as a string, and success as a BatchOptions.
  if (const std::string* problem = std::get_if<std::string>(&parsed)) {
    err << "velm: " << *problem << "\n"
        << "Usage: velm --batch FILE [options]; velm --help tells more.\n";
    return exit_code::kUsage;
  }
  const BatchOptions& options = std::get<BatchOptions>(parsed);
  if (options.list_labels) {
    ListLabelSheets(out);
    return exit_code::kDone;
  }
  Settings settings = conf;
  std::string media;  // lp's media option; "" lets MediaOption choose
  // An envelope replaces the configured size. Its own media is used only when velm.conf names
  // none, so a configured media leaves media empty. For labels, the configured media wins over the
  // stock's.
  if (options.envelope) {
    settings.width_in = options.envelope->width_in;
    settings.height_in = options.envelope->height_in;
    if (settings.media.empty()) media = options.envelope->media;
  } else if (options.labels) {
    media = settings.media.empty() ? options.labels->media : settings.media;
  }
  // These sheets need no export file, so they leave before it is read.
  if (options.calibrate || options.return_labels)
    return RunSheetOnly(invocation, options, settings, media, out, err);

  exchange::ExportFileContents contents;
  {
    // The file's bytes go once they are read: the PDF needs the memory.
    const host::LimitedRead input = host::ReadLimited(options.file, exchange::kLargestExportFile);
    if (!input.ok()) {
      err << "VELM: cannot read " << options.file << ": " << input.problem << "\n";
      return exit_code::kBadInput;
    }
    contents = exchange::ReadExportFile(input.bytes);
  }
  // At most kProblemsShown bad lines are listed, each as FILE:LINE: reason. With 25 problems the
  // first 20 appear, then "5 more bad lines".
  for (std::size_t i = 0; i < contents.problems.size() && i < kProblemsShown; ++i)
    err << "VELM: " << options.file << ":" << contents.problems[i].line_number << ": "
        << contents.problems[i].what << "\n";
  if (contents.problems.size() > kProblemsShown)
    err << "VELM: " << options.file << ": "
        << Plural(contents.problems.size() - kProblemsShown, "more bad line", "more bad lines")
        << "\n";
  // Any malformed line stops the run unless --skip-bad is given. With it, only the well-formed
  // records go on.
  if (!contents.problems.empty()) {
    if (!options.skip_bad) {
      err << "VELM: " << options.file << " has "
          << Plural(contents.problems.size(), "malformed line", "malformed lines")
          << "; nothing printed (--skip-bad prints the others).\n";
      return exit_code::kBadInput;
    }
    err << "VELM: " << Plural(contents.problems.size(), "line", "lines") << " skipped.\n";
  }
  // Also reached when every line was malformed and skipped.
  if (contents.records.empty()) {
    out << "VELM: no address in " << options.file << "; nothing printed.\n";
    return exit_code::kNoAddress;
  }
  // Sorted before checking, so the findings, the proof and the PDF all follow the printed order.
  SortRun(contents.records, options.order);

  std::string table_problem;
  const std::optional<records::ZipTable> table =
      LoadZipTable(invocation.zip_table_file, table_problem);
  // Without a table, --check ends the run. Any other run continues and CheckRun gets null.
  if (!table) {
    if (options.check) {
      err << "VELM: " << table_problem << "; --check needs the ZIP table.\n";
      return exit_code::kBadInput;
    }
    err << "VELM: " << table_problem << ": addresses are checked only for missing parts.\n";
  }
  const std::vector<std::string> findings = CheckRun(contents.records, table ? &*table : nullptr);
  std::size_t found = 0;
  // found counts every finding. Without --check only the first kProblemsShown go to standard
  // error, while --check prints all of them to standard output.
  for (std::size_t i = 0; i < findings.size(); ++i) {
    if (findings[i].empty()) continue;
    const std::string where = options.file + ":" + std::to_string(contents.records[i].line_number) +
                              ": " + AddressName(contents.records[i].record) + ": ";
    if (options.check)
      out << where << findings[i] << "\n";
    else if (found < kProblemsShown)
      err << "VELM: " << where << findings[i] << "\n";
    ++found;
  }
  if (!options.check && found > kProblemsShown)
    err << "VELM: " << options.file << ": "
        << Plural(found - kProblemsShown, "more address", "more addresses")
        << " to check (--check lists them all).\n";

  // The proof is written before the --check exit below, so a run with findings still leaves a
  // proof that carries them.
  if (!options.proof.empty()) {
    int pages = 0;
    const std::optional<std::string> proof =
        MakeProofPdf(contents.records, findings, options, settings, &pages);
    if (!proof) {
      err << "VELM: the proof list could not be set in type.\n";
      return exit_code::kFailed;
    }
    if (const int error = host::ReplaceFileWith(options.proof, *proof)) {
      err << "VELM: cannot write " << options.proof << ": " << std::strerror(error) << "\n";
      return exit_code::kFailed;
    }
    out << "VELM: proof of " << Plural(contents.records.size(), "address", "addresses") << " on "
        << Plural(pages, "page", "pages") << " written to " << options.proof << ".\n";
  }
  if (options.check && found > 0) {
    err << "VELM: " << Plural(found, "address", "addresses") << " to correct; nothing printed.\n";
    return exit_code::kFindings;
  }
  // --no-print ends the run after the checks and the proof, with no PDF of the run.
  if (options.no_print) return exit_code::kDone;

  // Progress lines go to err, beside the other messages.
  const BatchPdf made = MakeBatchPdf(contents.records, options, settings, err);
  for (const std::string& note : made.notes) err << "VELM: " << options.file << ":" << note << "\n";
  if (!made.pdf) {
    err << "VELM: the addresses could not be set in type.\n";
    return exit_code::kFailed;
  }
  // Example: 45 labels on a 30-label stock with made.pages at 2 gives "45 labels on 2 sheets". A
  // stock of one label per sheet says pages instead.
  const std::string what =
      options.labels ? Plural(contents.records.size(), "label", "labels") + " on " +
                           Plural(made.pages, options.labels->PerSheet() == 1 ? "page" : "sheet",
                                  options.labels->PerSheet() == 1 ? "pages" : "sheets")
                     : Plural(contents.records.size(), "envelope", "envelopes");
  return Deliver(invocation, options, settings, media, *made.pdf, what, out, err);
}

}  // namespace velm
