/*
 * Checks EditCard against card files from several CardDAV servers, keeping the real bytes of each
 * file. Each case reads a card, takes its record the way an import would, changes one part and
 * builds the fresh card with RecordToVcard. The test then asserts that only the owned lines
 * changed, that the expected lines appear, and that the edited card reads back to the changed
 * record. Further tests cover an unchanged record giving identical bytes, LF line ends with a
 * folded line, and a quoted-printable 2.1 value.
 */
#include "vcard/card_editor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "records/record_fingerprint.h"
#include "vcard/address_card.h"
#include "vcard/vcard.h"

namespace vcard {
namespace {

// A fixed REV lets the expected REV lines be written out in full.
constexpr const char* kRev = "20260102T030405Z";

// Read in binary so CR LF line ends reach EditCard unaltered.
std::string ReadCard(const std::string& name) {
  std::ifstream in(std::string(VCARD_TESTDATA) + "/carddav/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

records::AddressRecord RecordOf(const std::string& card) {
  const ParsedCards parsed = ParseVcards(card);
  EXPECT_EQ(parsed.cards.size(), 1u);
  return CardToRecord(parsed.cards.at(0)).record;
}

// Each entry keeps its "\n" and any CR before it, so comparisons also check line ends. A fold's
// continuation is its own entry, and trailing text without a newline is kept too.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t nl; (nl = bytes.find('\n', start)) != std::string::npos; start = nl + 1)
    out.push_back(bytes.substr(start, nl + 1 - start));
  if (start < bytes.size()) out.push_back(bytes.substr(start));
  return out;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

struct Case {
  const char* card;
  const char* what;
  std::function<void(records::AddressRecord&)> change;
  OwnedParts parts;
  std::vector<std::string> gone;   // lines of the card that must change or go
  std::vector<std::string> there;  // lines the edited card must hold
};

// Every line of the card but those owned and changed is kept byte for byte,
// the record reads back from the edited card as it was written, and the
// card's own lines say what the edit did.
TEST(EditCard, ChangesOnlyTheOwnedPropertiesOfRealCards) {
  // A replaced line is rebuilt from its parsed parameters, so "type=HOME" comes back as
  // "TYPE=HOME", while untouched lines keep their case. An existing REV keeps its own parameters,
  // such as VALUE in the nextcloud card.
  const std::vector<Case> cases = {
      {"radicale.vcf",
       "street and ZIP edited: the work address (the one read) changes, the "
       "home address and the country stay",
       [](auto& r) {
         r.Street1 = "3 Main St";
         r.Zip = "62702";
       },
       {.address = true},
       {"ADR;TYPE=WORK:;;1 Main St\\, Suite 4;Springfield;IL;62701;\r\n"},
       {"ADR;TYPE=WORK:;;3 Main St;Springfield;IL;62702;\r\n",
        "ADR;TYPE=HOME:;;12 Elm St;Springfield;IL;62704;USA\r\n", "REV:20260102T030405Z\r\n"}},
      {"radicale.vcf",
       "company renamed: the department stays",
       [](auto& r) { r.Company = "Smith & Sons"; },
       {.company = true},
       {"ORG:Smith Hardware;Sales\r\n"},
       {"ORG:Smith & Sons;Sales\r\n"}},
      {"nextcloud.vcf",
       "phone cleared: the work phone goes, the fax stays",
       [](auto& r) { r.Phone = ""; },
       {.phone = true},
       {"TEL;TYPE=WORK,VOICE:503-555-0142\r\n"},
       {"TEL;TYPE=FAX:503-555-0143\r\n", "REV;VALUE=DATE-AND-OR-TIME:20260102T030405Z\r\n"}},
      {"nextcloud.vcf",
       "title and name: N's prefix and FN",
       [](auto& r) {
         r.Title = "Prof.";
         r.LastName = "Lee-Park";
       },
       {.name = true},
       {"N:Lee;Ann;;Dr.;\r\n", "FN:Dr. Ann Lee\r\n"},
       {"N:Lee-Park;Ann;;Prof.;\r\n", "FN:Prof. Ann Lee-Park\r\n"}},
      {"icloud.vcf",
       "address of a private person: the home ADR (the one read) changes, its group "
       "and country stay, and so does the other address",
       [](auto& r) { r.City = "Sevilla"; },
       {.address = true},
       {"item4.ADR;type=HOME:;;Calle Mayor 3;Madrid;;28013;Spain\r\n"},
       {"item4.ADR;TYPE=HOME:;;Calle Mayor 3;Sevilla;;28013;Spain\r\n", "item4.X-ABADR:es\r\n",
        "item3.ADR;type=pref:;;88 Bay Street\\nApt 5;San Francisco;CA;94133;United States\r\n"}},
      {"google.vcf",
       "a company added: ORG before END, nothing else touched",
       [](auto& r) { r.Company = "Harbor Books"; },
       {.company = true},
       {},
       {"ORG:Harbor Books\r\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.card) + ": " + c.what);
    const std::string card = ReadCard(c.card);
    records::AddressRecord record = RecordOf(card);
    c.change(record);
    const std::string edited = EditCard(card, RecordToVcard(record), c.parts, kRev);

    const std::vector<std::string> before = Lines(card), after = Lines(edited);
    for (const std::string& line : before) {
      // REV is rewritten whenever something changed, so its old line must go along with those
      // listed in gone. Every other old line must survive byte for byte.
      const bool owned_change = Contains(c.gone, line) || line.starts_with("REV");
      EXPECT_EQ(Contains(after, line), !owned_change) << line;
    }
    for (const std::string& line : c.there) EXPECT_TRUE(Contains(after, line)) << line;
    // The fingerprints match only if the edited card imports back to the changed record, so the
    // right ADR or TEL was edited.
    EXPECT_EQ(records::ContactFingerprint(RecordOf(edited)), records::ContactFingerprint(record));
    EXPECT_TRUE(edited.ends_with("END:VCARD\r\n"));
  }
}

// With no part marked, the card comes back as the same bytes, even though the fresh card is
// formatted differently.
TEST(EditCard, NothingChangedIsTheSameBytes) {
  for (const char* name : {"radicale.vcf", "nextcloud.vcf", "icloud.vcf", "google.vcf"}) {
    const std::string card = ReadCard(name);
    EXPECT_EQ(EditCard(card, RecordToVcard(RecordOf(card)), {}, kRev), card) << name;
  }
}

// The card has no ADR, so the fresh one is added before END, then REV. Both use the card's LF
// ends, and the folded NOTE stays as it was.
TEST(EditCard, KeepsTheLineEndsAndFoldingOfTheCard) {
  // A card with LF line ends, a folded NOTE and no REV.
  const std::string card =
      "BEGIN:VCARD\nVERSION:4.0\nUID:urn:uuid:1\nFN:Bo Ek\nN:Ek;Bo;;;\n"
      "NOTE:a long note that was folded by the program that\n  wrote it\n"
      "TEL;TYPE=cell:+46 8 123 456\nEND:VCARD\n";
  records::AddressRecord record = RecordOf(card);
  record.Street1 = "Storgatan 1";
  const std::string edited = EditCard(card, RecordToVcard(record), {.address = true}, kRev);
  EXPECT_EQ(edited,
            "BEGIN:VCARD\nVERSION:4.0\nUID:urn:uuid:1\nFN:Bo Ek\nN:Ek;Bo;;;\n"
            "NOTE:a long note that was folded by the program that\n  wrote it\n"
            "TEL;TYPE=cell:+46 8 123 456\nADR;TYPE=home:;;Storgatan 1;;;;\n"
            "REV:20260102T030405Z\nEND:VCARD\n");
}

// Version 2.1: ENCODING and CHARSET are dropped, the value is written plain in UTF-8, and
// CHARSET=UTF-8 is added because the value is not ASCII. The untouched EMAIL line keeps its bare
// INTERNET parameter.
TEST(EditCard, AQuotedPrintableValueOf21IsWrittenPlainWithItsCharset) {
  const std::string card =
      "BEGIN:VCARD\r\nVERSION:2.1\r\nN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:M=C3=BCller;Jan;;;"
      "\r\n"
      "FN:Jan Muller\r\nEMAIL;INTERNET:jan@example.com\r\nEND:VCARD\r\n";
  records::AddressRecord record = RecordOf(card);
  record.FirstName = "J\x94rg";  // code page 437, as records hold it
  const std::string edited = EditCard(card, RecordToVcard(record), {.name = true}, kRev);
  EXPECT_NE(edited.find("\r\nN;CHARSET=UTF-8:Müller;Jörg;;;\r\n"), std::string::npos) << edited;
  EXPECT_NE(edited.find("\r\nEMAIL;INTERNET:jan@example.com\r\n"), std::string::npos);
  // The UTF-8 "ö" reads back into the code page 437 byte the record started with.
  EXPECT_EQ(RecordOf(edited).FirstName.str(), "J\x94rg");
}

}  // namespace
}  // namespace vcard
