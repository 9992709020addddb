#include "velm/pdf_delivery.h"

#include "velm/envelope_file.h"
#include "velm/printer.h"
#include "velm/program.h"

namespace velm {

int DeliverPdf(const PdfDelivery& delivery, const Settings& settings, const std::string& pdf,
               const std::string& program_dir, std::ostream& out, std::ostream& err) {
  int done = exit_code::kDone;
  if (delivery.printer) {
    const std::string& printer = *delivery.printer;
    const PrintOutcome printed =
        SendToPrinter(printer, settings, pdf, delivery.title, delivery.media);
    if (printed.ok) {
      out << "VELM: " << delivery.what << " sent to printer " << printer;
      if (!printed.request_id.empty()) out << " (request " << printed.request_id << ")";
      out << ".\n";
      return exit_code::kDone;
    }
    err << "VELM: printer " << printer << ": " << printed.problem << "; " << delivery.unsaved
        << " is saved instead.\n";
    done = exit_code::kSavedInstead;
  }
  const SaveOutcome saved = SaveNewEnvelope(program_dir, pdf, delivery.prefix);
  if (!saved.problem.empty()) {
    err << "VELM: " << saved.problem << "\n";
    return exit_code::kFailed;
  }
  const std::string shown =
      delivery.name_only ? saved.path.substr(saved.path.rfind('/') + 1) : saved.path;
  out << "VELM: " << delivery.what << " saved as " << shown << ".\n";
  return done;
}

}  // namespace velm
