// Records to vCards and cards to records: the fields, the choices among
// several addresses and phones, and everything said about what did not fit.
#include "vcard/address_card.h"

#include <gtest/gtest.h>

#include "exchange/export_line.h"

namespace vcard {
namespace {

// A record with every field set and a company, so its card gets ADR TYPE=work. The company holds
// "," and ";", which the card must escape, and a code page 437 byte that must come out as the
// UTF-8 é (C3 A9).
records::AddressRecord Smith() {
  records::AddressRecord r;
  r.Title = "Mr.";
  r.FirstName = "John";
  r.LastName = "Smith";
  r.Company = "Smith, Jones; Caf\x82";  // code page 437 é
  r.Street1 = "1 Main St";
  r.Street2 = "Apt 4";
  r.City = "Springfield";
  r.State = "IL";
  r.Zip = "627011234";
  r.Phone = "2175551234";
  r.Ext = "12";
  return r;
}

// FN is title, first and last name joined by blanks. N puts the title in its fourth component.
// Street 1 and 2 become the street list "1 Main St,Apt 4". The nine-digit zip gains a dash after
// five digits, and ten digits plus extension become "tel:+1-217-555-1234;ext=12".
TEST(RecordToVcard, WritesVersion4WithEveryField) {
  EXPECT_EQ(RecordToVcard(Smith()),
            "BEGIN:VCARD\r\n"
            "VERSION:4.0\r\n"
            "FN:Mr. John Smith\r\n"
            "N:Smith;John;;Mr.;\r\n"
            "ORG:Smith\\, Jones\\; Caf\xC3\xA9\r\n"
            "ADR;TYPE=work:;;1 Main St,Apt 4;Springfield;IL;62701-1234;\r\n"
            "TEL;VALUE=uri;TYPE=voice:tel:+1-217-555-1234;ext=12\r\n"
            "END:VCARD\r\n");
  // With only a company, FN is the company and 4.0 writes no N. Street 2 alone leaves the first
  // street item empty (",Suite 9"). Three blanks and seven digits make a local tel: URI with
  // phone-context=+1.
  records::AddressRecord company_only;
  company_only.Company = "Acme";
  company_only.Street2 = "Suite 9";
  company_only.Phone = "   5551234";
  EXPECT_EQ(RecordToVcard(company_only),
            "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Acme\r\nORG:Acme\r\n"
            "ADR;TYPE=work:;;,Suite 9;;;;\r\n"
            "TEL;VALUE=uri;TYPE=voice:tel:555-1234;phone-context=+1\r\n"
            "END:VCARD\r\n");
}

// In 3.0, UID comes right after VERSION and REV right before END. The phone is text with " ext.
// 12" and has no VALUE=uri parameter.
TEST(RecordToVcard, WritesVersion3WithUidAndRevision) {
  const CardStyle style{.version = CardStyle::Version::k30,
                        .uid = "0c5f6a3e-1b2d-8c4e-9f00-123456789abc",
                        .rev = "20261213T101500Z"};
  EXPECT_EQ(RecordToVcard(Smith(), style),
            "BEGIN:VCARD\r\n"
            "VERSION:3.0\r\n"
            "UID:0c5f6a3e-1b2d-8c4e-9f00-123456789abc\r\n"
            "FN:Mr. John Smith\r\n"
            "N:Smith;John;;Mr.;\r\n"
            "ORG:Smith\\, Jones\\; Caf\xC3\xA9\r\n"
            "ADR;TYPE=work:;;1 Main St,Apt 4;Springfield;IL;62701-1234;\r\n"
            "TEL;TYPE=voice:+1-217-555-1234 ext. 12\r\n"
            "REV:20261213T101500Z\r\n"
            "END:VCARD\r\n");
  // 3.0 requires N, also where there is only a company.
  records::AddressRecord company_only;
  company_only.Company = "Acme";
  company_only.Phone = "   5551234";
  CardStyle v30;
  v30.version = CardStyle::Version::k30;
  EXPECT_EQ(RecordToVcard(company_only, v30),
            "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Acme\r\nN:;;;;\r\nORG:Acme\r\n"
            "TEL;TYPE=voice:555-1234\r\nEND:VCARD\r\n");
}

// The UID has 36 characters with dashes at 8, 13, 18 and 23. It is version 8 (index 14) with the
// RFC 9562 variant nibble at index 19, and uses lowercase hex only.
TEST(StableUid, IsAUuidOfTheNameAndCompanyAlone) {
  const std::string uid = StableUid(Smith());
  ASSERT_EQ(uid.size(), 36u);
  for (const std::size_t dash : {8u, 13u, 18u, 23u}) EXPECT_EQ(uid[dash], '-') << uid;
  EXPECT_EQ(uid[14], '8') << uid;                                   // made, not random
  EXPECT_NE(std::string("89ab").find(uid[19]), std::string::npos);  // RFC 9562 variant
  EXPECT_EQ(uid.find_first_not_of("0123456789abcdef-"), std::string::npos) << uid;

  // Street, zip and phone do not enter the UID, so a card written after a move replaces the
  // earlier one.
  records::AddressRecord moved = Smith();
  moved.Street1 = "2 Oak Ave";
  moved.Zip = "60601";
  moved.Phone = "3125550000";
  EXPECT_EQ(StableUid(moved), uid);  // the same person after a move
  records::AddressRecord other = Smith();
  other.FirstName = "Jane";
  EXPECT_NE(StableUid(other), uid);
  // Occurrence 1 changes the UID even though last name, first name and company are equal.
  EXPECT_NE(StableUid(Smith(), 1), uid);  // a second John Smith of the same company
}

// Each name is 50 octets, so "FN:" plus both names and a blank is 104 octets and must fold. Every
// physical line must stay within 75 octets, and no fold may split the two bytes of an é.
TEST(RecordToVcard, FoldsAt75OctetsBetweenCharacters) {
  records::AddressRecord r;
  r.LastName = std::string(25, '\x82');  // 25 é: 50 octets in UTF-8
  r.FirstName = std::string(25, '\x82');
  const std::string card = RecordToVcard(r);
  std::size_t start = 0;
  while (start < card.size()) {
    const std::size_t end = card.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    const std::string line = card.substr(start, end - start);
    EXPECT_LE(line.size(), 75u) << line;
    // A line never starts inside a UTF-8 sequence.
    const std::size_t first = line.starts_with(" ") ? 1 : 0;
    if (first < line.size()) {
      // A byte with top bits 10 (masked by 0xC0 to 0x80) is a UTF-8 continuation byte. The first
      // content byte of a line must not be one.
      EXPECT_NE(static_cast<unsigned>(static_cast<unsigned char>(line[first]) & 0xC0), 0x80u);
    }
    start = end + 2;
  }
  // Parsing unfolds the lines, so the family name reads back as all 25 é, with no byte lost at a
  // fold.
  const ParsedCards back = ParseVcards(card);
  ASSERT_EQ(back.cards.size(), 1u);
  std::string twenty_five_e;
  for (int i = 0; i < 25; ++i) twenty_five_e += "\xC3\xA9";
  EXPECT_EQ(back.cards[0].family, twenty_five_e);
}

// Flags any count other than one card, but returns an empty Card when none was parsed, so the test
// goes on instead of crashing.
Card ParseOne(const std::string& text) {
  const ParsedCards parsed = ParseVcards(text);
  EXPECT_EQ(parsed.cards.size(), 1u);
  return parsed.cards.empty() ? Card{} : parsed.cards[0];
}

// With no ORG, the HOME address is taken and the WORK and POSTAL ones are ignored. With no home
// phone, the cell number wins over the work one. The fax whose value is "1" is never a candidate,
// and nothing is noted.
TEST(CardToRecord, APersonsHomeAddressAndPhoneAreTakenACompanysWorkOnes) {
  const CardRecord r = CardToRecord(ParseOne(
      "BEGIN:VCARD\nVERSION:3.0\nN:Lee;Ann;;;\n"
      "ADR;TYPE=HOME:;;9 Home Rd;Homeville;CA;90001;\n"
      "ADR;TYPE=WORK:;Suite 5;1 Work Way;Tampa;Florida;33602-1234;USA\n"
      "ADR;TYPE=POSTAL:;;PO side;X;;;\n"
      "TEL;TYPE=CELL:(813) 555-0000\nTEL;TYPE=WORK,FAX:1\nTEL;TYPE=WORK:813.555.1212 x 77\n"
      "END:VCARD\n"));
  ASSERT_TRUE(r.written);
  EXPECT_TRUE(r.notes.empty());
  EXPECT_EQ(exchange::FormatExportLine(r.record),
            "\"\",\"Ann\",\"Lee\",\"\",\"9 Home Rd\",\"\",\"Homeville\",\"CA\",\"90001\","
            "\"(813) 555-0000\",\"\"");
  // With ORG, the WORK ADR is taken: its second component "Suite 5" becomes street 2, and
  // "Florida" becomes "FL" by the state table. "813.555.1212 x 77" splits into phone and extension
  // 77.
  const CardRecord company = CardToRecord(ParseOne(
      "BEGIN:VCARD\nVERSION:3.0\nN:Lee;Ann;;;\nORG:Lee Tools\n"
      "ADR;TYPE=HOME:;;9 Home Rd;Homeville;CA;90001;\n"
      "ADR;TYPE=WORK:;Suite 5;1 Work Way;Tampa;Florida;33602-1234;USA\n"
      "TEL;TYPE=CELL:(813) 555-0000\nTEL;TYPE=WORK,FAX:1\nTEL;TYPE=WORK:813.555.1212 x 77\n"
      "END:VCARD\n"));
  EXPECT_EQ(exchange::FormatExportLine(company.record),
            "\"\",\"Ann\",\"Lee\",\"Lee Tools\",\"1 Work Way\",\"Suite 5\",\"Tampa\",\"FL\","
            "\"33602-1234\",\"(813) 555-1212\",\"77\"");
}

// Without N, FN splits at its last blank, so "Ann Marie" is the first name. An FN that only
// repeats the company gives no name. N's middle name joins the first name and its suffix the last
// name. An empty phone prints as "() -".
TEST(CardToRecord, NamesFromFnWhenThereIsNoN) {
  const struct {
    std::string card;
    std::string line;
  } cases[] = {
      {"BEGIN:VCARD\nFN:Ann Marie Lee\nEND:VCARD\n",
       "\"\",\"Ann Marie\",\"Lee\",\"\",\"\",\"\",\"\",\"\",\"\",\"() -\",\"\""},
      {"BEGIN:VCARD\nFN:Acme\nORG:Acme\nEND:VCARD\n",
       "\"\",\"\",\"\",\"Acme\",\"\",\"\",\"\",\"\",\"\",\"() -\",\"\""},
      {"BEGIN:VCARD\nN:Lee;Ann;Q.;Dr.;Jr.\nEND:VCARD\n",
       "\"Dr.\",\"Ann Q.\",\"Lee Jr.\",\"\",\"\",\"\",\"\",\"\",\"\",\"() -\",\"\""},
  };
  for (const auto& c : cases) {
    const CardRecord r = CardToRecord(ParseOne(c.card));
    ASSERT_TRUE(r.written) << c.card;
    EXPECT_EQ(exchange::FormatExportLine(r.record), c.line) << c.card;
  }
  // A card with neither name nor company is skipped with a reason instead of producing an empty
  // record.
  const CardRecord none = CardToRecord(ParseOne("BEGIN:VCARD\nTEL:555\nEND:VCARD\n"));
  EXPECT_FALSE(none.written);
  EXPECT_EQ(none.skip_reason, "no name and no company");
}

// The two non-437 characters each become "?" and are counted once in the last note. The
// 45-character ORG is cut to 40. "Greater London" is no state name, and "Westminster, Greater
// London" is too long for the city. The +44 number has no 10-digit form, so the phone stays empty.
// The notes come in field order.
TEST(CardToRecord, SaysWhatIsCutReplacedOrLeftOut) {
  const CardRecord r =
      CardToRecord(ParseOne("BEGIN:VCARD\nVERSION:4.0\nN:\xE5\xB1\xB1\xE7\x94\xB0;Taro;;;\n"
                            "ORG:" +
                            std::string(45, 'C') +
                            "\n"
                            "ADR:;;1 High St;Westminster;Greater London;SW1A 1AA;United Kingdom\n"
                            "TEL;VALUE=uri:tel:+44-20-7946-0958\nEND:VCARD\n"));
  ASSERT_TRUE(r.written);
  EXPECT_EQ(r.record.LastName, "??");
  EXPECT_EQ(r.record.Company, std::string(40, 'C'));
  EXPECT_EQ(r.record.City, "Westminster");  // with ", Greater London" it would not fit
  EXPECT_EQ(r.record.State, "");
  EXPECT_EQ(r.record.Zip, "SW1A 1AA");
  EXPECT_EQ(r.record.Phone, "");
  EXPECT_EQ(r.notes, (std::vector<std::string>{
                         "Company \"" + std::string(45, 'C') + "\" cut to 40 characters",
                         "region \"Greater London\" left out (no room in the city)",
                         "country \"United Kingdom\" left out (the record has no country)",
                         "phone \"tel:+44-20-7946-0958\" does not fit the 10-digit phone field",
                         "2 characters outside code page 437 written as \"?\"",
                     }));
}

// A leading "+1" or "1" is dropped, and " ext. ", " x" and ";ext=" all give the extension. A
// seven-digit number, with or without phone-context, is stored right-aligned behind three blanks.
TEST(CardToRecord, PhonesInTheFormsExportersWrite) {
  const struct {
    std::string value;
    std::string phone, ext;
  } cases[] = {
      {"tel:+1-217-555-1234;ext=12", "2175551234", "12"},
      {"tel:555-1234;phone-context=+1", "   5551234", ""},
      {"+1 (217) 555-1234", "2175551234", ""},
      {"1-217-555-1234 ext. 9", "2175551234", "9"},
      {"(217) 555-1234 x123", "2175551234", "123"},
      {"555-1234", "   5551234", ""},
  };
  for (const auto& c : cases) {
    const CardRecord r =
        CardToRecord(ParseOne("BEGIN:VCARD\nFN:A B\nTEL:" + c.value + "\nEND:VCARD\n"));
    EXPECT_EQ(r.record.Phone, c.phone) << c.value;
    EXPECT_EQ(r.record.Ext, c.ext) << c.value;
  }
}

}  // namespace
}  // namespace vcard
