// Values and cards: escapes, lists, quoted-printable and charsets, and the
// properties a card is read for.
#include "vcard/vcard.h"

#include <gtest/gtest.h>

namespace vcard {
namespace {

using Components = std::vector<std::vector<std::string>>;

TEST(VcardValue, EscapesListsAndComponents) {
  const struct {
    std::string raw;
    bool qp;
    std::string charset;
    bool structured, lists;
    Components want;
  } cases[] = {
      {"a\\,b\\;c\\\\d\\ne\\Nf", false, "", false, true, {{"a,b;c\\d\ne\nf"}}},
      {";;1 Main St,Apt 4;Town",
       false,
       "",
       true,
       true,
       {{""}, {""}, {"1 Main St", "Apt 4"}, {"Town"}}},
      {";;1 Main St\\, Apt 4;Town",
       false,
       "",
       true,
       true,
       {{""}, {""}, {"1 Main St, Apt 4"}, {"Town"}}},
      // 2.1 does not escape commas: they are text.
      {";;1 Main St, Apt 4;Town",
       false,
       "",
       true,
       false,
       {{""}, {""}, {"1 Main St, Apt 4"}, {"Town"}}},
      {"M=C3=BCller", true, "UTF-8", false, false, {{"M\xC3\xBCller"}}},
      {"M=FCller", true, "ISO-8859-1", false, false, {{"M\xC3\xBCller"}}},
      {"=93Q=94", true, "WINDOWS-1252", false, false, {{"\xE2\x80\x9CQ\xE2\x80\x9D"}}},
      // No charset and not UTF-8: Windows-1252.
      {"M\xFCller", false, "", false, false, {{"M\xC3\xBCller"}}},
      {"=4", true, "", false, false, {{"=4"}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DecodeValue(c.raw, c.qp, c.charset, c.structured, c.lists), c.want) << c.raw;
}

TEST(VcardCards, ReadsNameOrganizationAddressesAndPhones) {
  const ParsedCards parsed = ParseVcards(
      "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann;Q.;Dr.;PhD\r\nFN:Dr. Ann Q. Lee\r\n"
      "ORG:Acme\\, Inc.;Sales\r\n"
      "item1.ADR;TYPE=HOME:;Apt 4;1 Elm St\\n2nd floor;Tampa;FL;33602;USA\r\n"
      "item1.X-ABLabel:_$!<Work>!$_\r\n"
      "TEL;TYPE=FAX:1\r\nPHOTO;ENCODING=b;TYPE=JPEG:AAAA\r\n"
      "AGENT:BEGIN:VCARD\r\nBEGIN:VCARD\r\nFN:Agent\r\nEND:VCARD\r\n"
      "END:VCARD\r\n");
  ASSERT_TRUE(parsed.problems.empty());
  ASSERT_EQ(parsed.cards.size(), 1u);
  const Card& c = parsed.cards[0];
  EXPECT_EQ(c.line_number, 1);
  EXPECT_EQ(c.version, "3.0");
  EXPECT_EQ(c.family, "Lee");
  EXPECT_EQ(c.given, "Ann");
  EXPECT_EQ(c.additional, "Q.");
  EXPECT_EQ(c.prefix, "Dr.");
  EXPECT_EQ(c.suffix, "PhD");
  EXPECT_EQ(c.formatted_name, "Dr. Ann Q. Lee");  // the nested card's FN is not this card's
  EXPECT_EQ(c.organization, "Acme, Inc.");
  ASSERT_EQ(c.addresses.size(), 1u);
  const Address& a = c.addresses[0];
  EXPECT_EQ(a.types, (std::vector<std::string>{"home", "work"}));
  EXPECT_EQ(a.extended, "Apt 4");
  EXPECT_EQ(a.street, (std::vector<std::string>{"1 Elm St", "2nd floor"}));
  EXPECT_EQ(a.locality, "Tampa");
  EXPECT_EQ(a.region, "FL");
  EXPECT_EQ(a.postal_code, "33602");
  EXPECT_EQ(a.country, "USA");
  ASSERT_EQ(c.phones.size(), 1u);
  EXPECT_EQ(c.phones[0].types, (std::vector<std::string>{"fax"}));
}

TEST(VcardCards, ProblemsAreReportedWithTheirLines) {
  const ParsedCards parsed =
      ParseVcards("junk\r\nBEGIN:VCARD\r\nFN:A\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:B\r\n");
  ASSERT_EQ(parsed.cards.size(), 1u);
  EXPECT_EQ(parsed.cards[0].formatted_name, "A");
  ASSERT_EQ(parsed.problems.size(), 2u);
  EXPECT_EQ(parsed.problems[0].line_number, 1);
  EXPECT_EQ(parsed.problems[0].what, "not inside a vCard (BEGIN:VCARD ... END:VCARD)");
  EXPECT_EQ(parsed.problems[1].line_number, 5);
  EXPECT_EQ(parsed.problems[1].what, "BEGIN:VCARD without its END:VCARD");
}

}  // namespace
}  // namespace vcard
