// Files as the products write them, read into the records they become.
#include "contacts/contacts_file.h"

#include <gtest/gtest.h>

#include "exchange/export_line.h"
#include "host/read_limited.h"

namespace contacts {
namespace {

// Reads a test data file under CONTACTS_TESTDATA, at most 1 << 20 bytes. A failed read fails the
// test, which then goes on with whatever bytes came back.
std::string TestFile(const std::string& name) {
  const host::LimitedRead read =
      host::ReadLimited(std::string(CONTACTS_TESTDATA) + "/" + name, 1 << 20);
  EXPECT_TRUE(read.ok()) << name << ": " << read.problem;
  return read.bytes;
}

// Formats each written record back as an export line, so the expectations compare whole lines.
// Unwritten entries give no line.
std::vector<std::string> WrittenLines(const ContactsFile& f) {
  std::vector<std::string> lines;
  for (const ContactEntry& e : f.entries)
    if (e.result.written) lines.push_back(exchange::FormatExportLine(e.result.record));
  return lines;
}

// Sums each kind's left-out count over all entries of the file.
LeftOut TotalLeftOut(const ContactsFile& f) {
  LeftOut total;
  for (const ContactEntry& e : f.entries)
    for (const auto& [kind, n] : e.result.left_out) total[kind] += n;
  return total;
}

// Each case names a test file, the format and encoding the reader must report, the export lines of
// the records it writes, and its left-out counts summed over all contacts.
TEST(ContactsFile, ReadsEachProductsFileIntoTheRightFields) {
  const struct {
    const char* file;
    const char* format;
    const char* encoding;
    std::vector<std::string> lines;  // the export lines of the records written, code page 437
    LeftOut left_out;
  } cases[] = {
      {"google.csv",
       "Google Contacts CSV",
       "UTF-8",
       {// Home first for a person; the two-line street; Illinois as IL; the
        // home phone before the mobile.
        R"("","Ren)"
        "\x82"
        R"(e","Lef)"
        "\x8A"
        R"(vre","","742 Evergreen Terrace","Apt 2","Springfield","IL","62704","(217) 555-0199","")",
        // A company's work address and phone first; nine-digit ZIP; extension.
        R"("","Hans","M)"
        "\x81"
        R"(ller","M)"
        "\x81"
        R"(ller & S)"
        "\x94"
        R"(hne GmbH","1 Pike Place","","Seattle","WA","98101-1234","(206) 555-0100","123")",
        // L with stroke as L; a foreign country after the city, a postcode
        // of six characters before it.
        R"("","Lucja","Kowalska","","ul. Dluga 5","","80-827 Gdansk, Poland","","","() -","")",
        R"("","Ren)"
        "\x82"
        R"(e","Lef)"
        "\x8A"
        R"(vre","","742 Evergreen Terrace","","Springfield","IL","62704","() -","")"},
       {{"birthdays", 1},
        {"e-mail addresses", 3},
        {"job titles", 1},
        {"notes", 1},
        {"other addresses", 1},
        {"phone numbers", 1},
        {"web pages", 0}}},
      {"google_old.csv",
       "Google Contacts CSV (older export)",
       "UTF-8",
       {R"("Dr.","Jos)"
        "\x82"
        R"(","Ortega","Ortega Clinic","PO Box 77","","Austin","TX","73301","(   ) 555-0123","")"},
       {{"e-mail addresses", 1}, {"job titles", 1}}},
      {"outlook_semicolon_1252.csv",
       "Outlook CSV (separated by semicolons)",
       "Windows-1252",
       {R"("Mrs.","Fran)"
        "\x87"
        R"(oise","Dupr)"
        "\x82"
        R"(","Caf)"
        "\x82"
        R"( Cr)"
        "\x8A"
        R"(me Ltd","500 Market St","Suite 1200","San Francisco","CA","94105","(415) 555-0181","42")",
        // A country of the state table goes into State.
        R"("","Zo)"
        "\x89"
        R"(",")"
        "\x8F"
        R"(kerlund","","Storgatan 1","","211 34 Malm)"
        "\x94"
        R"(","SV","","(040) 123-4567","")"},
       {{"e-mail addresses", 1}, {"fax numbers", 1}, {"other addresses", 1}, {"phone numbers", 1}}},
      {"thunderbird.csv",
       "Thunderbird CSV",
       "UTF-8",
       {R"("","Bj)"
        "\x94"
        R"(rn","O'Neil","","88 Beacon St","Unit 3","Boston","MA","02108","(617) 555-0117","")"},
       {{"birthdays", 1}, {"e-mail addresses", 1}, {"notes", 1}, {"phone numbers", 1}}},
      {"thunderbird.ldif",
       "LDIF",
       "UTF-8",
       {R"("","Ingrid","Sorensen","Norre Data ApS","1600 Glenarm Pl","Floor 4","Denver","CO","80202","(303) 555-0150","7")"},
       {{"e-mail addresses", 1}, {"job titles", 1}, {"notes", 1}, {"phone numbers", 2}}},
      {"addressbook",
       "abook addressbook",
       "UTF-8",
       {R"("","Ann","Lee","","1 Main St","Apt 4","Springfield","OR","97477","(541) 555-0100","")",
        R"("","Bob","Stone","","","","","","","(503) 555-0102","")"},
       {{"e-mail addresses", 2}, {"nicknames", 1}, {"phone numbers", 1}}},
      {"iphone.vcf",
       "vCard",
       "UTF-8",
       {R"("","Thao","Nguyen","Sunrise Bakery","4500 Main St","Suite 12","Houston","TX","77002","(713) 555-0178","")"},
       {{"birthdays", 1}, {"e-mail addresses", 1}, {"other addresses", 1}, {"phone numbers", 1}}},
      {"android.vcf",
       "vCard",
       "UTF-8",
       {R"("","Luc)"
        "\xA1"
        R"(a","G)"
        "\xA2"
        R"(mez","","250 Ocean Dr","","Miami Beach","FL","33139","(305) 555-0190","")"},
       {{"e-mail addresses", 1}}},
      {"excel_unicode.txt",
       "CSV (separated by tabs)",
       "UTF-16LE",
       {R"("","Chlo)"
        "\x82"
        R"(","Bernard","","10 Pine Rd","","Albany","NY","12207","(518) 555-0123","")"},
       {}},
  };
  for (const auto& c : cases) {
    const ContactsFile f = ReadContactsFile(TestFile(c.file));
    // The refusal is checked first, because a refused file has no entries and would fail every
    // other check too.
    EXPECT_EQ(f.refusal, "") << c.file;
    EXPECT_EQ(f.format, c.format) << c.file;
    EXPECT_EQ(f.encoding, c.encoding) << c.file;
    EXPECT_EQ(WrittenLines(f), c.lines) << c.file;
    LeftOut expected = c.left_out;
    // Kinds expected at zero, such as "web pages" for google.csv, are erased, so the expectation
    // lists only kinds that occur.
    std::erase_if(expected, [](const auto& kv) { return kv.second == 0; });
    EXPECT_EQ(TotalLeftOut(f), expected) << c.file;
  }
}

TEST(ContactsFile, SkipsAContactWithoutNameOrCompanyAndMailingLists) {
  const ContactsFile google = ReadContactsFile(TestFile("google.csv"));
  // Five entries, of which the fourth has neither a name nor a company; this matches the four
  // written lines expected for google.csv above.
  ASSERT_EQ(google.entries.size(), 5u);
  EXPECT_FALSE(google.entries[3].result.written);
  EXPECT_EQ(google.entries[3].result.skip_reason, "no name and no company");
  // The multi-line cells of the first row put the second row on line 7.
  EXPECT_EQ(google.entries[0].line_number, 2);
  EXPECT_EQ(google.entries[1].line_number, 7);

  const ContactsFile ldif = ReadContactsFile(TestFile("thunderbird.ldif"));
  // The LDIF file's mailing list is reported as a problem with its line, not given as an entry.
  ASSERT_EQ(ldif.problems.size(), 1u);
  EXPECT_EQ(ldif.problems[0].second, "a mailing list, not a contact: skipped");
}

TEST(ContactsFile, RefusesACsvFileWithoutAHeaderRowAndSaysHowToImportIt) {
  const ContactsFile f = ReadContactsFile(TestFile("no_header.csv"));
  EXPECT_TRUE(f.entries.empty());
  EXPECT_NE(f.refusal.find("without a header row"), std::string::npos) << f.refusal;
  EXPECT_NE(f.refusal.find("Import command of the main menu"), std::string::npos);
  // Both inputs are refused: one has no text at all, and the other holds a NUL.
  EXPECT_NE(ReadContactsFile("").refusal, "");
  EXPECT_NE(ReadContactsFile(std::string("\0\1\2", 3)).refusal, "");
}

TEST(ContactsFile, ReadsTheExportFormatInItsOwnCodePageOrInUtf8) {
  const std::string line =
      R"("Mr.","J)"
      "\x81"
      R"(rgen","Smith","","1 Main St","","Springfield","IL","62701","(217) 555-1234","")";
  // The same record, written once in code page 437 with CRLF and a kCtrlZ line, and once in UTF-8
  // with a bare LF. Both must come back as the same code page 437 line.
  for (
      const std::string& bytes :
      {line + "\r\n\x1A\r\n",  // code page 437, as the export writes it
       std::string(
           R"("Mr.","Jürgen","Smith","","1 Main St","","Springfield","IL","62701","(217) 555-1234","")") +
           "\n"}) {
    const ContactsFile f = ReadContactsFile(bytes);
    EXPECT_EQ(f.format, "VELMDB export");
    EXPECT_EQ(WrittenLines(f), std::vector<std::string>{line});
  }
  // A quoted header row of eleven names is a CSV header, not an export line.
  const ContactsFile csv = ReadContactsFile(
      "\"Title\",\"First Name\",\"Last Name\",\"Company\",\"Street\",\"Street 2\",\"City\","
      "\"State\",\"ZIP\",\"Phone\",\"Ext\"\n\"\",\"Ann\",\"Lee\",\"\",\"\",\"\",\"\",\"\",\"\","
      "\"\",\"\"\n");
  // The eleven quoted names are read as the header of a plain CSV file, and its one data row gives
  // one entry.
  EXPECT_EQ(csv.format, "CSV");
  EXPECT_EQ(csv.entries.size(), 1u);
}

}  // namespace
}  // namespace contacts
