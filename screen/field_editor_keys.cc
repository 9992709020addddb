#include "screen/field_editor_keys.h"

namespace screen {

ClassifiedKey ClassifyKey(uint16_t key_word) {
  const uint8_t scan = static_cast<uint8_t>(key_word >> 8);
  const uint8_t ch = static_cast<uint8_t>(key_word);
  auto exit = [](uint16_t code) { return ClassifiedKey{EditKey::kExit, code}; };

  // Esc and Enter end the edit whatever character comes with them.
  if (scan == 0x01) return exit(kExitEsc);
  if (scan == 0x1C) return exit(kExitEnter);
  if (scan == 0x0F && ch == 0x09) return exit(kExitTab);
  if (scan == 0x0F && ch == 0x00) return exit(kExitShiftTab);
  if (scan == 0x0E) return {EditKey::kBackspace};
  if (ch == 0) {
    if (scan >= kExitF1 && scan <= kExitF10) return exit(scan);
    switch (scan) {
      case kExitUp:
      case kExitPgUp:
      case kExitDown:
      case kExitPgDn:
        return exit(scan);
      case 0x97:
        return exit(kExitKey97);
      case 0x4B:
        return {EditKey::kLeft};
      case 0x4D:
        return {EditKey::kRight};
      case 0x47:
        return {EditKey::kHome};
      case 0x4F:
        return {EditKey::kEnd};
      case 0x53:
        return {EditKey::kDel};
      case 0x52:
        return {EditKey::kIns};
      case 0x75:
        return {EditKey::kCtrlEnd};
      default:
        break;
    }
  }
  return {EditKey::kTyped};
}

}  // namespace screen
