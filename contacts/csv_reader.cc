/*
 * Splits CSV text into rows of fields in one pass, with pos_ and line_ carried from call to call.
 * Next passes over blank lines, then reads each field as an optional quoted part followed by a
 * plain run, both found by Run against a table of ending characters. A field stays a view of the
 * text while its characters form one unbroken stretch; once they do not, Append hands it to Own,
 * and the built text lives in own_ until a later row reuses that slot. The copying Next wraps the
 * view one.
 */
#include "contacts/csv_reader.h"

namespace contacts {

CsvReader::CsvReader(std::string_view text, char separator) : text_(text), separator_(separator) {
  // CR and LF end a run both inside and outside quotes, but the quote ends only the quoted one, so
  // a quote in the middle of an unquoted field is read as a character.
  for (const char c : {'\r', '\n'})
    ends_plain_[static_cast<unsigned char>(c)] = ends_quoted_[static_cast<unsigned char>(c)] = true;
  ends_plain_[static_cast<unsigned char>(separator)] = true;
  ends_quoted_['"'] = true;
}

// Copies what the field has gathered so far into own_[index], the slot of its place in the row.
// The deque grows at its end without moving the strings it already holds, so views of earlier
// fields of the same row stay good.
std::string& CsvReader::Own(Field& f) {
  if (f.own == nullptr) {
    if (f.index >= own_.size()) own_.resize(f.index + 1);
    f.own = &own_[f.index];
    f.own->assign(text_.substr(f.at, f.size));
  }
  return *f.own;
}

std::size_t CsvReader::Run(const std::array<bool, 256>& ends) const {
  // Plain pointers: the loop is where the reader spends its time.
  const char* const begin = text_.data();
  const char* const end = begin + text_.size();
  const char* p = begin + pos_;
  while (p != end && !ends[static_cast<unsigned char>(*p)]) ++p;
  return static_cast<std::size_t>(p - begin);
}

bool CsvReader::Next(std::vector<std::string_view>& fields, int& line_number) {
  fields.clear();
  const std::size_t n = text_.size();
  // Blank lines between rows are no rows.
  while (pos_ < n && (text_[pos_] == '\r' || text_[pos_] == '\n')) {
    // A CR LF counts one line, at its LF; a lone CR or a lone LF counts one each.
    if (text_[pos_] == '\n' || pos_ + 1 >= n || text_[pos_ + 1] != '\n') ++line_;
    ++pos_;
  }
  if (pos_ >= n) return false;
  line_number = line_;
  for (;;) {
    Field f;
    f.index = fields.size();
    if (pos_ < n && text_[pos_] == '"') {
      // A quoted part, at the start of the field only.
      for (++pos_;;) {
        const std::size_t end = Run(ends_quoted_);
        Append(f, pos_, end - pos_);
        pos_ = end;
        if (pos_ >= n) break;
        const char c = text_[pos_];
        const bool next_is_lf = pos_ + 1 < n && text_[pos_ + 1] == '\n';
        if (c == '"') {
          // A doubled quote keeps the first of its two quotes, which lies right after the run just
          // appended, so the stretch goes on; skipping the second is what forces the field to be
          // built.
          if (pos_ + 1 < n && text_[pos_ + 1] == '"') {
            Append(f, pos_, 1);
            pos_ += 2;
            continue;
          }
          ++pos_;
          break;
        }
        // A line break inside quotes is kept as LF, whatever the file used.
        if (c == '\n') {
          Append(f, pos_, 1);
          ++line_;
        } else if (!next_is_lf) {
          // A CR before an LF is dropped and the LF is taken on the next turn; a lone CR becomes
          // an LF the text does not hold there, so the field has to be built.
          Own(f) += '\n';
          ++line_;
        }
        ++pos_;
      }
    }
    // Plain characters (also after a closing quote) up to the separator or
    // the end of the line.
    const std::size_t end = Run(ends_plain_);
    Append(f, pos_, end - pos_);
    pos_ = end;
    fields.push_back(f.own ? std::string_view(*f.own) : text_.substr(f.at, f.size));
    if (pos_ >= n) return true;
    if (text_[pos_] == separator_) {
      ++pos_;
      continue;
    }
    // CR LF ends the row as one break; a lone CR or LF ends it as one character.
    pos_ += (text_[pos_] == '\r' && pos_ + 1 < n && text_[pos_ + 1] == '\n') ? 2 : 1;
    ++line_;
    return true;
  }
}

// The strings are assigned, not replaced, so their capacity serves the next row.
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
    // Only the first line is looked at, but a line break inside quotes does not end it.
    if (c == '\r' || c == '\n') break;
    comma += c == ',';
    semicolon += c == ';';
    tab += c == '\t';
  }
  // Ties go to comma, then to semicolon: two tabs and two commas give comma.
  if (tab > comma && tab >= semicolon) return '\t';
  if (semicolon > comma) return ';';
  return ',';
}

}  // namespace contacts
