// The command line of a run of envelopes or labels:
//
//   velm --batch FILE [--layout 1|2|3] [--upper] [--abbrev] [--usps]
//        [--envelope no10|dl|c5|c6 | --labels STOCK [--skip N] [--offset X,Y]]
//        [--sort zip|name] [--check] [--proof FILE.pdf] [--no-print]
//        [-o FILE.pdf] [--skip-bad]
//   velm --return-labels [--labels STOCK] [--skip N] [--offset X,Y] [-o FILE.pdf]
//   velm --calibrate --labels STOCK [--offset X,Y] [-o FILE.pdf]
//   velm --labels list
//
// FILE is in the export format (VELMDB.ASC). Options take their value as the
// next word or after "=" (--layout=2); "--" ends the options. The words
// come without a leading "--batch".
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "records/address_block.h"
#include "velm/label_sheet.h"
#include "velm/run_order.h"
#include "velm/settings.h"

namespace velm {

struct EnvelopeSize {
  const char* name;  // as given to --envelope
  double width_in;
  double height_in;
  const char* media;  // lp's name for it
};

// No. 10 (9.5 x 4.125 in), DL (220 x 110 mm), C5 (229 x 162 mm), C6 (162 x 114 mm).
const std::vector<EnvelopeSize>& EnvelopeSizes();

struct BatchOptions {
  std::string file;
  int layout_choice = 1;  // --layout: 1 person first, 2 company first, 3 "ATTN:"
  bool upper = false;     // --upper: as VELMDB's /U
  bool abbrev = false;    // --abbrev: as VELMDB's /A
  // --envelope; nothing: the size velm.conf gives (No. 10 without it).
  std::optional<EnvelopeSize> envelope;
  const LabelSheet* labels = nullptr;  // --labels: a sheet of labels instead
  int skip = 0;                        // --skip: labels of the first sheet left empty
  std::string output;                  // -o: the PDF file; "" prints or saves
  bool skip_bad = false;               // --skip-bad: print the good lines of a bad file
  bool usps = false;                   // --usps: the postal service's style
  RunOrder order = RunOrder::kFile;    // --sort
  bool check = false;                  // --check: findings stop the run
  std::string proof;                   // --proof: the proof list's PDF file
  bool no_print = false;               // --no-print: the check and the proof only
  std::optional<LabelOffset> offset;   // --offset; nothing: velm.conf's
  bool return_labels = false;          // --return-labels: a sheet of the return address
  bool calibrate = false;              // --calibrate: the calibration sheet
  bool list_labels = false;            // --labels list
};

// The options after "--batch", or what is wrong with them.
std::variant<BatchOptions, std::string> ParseBatchOptions(const std::vector<std::string>& args);

// --layout 1, 2, 3 are the layouts of F7, F8, F9.
records::AddressLayout AddressLayoutForChoice(int choice);

}  // namespace velm
