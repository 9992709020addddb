// What the engine checks in an index file before it trusts it: a damaged
// page or a cycle among pages must end in the fatal error 1006, never in a
// crash or a descent that does not end.
#include "engine/engine.h"

namespace engine {

namespace {

// The deepest tree a file of `pages` pages can hold: the root has at least
// two children and every other inner page at least 31, so depth d needs
// 1 + 2 + 2 * 31 + ... + 2 * 31^(d - 2) pages.
int32_t MaxTreeDepth(int64_t pages) {
  int32_t depth = 0;
  int64_t need = 1, next_level = 2;
  while (depth < TrailDepth && need <= pages) {
    ++depth;
    need += next_level;
    next_level *= PageMinimum + 1;
  }
  return depth;
}

}  // namespace

void Engine::IndexDamaged(KeyIndex& index, int32_t n) {
  EngineError = engine_error::kIndexDamaged;
  FatalError(index.name, n);
}

void Engine::CheckPage(KeyIndex& index, int32_t n, const PageView& page) {
  const int count = page.Count();
  if (count < 0 || count > PageCapacity) IndexDamaged(index, n);
  // A leaf has no children at all; an inner page has every one, each a page
  // of the file. Checked without a branch per entry: every page read passes.
  const bool leaf = page.LeftChild() == 0;
  const uint32_t pages = static_cast<uint32_t>(index.RecTotal - 1);
  const auto bad_child = [&](int32_t child) {
    return leaf ? child != 0 : static_cast<uint32_t>(child) - 1 >= pages;
  };
  bool bad = bad_child(page.LeftChild());
  for (int i = 1; i <= count; ++i)
    bad = bad || page.KeyLengthByte(i) > index.KeyLength || bad_child(page.Child(i));
  if (bad) IndexDamaged(index, n);
}

void Engine::CheckDescent(KeyIndex& index, int32_t level, int32_t n) {
  if (level > MaxTreeDepth(index.RecTotal - 1)) IndexDamaged(index, n);
}

void Engine::PushTrail(KeyIndex& index, int32_t n, int32_t entry) {
  CheckDescent(index, index.Level + 1, n);
  ++index.Level;
  index.Trail[index.Level] = {n, entry};
}

}  // namespace engine
