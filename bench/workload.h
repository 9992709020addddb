// The benchmark's workload: address records with realistic names (common
// first names, surnames built the way many are, so that some full names
// repeat), in shuffled order, and the random choices every phase makes, the
// same for both stores.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "records/address_record.h"

namespace bench {

struct Workload {
  std::vector<records::AddressRecordBytes> records;  // in the order they are added
  std::vector<std::string> keys;                     // the name key of each record
  std::vector<std::size_t> lookups;                  // records whose key is searched
  std::vector<std::size_t> deletions;                // the half deleted, in that order
};

Workload MakeWorkload(std::size_t n, uint64_t seed);

}  // namespace bench
