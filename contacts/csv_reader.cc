#include "contacts/csv_reader.h"

namespace contacts {

bool CsvReader::Next(std::vector<std::string>& fields, int& line_number) {
  std::size_t used = 0;
  const auto next_field = [&]() -> std::string& {
    if (used == fields.size()) fields.emplace_back();
    std::string& f = fields[used++];
    f.clear();
    return f;
  };
  const std::size_t n = text_.size();
  // Blank lines between rows are no rows.
  while (pos_ < n && (text_[pos_] == '\r' || text_[pos_] == '\n')) {
    if (text_[pos_] == '\n' || pos_ + 1 >= n || text_[pos_ + 1] != '\n') ++line_;
    ++pos_;
  }
  if (pos_ >= n) {
    fields.clear();
    return false;
  }
  line_number = line_;
  std::string* field = &next_field();
  bool quoted = false, was_quoted = false;
  while (pos_ < n) {
    const char c = text_[pos_];
    if (quoted) {
      if (c == '"') {
        if (pos_ + 1 < n && text_[pos_ + 1] == '"') {
          *field += '"';
          pos_ += 2;
        } else {
          quoted = false;
          ++pos_;
        }
        continue;
      }
      if (c == '\n' || (c == '\r' && (pos_ + 1 >= n || text_[pos_ + 1] != '\n'))) ++line_;
      // A line break inside quotes is kept as LF, whatever the file used.
      if (c != '\r' || pos_ + 1 >= n || text_[pos_ + 1] != '\n') *field += c == '\r' ? '\n' : c;
      ++pos_;
      continue;
    }
    if (c == separator_) {
      field = &next_field();
      was_quoted = false;
      ++pos_;
      continue;
    }
    if (c == '\r' || c == '\n') {
      pos_ += (c == '\r' && pos_ + 1 < n && text_[pos_ + 1] == '\n') ? 2 : 1;
      ++line_;
      break;
    }
    if (c == '"' && field->empty() && !was_quoted) {
      quoted = was_quoted = true;
      ++pos_;
      continue;
    }
    // Plain characters up to the next mark, in one append.
    std::size_t end = pos_ + 1;
    while (end < n && text_[end] != separator_ && text_[end] != '\r' && text_[end] != '\n' &&
           text_[end] != '"')
      ++end;
    field->append(text_.substr(pos_, end - pos_));
    pos_ = end;
  }
  fields.resize(used);
  return true;
}

char DetectSeparator(std::string_view text) {
  int comma = 0, semicolon = 0, tab = 0;
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\r' || c == '\n') break;
    comma += c == ',';
    semicolon += c == ';';
    tab += c == '\t';
  }
  if (tab > comma && tab >= semicolon) return '\t';
  if (semicolon > comma) return ';';
  return ',';
}

}  // namespace contacts
