// A ZIPKEY written for tests: answers functions 76h, 75h and 72h on INT B3h
// from small tables, and can fail the city of a code while still giving its
// state index, or give cities of any length. It keeps the registers of every
// call it receives, so tests can see what the caller passed and what it left
// in the register block.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "pc/registers.h"

namespace resident::testing {

struct TestZipKeyData {
  std::map<int32_t, std::string> cities;       // a code not here fails 76h (carry set)
  std::map<int32_t, uint8_t> state_indexes;    // a code not here: AL = 0, carry set
  std::map<uint8_t, std::string> state_codes;  // an index not here fails 72h
  bool signature = true;                       // "ZIPKEY" at offset 0075h
};

struct TestZipKeyLog {
  std::vector<pc::Registers> calls;  // the registers as each call came in
};

// Hooks INT B3h; other functions are left untouched (no one else answers B3h).
std::shared_ptr<TestZipKeyLog> InstallTestZipKey(pc::Machine& machine, TestZipKeyData data);

}  // namespace resident::testing
