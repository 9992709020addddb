#include "records/upper_case.h"

#include <algorithm>

#include "formats/name_key.h"

namespace records {

char UpperChar(char c) { return formats::UpperCp437(c); }

std::string UpperText(std::string_view text) {
  std::string out(text.substr(0, 80));
  std::transform(out.begin(), out.end(), out.begin(), UpperChar);
  return out;
}

}  // namespace records
