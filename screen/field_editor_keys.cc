#include "screen/field_editor_keys.h"

namespace screen {

ClassifiedKey ClassifyKey(uint16_t key_word) {
  const uint8_t scan = static_cast<uint8_t>(key_word >> 8);
  const uint8_t ch = static_cast<uint8_t>(key_word);
  auto exit = [](uint16_t code) { return ClassifiedKey{EditKey::kExit, code}; };

  // Esc and Enter end the edit whatever character comes with them.
  if (scan == pc::scan::kEsc) return exit(kExitEsc);
  if (scan == pc::scan::kEnter) return exit(kExitEnter);
  if (scan == pc::scan::kTab && ch == 0x09) return exit(kExitTab);
  if (scan == pc::scan::kTab && ch == 0x00) return exit(kExitShiftTab);
  if (scan == pc::scan::kBackspace) return {EditKey::kBackspace};
  if (ch == 0) {
    if (scan >= kExitF1 && scan <= kExitF10) return exit(scan);
    switch (scan) {
      case kExitUp:
      case kExitPgUp:
      case kExitDown:
      case kExitPgDn:
        return exit(scan);
      case pc::scan::kKey97:
        return exit(kExitKey97);
      case pc::scan::kLeft:
        return {EditKey::kLeft};
      case pc::scan::kRight:
        return {EditKey::kRight};
      case pc::scan::kHome:
        return {EditKey::kHome};
      case pc::scan::kEnd:
        return {EditKey::kEnd};
      case pc::scan::kDel:
        return {EditKey::kDel};
      case pc::scan::kIns:
        return {EditKey::kIns};
      case pc::scan::kCtrlEnd:
        return {EditKey::kCtrlEnd};
      default:
        break;
    }
  }
  return {EditKey::kTyped};
}

}  // namespace screen
