#include "screen/field_editor_keys.h"

namespace screen {

ClassifiedKey ClassifyKey(uint16_t key_word) {
  const uint8_t scan = static_cast<uint8_t>(key_word >> 8);
  const uint8_t ch = static_cast<uint8_t>(key_word);
  auto exit = [](uint16_t code) { return ClassifiedKey{EditKey::kExit, code}; };

  // Esc and Enter end the edit whatever character comes with them.
  if (scan == platform::scan::kEsc) return exit(kExitEsc);
  if (scan == platform::scan::kEnter) return exit(kExitEnter);
  if (scan == platform::scan::kTab && ch == 0x09) return exit(kExitTab);
  if (scan == platform::scan::kTab && ch == 0x00) return exit(kExitShiftTab);
  if (scan == platform::scan::kBackspace) return {EditKey::kBackspace};
  if (ch == 0) {
    if (scan >= kExitF1 && scan <= kExitF10) return exit(scan);
    switch (scan) {
      case kExitUp:
      case kExitPgUp:
      case kExitDown:
      case kExitPgDn:
        return exit(scan);
      case platform::scan::kKey97:
        return exit(kExitKey97);
      case platform::scan::kLeft:
        return {EditKey::kLeft};
      case platform::scan::kRight:
        return {EditKey::kRight};
      case platform::scan::kHome:
        return {EditKey::kHome};
      case platform::scan::kEnd:
        return {EditKey::kEnd};
      case platform::scan::kDel:
        return {EditKey::kDel};
      case platform::scan::kIns:
        return {EditKey::kIns};
      case platform::scan::kCtrlEnd:
        return {EditKey::kCtrlEnd};
      default:
        break;
    }
  }
  return {EditKey::kTyped};
}

}  // namespace screen
