#include "vcard/card_editor.h"

#include <optional>
#include <vector>

#include "text/lines.h"
#include "vcard/content_line.h"
#include "vcard/taken_parts.h"
#include "vcard/vcard.h"

namespace vcard {
namespace {

// A property of the card with the bytes it takes in the file.
struct Entry {
  ContentLine line;
  std::string_view raw;                 // its physical lines with their ends
  std::optional<std::string> replaced;  // the new content line, unfolded
  bool removed = false;
};

struct SplitCard {
  std::string_view head;  // a byte order mark, blank lines before BEGIN
  std::vector<Entry> entries;
};

SplitCard Split(std::string_view bytes) {
  SplitCard out;
  std::string_view body = bytes;
  std::size_t bom = body.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  body.remove_prefix(bom);
  // Where each physical line starts, numbered from 1 as the reader counts.
  std::vector<std::size_t> starts{0, 0};
  for (std::size_t pos = 0; pos < body.size();) {
    text::NextLine(body, pos);
    starts.push_back(pos);
  }
  ContentLineReader reader(body);
  std::vector<ContentLine> lines;
  for (ContentLine line; reader.Next(line);) lines.push_back(std::move(line));
  const auto start_of = [&](int number) { return bom + starts[static_cast<std::size_t>(number)]; };
  out.head = bytes.substr(0, lines.empty() ? bytes.size() : start_of(lines[0].line_number));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t from = start_of(lines[i].line_number);
    const std::size_t to = i + 1 < lines.size() ? start_of(lines[i + 1].line_number) : bytes.size();
    out.entries.push_back({std::move(lines[i]), bytes.substr(from, to - from), std::nullopt});
  }
  return out;
}

// The parts of a raw value between unescaped ";".
std::vector<std::string_view> Components(std::string_view value) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\') {
      ++i;
      continue;
    }
    if (value[i] == ';') {
      parts.push_back(value.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(value.substr(start));
  return parts;
}

std::string Join(const std::vector<std::string_view>& parts) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += ';';
    out.append(parts[i]);
  }
  return out;
}

bool NeedsQuotes(std::string_view value) {
  return value.find_first_of(":;,\"") != std::string_view::npos;
}

std::string FormatLine(const ContentLine& line, bool version_21) {
  std::string out = line.group.empty() ? "" : line.group + ".";
  out += line.name;
  for (const Parameter& p : line.parameters) {
    if (version_21 && p.name == "TYPE") {
      for (const std::string& v : p.values) out += ";" + v;
      continue;
    }
    out += ";" + p.name;
    for (std::size_t i = 0; i < p.values.size(); ++i) {
      out += i == 0 ? "=" : ",";
      out += NeedsQuotes(p.values[i]) ? "\"" + p.values[i] + "\"" : p.values[i];
    }
  }
  return out + ":" + line.value;
}

void DropParameter(ContentLine& line, std::string_view name) {
  std::erase_if(line.parameters, [&](const Parameter& p) { return p.name == name; });
}

// A value of ours in an old line: the 2.1 encodings of the old value no
// longer apply, and a 2.1 reader needs to be told of UTF-8.
void SetValue(ContentLine& line, std::string value, bool version_21) {
  DropParameter(line, "ENCODING");
  DropParameter(line, "CHARSET");
  if (version_21 && value.find_first_not_of(
                        "\t !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
                        "abcdefghijklmnopqrstuvwxyz{|}~") != std::string::npos)
    line.parameters.push_back({"CHARSET", {"UTF-8"}});
  line.value = std::move(value);
}

// The top-level properties of the first card (not those of a card nested in
// it), by name.
class Properties {
 public:
  explicit Properties(std::vector<Entry>& entries) {
    int depth = 0;
    for (Entry& e : entries) {
      if (e.line.name == "END" && depth == 1) end_ = &e;
      if (e.line.name == "BEGIN") ++depth;
      if (depth == 1 && !e.line.malformed && e.line.name != "BEGIN") top_.push_back(&e);
      if (e.line.name == "END" && depth > 0) --depth;
      if (depth == 0 && end_) break;
    }
  }
  std::vector<Entry*> Named(std::string_view name) const {
    std::vector<Entry*> out;
    for (Entry* e : top_)
      if (e->line.name == name) out.push_back(e);
    return out;
  }
  Entry* First(std::string_view name) const {
    const auto all = Named(name);
    return all.empty() ? nullptr : all.front();
  }
  Entry* End() const { return end_; }

 private:
  std::vector<Entry*> top_;
  Entry* end_ = nullptr;
};

// The property of `name` the record was read from: the one taken_parts.h
// chooses of the card's own (the parser and Properties both keep the first
// card's top-level lines that are well formed, in order).
Entry* Taken(const Properties& props, std::string_view name, int index) {
  const auto all = props.Named(name);
  return index >= 0 && static_cast<std::size_t>(index) < all.size()
             ? all[static_cast<std::size_t>(index)]
             : nullptr;
}

}  // namespace

std::string EditCard(std::string_view card, std::string_view fresh, OwnedParts changed,
                     std::string_view rev) {
  if (!changed.any()) return std::string(card);
  SplitCard split = Split(card);
  Properties props(split.entries);
  if (!props.End()) return std::string(card);  // no whole card to edit
  const ParsedCards parsed = ParseVcards(card);
  const TakenParts taken = parsed.cards.empty() ? TakenParts{} : PartsTaken(parsed.cards.front());
  std::vector<Entry> fresh_entries = Split(fresh).entries;
  Properties theirs(fresh_entries);

  const Entry* version = props.First("VERSION");
  const bool v21 = version && version->line.value.starts_with("2.");
  std::vector<ContentLine> added;

  // Replaces the value of `mine` with `value`, adds `from` when the card has
  // no such property, takes `mine` out when the record has none.
  const auto put = [&](Entry* mine, const Entry* from, auto&& make_value) {
    if (!from) {
      if (mine) mine->removed = true;
      return;
    }
    if (!mine) {
      added.push_back(from->line);
      return;
    }
    ContentLine line = mine->line;
    SetValue(line, make_value(line, from->line), v21);
    mine->replaced = FormatLine(line, v21);
  };
  const auto whole = [](ContentLine&, const ContentLine& from) { return from.value; };

  if (changed.name) {
    for (const char* name : {"N", "FN"}) {
      Entry* mine = props.First(name);
      const Entry* from = theirs.First(name);
      if (!from && mine && std::string_view(name) == "N") {
        // A card keeps its N (3.0 requires one): empty, for a company.
        ContentLine line = mine->line;
        SetValue(line, ";;;;", v21);
        mine->replaced = FormatLine(line, v21);
        continue;
      }
      put(mine, from, whole);
    }
  }
  if (changed.company)
    put(props.First("ORG"), theirs.First("ORG"), [](ContentLine& line, const ContentLine& from) {
      std::vector<std::string_view> parts = Components(line.value);
      parts[0] = Components(from.value)[0];  // departments after it stay
      return Join(parts);
    });
  if (changed.address)
    put(Taken(props, "ADR", taken.address), theirs.First("ADR"),
        [](ContentLine& line, const ContentLine& from) {
          DropParameter(line, "LABEL");
          const std::vector<std::string_view> old = Components(line.value);
          std::vector<std::string_view> parts = Components(from.value);
          parts.resize(7);
          parts[0] = parts[1] = {};
          parts[6] = old.size() > 6 ? old[6] : std::string_view();
          return Join(parts);
        });
  if (changed.phone)
    put(Taken(props, "TEL", taken.phone), theirs.First("TEL"),
        [](ContentLine& line, const ContentLine& from) {
          DropParameter(line, "VALUE");
          for (const Parameter& p : from.parameters)
            if (p.name == "VALUE") line.parameters.push_back(p);
          return from.value;
        });

  if (Entry* mine = props.First("REV")) {
    ContentLine line = mine->line;
    SetValue(line, std::string(rev), v21);
    mine->replaced = FormatLine(line, v21);
  } else {
    added.push_back({0, "", "REV", {}, std::string(rev), false});
  }

  // New lines end as the card's own do.
  const std::string_view first = split.entries.front().raw;
  const std::string_view eol = first.ends_with("\r\n") ? "\r\n"
                               : first.ends_with("\r") ? "\r"
                                                       : "\n";
  std::string out(split.head);
  for (Entry& e : split.entries) {
    if (&e == props.End())
      for (const ContentLine& line : added) AppendFolded(out, FormatLine(line, v21), eol, !v21);
    if (e.removed) continue;
    if (e.replaced)
      AppendFolded(out, *e.replaced, eol, !v21);
    else
      out.append(e.raw);
  }
  return out;
}

}  // namespace vcard
