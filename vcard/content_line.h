// The lines of a vCard file (versions 2.1, 3.0 and 4.0) as properties. Pure.
//
// A content line is `[group "."] name *(";" param) ":" value`. Physical
// lines end at CR LF, LF or CR. A line that starts with a blank or a tab
// continues the one before: in 3.0 and 4.0 the line end and that one
// character are dropped; in 2.1 only the line end is (its folding happens at
// blanks, which stay). A 2.1 property in quoted-printable continues on the
// next line while its line ends with "=" (a soft line break).
//
// Parameters: `name=value[,value]` (values may be in double quotes, with the
// ^n ^' ^^ escapes of parameter values), or in 2.1 a bare word: a type
// (`TEL;WORK;VOICE`), an encoding (`QUOTED-PRINTABLE`, `BASE64`, `8BIT`) or a
// charset is read as TYPE=, ENCODING= or CHARSET= of it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vcard {

struct Parameter {
  std::string name;                 // upper case
  std::vector<std::string> values;  // as written, unquoted
};

struct ContentLine {
  int line_number = 0;  // of its first physical line, from 1
  std::string group;    // "item1" of "item1.ADR", as written
  std::string name;     // upper case
  std::vector<Parameter> parameters;
  std::string value;       // raw: still escaped and encoded
  bool malformed = false;  // no ":" or no name; skipped by readers, its value left empty

  // The values of a parameter, all of its occurrences together.
  std::vector<std::string> Values(std::string_view parameter) const;
  // True when TYPE (any case) holds `type`.
  bool HasType(std::string_view type) const;
};

// The content lines of a file one at a time, so that a reader holds only
// the lines it works on. The folding rule is 3.0's from each BEGIN line
// until the card's VERSION line says 2.1.
class ContentLineReader {
 public:
  explicit ContentLineReader(std::string_view bytes);
  // The next content line into `line`; false at the end of the file.
  bool Next(ContentLine& line);

 private:
  std::string_view NextPhysical();
  bool NextIsContinuation() const;

  std::string_view bytes_;
  std::size_t pos_ = 0;
  int number_ = 0;  // of the last physical line read
  bool version_21_ = false;
};

// All of them.
std::vector<ContentLine> SplitContentLines(std::string_view bytes);

// Upper case of ASCII letters.
std::string AsciiUpper(std::string_view text);

// Appends a content line and `eol`, folded at 75 octets (never inside a
// UTF-8 sequence) unless `fold` is false: 2.1 folds only at blanks, so a
// 2.1 line is written whole.
void AppendFolded(std::string& out, std::string_view line, std::string_view eol = "\r\n",
                  bool fold = true);

}  // namespace vcard
