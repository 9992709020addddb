// Resident modules written for tests: a chain of interface records (see
// resident_interface.h) behind a hook on INT 16h that answers the discovery
// requests in one of the ways real modules do. Other INT 16h functions go on
// to the BIOS, so the keyboard keeps working.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "pc/memory.h"

namespace resident::testing {

enum class ChainAnswer {
  kInRegisters,       // F0F0h → 0F0Fh with ES:DI = the chain
  kThroughMailbox,    // F0F0h → 0F0Fh, ES:DI nil; E0E0h → 1F1Fh, chain at 0040:00F0
  kFirstRequestOnly,  // F0F0h → 0F0Fh, ES:DI nil; E0E0h is not answered
  kWrongReply,        // F0F0h → 0F0Eh with ES:DI = the chain
};

// What the modules saw, shared with their handlers.
struct ModuleLog {
  // The double word at 0040:00F0 each time a discovery request came in.
  std::vector<uint32_t> mailbox_seen;
  // Each call of a command routine: the module's name and its CommandCode.
  struct Command {
    std::string module;
    uint32_t code;
  };
  std::vector<Command> commands;
};

struct TestModules {
  std::vector<pc::FarPtr> records;  // the interface records, in chain order
  std::shared_ptr<ModuleLog> log;
};

// Builds one interface record per name (chained in the given order, each with
// a command routine) and hooks INT 16h to answer as `answer` says.
TestModules InstallTestModules(pc::Machine& machine, const std::vector<std::string>& names,
                               ChainAnswer answer);

}  // namespace resident::testing
