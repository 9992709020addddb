// velm --batch: one PDF with an envelope or a label for every address of an
// export file (VELMDB.ASC), in file order or sorted (--sort), each address
// checked against the ZIP table (address_check.h), with a proof list of the
// run (--proof). And the sheets that are no run of the file: return-address
// labels and the calibration sheet. Options: batch_options.h.
//
// Each address is composed by VELMDB's own address block routine, in the
// layout, capitals and state-name style asked for, and its lines are what a
// single envelope of the record would show: a batch envelope is the same as
// the one F7, F8 or F9 prints.
//
// A file with a malformed line prints nothing (every bad line is reported
// with its file name and line number) unless --skip-bad asks for the good
// lines anyway. The PDF goes to -o FILE, else to the printer (velm.conf's or
// the default one) as a single envelope does, else into the next free
// envelope-NNNN.pdf or labels-NNNN.pdf in the program directory.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "exchange/export_file.h"
#include "records/address_block.h"
#include "records/address_record.h"
#include "records/zip_table.h"
#include "velm/batch_options.h"
#include "velm/envelope_layout.h"
#include "velm/program.h"
#include "velm/settings.h"

namespace velm {

namespace exit_code {
constexpr int kFindings = 1;  // --check found addresses to correct: nothing printed
constexpr int kBadInput = 6;  // the input file is unreadable or has malformed lines
}  // namespace exit_code

// Runs of more addresses than this report their progress on standard error.
constexpr std::size_t kProgressThreshold = 300;

// The lines a single envelope of the record shows (UTF-8): the address
// block's lines that hold more than blanks, trailing blanks dropped.
std::vector<std::string> EnvelopeLines(const records::AddressRecord& record,
                                       records::AddressLayout layout, bool upper_case_style,
                                       bool abbreviated_states);

// The lines the run prints for the record: its layout and capitals, or the
// postal service's style (--usps).
std::vector<std::string> RunLines(const records::AddressRecord& record,
                                  const BatchOptions& options);

struct BatchPdf {
  std::optional<std::string> pdf;  // nothing when cairo failed
  int pages = 0;
  // "7: type set at 4.6 pt to fit the label" (a line number) for every label whose
  // address needed type smaller than 6 pt.
  std::vector<std::string> notes;
};

// The PDF of the run; progress lines go to `progress` for long runs.
BatchPdf MakeBatchPdf(const std::vector<exchange::ExportFileRecord>& records,
                      const BatchOptions& options, const Settings& settings,
                      std::ostream& progress);

// The address check of every record (findings[i] for records[i], "" when
// right); `table` may be null.
std::vector<std::string> CheckRun(const std::vector<exchange::ExportFileRecord>& records,
                                  const records::ZipTable* table);

// The proof list's PDF (proof_list.h), in Helvetica (text_pdf.h) or else
// in the run's font; nothing when cairo failed.
std::optional<std::string> MakeProofPdf(const std::vector<exchange::ExportFileRecord>& records,
                                        const std::vector<std::string>& findings,
                                        const BatchOptions& options, const Settings& settings,
                                        int* pages = nullptr);

// The whole run; `args` are the words after --batch, `settings` velm.conf's.
int RunBatch(const Invocation& invocation, const std::vector<std::string>& args,
             const Settings& settings, std::ostream& out, std::ostream& err);

}  // namespace velm
