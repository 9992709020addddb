// The vCard parser on any bytes: whatever a phone, a mail program or a
// damaged file hands it.
//
// Input: the bytes of a .vcf file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "vcard/vcard.h"

namespace {

// Every text a card gives is UTF-8 (NUL bytes of the input pass through).
void CheckText(std::string_view text) {
  std::string without_nul;
  for (const char c : text)
    if (c != '\0') without_nul += c;
  fuzz::Check(fuzz::IsValidUtf8(without_nul), "a card's text is not UTF-8");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const vcard::ParsedCards parsed = vcard::ParseVcards(bytes);

  // Line numbers point into the file, in order.
  const int lines = 1 + static_cast<int>(size);
  int last = 0;
  for (const vcard::Card& card : parsed.cards) {
    fuzz::Check(card.line_number > last && card.line_number <= lines, "card line number");
    last = card.line_number;
    for (const std::string* text : {&card.family, &card.given, &card.additional, &card.prefix,
                                    &card.suffix, &card.formatted_name, &card.organization})
      CheckText(*text);
    for (const vcard::Address& a : card.addresses) {
      for (const std::string& line : a.street) CheckText(line);
      for (const std::string* text :
           {&a.po_box, &a.extended, &a.locality, &a.region, &a.postal_code, &a.country})
        CheckText(*text);
    }
    for (const vcard::Phone& p : card.phones) CheckText(p.value);
  }
  for (const vcard::Problem& p : parsed.problems)
    fuzz::Check(p.line_number >= 1 && p.line_number <= lines, "problem line number");

  // Decoding never grows quoted-printable text, and is the same twice.
  fuzz::Check(vcard::DecodeQuotedPrintable(bytes).size() <= size, "quoted-printable grew");
  fuzz::Check(vcard::ParseVcards(bytes).cards.size() == parsed.cards.size(), "not repeatable");
  return 0;
}
