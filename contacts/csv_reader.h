// Rows of a CSV file (RFC 4180, as spreadsheets and contact services write
// it): fields separated by one character, a field in double quotes may hold
// the separator, line breaks and doubled quotes (""), a field without quotes
// is taken as it stands. Rows end at CR LF, LF or CR outside quotes. Lenient
// where files are: a quote inside an unquoted field is a character, text
// after a closing quote belongs to the field, a quote left open runs to the
// end of the file. Pure.
#pragma once

#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace contacts {

class CsvReader {
 public:
  CsvReader(std::string_view text, char separator);
  // The next row into `fields` and the line it starts on; false at the end.
  // Rows with no character at all are passed over. A field is a view into
  // the text where it stands there as it is (most do), else into the
  // reader's own room; either is good until the next call.
  bool Next(std::vector<std::string_view>& fields, int& line_number);
  // The same as copies, `fields`' room used again.
  bool Next(std::vector<std::string>& fields, int& line_number);
  // How far into the text the rows have been read.
  std::size_t Offset() const { return pos_; }

 private:
  // A field's text: a stretch of the text while it is one, else built in
  // `own`, the room of the field's place in the row.
  struct Field {
    std::size_t index = 0;  // in the row
    std::size_t at = 0, size = 0;
    std::string* own = nullptr;
  };
  // Most fields are one stretch of the text: that case is inline.
  void Append(Field& f, std::size_t at, std::size_t size) {
    if (size == 0) return;
    if (f.own == nullptr && f.size == 0) f.at = at;
    if (f.own == nullptr && f.at + f.size == at)
      f.size += size;
    else
      Own(f).append(text_.substr(at, size));
  }
  std::string& Own(Field& f);
  // Where the run of characters from pos_ ends: at the end of the text or
  // at one of `ends`.
  std::size_t Run(const std::array<bool, 256>& ends) const;

  std::string_view text_;
  char separator_;
  // The characters that end a run of plain ones, outside quotes (the
  // separator, CR, LF) and inside (quote, CR, LF).
  std::array<bool, 256> ends_plain_{}, ends_quoted_{};
  std::size_t pos_ = 0;
  int line_ = 1;
  // The room of the fields that had to be built, kept from row to row (a
  // deque: a text already built does not move when another is added).
  std::deque<std::string> own_;
  std::vector<std::string_view> views_;  // for the copying Next
};

// The separator of a file from its first row: the one of comma, semicolon
// (Excel in much of Europe) and tab that occurs most outside quotes; comma
// when none does.
char DetectSeparator(std::string_view text);

}  // namespace contacts
