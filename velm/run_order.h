// The order of a run (--sort). The export file is in name order already;
// ZIP order is what a bulk-mail presort asks for: the five-digit ZIP code,
// then the +4 (none before any), then the name; addresses without a US ZIP
// code come last, in name order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exchange/export_file.h"

namespace velm {

enum class RunOrder { kFile, kName, kZip };

// "zip" or "name"; nothing for another word.
std::optional<RunOrder> ParseRunOrder(const std::string& word);

// Sorts the run in place; equal addresses keep their file order.
void SortRun(std::vector<exchange::ExportFileRecord>& records, RunOrder order);

}  // namespace velm
