// Finding memory-resident modules (the envelope printer VELM among them)
// through the BIOS keyboard interrupt. A module that follows the convention
// answers INT 16h AX = F0F0h with AX = 0F0Fh and ES:DI = the first interface
// record of the chain; a module that cannot return an address that way
// answers with ES:DI = nil and, asked again with AX = E0E0h, answers 1F1Fh
// after storing the address in the double word at 0040:00F0 (the BIOS
// intra-application area, shared by every program, so it is always put back).
#pragma once

#include <string_view>

#include "pc/machine.h"
#include "pc/memory.h"

namespace resident {

// The name VELMDB looks for when it hands an envelope over.
constexpr std::string_view kVelmModuleName = "VELM";

// The first interface record of the chain, or nil when no module answers.
pc::FarPtr FindResidentChain(pc::Machine& machine);

// The interface record whose name equals `name` byte for byte (case counts),
// or nil. Asks afresh every time: a module loaded or removed meanwhile is seen.
pc::FarPtr FindResidentModule(pc::Machine& machine, std::string_view name);

}  // namespace resident
