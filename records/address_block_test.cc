#include "records/address_block.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace records {
namespace {

// The fields that go into the block, as the entry form stores them.
struct Fields {
  const char* title = "";
  const char* first = "";
  const char* last = "";
  const char* company = "";
  const char* street1 = "";
  const char* street2 = "";
  const char* city = "";
  const char* state = "";
  const char* zip = "";
};

records::AddressRecord Record(const Fields& f) {
  records::AddressRecord r;
  r.Title = f.title;
  r.FirstName = f.first;
  r.LastName = f.last;
  r.Company = f.company;
  r.Street1 = f.street1;
  r.Street2 = f.street2;
  r.City = f.city;
  r.State = f.state;
  r.Zip = f.zip;
  return r;
}

const Fields kFull{"Mr.",     "John",  "Smith", "Acme Corp", "12 Main St",
                   "Suite 5", "Tampa", "FL",    "336021234"};
// The same, padded with blanks to the form's field widths.
const Fields kPadded{"Mr.            ",
                     "John                     ",
                     "Smith                    ",
                     "Acme Corp                               ",
                     "12 Main St                         ",
                     "Suite 5                            ",
                     "Tampa                    ",
                     "FL",
                     "336021234"};

struct Case {
  const char* what;
  Fields fields;
  AddressLayout layout;
  bool upper;                        // /U
  bool abbrev;                       // /A
  std::array<std::string, 6> lines;  // L1..L6
};

const std::string k67 = std::string(15, 'T') + " " + std::string(25, 'F') + " " +
                        std::string(25, 'L');  // the longest person line

const Case kCases[] = {
    // The three layouts.
    {"layout 7",
     kFull,
     kPersonFirstLayout,
     false,
     false,
     {"Mr. John Smith", "Acme Corp", "12 Main St", "Suite 5", "Tampa, Florida 33602-1234", ""}},
    {"layout 8 swaps person and company",
     kFull,
     kCompanyFirstLayout,
     false,
     false,
     {"Acme Corp", "Mr. John Smith", "12 Main St", "Suite 5", "Tampa, Florida 33602-1234",
      "Mr. John Smith"}},
    {"layout 9 moves the person to an attention line",
     kFull,
     kAttentionLayout,
     false,
     false,
     {"Acme Corp", "12 Main St", "Suite 5", "Tampa, Florida 33602-1234", "ATTN: Mr. John Smith",
      "Mr. John Smith"}},
    {"fields padded with blanks are trimmed",
     kPadded,
     kPersonFirstLayout,
     false,
     false,
     {"Mr. John Smith", "Acme Corp", "12 Main St", "Suite 5", "Tampa, Florida 33602-1234", ""}},

    // The person line.
    {"only a title: the title and one blank",
     {.title = "Dr.  ", .city = "Tampa", .zip = "33602"},
     kPersonFirstLayout,
     false,
     false,
     {"Dr. ", "", "", "", "Tampa 33602", ""}},
    {"only a title, layout 9: the attention line keeps that blank",
     {.title = "Dr.", .city = "Tampa", .zip = "33602"},
     kAttentionLayout,
     false,
     false,
     {"", "", "", "Tampa 33602", "ATTN: Dr. ", "Dr. "}},
    {"first name without last name ends in one blank",
     {.title = "Ms.", .first = "Ann   ", .zip = "33602"},
     kPersonFirstLayout,
     false,
     false,
     {"Ms. Ann ", "", "", "", " 33602", ""}},
    {"last name without first name: only the title's blank",
     {.title = "Ms.", .last = "Jones  ", .zip = "33602"},
     kPersonFirstLayout,
     false,
     false,
     {"Ms. Jones", "", "", "", " 33602", ""}},
    {"names without title",
     {.first = "Ann", .last = "Jones"},
     kPersonFirstLayout,
     false,
     false,
     {"Ann Jones", "", "", "", " ", ""}},

    // The city line and the ZIP code's dash.
    {"five digits: no dash",
     {.city = "Tampa", .state = "FL", .zip = "33602"},
     kPersonFirstLayout,
     false,
     false,
     {"", "", "", "", "Tampa, Florida 33602", ""}},
    {"five digits and trailing blanks: no dash, blanks kept",
     {.city = "Tampa", .state = "FL", .zip = "33602    "},
     kPersonFirstLayout,
     false,
     false,
     {"", "", "", "", "Tampa, Florida 33602    ", ""}},
    {"six digits: a dash before the sixth",
     {.city = "Tampa", .state = "FL", .zip = "336021"},
     kPersonFirstLayout,
     false,
     false,
     {"", "", "", "", "Tampa, Florida 33602-1", ""}},
    {"a postcode with a capital first letter is left alone",
     {.city = "Ottawa", .state = "ON", .zip = "K1A 0B1"},
     kPersonFirstLayout,
     false,
     false,
     {"", "", "", "", "Ottawa, Ontario K1A 0B1", ""}},
    {"a small first letter does not count as a postcode's",
     {.city = "Ottawa", .state = "ON", .zip = "k1a0b1"},
     kPersonFirstLayout,
     false,
     false,
     {"", "", "", "", "Ottawa, Ontario k1a0b-1", ""}},
    {"a leading blank still gets the dash before the sixth character",
     {.city = "Tampa", .zip = " 336021"},
     kPersonFirstLayout,
     false,
     false,
     {"", "", "", "", "Tampa  3360-21", ""}},
    {"a code not in the table is shown as it is",
     {.city = "Paris", .state = "XX", .zip = "75001"},
     kPersonFirstLayout,
     false,
     false,
     {"", "", "", "", "Paris, XX 75001", ""}},
    {"a table name that fills its entry",
     {.city = "Palikir", .state = "FM", .zip = "96941"},
     kPersonFirstLayout,
     false,
     false,
     {"", "", "", "", "Palikir, Federated States of Microne 96941", ""}},
    {"a state without a city",
     {.state = "NY", .zip = "10001"},
     kPersonFirstLayout,
     false,
     false,
     {"", "", "", "", ", New York 10001", ""}},
    {"/A keeps the code",
     {.city = "Tampa", .state = "FL", .zip = "336021234"},
     kPersonFirstLayout,
     false,
     true,
     {"", "", "", "", "Tampa, FL 33602-1234", ""}},
    {"/U: capitals, the code and two blanks each side",
     {.first = "John",
      .last = "Smith",
      .street1 = "12 Main St",
      .city = "Tampa",
      .state = "FL",
      .zip = "336021234"},
     kPersonFirstLayout,
     true,
     false,
     {"JOHN SMITH", "", "12 MAIN ST", "", "TAMPA  FL  33602-1234", ""}},
    {"/U and /A together",
     {.city = "Tampa", .state = "FL", .zip = "33602"},
     kPersonFirstLayout,
     true,
     true,
     {"", "", "", "", "TAMPA  FL  33602", ""}},
    {"/U writes the state as stored, a blank in it too",
     {.city = "Nome", .state = "N ", .zip = "99762"},
     kPersonFirstLayout,
     true,
     false,
     {"", "", "", "", "NOME  N   99762", ""}},
    {"without /U the stored state is trimmed after the look-up",
     {.city = "Nome", .state = "N ", .zip = "99762"},
     kPersonFirstLayout,
     false,
     false,
     {"", "", "", "", "Nome, N 99762", ""}},
    {"/U upper-cases letters of the PC character set",
     {.last = "M\x81ller", .city = "K\x94ln"},
     kPersonFirstLayout,
     true,
     false,
     {"M\x9aLLER", "", "", "", "K\x99LN  ", ""}},
    {"/U in layout 9: the attention line in capitals",
     {.first = "Ann", .last = "Lee", .company = "Acme"},
     kAttentionLayout,
     true,
     false,
     {"ACME", "", "", "  ", "ATTN: ANN LEE", "ANN LEE"}},

    // Lines that are left empty.
    {"no city, state or ZIP code: the city line is one blank",
     {.first = "Ann", .last = "Lee", .street1 = "1 Elm Rd"},
     kPersonFirstLayout,
     false,
     false,
     {"Ann Lee", "", "1 Elm Rd", "", " ", ""}},
    {"no city line in layout 9: it moves up as blanks",
     {.first = "Ann", .last = "Lee", .company = "Acme"},
     kAttentionLayout,
     false,
     false,
     {"Acme", "", "", " ", "ATTN: Ann Lee", "Ann Lee"}},
    {"layout 9 without names: no attention line",
     {.company = "Acme", .street1 = "1 Elm Rd", .city = "Tampa", .zip = "33602"},
     kAttentionLayout,
     false,
     false,
     {"Acme", "1 Elm Rd", "", "Tampa 33602", "", ""}},
    {"layout 8 without company: the person line is still first shown",
     {.first = "Ann", .last = "Lee", .street1 = "1 Elm Rd", .city = "Tampa", .zip = "33602"},
     kCompanyFirstLayout,
     false,
     false,
     {"", "Ann Lee", "1 Elm Rd", "", "Tampa 33602", "Ann Lee"}},
    {"a record without any address",
     {},
     kPersonFirstLayout,
     false,
     false,
     {"", "", "", "", " ", ""}},

    // The 70-character limit.
    {"the longest person line is not cut",
     {.title = "TTTTTTTTTTTTTTT",
      .first = "FFFFFFFFFFFFFFFFFFFFFFFFF",
      .last = "LLLLLLLLLLLLLLLLLLLLLLLLL"},
     kPersonFirstLayout,
     false,
     false,
     {k67, "", "", "", " ", ""}},
    {"an attention line past 70 characters is cut",
     {.title = "TTTTTTTTTTTTTTT",
      .first = "FFFFFFFFFFFFFFFFFFFFFFFFF",
      .last = "LLLLLLLLLLLLLLLLLLLLLLLLL"},
     kAttentionLayout,
     false,
     false,
     {"", "", "", " ", ("ATTN: " + k67).substr(0, 70), k67}},
};

TEST(ComposeAddressBlock, FollowsTheLayoutAndTheStyleSwitches) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const AddressBlock block = ComposeAddressBlock(Record(c.fields), c.layout, c.upper, c.abbrev);
    for (std::size_t i = 0; i < block.lines.size(); ++i)
      EXPECT_EQ(block.lines[i], c.lines[i]) << "L" << i + 1;
  }
}

TEST(ComposeAddressBlock, NoLineIsLongerThanSeventyCharacters) {
  const Fields longest{"TTTTTTTTTTTTTTT",
                       "FFFFFFFFFFFFFFFFFFFFFFFFF",
                       "LLLLLLLLLLLLLLLLLLLLLLLLL",
                       "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC",
                       "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
                       "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
                       "YYYYYYYYYYYYYYYYYYYYYYYYY",
                       "FM",
                       "123456789"};
  for (AddressLayout layout : {kPersonFirstLayout, kCompanyFirstLayout, kAttentionLayout})
    for (bool upper : {false, true})
      for (const std::string& line :
           ComposeAddressBlock(Record(longest), layout, upper, false).lines)
        EXPECT_LE(line.size(), kAddressLineLength) << line;
}

}  // namespace
}  // namespace records
