// Reading a whole export file back: what a run of envelopes or the vCard
// converter gets from it, and the line numbers of what is wrong.
#include "exchange/export_file.h"

#include <gtest/gtest.h>

#include "exchange/export_line.h"

namespace exchange {
namespace {

constexpr const char* kSmith =
    "\"Mr.\",\"John\",\"Smith\",\"Acme\",\"1 Main St\",\"Apt 4\",\"Springfield\",\"IL\","
    "\"62701-1234\",\"(217) 555-1234\",\"12\"";

TEST(ExportFile, ReadsEveryFieldBackAsTheImportDoes) {
  const ExportFileContents c = ReadExportFile(std::string(kSmith) + "\r\n\x1A\r\n");
  ASSERT_TRUE(c.problems.empty());
  ASSERT_EQ(c.records.size(), 1u);
  const records::AddressRecord& r = c.records[0].record;
  EXPECT_EQ(c.records[0].line_number, 1);
  EXPECT_EQ(r.Title, "Mr.");
  EXPECT_EQ(r.FirstName, "John");
  EXPECT_EQ(r.LastName, "Smith");
  EXPECT_EQ(r.Company, "Acme");
  EXPECT_EQ(r.Street1, "1 Main St");
  EXPECT_EQ(r.Street2, "Apt 4");
  EXPECT_EQ(r.City, "Springfield");
  EXPECT_EQ(r.State, "IL");
  EXPECT_EQ(r.Zip, "627011234");
  EXPECT_EQ(r.Phone, "2175551234");
  EXPECT_EQ(r.Ext, "12");
  EXPECT_EQ(FormatExportLine(r), kSmith);
}

TEST(ExportFile, LineEndsCtrlZAndBlankLines) {
  const std::string line(kSmith);
  // CR LF, LF and CR alone each end a line; a blank line is passed over but
  // counted; nothing after Ctrl-Z is read.
  const ExportFileContents c =
      ReadExportFile(line + "\r\n" + line + "\n\n" + line + "\r" + line + "\x1A" + "garbage\n");
  EXPECT_TRUE(c.problems.empty());
  ASSERT_EQ(c.records.size(), 4u);
  EXPECT_EQ(c.records[0].line_number, 1);
  EXPECT_EQ(c.records[1].line_number, 2);
  EXPECT_EQ(c.records[2].line_number, 4);
  EXPECT_EQ(c.records[3].line_number, 5);
}

TEST(ExportFile, NamesWhatIsWrongWithALine) {
  struct Case {
    std::string line;
    std::string what;
  } cases[] = {
      {"Smith,John", "does not begin and end with a double quote"},
      {"\"", "does not begin and end with a double quote"},
      {"\"a\",\"b\"", "has 2 fields; the export format has 11"},
      {"\"\"", "has 1 field; the export format has 11"},
      {"\"Mr.\",\"Jo\"hn\",\"Smith\",\"\",\"\",\"\",\"\",\"\",\"\",\"() -\",\"\"",
       "a double quote inside the First Name field"},
      {"\"\",\"\",\"" + std::string(26, 'L') + "\",\"\",\"\",\"\",\"\",\"\",\"\",\"() -\",\"\"",
       "the Last Name field has 26 characters; at most 25 fit"},
      {"\"\",\"\",\"X\",\"\",\"\",\"\",\"\",\"\",\"1234567890\",\"() -\",\"\"",
       "the Zip field has 10 characters; at most 9 fit"},
      {"\"\",\"\",\"X\",\"\",\"\",\"\",\"\",\"\",\"\",\"(217) 555-12345\",\"\"",
       "the Phone No field has 11 characters; at most 10 fit"},
  };
  for (const Case& c : cases) {
    const ExportFileContents got = ReadExportFile(std::string(kSmith) + "\n" + c.line + "\n");
    ASSERT_EQ(got.problems.size(), 1u) << c.line;
    EXPECT_EQ(got.problems[0].line_number, 2) << c.line;
    EXPECT_EQ(got.problems[0].what, c.what) << c.line;
    EXPECT_EQ(got.records.size(), 1u) << c.line;
  }
}

TEST(ExportFile, ZipWithDashAndPhoneMarksFitTheirFields) {
  std::string problem;
  const records::AddressRecord r = ReadExportLine(
      "\"\",\"\",\"X\",\"\",\"\",\"\",\"\",\"\",\"12345-6789\",\"(   ) 555-1234\",\"\"", problem);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(r.Zip, "123456789");
  EXPECT_EQ(r.Phone, "   5551234");
}

}  // namespace
}  // namespace exchange
