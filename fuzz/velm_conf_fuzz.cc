// velm's reader of velm.conf on any text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "velm/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const velm::ParsedSettings parsed = velm::ParseSettings(text);
  const velm::Settings& s = parsed.settings;
  fuzz::Check(s.width_in >= 3 && s.width_in <= 20, "width outside 3-20");
  fuzz::Check(s.height_in >= 2 && s.height_in <= 12, "height outside 2-12");
  fuzz::Check(s.font_size_pt >= 6 && s.font_size_pt <= 36, "font size outside 6-36");
  fuzz::Check(static_cast<int>(s.return_address.size()) <= velm::kMaxReturnAddressLines,
              "too many return address lines");
  for (const std::string& line : s.return_address)
    fuzz::Check(fuzz::IsValidUtf8(line), "a return address line that is not UTF-8");
  fuzz::Check(!s.font.empty() && fuzz::IsValidUtf8(s.font), "an empty font or one not UTF-8");
  for (const std::string& problem : parsed.problems)
    fuzz::Check(problem.starts_with("velm.conf line "), "a problem that names no line");
  return 0;
}
