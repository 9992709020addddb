// How the field editor sorts a BIOS key word (scan code × 256 + character):
// keys that end the edit (with the code the caller gets back), editing keys,
// and everything else, which is a typed character. Several keys count only
// with character 0, so that the keypad types digits while Num Lock is on.
#pragma once

#include <cstdint>

namespace screen {

// Exit codes the editor hands back besides the keys' scan codes.
constexpr uint16_t kExitEsc = 1;
constexpr uint16_t kExitTab = 15;
constexpr uint16_t kExitShiftTab = 150;
constexpr uint16_t kExitEnter = 28;
constexpr uint16_t kExitF1 = 59;
constexpr uint16_t kExitF10 = 68;
constexpr uint16_t kExitUp = 72;
constexpr uint16_t kExitPgUp = 73;
constexpr uint16_t kExitLeft = 75;
constexpr uint16_t kExitRight = 77;
constexpr uint16_t kExitDown = 80;
constexpr uint16_t kExitPgDn = 81;
constexpr uint16_t kExitKey97 = 151;
constexpr uint16_t kExitDisplay = 0;
constexpr uint16_t kExitBadMode = 255;

enum class EditKey { kExit, kLeft, kRight, kHome, kEnd, kDel, kBackspace, kIns, kCtrlEnd, kTyped };

struct ClassifiedKey {
  EditKey kind = EditKey::kTyped;
  uint16_t exit_code = 0;  // for kExit
};

ClassifiedKey ClassifyKey(uint16_t key_word);

}  // namespace screen
