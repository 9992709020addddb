// The proof list of a run (--proof FILE.pdf): every address in run order,
// numbered, with the lines it will be printed with, what the address check
// found beside it, and at the end the counts a bulk-mail presort asks for:
// addresses per state, per three-digit ZIP prefix and per five-digit ZIP
// code.
//
// The page is the paper of the run (Letter, or A4 for the A4 stocks and
// envelopes); what is on it keeps within the part both papers share (8.27 x
// 11 in) less 15 mm all round, so it prints whole on either.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "records/address_record.h"
#include "velm/envelope_layout.h"

namespace velm {

struct ProofEntry {
  std::vector<std::string> lines;                  // as printed (UTF-8)
  std::string finding;                             // the address check's, or ""
  const records::AddressRecord* record = nullptr;  // for the counts
};

struct ProofPaper {
  double width_pt = 0, height_pt = 0;
};

// Lays out the proof of `count` addresses, entry(i) giving the i-th in run
// order, and hands each page to `page` as it is done: a run of a million
// addresses is never held as pages. `heading` says what the run is
// ("VELMDB.ASC: 120 addresses, Avery 5160 address labels, ZIP order").
void LayOutProof(const std::string& heading, std::size_t count,
                 const std::function<ProofEntry(std::size_t)>& entry, ProofPaper paper,
                 const PageSink& page);

}  // namespace velm
