#include "velm/printer.h"

#include <cstdio>

#include "host/run_program.h"

namespace velm {
namespace {

std::string_view TrimmedLine(std::string_view text, std::string_view prefix) {
  for (std::size_t pos = 0; pos <= text.size();) {
    std::size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) eol = text.size();
    std::string_view line = text.substr(pos, eol - pos);
    if (line.starts_with(prefix)) {
      line.remove_prefix(prefix.size());
      while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.remove_suffix(1);
      return line;
    }
    pos = eol + 1;
  }
  return {};
}

const std::vector<std::pair<std::string, std::string>> kCLocale = {{"LC_ALL", "C"}, {"LANG", "C"}};

}  // namespace

std::optional<std::string> ParseDefaultPrinter(std::string_view lpstat_output) {
  const std::string_view name = TrimmedLine(lpstat_output, "system default destination: ");
  if (name.empty()) return std::nullopt;
  return std::string(name);
}

std::string ParseRequestId(std::string_view lp_output) {
  const std::string_view rest = TrimmedLine(lp_output, "request id is ");
  return std::string(rest.substr(0, rest.find(' ')));
}

std::string MediaOption(const Settings& settings) {
  if (settings.media == "none") return {};
  if (!settings.media.empty()) return settings.media;
  if (settings.width_in == 9.5 && settings.height_in == 4.125) return "Env10";
  char custom[64];
  std::snprintf(custom, sizeof custom, "Custom.%gx%gin", settings.width_in, settings.height_in);
  return custom;
}

std::optional<std::string> DefaultPrinter() {
  // lpstat's complaints about a missing scheduler mean "no printer" here.
  const host::ExecResult r = host::RunProgram({.argv = {"/bin/sh", "-c", "lpstat -d 2>/dev/null"},
                                               .env = kCLocale,
                                               .capture_output = true});
  if (r.error != 0) return std::nullopt;
  return ParseDefaultPrinter(r.output);
}

std::optional<std::string> ChoosePrinter(const Settings& settings) {
  if (settings.printer == "none") return std::nullopt;
  if (!settings.printer.empty()) return settings.printer;
  return DefaultPrinter();
}

PrintOutcome SendToPrinter(const std::string& queue, const Settings& settings,
                           const std::string& pdf, const std::string& title,
                           const std::string& media_given) {
  std::vector<std::string> argv = {"lp", "-d", queue, "-t", title};
  const std::string media = media_given.empty()     ? MediaOption(settings)
                            : media_given == "none" ? std::string()
                                                    : media_given;
  if (!media.empty()) {
    argv.push_back("-o");
    argv.push_back("media=" + media);
  }
  const host::ExecResult r =
      host::RunProgram({.argv = argv, .env = kCLocale, .input = pdf, .capture_output = true});
  PrintOutcome outcome;
  if (r.error != 0) {
    outcome.problem = "lp could not be started";
  } else if (r.exit_code != 0) {
    outcome.problem = "lp ended with status " + std::to_string(r.exit_code);
  } else {
    outcome.ok = true;
    outcome.request_id = ParseRequestId(r.output);
  }
  return outcome;
}

}  // namespace velm
