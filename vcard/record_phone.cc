#include "vcard/record_phone.h"

#include "text/ascii_case.h"

namespace vcard {
namespace {

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  std::size_t a = 0, b = s.size();
  while (a < b && blank(s[a])) ++a;
  while (b > a && blank(s[b - 1])) --b;
  return s.substr(a, b - a);
}

}  // namespace

RecordPhone ReadRecordPhone(std::string_view value) {
  RecordPhone p;
  std::string number(Trim(value)), ext;
  const std::string lower = text::AsciiLower(number);
  if (lower.starts_with("tel:")) {
    number.erase(0, 4);
    const std::size_t semi = number.find(';');
    if (semi != std::string::npos) {
      const std::string params = text::AsciiLower(number.substr(semi));
      if (const std::size_t e = params.find(";ext="); e != std::string::npos)
        ext = number.substr(semi + e + 5, params.find(';', e + 1) - e - 5);
      number.resize(semi);
    }
  } else if (lower.find_first_of("x#") != std::string::npos) {  // every mark has one
    for (const char* mark : {"extension", "ext.", "ext", "x", "#"}) {
      const std::size_t at = lower.find(mark);
      if (at == std::string::npos || at == 0) continue;
      ext = number.substr(at + std::string_view(mark).size());
      number.resize(at);
      break;
    }
  }
  std::string digits;
  for (const char c : number)
    if (c >= '0' && c <= '9') digits += c;
  if (digits.size() == 11 && digits[0] == '1') digits.erase(0, 1);
  for (const char c : ext)
    if (c >= '0' && c <= '9') p.ext += c;
  if (digits.size() == 10) {
    p.digits = digits;
    p.fits = true;
  } else if (digits.size() == 7) {
    p.digits = "   " + digits;
    p.fits = true;
  } else if (digits.empty() && !p.ext.empty()) {
    p.fits = true;  // an extension alone, as a card of a record with no number holds it
  }
  return p;
}

}  // namespace vcard
