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
  // The keys searched, in that order (any record's, drawn at random): the
  // harness reads them one after another, so that neither store's time holds
  // the harness's own cache misses of fetching a key from anywhere in `keys`.
  std::vector<std::string> lookup_keys;
  std::vector<std::size_t> deletions;      // the half deleted, in that order
  std::vector<std::string> deletion_keys;  // their keys, in that order
};

Workload MakeWorkload(std::size_t n, uint64_t seed);

// Record i of a workload made one record at a time, for runs too large to
// hold in memory; `key` receives its name key.
records::AddressRecordBytes MakeRecordAt(uint64_t seed, std::size_t i, std::string& key);

// A permutation of 0 ... n-1 that needs no memory: i -> (a * i + c) mod n
// with a prime to n, so the walk visits every number once in a scattered order.
struct ScatteredOrder {
  explicit ScatteredOrder(std::size_t n);
  std::size_t operator()(std::size_t i) const { return (a * (i % n) + c) % n; }
  std::size_t n, a, c;
};

}  // namespace bench
