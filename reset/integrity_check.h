#pragma once

// The integrity check of a data base (dbreset --check): pure over two files read through
// ResetFile, so tests hand it small fixtures in memory. It only reads.

#include <cstdint>
#include <string>
#include <vector>

#include "reset/reset_file.h"

namespace reset {

struct CheckReport {
  static constexpr size_t MaxListedProblems = 1000;

  int64_t records = 0;  // data records, record 0 not counted
  int64_t in_use = 0;
  int64_t free = 0;
  bool index_checked = false;
  int64_t pages = 0;  // index pages in the tree
  int64_t keys = 0;   // index entries in the tree
  int64_t problem_count = 0;
  std::vector<std::string> problems;  // one line each, the first MaxListedProblems of them
  // What is worth saying but no damage: a part of a record after the last whole one (a write
  // cut short), which dbreset keeps and the next new record overwrites.
  std::vector<std::string> notes;

  bool sound() const { return problem_count == 0; }
};

// Checks VELMDB.DAT (`data`) on its own and, when `index` is given, VELMDB.IXN and the two
// against each other:
// - the data file: whole records, the header (record length, StoredRoot 0), every status word
//   0 or a free link, the free chain (links in range, no loop, only free records, FreeCount
//   its length) and every free record on it;
// - the index: whole pages, its header (page size, root in range), its free page chain, and
//   the tree: every page's count and key lengths, children in range, each page reached once,
//   all leaves at one depth, the order of the keys across the whole tree, and every page
//   either in the tree or free;
// - both: every record in use has exactly one key, equal to the record's own key, and every
//   key points at a record in use.
CheckReport CheckDataBase(ResetFile& data, ResetFile* index);

}  // namespace reset
