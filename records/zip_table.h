// The ZIP table: US ZIP codes with their city and state, read by the ZIP
// directory stand-in (resident/zip_stand_in.h) and by velm's address check,
// from zipcodes.tsv beside the program. The file is UTF-8 (in
// fact plain ASCII) text with LF line ends, tab-separated, a header line
// first, then one line per ZIP code in ascending order:
//
// | column | meaning                                                          |
// |--------|------------------------------------------------------------------|
// | zip    | exactly five digits; each code once, the lines in ascending order |
// | city   | 1-255 printable ASCII characters, no tab; mixed case as the       |
// |        | postal service writes it ("New York", "Beverly Hills")            |
// | state  | two capital letters (states, DC, territories, military mail)      |
//
// Header line: "zip<TAB>city<TAB>state". scripts/zipcodes-update makes the
// file from a public registry package and keeps its licence notice beside it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace records {

constexpr std::string_view kZipTableFileName = "zipcodes.tsv";
constexpr std::string_view kZipTableHeader = "zip\tcity\tstate";

struct ZipEntry {
  int32_t zip = 0;
  uint32_t city_at = 0;     // the city's place in ZipTable::cities
  uint8_t city_size = 0;    // and its length
  uint8_t state_index = 0;  // 1-based into ZipTable::states
};

// Read at every start: 40,000 entries of twelve bytes and one string of all
// the cities, not a string each.
struct ZipTable {
  std::vector<ZipEntry> entries;  // ascending by zip
  std::string cities;             // every entry's city, one after another
  // The state codes in alphabetical order: state index n is states[n - 1].
  // These numbers are the stand-in's own (ZIPKEY's numbering was its own too).
  std::vector<std::string> states;

  const ZipEntry* Find(int32_t zip) const;
  std::string_view City(const ZipEntry& entry) const {
    return std::string_view(cities).substr(entry.city_at, entry.city_size);
  }
  // The code of state index `index`, or empty when there is none.
  std::string_view StateCode(uint8_t index) const;
};

// Reads the file's bytes. False with `error` saying what line is wrong, and
// how, when anything does not follow the layout above: a damaged table is
// refused whole rather than answering wrongly for some codes.
bool ParseZipTable(std::span<const uint8_t> bytes, ZipTable& table, std::string& error);

}  // namespace records
