#include "records/postcode.h"

#include "records/trim_right.h"

namespace records {

bool IsLetterPostcode(std::string_view code) {
  if (TrimRight(code).empty()) return false;
  return code[0] >= 'A' && code[0] <= 'Z';
}

}  // namespace records
