// How the field editor sorts a BIOS key word (scan code × 256 + character):
// keys that end the edit (with the code the caller gets back), editing keys,
// and everything else, which is a typed character. Several keys count only
// with character 0, so that the keypad types digits while Num Lock is on.
#pragma once

#include <cstdint>

#include "pc/pc_keys.h"

namespace screen {

// Exit codes the editor hands back: the scan code of the ending key, and
// Shift-Tab's code of its own (Tab and Shift-Tab share a scan code).
constexpr uint16_t kExitEsc = pc::scan::kEsc;
constexpr uint16_t kExitTab = pc::scan::kTab;
constexpr uint16_t kExitShiftTab = 150;
constexpr uint16_t kExitEnter = pc::scan::kEnter;
constexpr uint16_t kExitF1 = pc::scan::kF1;
constexpr uint16_t kExitF2 = pc::scan::kF2;
constexpr uint16_t kExitF7 = pc::scan::kF7;
constexpr uint16_t kExitF8 = pc::scan::kF8;
constexpr uint16_t kExitF9 = pc::scan::kF9;
constexpr uint16_t kExitF10 = pc::scan::kF10;
constexpr uint16_t kExitUp = pc::scan::kUp;
constexpr uint16_t kExitPgUp = pc::scan::kPgUp;
constexpr uint16_t kExitLeft = pc::scan::kLeft;
constexpr uint16_t kExitRight = pc::scan::kRight;
constexpr uint16_t kExitDown = pc::scan::kDown;
constexpr uint16_t kExitPgDn = pc::scan::kPgDn;
constexpr uint16_t kExitKey97 = pc::scan::kKey97;
constexpr uint16_t kExitDisplay = 0;
constexpr uint16_t kExitBadMode = 255;

enum class EditKey { kExit, kLeft, kRight, kHome, kEnd, kDel, kBackspace, kIns, kCtrlEnd, kTyped };

struct ClassifiedKey {
  EditKey kind = EditKey::kTyped;
  uint16_t exit_code = 0;  // for kExit
};

ClassifiedKey ClassifyKey(uint16_t key_word);

}  // namespace screen
