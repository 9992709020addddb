#include "velm/batch_run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "host/read_limited.h"
#include "host/replace_file.h"
#include "records/trim_right.h"
#include "text/cp437.h"
#include "velm/label_sheet.h"
#include "velm/pdf_delivery.h"
#include "velm/pdf_render.h"
#include "velm/printer.h"

namespace velm {
namespace {

constexpr std::size_t kProblemsShown = 20;
constexpr double kSmallestComfortableType = 6;

void ReportProgress(std::size_t done, std::size_t total, std::ostream& progress) {
  if (total <= kProgressThreshold) return;
  const std::size_t step = (total + 9) / 10;
  if (done % step == 0 || done == total)
    progress << "VELM: " << done << " of " << total << " addresses set\n" << std::flush;
}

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
  for (std::size_t i = 0; i < records::kShownAddressLines; ++i) {
    const std::string line = records::TrimRight(block.lines[i]);
    if (!line.empty()) lines.push_back(text::Cp437ToUtf8(line));
  }
  return lines;
}

BatchPdf MakeBatchPdf(const std::vector<exchange::ExportFileRecord>& records,
                      const BatchOptions& options, const Settings& settings,
                      std::ostream& progress) {
  BatchPdf result;
  const TextMeasure measure = FontMeasure(settings.font);
  const records::AddressLayout layout = AddressLayoutForChoice(options.layout_choice);
  PdfDocument document(settings.font, options.labels ? "Address labels" : "Envelopes");

  if (!options.labels) {
    for (std::size_t i = 0; i < records.size(); ++i) {
      const std::vector<std::string> lines =
          EnvelopeLines(records[i].record, layout, options.upper, options.abbrev);
      document.AddPage(LayOutEnvelope(lines, settings, measure));
      ++result.pages;
      ReportProgress(i + 1, records.size(), progress);
    }
  } else {
    const LabelSheet& sheet = *options.labels;
    EnvelopeLayout page{sheet.page_width_pt, sheet.page_height_pt, {}};
    int sheet_number = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
      const LabelPlace place = PlaceLabel(sheet, options.skip + static_cast<int>(i));
      if (place.sheet != sheet_number) {
        document.AddPage(page);
        ++result.pages;
        page.texts.clear();
        sheet_number = place.sheet;
      }
      double size = 0;
      for (PlacedText& text :
           SetLabel(sheet, place.x, place.y,
                    EnvelopeLines(records[i].record, layout, options.upper, options.abbrev),
                    measure, size))
        page.texts.push_back(std::move(text));
      if (size < kSmallestComfortableType) {
        char note[96];
        std::snprintf(note, sizeof note, "%d: type set at %.1f pt to fit the label",
                      records[i].line_number, size);
        result.notes.push_back(note);
      }
      ReportProgress(i + 1, records.size(), progress);
    }
    document.AddPage(page);
    ++result.pages;
  }
  result.pdf = document.Finish();
  return result;
}

int RunBatch(const Invocation& invocation, const std::vector<std::string>& args,
             const Settings& conf, std::ostream& out, std::ostream& err) {
  const auto parsed = ParseBatchOptions(args);
  if (const std::string* problem = std::get_if<std::string>(&parsed)) {
    err << "velm: " << *problem << "\n"
        << "Usage: velm --batch FILE [options]; velm --help tells more.\n";
    return exit_code::kUsage;
  }
  const BatchOptions& options = std::get<BatchOptions>(parsed);
  Settings settings = conf;
  std::string media;  // lp's media option; "" lets MediaOption choose
  if (options.envelope) {
    settings.width_in = options.envelope->width_in;
    settings.height_in = options.envelope->height_in;
    if (settings.media.empty()) media = options.envelope->media;
  } else if (options.labels) {
    media = settings.media.empty() ? options.labels->media : settings.media;
  }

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
  for (std::size_t i = 0; i < contents.problems.size() && i < kProblemsShown; ++i)
    err << "VELM: " << options.file << ":" << contents.problems[i].line_number << ": "
        << contents.problems[i].what << "\n";
  if (contents.problems.size() > kProblemsShown)
    err << "VELM: " << options.file << ": "
        << Plural(contents.problems.size() - kProblemsShown, "more bad line", "more bad lines")
        << "\n";
  if (!contents.problems.empty()) {
    if (!options.skip_bad) {
      err << "VELM: " << options.file << " has "
          << Plural(contents.problems.size(), "malformed line", "malformed lines")
          << "; nothing printed (--skip-bad prints the others).\n";
      return exit_code::kBadInput;
    }
    err << "VELM: " << Plural(contents.problems.size(), "line", "lines") << " skipped.\n";
  }
  if (contents.records.empty()) {
    out << "VELM: no address in " << options.file << "; nothing printed.\n";
    return exit_code::kNoAddress;
  }

  const BatchPdf made = MakeBatchPdf(contents.records, options, settings, err);
  for (const std::string& note : made.notes) err << "VELM: " << options.file << ":" << note << "\n";
  if (!made.pdf) {
    err << "VELM: the addresses could not be set in type.\n";
    return exit_code::kFailed;
  }
  const std::string what = options.labels
                               ? Plural(contents.records.size(), "label", "labels") + " on " +
                                     Plural(made.pages, "sheet", "sheets")
                               : Plural(contents.records.size(), "envelope", "envelopes");

  if (!options.output.empty()) {
    // Beside the old file and renamed over it: a file of that name stays
    // whole until the new one is, and a link there is replaced, not followed.
    if (const int error = host::ReplaceFileWith(options.output, *made.pdf)) {
      err << "VELM: cannot write " << options.output << ": " << std::strerror(error) << "\n";
      return exit_code::kFailed;
    }
    out << "VELM: " << what << " written to " << options.output << ".\n";
    return exit_code::kDone;
  }

  const PdfDelivery delivery{.printer = ChoosePrinter(settings),
                             .what = what,
                             .unsaved = "the PDF",
                             .title = options.labels ? "Address labels" : "Envelopes",
                             .media = media,
                             .prefix = options.labels ? "labels-" : "envelope-"};
  return DeliverPdf(delivery, settings, *made.pdf, invocation.program_dir, out, err);
}

}  // namespace velm
