// A run of 10,000 envelopes, and of 10,000 labels on 5160 sheets, through
// velm's batch path in-process: the export file read back, every address
// composed by VELMDB's address block routine, laid out, and set as one PDF.
// The figures are seconds for the whole run and pages per second.
//
// Then the mailing run beside the plain run of labels, in the same process:
// the same 10,000 addresses (each a ZIP code of the ZIP table with its city,
// one in fifty with a wrong one) sorted by ZIP code, checked against the
// table and proofed, as `velm --batch --sort zip --check --proof` does. The
// two take turns for several rounds, so that a machine busy with other work
// slows both alike; the ratio of each round, and their range, are printed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/export_file.h"
#include "exchange/export_line.h"
#include "records/zip_table.h"
#include "velm/batch_options.h"
#include "velm/batch_run.h"
#include "velm/run_order.h"
#include "velm/settings.h"
#include "workload.h"

namespace {

constexpr std::size_t kAddresses = 10000;

double Run(const char* what, const std::string& asc, const velm::BatchOptions& options,
           bool quiet = false) {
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
  if (!quiet)
    std::printf("velm --batch, %zu %s: %.2f s, %d pages (%.0f pages/s), PDF %.1f MB\n", kAddresses,
                what, seconds, pdf.pages, pdf.pages / seconds, pdf.pdf->size() / 1e6);
  return seconds;
}

struct MailingTimes {
  double whole = 0, proof = 0;
};

// The whole mailing run: read, sort, check against the table, proof, labels.
MailingTimes MailingRun(const std::string& asc, const std::string& table_bytes,
                        const velm::BatchOptions& options, bool quiet) {
  const auto start = std::chrono::steady_clock::now();
  exchange::ExportFileContents contents = exchange::ReadExportFile(asc);
  velm::SortRun(contents.records, velm::RunOrder::kZip);
  records::ZipTable table;
  std::string error;
  if (!records::ParseZipTable(
          std::span(reinterpret_cast<const uint8_t*>(table_bytes.data()), table_bytes.size()),
          table, error)) {
    std::fprintf(stderr, "velm_batch: the ZIP table: %s\n", error.c_str());
    std::exit(1);
  }
  const std::vector<std::string> findings = velm::CheckRun(contents.records, &table);
  const auto proof_start = std::chrono::steady_clock::now();
  int proof_pages = 0;
  const std::optional<std::string> proof =
      velm::MakeProofPdf(contents.records, findings, options, {}, &proof_pages);
  const auto proof_end = std::chrono::steady_clock::now();
  std::ostringstream progress;
  const velm::BatchPdf pdf = velm::MakeBatchPdf(contents.records, options, {}, progress);
  const auto end = std::chrono::steady_clock::now();
  if (!pdf.pdf || !proof) {
    std::fprintf(stderr, "velm_batch: the mailing run failed\n");
    std::exit(1);
  }
  const MailingTimes times{std::chrono::duration<double>(end - start).count(),
                           std::chrono::duration<double>(proof_end - proof_start).count()};
  if (!quiet) {
    std::size_t found = 0;
    for (const std::string& f : findings) found += !f.empty();
    std::printf(
        "velm --batch, %zu labels --sort zip --check --proof: %.2f s (%zu findings; proof %d "
        "pages, %.2f s, %.1f MB)\n",
        kAddresses, times.whole, found, proof_pages, times.proof, proof->size() / 1e6);
  }
  return times;
}

}  // namespace

int main() {
  const bench::Workload workload = bench::MakeWorkload(kAddresses, 1);
  std::string table_bytes;
  {
    std::ifstream in(VELMDB_ZIP_TABLE, std::ios::binary);
    table_bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  records::ZipTable table;
  std::string error;
  if (!records::ParseZipTable(
          std::span(reinterpret_cast<const uint8_t*>(table_bytes.data()), table_bytes.size()),
          table, error)) {
    std::fprintf(stderr, "velm_batch: %s: %s\n", VELMDB_ZIP_TABLE, error.c_str());
    return 1;
  }
  std::mt19937 random(25);  // fixed: the same run every time
  std::string asc;
  for (const records::AddressRecordBytes& bytes : workload.records) {
    records::AddressRecord r = records::AddressRecord::Parse(bytes);
    const records::ZipEntry& e = table.entries[random() % table.entries.size()];
    char zip[8];
    std::snprintf(zip, sizeof zip, "%05d", static_cast<int>(e.zip));
    r.Zip = zip;
    r.City = std::string(random() % 50 == 0 ? "Springfield" : table.City(e));
    r.State = std::string(table.StateCode(e.state_index));
    asc += exchange::FormatExportLine(r) + "\r\n";
  }
  asc += "\x1A\r\n";

  velm::BatchOptions envelopes;
  Run("envelopes", asc, envelopes);
  velm::BatchOptions labels;
  labels.labels = velm::FindLabelSheet("5160");
  velm::BatchOptions mailing = labels;
  mailing.order = velm::RunOrder::kZip;
  mailing.check = true;
  mailing.proof = "proof.pdf";
  constexpr int kRounds = 5;
  std::vector<double> ratios;
  for (int round = 0; round < kRounds; ++round) {
    // The first round says what the runs make; every round, what they took.
    const double plain = Run("labels", asc, labels, round > 0);
    const MailingTimes whole = MailingRun(asc, table_bytes, mailing, round > 0);
    ratios.push_back(whole.whole / plain);
    std::printf("  round %d: plain %.2f s, mailing %.2f s (proof %.2f s): %.2fx\n", round + 1,
                plain, whole.whole, whole.proof, ratios.back());
  }
  std::sort(ratios.begin(), ratios.end());
  std::printf(
      "velm --batch --sort zip --check --proof / plain run of labels: %.2fx to %.2fx, median "
      "%.2fx (goal <= 2x)\n",
      ratios.front(), ratios.back(), ratios[ratios.size() / 2]);
  return 0;
}
