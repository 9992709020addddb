#include "platform/interrupts.h"

#include <utility>

namespace platform {

void Interrupts::Install(FarPtr entry, Handler handler) {
  routines_[entry.Linear()] = std::move(handler);
}

FarPtr Interrupts::Vector(uint8_t number) const {
  return memory_.Pointer({0, static_cast<uint16_t>(number * 4)});
}

void Interrupts::SetVector(uint8_t number, FarPtr entry) {
  memory_.SetPointer({0, static_cast<uint16_t>(number * 4)}, entry);
}

void Interrupts::Int(uint8_t number, Registers& regs) { FarCall(Vector(number), regs); }

void Interrupts::FarCall(FarPtr entry, Registers& regs) {
  auto it = routines_.find(entry.Linear());
  if (it == routines_.end()) return;
  // Copy: the routine may install others (a module hooking a vector) while it runs.
  Handler h = it->second;
  h(regs);
}

bool Interrupts::HasRoutine(FarPtr entry) const { return routines_.count(entry.Linear()) != 0; }

}  // namespace platform
