// What velm does with a finished PDF, for one envelope and for a run alike:
// print it when there is a printer; when there is none, or the printer
// refuses it, save it as the next numbered file in the program directory.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "velm/settings.h"

namespace velm {

struct PdfDelivery {
  std::optional<std::string> printer;  // the queue, or nothing to save at once
  std::string what;                    // the messages' subject: "envelope for Mr X", "12 labels"
  std::string unsaved;                 // what a refusal says is saved: "the envelope", "the PDF"
  std::string title = "Envelope";      // the print job's name
  std::string media;                   // lp's media option; "" takes the settings'
  std::string prefix = "envelope-";    // the saved file's name before its number
  // The saved file named without its folder: the message goes into VELMDB's
  // address box, a few short rows.
  bool name_only = false;
};

// Prints or saves `pdf` and says which on `out` (a refusal or a failure to
// save on `err`); the exit code: done, saved instead, or failed.
int DeliverPdf(const PdfDelivery& delivery, const Settings& settings, const std::string& pdf,
               const std::string& program_dir, std::ostream& out, std::ostream& err);

}  // namespace velm
