#include "vcard/content_line.h"

#include <algorithm>
#include <utility>

#include "text/lines.h"

namespace vcard {
namespace {

bool IsWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

// Where the value begins: the first ":" outside double quotes.
std::size_t ValueColon(std::string_view line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ':' && !quoted) return i;
  }
  return std::string_view::npos;
}

bool IsQuotedPrintable(std::string_view line) {
  const std::size_t colon = ValueColon(line);
  return AsciiUpper(line.substr(0, colon)).find("QUOTED-PRINTABLE") != std::string::npos;
}

std::string DecodeCaret(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '^' && i + 1 < text.size()) {
      const char c = text[i + 1];
      if (c == 'n' || c == 'N') {
        out += '\n';
        ++i;
        continue;
      }
      if (c == '\'' || c == '^') {
        out += c == '\'' ? '"' : '^';
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// Splits at `sep` outside double quotes.
std::vector<std::string_view> SplitOutsideQuotes(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  bool quoted = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] == '"') quoted = !quoted;
    if (i == text.size() || (text[i] == sep && !quoted)) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

Parameter ParseParameter(std::string_view text) {
  Parameter p;
  const std::size_t eq = text.find('=');
  if (eq == std::string_view::npos) {
    // A 2.1 bare word.
    const std::string word = AsciiUpper(text);
    if (word == "QUOTED-PRINTABLE" || word == "BASE64" || word == "8BIT" || word == "7BIT" ||
        word == "B")
      p.name = "ENCODING";
    else if (word.starts_with("UTF-") || word.starts_with("ISO-") || word.starts_with("WINDOWS-"))
      p.name = "CHARSET";
    else
      p.name = "TYPE";
    p.values.push_back(std::string(text));
    return p;
  }
  p.name = AsciiUpper(text.substr(0, eq));
  for (std::string_view v : SplitOutsideQuotes(text.substr(eq + 1), ',')) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') {
      v = v.substr(1, v.size() - 2);
      // RFC 6350 writes a list of types in one pair of quotes: TYPE="work,voice".
      if (p.name == "TYPE") {
        for (const std::string_view t : SplitOutsideQuotes(v, ','))
          p.values.push_back(std::string(t));
        continue;
      }
    }
    p.values.push_back(DecodeCaret(v));
  }
  return p;
}

// Everything of a content line but its value, which begins at `value_at`.
ContentLine ParseHead(std::string_view line, int number, std::size_t& value_at) {
  ContentLine c;
  c.line_number = number;
  const std::size_t colon = ValueColon(line);
  if (colon == std::string_view::npos) {
    c.malformed = true;
    return c;
  }
  value_at = colon + 1;
  const std::vector<std::string_view> head = SplitOutsideQuotes(line.substr(0, colon), ';');
  std::string_view name = head[0];
  if (const std::size_t dot = name.find('.'); dot != std::string_view::npos) {
    c.group = std::string(name.substr(0, dot));
    name = name.substr(dot + 1);
  }
  // Blanks around names appear in hand-made files.
  while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
  if (name.empty() || !std::all_of(name.begin(), name.end(), IsWordChar)) {
    c.malformed = true;
    return c;
  }
  c.name = AsciiUpper(name);
  for (std::size_t i = 1; i < head.size(); ++i)
    if (!head[i].empty()) c.parameters.push_back(ParseParameter(head[i]));
  return c;
}

}  // namespace

std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::vector<std::string> ContentLine::Values(std::string_view parameter) const {
  std::vector<std::string> values;
  for (const Parameter& p : parameters)
    if (p.name == parameter) values.insert(values.end(), p.values.begin(), p.values.end());
  return values;
}

bool ContentLine::HasType(std::string_view type) const {
  const std::string wanted = AsciiUpper(type);
  for (const std::string& v : Values("TYPE"))
    if (AsciiUpper(v) == wanted) return true;
  return false;
}

ContentLineReader::ContentLineReader(std::string_view bytes) : bytes_(bytes) {
  // A byte order mark is not part of the first line.
  if (bytes_.starts_with("\xEF\xBB\xBF")) bytes_.remove_prefix(3);
}

std::string_view ContentLineReader::NextPhysical() {
  ++number_;
  return text::NextLine(bytes_, pos_);
}

bool ContentLineReader::NextIsContinuation() const {
  return pos_ < bytes_.size() && (bytes_[pos_] == ' ' || bytes_[pos_] == '\t');
}

bool ContentLineReader::Next(ContentLine& out) {
  while (pos_ < bytes_.size()) {
    const int number = number_ + 1;
    // A line that goes on is put together in `joined`; one that does not
    // (nearly all) is parsed where it lies in the file.
    std::string_view line = NextPhysical();
    std::string joined;
    bool is_joined = false;
    for (;;) {
      std::string_view more;
      if (pos_ < bytes_.size() && line.ends_with('=') && IsQuotedPrintable(line)) {
        line.remove_suffix(1);
        more = NextPhysical();
      } else if (NextIsContinuation()) {
        more = NextPhysical();
        if (!version_21_) more.remove_prefix(1);
      } else {
        break;
      }
      if (is_joined)
        joined.resize(line.size());
      else
        joined.assign(line);
      is_joined = true;
      joined.append(more);
      line = joined;
    }
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    std::size_t value_at = 0;
    out = ParseHead(line, number, value_at);
    if (!out.malformed) {
      // The value of a long line (a photo) is not copied once more.
      if (is_joined) {
        joined.erase(0, value_at);
        out.value = std::move(joined);
      } else {
        out.value.assign(line.substr(value_at));
      }
    }
    if (out.name == "BEGIN") version_21_ = false;
    if (out.name == "VERSION") version_21_ = out.value.starts_with("2.");
    return true;
  }
  return false;
}

std::vector<ContentLine> SplitContentLines(std::string_view bytes) {
  std::vector<ContentLine> lines;
  ContentLineReader reader(bytes);
  for (ContentLine line; reader.Next(line);) lines.push_back(std::move(line));
  return lines;
}

void AppendFolded(std::string& out, std::string_view line, std::string_view eol, bool fold) {
  constexpr std::size_t kFoldOctets = 75;
  std::size_t room = kFoldOctets;
  while (fold && line.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    out.append(line.substr(0, cut));
    out.append(eol);
    out += ' ';
    line.remove_prefix(cut);
    room = kFoldOctets - 1;
  }
  out.append(line);
  out.append(eol);
}

}  // namespace vcard
