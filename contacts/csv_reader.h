// Rows of a CSV file (RFC 4180, as spreadsheets and contact services write
// it): fields separated by one character, a field in double quotes may hold
// the separator, line breaks and doubled quotes (""), a field without quotes
// is taken as it stands. Rows end at CR LF, LF or CR outside quotes. Lenient
// where files are: a quote inside an unquoted field is a character, text
// after a closing quote belongs to the field, a quote left open runs to the
// end of the file. Pure.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace contacts {

class CsvReader {
 public:
  CsvReader(std::string_view text, char separator) : text_(text), separator_(separator) {}
  // The next row into `fields` (its room used again) and the line it starts
  // on; false at the end. Rows with no character at all are passed over.
  bool Next(std::vector<std::string>& fields, int& line_number);

 private:
  std::string_view text_;
  char separator_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

// The separator of a file from its first row: the one of comma, semicolon
// (Excel in much of Europe) and tab that occurs most outside quotes; comma
// when none does.
char DetectSeparator(std::string_view text);

}  // namespace contacts
