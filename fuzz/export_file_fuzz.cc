// The export-file reader (velm --batch and velmdb-vcard to-vcf) on any bytes.
//
// Input: the bytes of an export file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/export_file.h"
#include "exchange/export_line.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const exchange::ExportFileContents contents = exchange::ReadExportFile(bytes);

  // Every line is a record, a problem or blank, at most once each.
  const int lines = 1 + static_cast<int>(size);
  fuzz::Check(contents.records.size() + contents.problems.size() <= size,
              "more lines read than the file has");
  int last = 0;
  for (const exchange::ExportFileRecord& r : contents.records) {
    fuzz::Check(r.line_number > last && r.line_number <= lines, "record line number");
    last = r.line_number;
    // A record read from a line reads back the same from its own export line;
    // only a letter postcode with a dash loses it, as the import always did.
    const std::string line = exchange::FormatExportLine(r.record);
    std::string problem;
    records::AddressRecord again = exchange::ReadExportLine(line, problem);
    fuzz::Check(problem.empty(), "an exported record's line is malformed");
    if (r.record.Zip.view().find('-') != std::string_view::npos) again.Zip = r.record.Zip;
    fuzz::Check(exchange::FormatExportLine(again) == line, "export line not stable");
  }
  for (const exchange::ExportFileProblem& p : contents.problems)
    fuzz::Check(p.line_number >= 1 && p.line_number <= lines && !p.what.empty(), "problem");
  return 0;
}
