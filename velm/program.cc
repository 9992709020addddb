#include "velm/program.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "velm/address_page.h"
#include "velm/envelope_file.h"
#include "velm/envelope_layout.h"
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

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes(limit, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(limit));
  if (in.bad()) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

Settings LoadSettings(const Invocation& invocation, Mode mode, std::ostream& err) {
  // velm.conf is a few lines; anything past this is not a settings file.
  constexpr std::size_t kLimit = 64 * 1024;
  const std::string path = invocation.settings_file.empty()
                               ? invocation.program_dir + "velm.conf"
                               : invocation.settings_file;
  const std::optional<std::string> text = ReadWholeFile(path, kLimit);
  if (!text) return {};
  ParsedSettings parsed = ParseSettings(*text);
  if (mode == Mode::kFirst)
    for (const std::string& problem : parsed.problems) err << "VELM: " << problem << "\n";
  return parsed.settings;
}

// The queue to print on, or nothing to save the envelope as a file.
std::optional<std::string> ChoosePrinter(const Settings& settings) {
  if (settings.printer == "none") return std::nullopt;
  if (!settings.printer.empty()) return settings.printer;
  return DefaultPrinter();
}

void DescribeSetUp(const Settings& settings, const std::optional<std::string>& printer,
                   const std::string& program_dir, std::ostream& out) {
  out << "VELM: envelope " << settings.width_in << " x " << settings.height_in << " in; ";
  if (printer)
    out << "printing on " << *printer << ".\n";
  else if (settings.printer == "none")
    out << "envelopes are saved in " << program_dir << " (printer = none).\n";
  else
    out << "no default printer, so envelopes are saved in " << program_dir << ".\n";
}

}  // namespace

void WriteUsage(std::ostream& out) {
  out << "Usage: velm [/C | @@]\n"
         "Prints an envelope for the address VELMDB shows on the screen page named in\n"
         "VELM_SCREEN: on the default printer, or else as envelope-NNNN.pdf in the\n"
         "program directory. /C: first envelope of a session (reports the set-up);\n"
         "@@: a further one (reports only where it went). Settings: velm.conf.\n";
}

int RunVelm(const Invocation& invocation, std::ostream& out, std::ostream& err) {
  const std::optional<Mode> mode = ParseMode(invocation.args);
  if (!mode) {
    WriteUsage(err);
    return exit_code::kUsage;
  }
  const Settings settings = LoadSettings(invocation, *mode, err);
  const std::optional<std::string> printer = ChoosePrinter(settings);
  if (*mode == Mode::kFirst) DescribeSetUp(settings, printer, invocation.program_dir, out);

  if (invocation.screen_file.empty()) {
    err << "VELM: VELM_SCREEN is not set; velm prints the address VELMDB puts on the screen.\n";
    return exit_code::kNoScreen;
  }
  const std::optional<std::string> page = ReadWholeFile(invocation.screen_file, kPageBytes + 1);
  const auto lines = page ? ReadAddressBlock(std::span(
                                reinterpret_cast<const uint8_t*>(page->data()), page->size()))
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

  const std::string& whom = lines->front();
  int done = exit_code::kDone;
  if (printer) {
    const PrintOutcome printed = SendToPrinter(*printer, settings, *pdf);
    if (printed.ok) {
      out << "VELM: envelope for " << whom << " sent to printer " << *printer;
      if (!printed.request_id.empty()) out << " (request " << printed.request_id << ")";
      out << ".\n";
      return exit_code::kDone;
    }
    err << "VELM: printer " << *printer << ": " << printed.problem
        << "; the envelope is saved instead.\n";
    done = exit_code::kSavedInstead;
  }
  const SaveOutcome saved = SaveNewEnvelope(invocation.program_dir, *pdf);
  if (!saved.problem.empty()) {
    err << "VELM: " << saved.problem << "\n";
    return exit_code::kFailed;
  }
  out << "VELM: envelope for " << whom << " saved as " << saved.path << ".\n";
  return done;
}

}  // namespace velm
