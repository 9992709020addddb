// The headless front end: keys come from a key script, the screen stays in
// memory where tests read its cells and a dump can be written. All script
// keys count as typed ahead; when the program waits for a key and none is
// left, the run ends with exit code 124 and "key script exhausted".
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "pc/front_end.h"

namespace frontends {

constexpr int kScriptExhaustedExit = 124;

struct Cell {
  uint8_t ch = 0;
  uint8_t attr = 0;
};

class HeadlessFrontEnd final : public pc::FrontEnd {
 public:
  explicit HeadlessFrontEnd(std::vector<uint16_t> keys = {}, bool monochrome = false)
      : keys_(keys.begin(), keys.end()), monochrome_(monochrome) {}

  void AddKeys(const std::vector<uint16_t>& keys) {
    keys_.insert(keys_.end(), keys.begin(), keys.end());
  }
  std::size_t KeysLeft() const { return keys_.size(); }

  void Attach(const pc::Memory& memory) override { memory_ = &memory; }
  bool Monochrome() const override { return monochrome_; }
  void Present() override {}
  uint16_t WaitKey() override;
  std::optional<uint16_t> PollKey() override;
  void Bell() override { ++bells_; }
  void Suspend() override { ++suspends_; }
  void Resume() override {}
  void Shutdown() override {}

  int bells() const { return bells_; }
  int suspends() const { return suspends_; }

  // Screen access, columns and rows 1-based as the program counts them.
  Cell CellAt(int col, int row) const;
  // The characters of a row (80 bytes, code page 437).
  std::string RowText(int row) const;
  // 25 lines of UTF-8 text, each ended by "\n", trailing blanks kept.
  std::string Dump() const;
  // Cursor (1-based) and whether its shape hides it.
  int CursorCol() const;
  int CursorRow() const;
  bool CursorHidden() const;

 private:
  const pc::Memory* memory_ = nullptr;
  std::deque<uint16_t> keys_;
  bool monochrome_;
  int bells_ = 0;
  int suspends_ = 0;
};

}  // namespace frontends
