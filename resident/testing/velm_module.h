// A resident VELM for tests: a chain of test modules (see resident_modules.h)
// in which the module named "VELM" notes, at every call of its command
// routine, what a real VELM would find: its command code, the registers
// pointing at its interface record and the text screen holding the address.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "pc/memory.h"
#include "resident/testing/resident_modules.h"

namespace resident::testing {

constexpr std::size_t kTextPageBytes = 80 * 25 * 2;

struct VelmCall {
  uint32_t command_code = 0;
  pc::FarPtr es_di{};
  bool cursor_hidden = false;
  std::array<uint8_t, kTextPageBytes> page{};  // cells: character, attribute

  // Characters and attribute of a cell, columns and rows counted from 1.
  uint8_t Char(int col, int row) const { return page[Index(col, row)]; }
  uint8_t Attr(int col, int row) const { return page[Index(col, row) + 1]; }
  // `count` characters of a row from `col` on.
  std::string Text(int col, int row, int count) const;

 private:
  static std::size_t Index(int col, int row) {
    return static_cast<std::size_t>(2 * (80 * (row - 1) + (col - 1)));
  }
};

class TestVelm {
 public:
  // The modules `names`, chained in that order; one of them should be "VELM".
  TestVelm(pc::Machine& machine, const std::vector<std::string>& names,
           ChainAnswer answer = ChainAnswer::kInRegisters);

  // Unhooks the modules from INT 16h, as if they had left memory.
  void Remove();

  pc::FarPtr record() const { return record_; }
  const std::vector<VelmCall>& calls() const { return *calls_; }
  const ModuleLog& log() const { return *modules_.log; }

 private:
  pc::Machine& machine_;
  pc::FarPtr previous_int16_;
  TestModules modules_;
  pc::FarPtr record_{};
  std::shared_ptr<std::vector<VelmCall>> calls_ = std::make_shared<std::vector<VelmCall>>();
};

}  // namespace resident::testing
