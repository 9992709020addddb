// The print system as velm uses it: `lpstat -d` names the default printer,
// `lp` takes the PDF on its standard input.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "velm/settings.h"

namespace velm {

// The queue named by lpstat -d's "system default destination: NAME"; nothing
// for "no system default destination" or anything else.
std::optional<std::string> ParseDefaultPrinter(std::string_view lpstat_output);
// "Q-12" from lp's "request id is Q-12 (1 file(s))"; "" when not there.
std::string ParseRequestId(std::string_view lp_output);
// lp's media option for the envelope: "" for none.
std::string MediaOption(const Settings& settings);

// Asks the print system (in the C locale); nothing when there is no default
// printer or no print system.
std::optional<std::string> DefaultPrinter();

// The queue to print on: velm.conf's printer, else the default one; nothing
// to save the PDF as a file ("printer = none", or no default printer).
std::optional<std::string> ChoosePrinter(const Settings& settings);

struct PrintOutcome {
  bool ok = false;
  std::string request_id;  // when lp said it
  std::string problem;     // when not ok
};

// `title` names the job in the queue; `media` replaces MediaOption(settings)
// when given ("none": no media option).
PrintOutcome SendToPrinter(const std::string& queue, const Settings& settings,
                           const std::string& pdf, const std::string& title = "Envelope",
                           const std::string& media = "");

}  // namespace velm
