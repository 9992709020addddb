#include "vcard/vcard.h"

#include <array>
#include <map>
#include <utility>

#include "text/ascii_case.h"
#include "text/cp437.h"
#include "text/windows_1252.h"
#include "vcard/content_line.h"

namespace vcard {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Well-formed UTF-8: no overlong forms, surrogates or code points past U+10FFFF.
bool IsValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t n = b < 0x80         ? 1
                          : (b >> 5) == 6  ? 2
                          : (b >> 4) == 14 ? 3
                          : (b >> 3) == 30 ? 4
                                           : 0;
    if (n == 0 || i + n > s.size()) return false;
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k < n; ++k) {
      const auto t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      c = (c << 6) | (t & 0x3F);
    }
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

std::string SingleByteToUtf8(std::string_view bytes, bool windows) {
  if (windows) return text::Windows1252ToUtf8(bytes);
  std::string out;  // ISO 8859-1: every byte is its code point
  for (const char ch : bytes) text::AppendUtf8(out, static_cast<unsigned char>(ch));
  return out;
}

enum class Charset { kUtf8, kLatin1, kWindows1252 };

// What `bytes` are in: the charset named, when it is one of the single-byte
// ones; else UTF-8 when they are valid UTF-8, and otherwise Windows-1252,
// the PC's and Windows' usual charset, whatever the name claims.
Charset CharsetOf(std::string_view bytes, std::string_view charset) {
  const std::string cs = AsciiUpper(charset);
  if (cs == "ISO-8859-1" || cs == "LATIN1" || cs == "ISO8859-1") return Charset::kLatin1;
  if (cs == "WINDOWS-1252" || cs == "CP1252") return Charset::kWindows1252;
  return IsValidUtf8(bytes) ? Charset::kUtf8 : Charset::kWindows1252;
}

std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char c = text[++i];
      out += (c == 'n' || c == 'N') ? '\n' : c;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Splits at unescaped `sep`, keeping the escapes for Unescape.
std::vector<std::string_view> SplitUnescaped(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] == '\\') {
      ++i;
      continue;
    }
    if (i >= text.size() || text[i] == sep) {
      parts.push_back(text.substr(start, std::min(i, text.size()) - start));
      start = i + 1;
    }
  }
  return parts;
}

std::string Join(const std::vector<std::string>& items, std::string_view sep) {
  std::string out;
  for (const std::string& item : items) {
    if (item.empty()) continue;
    if (!out.empty()) out += sep;
    out += item;
  }
  return out;
}

// A decoded value whose texts are taken out, not copied: one may be long.
struct Decoded {
  std::vector<std::vector<std::string>> components;
  // Component i's first item.
  std::string Take(std::size_t i) {
    return i < components.size() && !components[i].empty() ? std::move(components[i][0])
                                                           : std::string();
  }
  // Component i's items joined by blanks.
  std::string Joined(std::size_t i) {
    if (i >= components.size()) return {};
    return components[i].size() == 1 ? std::move(components[i][0]) : Join(components[i], " ");
  }
};

Decoded Decode(const ContentLine& line, bool version_21, bool structured) {
  bool qp = false;
  for (const std::string& e : line.Values("ENCODING"))
    if (AsciiUpper(e) == "QUOTED-PRINTABLE") qp = true;
  const std::vector<std::string> charsets = line.Values("CHARSET");
  return {
      DecodeValue(line.value, qp, charsets.empty() ? "" : charsets[0], structured, !version_21)};
}

std::vector<std::string> Types(const ContentLine& line,
                               const std::map<std::string, std::string>& group_labels) {
  std::vector<std::string> types;
  for (const std::string& v : line.Values("TYPE")) types.push_back(text::AsciiLower(v));
  if (!line.Values("PREF").empty()) types.push_back("pref");
  if (!line.group.empty()) {
    // Apple's label of a grouped property: "_$!<Work>!$_" or the user's own.
    const auto label = group_labels.find(line.group);
    if (label != group_labels.end()) {
      const std::string l = text::AsciiLower(label->second);
      if (l.find("work") != std::string::npos) types.push_back("work");
      if (l.find("home") != std::string::npos) types.push_back("home");
    }
  }
  return types;
}

void ReadProperty(const ContentLine& line, bool version_21,
                  const std::map<std::string, std::string>& group_labels, Card& card) {
  if (line.name == "VERSION") {
    card.version = line.value;
  } else if (line.name == "N") {
    Decoded n = Decode(line, version_21, true);
    card.family = n.Joined(0);
    card.given = n.Joined(1);
    card.additional = n.Joined(2);
    card.prefix = n.Joined(3);
    card.suffix = n.Joined(4);
    card.has_n = true;
  } else if (line.name == "FN") {
    card.formatted_name = Decode(line, version_21, false).Take(0);
  } else if (line.name == "ORG") {
    card.organization = Decode(line, version_21, true).Take(0);
  } else if (line.name == "ADR") {
    Decoded adr = Decode(line, version_21, true);
    Address a;
    a.types = Types(line, group_labels);
    a.po_box = adr.Joined(0);
    a.extended = adr.Joined(1);
    // Street lines come as list items (4.0) or as lines of one value (Apple,
    // Google); an empty item keeps its place, empty lines do not.
    if (adr.components.size() > 2)
      for (std::string& item : adr.components[2]) {
        if (item.find_first_of("\r\n") == std::string::npos) {
          a.street.push_back(std::move(item));
          continue;
        }
        for (std::string_view rest = item; !rest.empty();) {
          const std::size_t nl = rest.find_first_of("\r\n");
          std::string part(rest.substr(0, nl));
          if (!part.empty()) a.street.push_back(part);
          if (nl == std::string_view::npos) break;
          rest.remove_prefix(nl + 1);
        }
      }
    a.locality = adr.Joined(3);
    a.region = adr.Joined(4);
    a.postal_code = adr.Joined(5);
    a.country = adr.Joined(6);
    card.addresses.push_back(std::move(a));
  } else if (line.name == "TEL") {
    Phone p;
    p.types = Types(line, group_labels);
    // A tel: URI keeps its ";ext=" as it stands.
    p.value = Decode(line, version_21, false).Take(0);
    card.phones.push_back(std::move(p));
  }
}

}  // namespace

std::string DecodeQuotedPrintable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '=' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
        HexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string ToUtf8(std::string_view bytes, std::string_view charset) {
  const Charset cs = CharsetOf(bytes, charset);
  return cs == Charset::kUtf8 ? std::string(bytes)
                              : SingleByteToUtf8(bytes, cs == Charset::kWindows1252);
}

std::vector<std::vector<std::string>> DecodeValue(std::string_view raw, bool quoted_printable,
                                                  std::string_view charset, bool structured,
                                                  bool lists) {
  // Copied only where the bytes change: a value may be long.
  std::string decoded, converted;
  if (quoted_printable) raw = decoded = DecodeQuotedPrintable(raw);
  std::string_view text = raw;
  if (const Charset cs = CharsetOf(raw, charset); cs != Charset::kUtf8)
    text = converted = SingleByteToUtf8(raw, cs == Charset::kWindows1252);
  std::vector<std::vector<std::string>> components;
  const std::vector<std::string_view> parts =
      structured ? SplitUnescaped(text, ';') : std::vector<std::string_view>{text};
  for (const std::string_view part : parts) {
    std::vector<std::string> items;
    if (lists && structured) {
      for (const std::string_view item : SplitUnescaped(part, ',')) items.push_back(Unescape(item));
    } else {
      items.push_back(Unescape(part));
    }
    components.push_back(std::move(items));
  }
  return components;
}

ParsedCards ParseVcards(std::string_view bytes) {
  ParsedCards parsed;
  // A card at a time: only its lines are held, whatever the file holds.
  ContentLineReader reader(bytes);
  ContentLine begin;
  while (reader.Next(begin)) {
    if (begin.malformed || begin.name != "BEGIN" || AsciiUpper(begin.value) != "VCARD") {
      parsed.problems.push_back(
          {begin.line_number, "not inside a vCard (BEGIN:VCARD ... END:VCARD)"});
      continue;
    }
    // The card's lines between its BEGIN and its END; a nested card (an
    // AGENT of 2.1) is passed over whole.
    std::vector<ContentLine> lines;
    int depth = 1;
    bool ended = false;
    for (ContentLine line; !ended && reader.Next(line);) {
      if (line.name == "BEGIN" && AsciiUpper(line.value) == "VCARD") ++depth;
      if (line.name == "END" && AsciiUpper(line.value) == "VCARD" && --depth == 0)
        ended = true;
      else
        lines.push_back(std::move(line));
    }
    if (!ended) {
      parsed.problems.push_back({begin.line_number, "BEGIN:VCARD without its END:VCARD"});
      break;
    }
    bool version_21 = false;
    std::map<std::string, std::string> group_labels;
    for (const ContentLine& line : lines) {
      if (line.name == "VERSION") version_21 = line.value.starts_with("2.");
      if (line.name == "X-ABLABEL" && !line.group.empty()) group_labels[line.group] = line.value;
    }
    Card card;
    card.line_number = begin.line_number;
    depth = 0;
    for (const ContentLine& line : lines) {
      if (line.name == "BEGIN") ++depth;
      if (depth == 0 && !line.malformed) ReadProperty(line, version_21, group_labels, card);
      if (line.name == "END" && depth > 0) --depth;
    }
    parsed.cards.push_back(std::move(card));
  }
  return parsed;
}

}  // namespace vcard
