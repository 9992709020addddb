// An open index file: a record file whose records are B-tree pages, with the
// flags it was opened with, its root and the current position.
//
// The pages' layout is in page_layout.h; record 0 is the header of
// record_file.h with StoredRoot = the root page (0 = empty tree) and RecLen =
// the page size (KeyLength + 9) * 60 + 5.
//
// The page cache keeps a reference to every open KeyIndex that has pages in
// it, so an index must not move or go away between OpenIndex/MakeIndex and
// CloseIndex.
#pragma once

#include <array>
#include <cstdint>

#include "engine/engine_limits.h"
#include "engine/record_file.h"

namespace engine {

// One step of the path from the root to the current position: the page on
// that level and the entry reached in it (0 = before entry 1, on the
// LeftChild side).
struct TrailStep {
  int32_t PageNo = 0;
  int32_t EntryNo = 0;
};

struct KeyIndex : RecordFile {
  bool AllowDuplicates = false;                   // equal keys allowed, ordered by record number
  uint8_t KeyLength = 0;                          // longest key kept; longer keys are cut
  int32_t Root = 0;                               // root page, 0 = empty tree
  int32_t Level = 0;                              // trail steps in use, 0 = no current position
  std::array<TrailStep, TrailDepth + 1> Trail{};  // steps 1 ... Level, root first
};

}  // namespace engine
