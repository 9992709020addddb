#include "pc/interrupts.h"

#include <utility>

namespace pc {

void Interrupts::Install(FarPtr entry, Handler handler) {
  auto& place = routines_[entry.Linear()];
  if (place && running_ > 0) replaced_.push_back(std::move(place));
  place = std::make_unique<Handler>(std::move(handler));
  recent_.fill({});
}

FarPtr Interrupts::Vector(uint8_t number) const {
  return memory_.Pointer({0, static_cast<uint16_t>(number * 4)});
}

void Interrupts::SetVector(uint8_t number, FarPtr entry) {
  memory_.SetPointer({0, static_cast<uint16_t>(number * 4)}, entry);
}

void Interrupts::Int(uint8_t number, Registers& regs) { FarCall(Vector(number), regs); }

void Interrupts::FarCall(FarPtr entry, Registers& regs) {
  const uint32_t linear = entry.Linear();
  Recent& recent = recent_[(linear ^ (linear >> 4)) & (recent_.size() - 1)];
  if (recent.linear != linear) {
    auto it = routines_.find(linear);
    if (it == routines_.end()) return;
    recent = {linear, it->second.get()};
  }
  // The routine may install others while it runs (a module hooking a
  // vector), even over itself: it stays alive until no call runs.
  Handler* routine = recent.routine;
  ++running_;
  struct Done {
    Interrupts& interrupts;
    ~Done() {
      if (--interrupts.running_ == 0) interrupts.replaced_.clear();
    }
  } done{*this};
  (*routine)(regs);
}

bool Interrupts::HasRoutine(FarPtr entry) const { return routines_.count(entry.Linear()) != 0; }

}  // namespace pc
