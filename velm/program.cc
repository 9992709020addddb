#include "velm/program.h"

#include <cerrno>
#include <optional>

#include "host/read_limited.h"
#include "velm/address_page.h"
#include "velm/batch_run.h"
#include "velm/envelope_layout.h"
#include "velm/pdf_delivery.h"
#include "velm/pdf_render.h"
#include "velm/printer.h"
#include "velm/settings.h"

namespace velm {
namespace {

enum class Mode { kFirst, kRepeat };

std::optional<Mode> ParseMode(const std::vector<std::string>& args) {
  if (args.empty()) return Mode::kFirst;
  if (args.size() != 1) return std::nullopt;
  if (args[0] == "/C" || args[0] == "/c") return Mode::kFirst;
  if (args[0] == "@@") return Mode::kRepeat;
  return std::nullopt;
}

// velm.conf is a few lines; a file hundreds of times that is no settings file.
constexpr std::size_t kLargestSettingsFile = 64 * 1024;

Settings LoadSettings(const Invocation& invocation, Mode mode, std::ostream& err) {
  const std::string path = invocation.settings_file.empty() ? invocation.program_dir + "velm.conf"
                                                            : invocation.settings_file;
  const host::LimitedRead text = host::ReadLimited(path, kLargestSettingsFile);
  if (text.error == ENOENT) return {};
  // A settings file never stops an envelope: VELMDB runs velm for one key
  // press, with no way to answer, and a file with lines velm does not
  // understand prints with the others. One that cannot be read at all
  // leaves every setting at its default, as no file does, and is told on
  // every run, since every envelope then lacks the user's settings.
  if (!text.ok()) {
    err << "VELM: cannot read " << path << ": " << text.problem
        << "; every setting has its default.\n";
    return {};
  }
  ParsedSettings parsed = ParseSettings(text.bytes);
  if (mode == Mode::kFirst)
    for (const std::string& problem : parsed.problems) err << "VELM: " << problem << "\n";
  return parsed.settings;
}

// VELMDB shows what velm says in its address box, a few short rows: where the
// data folder is, the README and velm(1) say.
void DescribeSetUp(const Settings& settings, const std::optional<std::string>& printer,
                   std::ostream& out) {
  out << "VELM: envelope " << settings.width_in << " x " << settings.height_in << " in; ";
  if (printer)
    out << "printing on " << *printer << ".\n";
  else if (settings.printer == "none")
    out << "saved in the data folder (printer = none).\n";
  else
    out << "no default printer: saved in the data folder.\n";
}

}  // namespace

void WriteUsage(std::ostream& out) {
  out << "Usage: velm [/C | @@]\n"
         "       velm --batch FILE [options]\n"
         "       velm --return-labels [--labels STOCK] [-o FILE.pdf]\n"
         "       velm --calibrate --labels STOCK [-o FILE.pdf]\n"
         "       velm --labels list\n"
         "       velm --help | --version\n"
         "\n"
         "Prints an envelope for the address VELMDB shows on the screen page named in\n"
         "VELM_SCREEN: on the default printer, or else as envelope-NNNN.pdf in the\n"
         "data folder. /C: first envelope of a session (reports the set-up);\n"
         "@@: a further one (reports only where it went). Settings: velm.conf.\n"
         "\n"
         "--batch FILE makes one PDF with an envelope or label for every address of\n"
         "FILE, an export file of VELMDB (VELMDB.ASC), in file order (name order):\n"
         "  --layout 1|2|3      person first (F7, the default), company first (F8),\n"
         "                      or company with an \"ATTN:\" line (F9)\n"
         "  --upper             capitals, with the state code (VELMDB's /U)\n"
         "  --abbrev            state codes, not names (VELMDB's /A)\n"
         "  --usps              the postal service's style: capitals, no punctuation,\n"
         "                      state codes, ST, AVE, STE, APT ...\n"
         "  --envelope SIZE     no10, dl, c5 or c6 (default: velm.conf's size, No. 10)\n"
         "  --labels STOCK      address labels instead: 5160, 8160, 5161, 5162, 5163,\n"
         "                      5167, l7159, l7160, l7161, l7162, l7163, 30252 (Dymo\n"
         "                      roll); --labels list shows their figures\n"
         "  --skip N            leave the first N labels of the first sheet empty\n"
         "  --offset X,Y        move every label X mm right and Y mm down (default:\n"
         "                      velm.conf's label_offset)\n"
         "  --sort zip|name     ZIP order (ZIP, +4, name; no US ZIP last) or name order\n"
         "  --check             list the addresses whose ZIP, city or state do not\n"
         "                      match the ZIP table, or that lack a street, city or\n"
         "                      ZIP; when there are any, exit 1 and print nothing\n"
         "  --proof FILE.pdf    also write a numbered proof list of the run, with the\n"
         "                      check's findings and the counts per state and ZIP\n"
         "  --no-print          the check and the proof only; print nothing\n"
         "  -o FILE.pdf         write the PDF there instead of printing it\n"
         "  --skip-bad          print the good lines of a file with malformed lines\n"
         "Without -o the PDF goes to the printer, or to the next free\n"
         "envelope-NNNN.pdf or labels-NNNN.pdf in the data folder.\n"
         "\n"
         "--return-labels fills a sheet (5167 unless --labels says) with velm.conf's\n"
         "return address. --calibrate --labels STOCK prints the stock's outlines, a\n"
         "cross at each label's centre and rulers, to measure a printer's offset.\n"
         "\n"
         "  --help              show this help and exit\n"
         "  --version           show the version and exit\n";
}

void WriteShortUsage(std::ostream& err) {
  err << "Usage: velm [/C | @@] | velm --batch FILE [options]\n"
         "Try 'velm --help' for more information.\n";
}

bool IsBatchRun(const std::vector<std::string>& args) {
  if (args.empty()) return false;
  const std::string& first = args[0];
  return first == "--batch" || first == "--calibrate" || first == "--return-labels" ||
         first == "--labels" || first.starts_with("--labels=");
}

int RunVelm(const Invocation& invocation, std::ostream& out, std::ostream& err) {
  if (IsBatchRun(invocation.args)) {
    const Settings settings = LoadSettings(invocation, Mode::kFirst, err);
    const bool batch = invocation.args[0] == "--batch";
    return RunBatch(invocation, {invocation.args.begin() + (batch ? 1 : 0), invocation.args.end()},
                    settings, out, err);
  }
  const std::optional<Mode> mode = ParseMode(invocation.args);
  if (!mode) {
    WriteShortUsage(err);
    return exit_code::kUsage;
  }
  const Settings settings = LoadSettings(invocation, *mode, err);
  const std::optional<std::string> printer = ChoosePrinter(settings);
  if (*mode == Mode::kFirst) DescribeSetUp(settings, printer, out);

  if (invocation.screen_file.empty()) {
    err << "VELM: VELM_SCREEN is not set; velm prints the address VELMDB puts on the screen.\n";
    return exit_code::kNoScreen;
  }
  const host::LimitedRead page = host::ReadLimited(invocation.screen_file, kPageBytes);
  const auto lines =
      page.ok() ? ReadAddressBlock(std::span(reinterpret_cast<const uint8_t*>(page.bytes.data()),
                                             page.bytes.size()))
                : std::nullopt;
  if (!lines) {
    err << "VELM: " << invocation.screen_file << " is not a screen page of " << kPageBytes
        << " bytes.\n";
    return exit_code::kNoScreen;
  }
  if (lines->empty()) {
    out << "VELM: no address on the screen; nothing printed.\n";
    return exit_code::kNoAddress;
  }

  const EnvelopeLayout layout = LayOutEnvelope(*lines, settings, FontMeasure(settings.font));
  const std::optional<std::string> pdf = RenderEnvelopePdf(layout, settings.font);
  if (!pdf) {
    err << "VELM: the envelope could not be set in type.\n";
    return exit_code::kFailed;
  }

  PdfDelivery delivery;
  delivery.printer = printer;
  delivery.what = "envelope for " + lines->front();
  delivery.unsaved = "the envelope";
  delivery.name_only = true;
  return DeliverPdf(delivery, settings, *pdf, invocation.program_dir, out, err);
}

}  // namespace velm
