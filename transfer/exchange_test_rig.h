// For the import and export tests: a headless run with an empty data base
// open and the frame drawn, text files put in and read back as bytes, and the
// stored records listed in name-index order.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "book/program_rig.h"
#include "pc/halt.h"
#include "records/address_record.h"
#include "transfer/export.h"
#include "transfer/import.h"

namespace transfer::testing {

struct ExchangeRig : book::ProgramRig {
  explicit ExchangeRig(const std::string& keys = "") : ProgramRig(keys) {
    MakeDatabase();
    display.screen.DrawFrame();
  }

  void PutFile(const std::string& name, const std::string& text) {
    files.files[name].assign(text.begin(), text.end());
  }
  std::string FileText(const std::string& name) const {
    const auto& bytes = files.files.at(name);
    return std::string(bytes.begin(), bytes.end());
  }

  void Store(const records::AddressRecord& record) { book.Add(record); }
  // The Export command for the records carrying `tag`.
  void Export() { ExportAddresses(display, book, tag); }
  std::string tag = "*";

  // Every record the index leads to, in key order.
  std::vector<records::AddressRecord> Stored() {
    std::vector<records::AddressRecord> out;
    book.ResetPosition();
    int32_t n = 0;
    std::string key;
    while (book.Next(n, key)) out.push_back(book.Get(n));
    book.ResetPosition();
    return out;
  }

  // Runs `step`; the exit code when it ended the program, else nothing.
  static std::optional<int> HaltCode(const std::function<void()>& step) {
    try {
      step();
    } catch (const pc::HaltRequest& halt) {
      return halt.code;
    }
    return std::nullopt;
  }

  // The text of a row from `column` on, `width` characters.
  std::string Text(int column, int row, std::size_t width) const {
    return screen.RowText(row).substr(static_cast<std::size_t>(column - 1), width);
  }
};

}  // namespace transfer::testing
