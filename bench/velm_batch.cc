// A run of 10,000 envelopes, and of 10,000 labels on 5160 sheets, through
// velm's batch path in-process: the export file read back, every address
// composed by VELMDB's address block routine, laid out, and set as one PDF.
// The figures are seconds for the whole run and pages per second.
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>

#include "exchange/export_file.h"
#include "exchange/export_line.h"
#include "velm/batch_options.h"
#include "velm/batch_run.h"
#include "velm/settings.h"
#include "workload.h"

namespace {

constexpr std::size_t kAddresses = 10000;

void Run(const char* what, const std::string& asc, const velm::BatchOptions& options) {
  const auto start = std::chrono::steady_clock::now();
  const exchange::ExportFileContents contents = exchange::ReadExportFile(asc);
  std::ostringstream progress;
  const velm::BatchPdf pdf = velm::MakeBatchPdf(contents.records, options, {}, progress);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!pdf.pdf || contents.records.size() != kAddresses) {
    std::fprintf(stderr, "velm_batch: the %s run failed\n", what);
    std::exit(1);
  }
  std::printf("velm --batch, %zu %s: %.2f s, %d pages (%.0f pages/s), PDF %.1f MB\n", kAddresses,
              what, seconds, pdf.pages, pdf.pages / seconds, pdf.pdf->size() / 1e6);
}

}  // namespace

int main() {
  const bench::Workload workload = bench::MakeWorkload(kAddresses, 1);
  std::string asc;
  for (const records::AddressRecordBytes& bytes : workload.records)
    asc += exchange::FormatExportLine(records::AddressRecord::Parse(bytes)) + "\r\n";
  asc += "\x1A\r\n";

  velm::BatchOptions envelopes;
  Run("envelopes", asc, envelopes);
  velm::BatchOptions labels;
  labels.labels = velm::FindLabelSheet("5160");
  Run("labels", asc, labels);
  return 0;
}
