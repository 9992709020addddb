// For the tests of the form and the record operations: a program rig with an
// empty data base, records stored as Add stores them, the index read back in
// key order, and a way to stop a run at the moment it waits for a key that the
// script no longer has, so the screen can be looked at just then.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/record_file.h"
#include "platform/halt.h"
#include "records/address_record.h"
#include "records/name_key.h"
#include "records/program_rig.h"

namespace records::testing {

inline std::string Repeat(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += key;
  return keys;
}

// The keys that move the form from Title to field `number`.
inline std::string ToField(int number) { return Repeat("<Down>", number - 1); }

inline AddressRecord Person(const std::string& last, const std::string& first,
                            const std::string& company = "") {
  AddressRecord r;
  r.LastName = last;
  r.FirstName = first;
  r.Company = company;
  r.City = "Albany";
  r.State = "NY";
  return r;
}

struct FormsRig : ProgramRig {
  explicit FormsRig(const std::string& keys = "") : ProgramRig(keys) { MakeDatabase(); }

  // Stored and indexed as Add does it; the record's number.
  int32_t Store(const AddressRecord& record) {
    const AddressRecordBytes bytes = record.ToBytes();
    int32_t n = 0;
    ctx.engine.AddRec(ctx.AddressFile, n, bytes.data());
    std::string key = RecordKey(record).str();
    ctx.engine.AddKey(ctx.NameIndex, n, key);
    return n;
  }

  AddressRecord Stored(int32_t n) {
    AddressRecordBytes bytes{};
    ctx.engine.GetRec(ctx.AddressFile, n, bytes.data());
    return AddressRecord::Parse(bytes);
  }

  int32_t Live() const { return engine::LiveRecordCount(ctx.AddressFile); }

  // Every (key, record number) entry in key order. Forgets the index position.
  std::vector<std::pair<std::string, int32_t>> Entries() {
    std::vector<std::pair<std::string, int32_t>> entries;
    engine::Engine::ResetKeyPosition(ctx.NameIndex);
    int32_t n = 0;
    std::string key;
    for (;;) {
      ctx.engine.NextKey(ctx.NameIndex, n, key);
      if (!ctx.engine.EngineOk) break;
      entries.emplace_back(key, n);
    }
    return entries;
  }

  // Runs `run`, which must stop waiting for a key after the script is used up.
  void RunUntilScriptEnds(const std::function<void()>& run) {
    try {
      run();
      ADD_FAILURE() << "returned with keys to spare or without waiting for one";
    } catch (const platform::HaltRequest& halt) {
      EXPECT_EQ(halt.message, "key script exhausted");
    }
  }

  // `count` characters of a screen row from a 1-based column.
  std::string Cells(int column, int row, std::size_t count) const {
    return screen.RowText(row).substr(static_cast<std::size_t>(column - 1), count);
  }
};

}  // namespace records::testing
