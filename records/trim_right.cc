#include "records/trim_right.h"

namespace records {

std::string_view TrimmedRight(std::string_view text) {
  text = text.substr(0, 80);
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string TrimRight(std::string_view text) { return std::string(TrimmedRight(text)); }

}  // namespace records
