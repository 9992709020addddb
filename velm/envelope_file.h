// Envelopes kept as files: envelope-0001.pdf, envelope-0002.pdf, ... in the
// data folder, each under a new number so none is ever overwritten.
#pragma once

#include <string>
#include <vector>

namespace velm {

// "envelope-0007.pdf" for 7 (more digits past 9999); runs of labels are kept
// as "labels-0007.pdf".
std::string EnvelopeFileName(int number, const std::string& prefix = "envelope-");
// One more than the highest number among names of that form; 1 when none.
int NextEnvelopeNumber(const std::vector<std::string>& names,
                       const std::string& prefix = "envelope-");

struct SaveOutcome {
  std::string path;     // when saved
  std::string problem;  // when not
};

// Creates the next numbered file in `dir` (with a trailing "/") exclusively,
// stepping past numbers taken meanwhile, and writes the PDF into it.
SaveOutcome SaveNewEnvelope(const std::string& dir, const std::string& pdf,
                            const std::string& prefix = "envelope-");

}  // namespace velm
