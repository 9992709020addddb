/*
 * Writes and reads the text of the links file. FormatLinks writes the magic line, the escaped
 * folder, the removal log position and one line per link. ParseLinks reads the lines in order,
 * checks each against its place, and rejects the whole file at the first bad line, naming it.
 * Escape and Unescape keep blanks, "%" and control bytes out of the fields, so that fields split
 * at blanks and lines ended by LF stay unambiguous.
 */
#include "cardsync/links_file.h"

#include <charconv>

#include "records/record_fingerprint.h"

namespace cardsync {
namespace {

constexpr std::string_view kMagic = "VELMDB sync links 1";

std::string Escape(std::string_view text, bool blank_too) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes of 80h and up pass through. A blank is escaped only where blank_too is set, as for the
    // file name, which has more fields after it. Example: "100%\n" becomes "100%25%0A".
    if (u < 0x20 || c == '%' || (blank_too && c == ' ')) {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool Unescape(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // A "%" needs two characters after it, so "u%4" fails here.
    if (i + 2 >= text.size()) return false;
    const int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return true;
}

// The next blank-separated field of `line`.
std::string_view Field(std::string_view& line) {
  const std::size_t blank = line.find(' ');
  const std::string_view field = line.substr(0, blank);
  // With no blank left, the whole rest is the field and line becomes empty, so any later Field
  // call yields an empty field.
  line.remove_prefix(blank == std::string_view::npos ? line.size() : blank + 1);
  return field;
}

template <typename T>
bool Number(std::string_view text, T& value) {
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number, so "12x" fails. A signed target accepts "-3", which is why
  // ParseLinks also checks that a link number is at least 1.
  return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

std::string FormatLinks(const Links& links) {
  std::string out(kMagic);
  out += "\nfolder " + Escape(links.folder, false) + "\n";
  out += "removals " + std::to_string(links.removals_read) + " " +
         records::FingerprintText(links.removals_hash) + "\n";
  for (const Link& l : links.links)
    out += std::to_string(l.number) + " " + records::FingerprintText(l.record_fingerprint) + " " +
           records::FingerprintText(l.card_fingerprint) + " " + Escape(l.file, true) + " " +
           Escape(l.uid, false) + "\n";
  return out;
}

std::optional<Links> ParseLinks(std::string_view bytes, std::string& problem) {
  Links links;
  int number = 0;
  const auto fail = [&](const std::string& what) {
    problem = "line " + std::to_string(number) + ": " + what;
    return std::nullopt;
  };
  while (!bytes.empty()) {
    ++number;
    const std::size_t nl = bytes.find('\n');
    // Every line must end in LF, the last one too; a line without it is reported as cut short.
    if (nl == std::string_view::npos) return fail("cut short");
    std::string_view line = bytes.substr(0, nl);
    bytes.remove_prefix(nl + 1);
    if (number == 1) {
      if (line != kMagic) return fail("not a VELMDB links file");
    } else if (number == 2) {
      if (!line.starts_with("folder ") || !Unescape(line.substr(7), links.folder))
        return fail("no folder");
    } else if (number == 3) {
      if (Field(line) != "removals" || !Number(Field(line), links.removals_read) ||
          !records::ParseFingerprint(line, links.removals_hash))
        return fail("no removals");
    } else {
      Link l;
      if (!Number(Field(line), l.number) || l.number < 1 ||
          !records::ParseFingerprint(Field(line), l.record_fingerprint) ||
          !records::ParseFingerprint(Field(line), l.card_fingerprint) ||
          !Unescape(Field(line), l.file) || !Unescape(line, l.uid) || l.uid.empty())
        return fail("not a link");
      links.links.push_back(std::move(l));
    }
  }
  if (number < 3) {
    ++number;
    return fail("cut short");
  }
  return links;
}

}  // namespace cardsync
