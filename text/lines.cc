#include "text/lines.h"

namespace text {

std::string_view NextLine(std::string_view bytes, std::size_t& pos) {
  std::size_t eol = bytes.find_first_of("\r\n", pos);
  if (eol == std::string_view::npos) eol = bytes.size();
  const std::string_view line = bytes.substr(pos, eol - pos);
  pos = eol;
  if (pos < bytes.size() && bytes[pos] == '\r') ++pos;
  if (pos < bytes.size() && bytes[pos] == '\n' && (pos == eol || bytes[pos - 1] == '\r')) ++pos;
  return line;
}

}  // namespace text
