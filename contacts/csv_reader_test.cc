/*
 * Checks CsvReader through Rows, which collects every row as copies and, if asked, the line each
 * starts on, and checks DetectSeparator on first lines.
 */
#include "contacts/csv_reader.h"

#include <gtest/gtest.h>

namespace contacts {
namespace {

std::vector<std::vector<std::string>> Rows(std::string_view text, char sep,
                                           std::vector<int>* lines = nullptr) {
  CsvReader reader(text, sep);
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  int line = 0;
  while (reader.Next(row, line)) {
    rows.push_back(row);
    if (lines) lines->push_back(line);
  }
  return rows;
}

TEST(CsvReader, ReadsQuotedAndUnquotedFieldsAsRfc4180Says) {
  using Rows_ = std::vector<std::vector<std::string>>;
  EXPECT_EQ(Rows("a,b,c\r\n1,,3\n", ','), (Rows_{{"a", "b", "c"}, {"1", "", "3"}}));
  EXPECT_EQ(Rows("\"a,b\",\"say \"\"hi\"\"\",c", ','), (Rows_{{"a,b", "say \"hi\"", "c"}}));
  EXPECT_EQ(Rows("x;\"1\r\n2\";y\n", ';'), (Rows_{{"x", "1\n2", "y"}}));
  // In the second field each doubled quote gives one quote and the c after the closing quote is
  // kept; in the first, the lone CR and the LF both become LF.
  EXPECT_EQ(Rows("\"1\r2\n3\",\"\"\"a\"\"\"\"b\"c\r", ','), (Rows_{{"1\n2\n3", "\"a\"\"bc"}}));
  EXPECT_EQ(Rows("a\tb\n\n\nc\td", '\t'), (Rows_{{"a", "b"}, {"c", "d"}}));
  // Lenient: a quote inside an unquoted field, text after a closing quote.
  EXPECT_EQ(Rows("5\" disk,\"a\"b\n", ','), (Rows_{{"5\" disk", "ab"}}));
  // A quote left open runs to the end.
  EXPECT_EQ(Rows("\"open,\nrest", ','), (Rows_{{"open,\nrest"}}));
  EXPECT_EQ(Rows("a,\n", ','), (Rows_{{"a", ""}}));
}

TEST(CsvReader, CountsLinesInsideQuotedFields) {
  std::vector<int> lines;
  Rows("h\n\"1\n2\n3\"\nx\r\n\r\ny\r", ',', &lines);
  EXPECT_EQ(lines, (std::vector<int>{1, 2, 5, 7}));
}

TEST(CsvReader, DetectsTheSeparatorOfTheFirstRow) {
  // Only the first line counts: the semicolons of the second are not seen.
  EXPECT_EQ(DetectSeparator("a,b,c\n1;2;3;4;5"), ',');
  // The comma inside quotes is not counted, leaving two semicolons against none.
  EXPECT_EQ(DetectSeparator("\"a,b\";c;d\n"), ';');
  EXPECT_EQ(DetectSeparator("a\tb\tc,d"), '\t');
  EXPECT_EQ(DetectSeparator("name"), ',');
}

}  // namespace
}  // namespace contacts
