// The engine-wide state: start-up, the record of which operations are
// running (the error report names them), and the test that turns a failed
// transfer into the fatal end.
#include <algorithm>
#include <new>

#include "engine/engine.h"

namespace engine {

namespace {
constexpr std::size_t kMaxCallName = 40;
}

Engine::Engine(pc::DosFiles& files, pc::Clock& clock) : files_(files), clock_(clock) {}

Engine::~Engine() = default;

void Engine::StartEngine() {
  EngineOk = true;
  EngineError = 0;
  OuterCall.clear();
  InnerCall.clear();
  CallDepth = 0;
  if (free_memory < MemoryNeeded) {
    EngineError = engine_error::kNotEnoughMemory;
    FatalError("", 0);
  }
  // All slots start free and clean.
  try {
    cache_ = std::make_unique<PageCache>(std::max(cache_slots, CacheSlots));
  } catch (const std::bad_alloc&) {
    cache_.reset();
  }
  work_.reset(new (std::nothrow) uint8_t[SlotSize]{});
  if (!cache_ || !work_) {
    EngineError = engine_error::kNotEnoughMemory;
    FatalError("", 0);
  }
}

void Engine::EnterCall(std::string_view name) {
  name = name.substr(0, kMaxCallName);
  ++CallDepth;
  if (CallDepth == 1) OuterCall.assign(name);
  InnerCall.assign(name);
  if (CallDepth < calls_.size()) calls_[CallDepth].assign(name);
}

void Engine::LeaveCall() {
  if (CallDepth == 0) return;
  --CallDepth;
  if (CallDepth == 0) {
    InnerCall.clear();
  } else if (CallDepth < calls_.size()) {
    InnerCall = calls_[CallDepth];
  }
}

void Engine::CheckIo(const RecordFile& file, int32_t n) {
  if (EngineError != 0) FatalError(file.name, n);
}

}  // namespace engine
