/*
 * Checks ContactToRecord and StateCodeOf against the rules in contact_record.h. The rules covered
 * are phone digits and extensions, state names turned into codes, regions and countries placed
 * where the record has room, names taken from the full name, and long values cut with a note. Each
 * test builds a Contact by hand, converts it, and reads the record's fields back through view().
 */
#include "contacts/contact_record.h"

#include <gtest/gtest.h>

namespace contacts {
namespace {

// Sets only a given and a family name, which is enough for the contact to be written, so each test
// changes only the part it checks.
Contact Person(std::string given, std::string family) {
  Contact c;
  c.given = std::move(given);
  c.family = std::move(family);
  return c;
}

TEST(ContactRecord, PhonesKeepTenOrSevenDigitsAndSplitOffTheExtension) {
  const struct {
    const char* value;
    const char* phone;
    const char* ext;
  } cases[] = {
      {"(217) 555-1234", "2175551234", ""},
      {"+1 217 555 1234 x12", "2175551234", "12"},
      {"217.555.1234 ext. 345", "2175551234", "345"},
      {"1-217-555-1234 extension 9", "2175551234", "9"},
      {"tel:+1-217-555-1234;ext=77", "2175551234", "77"},
      {"555-1234", "   5551234", ""},
      {"+44 20 7946 0958", "", ""},  // no room: not kept
  };
  for (const auto& c : cases) {
    Contact contact = Person("Ann", "Lee");
    contact.phones.push_back({Place::kHome, false, false, c.value});
    const ContactRecord r = ContactToRecord(contact);
    // A seven-digit number comes back with three blanks in front of it, for the empty area code.
    // The +44 number fits neither ten nor seven digits, so Phone and Ext stay empty.
    EXPECT_EQ(r.record.Phone.view(), c.phone) << c.value;
    EXPECT_EQ(r.record.Ext.view(), c.ext) << c.value;
    // An empty expected phone means the number was not kept, so it must be counted exactly once
    // under "phone numbers". A kept number adds nothing to that count.
    EXPECT_EQ(r.left_out.count("phone numbers"), *c.phone ? 0u : 1u) << c.value;
  }
}

TEST(ContactRecord, StateNamesBecomeCodesAndOtherRegionsFollowTheCity) {
  EXPECT_EQ(StateCodeOf("Washington"), "WA");
  EXPECT_EQ(StateCodeOf("new york"), "NY");
  EXPECT_EQ(StateCodeOf("District of Columbia"), "DC");
  // A two-letter region is looked up before it is kept as it stands: "QC" comes back as the
  // table's "PQ", while "or" is only put into capitals.
  EXPECT_EQ(StateCodeOf("QC"), "PQ");
  EXPECT_EQ(StateCodeOf("or"), "OR");
  EXPECT_EQ(StateCodeOf("Bavaria"), "");

  Contact c = Person("Karl", "Huber");
  c.addresses.push_back(
      {Place::kHome, {"Hauptstr. 1"}, "", "", "Munich", "Bavaria", "80331", "Germany", ""});
  // Bavaria has no code, so it goes after the city. The State field is free, so the country goes
  // there as its code.
  const ContactRecord r = ContactToRecord(c);
  EXPECT_EQ(r.record.City.view(), "Munich, Bavaria");
  EXPECT_EQ(r.record.State.view(), "GR");  // the state table's code of Germany
  EXPECT_EQ(r.record.Zip.view(), "80331");

  // A card VELMDB wrote of such a record keeps its country beside the code:
  // read again, it is the same record.
  c.addresses[0].region = "GR";
  c.addresses[0].city = "Munich";
  // The region now holds the country's code and the city no longer carries the region, and the
  // conversion must change nothing and add no note.
  const ContactRecord again = ContactToRecord(c);
  EXPECT_EQ(again.record.City.view(), "Munich");
  EXPECT_EQ(again.record.State.view(), "GR");
  EXPECT_TRUE(again.notes.empty());
}

TEST(ContactRecord, ACountryWithoutRoomIsCounted) {
  Contact c = Person("Ana", "Silva");
  c.addresses.push_back({Place::kHome,
                         {"Rua Augusta 10", "3 Esq"},
                         "",
                         "",
                         "Vila Nova de Gaia Norte",
                         "Porto",
                         "4400-123",
                         "Brasil",
                         ""});
  // The second street line fills Street Address 2, and the test expects both the region and the
  // country to be counted as left out.
  const ContactRecord r = ContactToRecord(c);
  EXPECT_EQ(r.record.Street2.view(), "3 Esq");
  EXPECT_EQ(r.left_out.at("countries"), 1);
  EXPECT_EQ(r.left_out.at("regions"), 1);
}

TEST(ContactRecord, NamesFromTheFullNameAndLongFieldsCutWithANote) {
  Contact c;
  c.formatted_name = "Mary Ann Evans";
  c.organization = std::string(45, 'x');
  // With no name parts, the full name is split at its last blank. The 45-character company is cut
  // to 40 characters, with exactly one note.
  const ContactRecord r = ContactToRecord(c);
  EXPECT_EQ(r.record.FirstName.view(), "Mary Ann");
  EXPECT_EQ(r.record.LastName.view(), "Evans");
  EXPECT_EQ(r.record.Company.view(), std::string(40, 'x'));
  ASSERT_EQ(r.notes.size(), 1u);
  EXPECT_NE(r.notes[0].find("cut to 40 characters"), std::string::npos);

  Contact company;
  company.formatted_name = company.organization = "Acme Tools";
  // A full name equal to the company is not split into a last name, and a contact with neither a
  // name nor a company is not written.
  EXPECT_EQ(ContactToRecord(company).record.LastName.view(), "");
  EXPECT_FALSE(ContactToRecord(Contact{}).written);
}

}  // namespace
}  // namespace contacts
