// Shared pieces of the engine's tests: an engine on a headless machine with
// in-memory files, running a call to its fatal end, and an audit of a whole
// B-tree against its invariants.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "frontends/headless_rig.h"
#include "pc/halt.h"

namespace engine::testing {

struct EngineRig {
  // One key is typed ahead for the error box of a fatal error. The cache has
  // the PC's 31 slots unless `slots` says otherwise, so that tests can reach
  // its edges with a few pages.
  explicit EngineRig(const std::string& keys = "x", int slots = CacheSlots) : rig(keys) {
    engine.cache_slots = slots;
    engine.StartEngine();
  }

  std::vector<uint8_t>& File(const std::string& name) { return rig.files.files[name]; }
  std::string Report() {
    const auto& bytes = rig.files.files["ENGINE.ERR"];
    return {bytes.begin(), bytes.end()};
  }

  frontends::HeadlessRig rig;
  Engine engine{rig.machine.files, rig.machine.clock};
};

// Runs `f`; the halt it ended with, or nothing when it returned.
template <typename F>
std::optional<pc::HaltRequest> RunToHalt(F&& f) {
  try {
    f();
  } catch (const pc::HaltRequest& halt) {
    return halt;
  }
  return std::nullopt;
}

using Entry = std::pair<std::string, int32_t>;  // key, record number

// Walks the whole tree of an open index through the engine's cache and
// reports (as test failures) every broken invariant: counts 1-60 in the root
// and 30-60 elsewhere, entries strictly ascending within and across pages,
// all leaves on one level, no zero child in an inner page. Returns the
// entries in order; `depth` receives the number of levels.
std::vector<Entry> AuditTree(Engine& engine, KeyIndex& index, int* depth = nullptr);

// The entries NextKey gives from no position to the end.
std::vector<Entry> WalkForward(Engine& engine, KeyIndex& index);
// The entries PrevKey gives from no position to the start, in that order.
std::vector<Entry> WalkBackward(Engine& engine, KeyIndex& index);

// A copy of a page as the cache holds it.
struct PageCopy {
  uint8_t image[PageImageSize];
  PageView view() { return PageView(image); }
};
PageCopy CopyPage(Engine& engine, KeyIndex& index, int32_t page);
std::vector<std::string> PageKeys(Engine& engine, KeyIndex& index, int32_t page);

}  // namespace engine::testing
