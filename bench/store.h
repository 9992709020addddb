// One store under the benchmark: the four phases of the workload, timed the
// same way for every store.
#pragma once

#include "bench/phase_times.h"

namespace bench {

class Store {
 public:
  virtual ~Store() = default;

  PhaseResult Run(Phase phase) {
    PhaseResult r;
    Stopwatch watch;
    Begin();
    switch (phase) {
      case kAdd:
        Add();
        break;
      case kLookup:
        Lookup(r);
        break;
      case kWalk:
        Walk(r);
        break;
      case kDelete:
        Delete();
        break;
      default:
        break;
    }
    End(r);
    r.seconds = watch.Seconds();
    return r;
  }

 protected:
  // Around every phase, inside the time: a transaction, counters.
  virtual void Begin() = 0;
  virtual void End(PhaseResult& r) = 0;
  virtual void Add() = 0;
  virtual void Lookup(PhaseResult& r) = 0;
  virtual void Walk(PhaseResult& r) = 0;
  virtual void Delete() = 0;
};

}  // namespace bench
