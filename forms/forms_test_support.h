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

#include "book/program_rig.h"
#include "engine/record_file.h"
#include "forms/entry_form.h"
#include "forms/record_operations.h"
#include "pc/halt.h"
#include "records/address_record.h"
#include "records/name_key.h"
#include "resident/velm_printer.h"
#include "resident/zip_key.h"

namespace forms::testing {

using namespace records;  // the tests speak of records throughout
using book::ProgramRig;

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
  int32_t Store(const AddressRecord& record) { return book.Add(record); }
  AddressRecord Stored(int32_t n) { return book.Get(n); }
  int32_t Live() { return book.LiveCount(); }
  // Every (key, record number) entry in key order. Forgets the index position.
  std::vector<std::pair<std::string, int32_t>> Entries() {
    std::vector<std::pair<std::string, int32_t>> entries;
    book.ResetPosition();
    int32_t n = 0;
    std::string key;
    while (book.Next(n, key)) entries.emplace_back(key, n);
    return entries;
  }

  // The operations with this rig's screen, printer, book and form state.
  void EditAddress(AddressRecord& record, bool& abort, bool print_permission) {
    forms::EditAddress(display, printer, form, record, abort, print_permission);
  }
  void AddAddress(AddState& add, AddressRecord& record) {
    forms::AddAddress(display, printer, book, form, add, record);
  }
  void EditCurrent(AddressRecord& record, int32_t& n, std::string& key) {
    forms::EditCurrent(display, printer, book, form, record, n, key);
  }

  // Runs `run`, which must stop waiting for a key after the script is used up.
  void RunUntilScriptEnds(const std::function<void()>& run) {
    try {
      run();
      ADD_FAILURE() << "returned with keys to spare or without waiting for one";
    } catch (const pc::HaltRequest& halt) {
      EXPECT_EQ(halt.message, "key script exhausted");
    }
  }

  resident::VelmPrinter printer{display};
  // F2 asks ZIPKEY, as in the program; a test makes it resident or not.
  resident::ZipKeyDirectory zip_directory{machine};
  FormState form{.zip_directory = &zip_directory};

  // `count` characters of a screen row from a 1-based column.
  std::string Cells(int column, int row, std::size_t count) const {
    return screen.RowText(row).substr(static_cast<std::size_t>(column - 1), count);
  }
};

}  // namespace forms::testing
