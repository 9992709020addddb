#include "screen/field_editor_template.h"

#include <string_view>

namespace screen {
namespace {

bool Printable(uint8_t c) { return c >= 0x20 && c <= 0x7E; }
bool Digit(uint8_t c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsNumberField(char field_type) { return field_type == kNumberField; }

bool IsInputPosition(char field_type, char template_char) {
  const std::string_view inputs = IsNumberField(field_type) ? "#$,*@." : "|#&~><";
  return inputs.find(template_char) != std::string_view::npos;
}

std::optional<char> FilterTyped(char field_type, char template_char, uint8_t c) {
  if (IsNumberField(field_type)) {
    if (Digit(c) || std::string_view(" ,$-+").find(static_cast<char>(c)) != std::string_view::npos)
      return static_cast<char>(c);
    return std::nullopt;
  }
  switch (template_char) {
    case '|':
      if (c == 0x00 || c == 0xFD) return std::nullopt;
      return static_cast<char>(c);
    case '#':
      if (!Printable(c)) return std::nullopt;
      return static_cast<char>(c);
    case '&':
      if (!Digit(c)) return std::nullopt;
      return static_cast<char>(c);
    case '~':
      if (Digit(c) || (c >= 'A' && c <= 'F')) return static_cast<char>(c);
      if (c >= 'a' && c <= 'f') return static_cast<char>(c - 'a' + 'A');
      return std::nullopt;
    case '>':
      if (!Printable(c)) return std::nullopt;
      if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
      return static_cast<char>(c);
    case '<':
      if (!Printable(c)) return std::nullopt;
      if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
      return static_cast<char>(c);
    default:
      return std::nullopt;
  }
}

FieldLayout::FieldLayout(char field_type, std::string_view field_template) {
  for (std::size_t i = 0; i < field_template.size(); ++i)
    if (IsInputPosition(field_type, field_template[i])) positions_.push_back(static_cast<int>(i));
}

int FieldLayout::RunEnd(int k) const {
  while (k + 1 < InputCount() && !StartsRun(k + 1)) ++k;
  return k;
}

}  // namespace screen
