// Interrupt vectors and far-callable routines of the emulated PC.
//
// The vector table lives in emulated memory at 0000:0000, four bytes per
// interrupt, so programs may read and hook vectors exactly as on the PC. The
// code behind an address is a C++ handler registered for that address; a
// vector or far call that leads to no handler acts as a bare IRET/RETF and
// leaves the registers alone.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "pc/memory.h"
#include "pc/registers.h"

namespace pc {

using Handler = std::function<void(Registers&)>;

class Interrupts {
 public:
  explicit Interrupts(Memory& memory) : memory_(memory) {}

  // Places a routine at `entry` (replacing any routine there).
  void Install(FarPtr entry, Handler handler);

  FarPtr Vector(uint8_t number) const;
  void SetVector(uint8_t number, FarPtr entry);

  // INT number: runs the routine the vector points at.
  void Int(uint8_t number, Registers& regs);
  // CALL FAR entry: runs the routine at entry.
  void FarCall(FarPtr entry, Registers& regs);
  bool HasRoutine(FarPtr entry) const;

 private:
  Memory& memory_;
  // Each routine in a place of its own, so that a call never copies it.
  std::unordered_map<uint32_t, std::unique_ptr<Handler>> routines_;
  // Routines replaced while a call was running, which may be one of them:
  // freed once no call runs.
  std::vector<std::unique_ptr<Handler>> replaced_;
  int running_ = 0;
  // The routines of the last addresses called, a few by address: the screen
  // and keyboard are called through their interrupts for every record an
  // export writes. Emptied by Install.
  struct Recent {
    uint32_t linear = UINT32_MAX;
    Handler* routine = nullptr;
  };
  std::array<Recent, 16> recent_{};
};

}  // namespace pc
