#include "records/zip_table.h"

#include <algorithm>
#include <array>

namespace records {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

// One data line split into its three columns; false when it has not three.
bool SplitColumns(std::string_view line, std::string_view (&columns)[3]) {
  for (int i = 0; i < 2; ++i) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return false;
    columns[i] = line.substr(0, tab);
    line.remove_prefix(tab + 1);
  }
  columns[2] = line;
  return line.find('\t') == std::string_view::npos;
}

// Why a data line is unusable, or nullptr when it is fine.
const char* CheckLine(std::string_view zip, std::string_view city, std::string_view state) {
  if (zip.size() != 5 || !std::all_of(zip.begin(), zip.end(), IsDigit)) {
    return "the ZIP code is not five digits";
  }
  if (city.empty() || city.size() > 255) return "the city is empty or longer than 255 characters";
  if (!std::all_of(city.begin(), city.end(), [](char c) { return c >= 0x20 && c <= 0x7E; })) {
    return "the city holds a character that is not printable ASCII";
  }
  if (state.size() != 2 || !IsCapital(state[0]) || !IsCapital(state[1])) {
    return "the state is not two capital letters";
  }
  return nullptr;
}

// A state code (two capitals, checked) as a number below 26 * 26, in
// alphabetical order: the table of codes is an array, not a search.
constexpr int kStateCodes = 26 * 26;
int StateNumber(std::string_view state) { return (state[0] - 'A') * 26 + (state[1] - 'A'); }

}  // namespace

const ZipEntry* ZipTable::Find(int32_t zip) const {
  auto it = std::lower_bound(entries.begin(), entries.end(), zip,
                             [](const ZipEntry& e, int32_t z) { return e.zip < z; });
  return it != entries.end() && it->zip == zip ? &*it : nullptr;
}

std::string_view ZipTable::StateCode(uint8_t index) const {
  if (index == 0 || index > states.size()) return {};
  return states[index - 1];
}

bool ParseZipTable(std::span<const uint8_t> bytes, ZipTable& table, std::string& error) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  ZipTable parsed;
  // The table is read at every start; its 40,000 lines are counted first so
  // that the entries are placed once.
  const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  parsed.entries.reserve(lines);
  parsed.cities.reserve(text.size());
  std::vector<uint16_t> state_of_entry;
  state_of_entry.reserve(lines);
  std::size_t pos = 0;
  int line_number = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line_number == 1) {
      if (line != kZipTableHeader) {
        error = "line 1: not the header \"zip<TAB>city<TAB>state\"";
        return false;
      }
      continue;
    }
    if (line.empty() && pos >= text.size()) break;  // the last line's end
    std::string_view columns[3];
    const char* why = SplitColumns(line, columns) ? CheckLine(columns[0], columns[1], columns[2])
                                                  : "not three tab-separated columns";
    int32_t zip = 0;
    if (why == nullptr) {
      for (char c : columns[0]) zip = zip * 10 + (c - '0');
    }
    if (why == nullptr && !parsed.entries.empty() && zip <= parsed.entries.back().zip) {
      why = "the ZIP code is not above the one before it";
    }
    if (why != nullptr) {
      error = "line " + std::to_string(line_number) + ": " + why;
      return false;
    }
    parsed.entries.push_back({zip, static_cast<uint32_t>(parsed.cities.size()),
                              static_cast<uint8_t>(columns[1].size()), 0});
    parsed.cities.append(columns[1]);
    state_of_entry.push_back(static_cast<uint16_t>(StateNumber(columns[2])));
  }
  if (line_number == 0) {
    error = "the file is empty";
    return false;
  }
  // State indexes are one byte: 676 codes are possible, 255 may be used.
  std::array<uint8_t, kStateCodes> index_of{};
  std::array<bool, kStateCodes> seen{};
  for (uint16_t s : state_of_entry) seen[s] = true;
  for (int code = 0; code < kStateCodes; ++code) {
    if (!seen[code]) continue;
    if (parsed.states.size() == 255) {
      error = "more than 255 state codes";
      return false;
    }
    parsed.states.push_back(
        {static_cast<char>('A' + code / 26), static_cast<char>('A' + code % 26)});
    index_of[code] = static_cast<uint8_t>(parsed.states.size());
  }
  for (std::size_t i = 0; i < parsed.entries.size(); ++i) {
    parsed.entries[i].state_index = index_of[state_of_entry[i]];
  }
  table = std::move(parsed);
  return true;
}

}  // namespace records
