#include "contacts/csv_reader.h"

namespace contacts {

CsvReader::CsvReader(std::string_view text, char separator) : text_(text), separator_(separator) {
  for (const char c : {'"', '\r', '\n'})
    ends_plain_[static_cast<unsigned char>(c)] = ends_quoted_[static_cast<unsigned char>(c)] = true;
  ends_plain_[static_cast<unsigned char>(separator)] = true;
}

std::string& CsvReader::Own(Field& f) {
  if (f.own == nullptr) {
    const std::size_t i = static_cast<std::size_t>(&f - fields_.data());
    if (i >= own_.size()) own_.resize(i + 1);
    f.own = &own_[i];
    f.own->assign(text_.substr(f.at, f.size));
  }
  return *f.own;
}

void CsvReader::Append(Field& f, std::size_t at, std::size_t size) {
  if (f.own == nullptr && f.size == 0) f.at = at;
  if (f.own == nullptr && f.at + f.size == at)
    f.size += size;
  else
    Own(f).append(text_.substr(at, size));
}

void CsvReader::Append(Field& f, char c) { Own(f) += c; }

std::string_view CsvReader::View(const Field& f) const {
  return f.own ? std::string_view(*f.own) : text_.substr(f.at, f.size);
}

bool CsvReader::Next(std::vector<std::string_view>& fields, int& line_number) {
  fields_.clear();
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
  fields_.emplace_back();
  bool quoted = false, was_quoted = false;
  while (pos_ < n) {
    Field& field = fields_.back();
    const char c = text_[pos_];
    if (quoted) {
      // Characters up to the next quote or line end, in one go.
      if (c != '"' && c != '\r' && c != '\n') {
        std::size_t end = pos_ + 1;
        while (end < n && !ends_quoted_[static_cast<unsigned char>(text_[end])]) ++end;
        Append(field, pos_, end - pos_);
        pos_ = end;
        continue;
      }
      if (c == '"') {
        if (pos_ + 1 < n && text_[pos_ + 1] == '"') {
          Append(field, pos_, 1);
          pos_ += 2;
        } else {
          quoted = false;
          ++pos_;
        }
        continue;
      }
      if (c == '\n' || (c == '\r' && (pos_ + 1 >= n || text_[pos_ + 1] != '\n'))) ++line_;
      // A line break inside quotes is kept as LF, whatever the file used.
      if (c == '\n')
        Append(field, pos_, 1);
      else if (pos_ + 1 >= n || text_[pos_ + 1] != '\n')
        Append(field, '\n');
      ++pos_;
      continue;
    }
    if (c == separator_) {
      fields_.emplace_back();
      was_quoted = false;
      ++pos_;
      continue;
    }
    if (c == '\r' || c == '\n') {
      pos_ += (c == '\r' && pos_ + 1 < n && text_[pos_ + 1] == '\n') ? 2 : 1;
      ++line_;
      break;
    }
    if (c == '"' && field.size == 0 && field.own == nullptr && !was_quoted) {
      quoted = was_quoted = true;
      ++pos_;
      continue;
    }
    // Plain characters up to the next mark, in one go.
    std::size_t end = pos_ + 1;
    while (end < n && !ends_plain_[static_cast<unsigned char>(text_[end])]) ++end;
    Append(field, pos_, end - pos_);
    pos_ = end;
  }
  fields.resize(fields_.size());
  for (std::size_t i = 0; i < fields_.size(); ++i) fields[i] = View(fields_[i]);
  return true;
}

bool CsvReader::Next(std::vector<std::string>& fields, int& line_number) {
  if (!Next(views_, line_number)) {
    fields.clear();
    return false;
  }
  fields.resize(views_.size());
  for (std::size_t i = 0; i < views_.size(); ++i) fields[i].assign(views_[i]);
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
