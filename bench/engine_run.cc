#include "bench/engine_run.h"

#include "bench/engine_walk.h"

namespace bench {

EngineRun::EngineRun(const Workload& w, const std::string& directory)
    : w_(w),
      posix_(pc::MakePosixDosFiles()),
      files_(*posix_),
      machine_(screen_, clock_, files_),
      e_(machine_.files, machine_.clock),
      numbers_(w.records.size()) {
  e_.StartEngine();
  e_.MakeFile(data_, directory + "/VELMDB.DAT", 251);
  e_.MakeIndex(index_, directory + "/VELMDB.IXN", 25, true);
}

EngineRun::~EngineRun() {
  e_.CloseIndex(index_);
  e_.CloseFile(data_);
}

void EngineRun::Add() {
  // Added as the import adds: the data records gathered into large transfers.
  e_.GatherAppends(data_, true);
  std::string key;
  for (std::size_t i = 0; i < w_.records.size(); ++i) {
    e_.AddRec(data_, numbers_[i], w_.records[i].data());
    key = w_.keys[i];
    e_.AddKey(index_, numbers_[i], key);
  }
  e_.GatherAppends(data_, false);
  e_.FlushFile(data_);
  e_.FlushIndex(index_);
}

void EngineRun::Lookup(PhaseResult& r) {
  std::string key;
  int32_t rec = 0;
  for (const std::string& wanted : w_.lookup_keys) {
    key = wanted;
    e_.SearchKey(index_, rec, key);
    r.checked += e_.EngineOk && key == wanted;
  }
}

void EngineRun::Walk(PhaseResult& r) {
  int32_t depth = 0;
  r.checked += static_cast<std::size_t>(WalkReadingAhead(e_, index_, data_, depth));
}

void EngineRun::Delete() {
  std::string key;
  for (std::size_t d = 0; d < w_.deletions.size(); ++d) {
    const std::size_t i = w_.deletions[d];
    key = w_.deletion_keys[d];
    int32_t rec = numbers_[i];
    e_.DeleteKey(index_, rec, key);
    e_.DeleteRec(data_, numbers_[i]);
  }
  e_.FlushFile(data_);
  e_.FlushIndex(index_);
}

}  // namespace bench
