// The workload on the record storage engine, on real files in a directory,
// one phase at a time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bench/counting_files.h"
#include "bench/phase_times.h"
#include "bench/store.h"
#include "bench/workload.h"
#include "engine/engine.h"
#include "frontends/headless.h"
#include "pc/clock.h"
#include "pc/machine.h"

namespace bench {

class EngineRun final : public Store {
 public:
  EngineRun(const Workload& w, const std::string& directory);
  ~EngineRun() override;

 private:
  void Begin() override { files_.reads = files_.writes = 0; }
  void End(PhaseResult& r) override { r.transfers = files_.reads + files_.writes; }
  void Add() override;
  void Lookup(PhaseResult& r) override;
  void Walk(PhaseResult& r) override;
  void Delete() override;

  const Workload& w_;
  frontends::HeadlessFrontEnd screen_;
  pc::RealClock clock_;
  std::unique_ptr<pc::DosFiles> posix_;
  CountingFiles files_;
  pc::Machine machine_;
  engine::Engine e_;
  engine::RecordFile data_;
  engine::KeyIndex index_;
  std::vector<int32_t> numbers_;  // the record number each record got
};

}  // namespace bench
