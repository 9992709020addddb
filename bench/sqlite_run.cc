#include "bench/sqlite_run.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

namespace {

// Any failure ends the benchmark: its figures would mean nothing.
void Check(int rc, sqlite3* db, const char* what) {
  if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
  std::fprintf(stderr, "sqlite: %s: %s\n", what, sqlite3_errmsg(db));
  std::exit(1);
}

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    Check(sqlite3_prepare_v2(db, sql, -1, &s_, nullptr), db, sql);
  }
  ~Statement() { sqlite3_finalize(s_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void BindText(int i, const std::string& text) {
    sqlite3_bind_text(s_, i, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  int Step() {
    const int rc = sqlite3_step(s_);
    Check(rc, db_, "step");
    return rc;
  }
  void Reset() { sqlite3_reset(s_); }
  sqlite3_stmt* get() { return s_; }

 private:
  sqlite3* db_;
  sqlite3_stmt* s_ = nullptr;
};

int Counter(sqlite3* db, int what) {
  int current = 0, highest = 0;
  sqlite3_db_status(db, what, &current, &highest, 1);
  return current;
}

}  // namespace

SqliteRun::SqliteRun(const Workload& w, const std::string& directory)
    : w_(w), ids_(w.records.size()) {
  const std::string path = directory + "/velmdb.sqlite";
  std::remove(path.c_str());
  Check(sqlite3_open(path.c_str(), &db_), db_, "open");
  Exec(
      "CREATE TABLE addr(id INTEGER PRIMARY KEY, name TEXT NOT NULL, rec BLOB NOT NULL);"
      "CREATE INDEX addr_name ON addr(name, id);");
}

SqliteRun::~SqliteRun() { sqlite3_close(db_); }

void SqliteRun::Exec(const char* sql) {
  Check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), db_, sql);
}

void SqliteRun::Begin() {
  Counter(db_, SQLITE_DBSTATUS_CACHE_MISS);
  Counter(db_, SQLITE_DBSTATUS_CACHE_WRITE);
  Exec("BEGIN");
}

void SqliteRun::End(PhaseResult& r) {
  Exec("COMMIT");
  r.transfers = static_cast<uint64_t>(Counter(db_, SQLITE_DBSTATUS_CACHE_MISS)) +
                static_cast<uint64_t>(Counter(db_, SQLITE_DBSTATUS_CACHE_WRITE));
}

void SqliteRun::Add() {
  Statement insert(db_, "INSERT INTO addr(name, rec) VALUES(?1, ?2)");
  for (std::size_t i = 0; i < w_.records.size(); ++i) {
    insert.BindText(1, w_.keys[i]);
    sqlite3_bind_blob(insert.get(), 2, w_.records[i].data(), records::kAddressRecordSize,
                      SQLITE_STATIC);
    insert.Step();
    insert.Reset();
    ids_[i] = sqlite3_last_insert_rowid(db_);
  }
}

void SqliteRun::Lookup(PhaseResult& r) {
  // The engine's SearchKey: the first entry whose key is not less.
  Statement search(db_, "SELECT id, name FROM addr WHERE name >= ?1 ORDER BY name, id LIMIT 1");
  for (const std::string& key : w_.lookup_keys) {
    search.BindText(1, key);
    if (search.Step() == SQLITE_ROW) {
      const auto* name = sqlite3_column_text(search.get(), 1);
      r.checked += static_cast<std::size_t>(sqlite3_column_bytes(search.get(), 1)) == key.size() &&
                   std::memcmp(name, key.data(), key.size()) == 0;
    }
    search.Reset();
  }
}

void SqliteRun::Walk(PhaseResult& r) {
  Statement walk(db_, "SELECT id, rec FROM addr ORDER BY name, id");
  uint8_t buffer[records::kAddressRecordSize];
  while (walk.Step() == SQLITE_ROW) {
    std::memcpy(buffer, sqlite3_column_blob(walk.get(), 1), sizeof buffer);
    ++r.checked;
  }
}

void SqliteRun::Delete() {
  Statement remove(db_, "DELETE FROM addr WHERE id = ?1");
  for (std::size_t i : w_.deletions) {
    sqlite3_bind_int64(remove.get(), 1, ids_[i]);
    remove.Step();
    remove.Reset();
  }
}

}  // namespace bench
