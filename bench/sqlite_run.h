// The same workload on SQLite: a table of (id, name key, 251-byte record)
// with an index on (name key, id), each phase in one transaction, SQLite's
// settings left as they come.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "bench/phase_times.h"
#include "bench/store.h"
#include "bench/workload.h"

namespace bench {

class SqliteRun final : public Store {
 public:
  SqliteRun(const Workload& w, const std::string& directory);
  ~SqliteRun() override;

 private:
  void Begin() override;
  void End(PhaseResult& r) override;
  void Add() override;
  void Lookup(PhaseResult& r) override;
  void Walk(PhaseResult& r) override;
  void Delete() override;
  void Exec(const char* sql);

  const Workload& w_;
  sqlite3* db_ = nullptr;
  std::vector<sqlite3_int64> ids_;  // the id each record got
};

}  // namespace bench
