#include "velm/address_check.h"

#include <algorithm>
#include <vector>

#include "records/trim_right.h"
#include "text/cp437.h"

namespace velm {
namespace {

std::string Trim(std::string_view field) {
  const std::string right = records::TrimRight(field);
  const std::size_t first = right.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : right.substr(first);
}

std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

// The short forms of city names and the words they stand for.
constexpr std::pair<std::string_view, std::string_view> kCityWords[] = {
    {"ST", "SAINT"},     {"STE", "SAINTE"},    {"FT", "FORT"},      {"MT", "MOUNT"},
    {"MTN", "MOUNTAIN"}, {"PT", "POINT"},      {"N", "NORTH"},      {"S", "SOUTH"},
    {"E", "EAST"},       {"W", "WEST"},        {"HTS", "HEIGHTS"},  {"SPGS", "SPRINGS"},
    {"SPG", "SPRING"},   {"JCT", "JUNCTION"},  {"VLG", "VILLAGE"},  {"BCH", "BEACH"},
    {"CTR", "CENTER"},   {"CENTRE", "CENTER"}, {"TWP", "TOWNSHIP"}, {"IS", "ISLAND"},
    {"FLS", "FALLS"},    {"LK", "LAKE"},       {"PK", "PARK"},      {"CY", "CITY"},
};

std::string_view FullWord(std::string_view word) {
  for (const auto& [short_form, full] : kCityWords)
    if (word == short_form) return full;
  return word;
}

}  // namespace

std::optional<int32_t> UsZip(const records::AddressRecord& record) {
  const std::string zip = Trim(record.Zip);
  if (zip.size() != 5 && zip.size() != 9) return std::nullopt;
  if (!std::all_of(zip.begin(), zip.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return std::stoi(zip.substr(0, 5));
}

std::string ComparableCity(std::string_view city) {
  std::string comparable, word;
  const auto end_word = [&] {
    comparable += FullWord(word);
    word.clear();
  };
  for (const char c : AsciiUpper(city)) {
    if (c == ' ' || c == '-' || c == '.' || c == ',' || c == '\'') {
      // "St.Louis" is two words, "O'Fallon" one.
      if (c != '\'') end_word();
    } else {
      word += c;
    }
  }
  end_word();
  return comparable;
}

std::string AddressName(const records::AddressRecord& record) {
  std::string name = Trim(record.FirstName);
  const std::string last = Trim(record.LastName);
  if (!last.empty()) name += (name.empty() ? "" : " ") + last;
  if (name.empty()) name = Trim(record.Company);
  if (name.empty()) name = "(no name)";
  return text::Cp437ToUtf8(name);
}

std::optional<std::string> CheckAddress(const records::AddressRecord& record,
                                        const records::ZipTable* table) {
  std::vector<std::string> wrong;
  const std::string city = Trim(record.City);
  const std::string state = AsciiUpper(Trim(record.State));
  const std::string zip = Trim(record.Zip);
  if (Trim(record.Street1).empty() && Trim(record.Street2).empty()) wrong.push_back("no street");
  if (city.empty()) wrong.push_back("no city");
  if (zip.empty()) wrong.push_back("no ZIP code");

  std::string table_says;
  const bool us =
      state.empty() || !table ||
      std::find(table->states.begin(), table->states.end(), state) != table->states.end();
  if (table && us && !zip.empty()) {
    const std::optional<int32_t> five = UsZip(record);
    const records::ZipEntry* entry = five ? table->Find(*five) : nullptr;
    if (!five) {
      wrong.push_back("ZIP code " + zip + " is not a US ZIP code");
    } else if (!entry) {
      wrong.push_back("ZIP code " + zip.substr(0, 5) + " is not in the ZIP table");
    } else {
      const std::string_view table_city = table->City(*entry);
      const std::string_view table_state = table->StateCode(entry->state_index);
      const bool city_wrong = !city.empty() && ComparableCity(city) != ComparableCity(table_city);
      const bool state_wrong = !state.empty() && state != table_state;
      const std::string shown_city = text::Cp437ToUtf8(city);
      if (city_wrong && state_wrong)
        wrong.push_back("city " + shown_city + " and state " + state + " do not match ZIP code " +
                        zip.substr(0, 5));
      else if (city_wrong)
        wrong.push_back("city " + shown_city + " does not match ZIP code " + zip.substr(0, 5));
      else if (state_wrong)
        wrong.push_back("state " + state + " does not match ZIP code " + zip.substr(0, 5));
      if (state.empty()) wrong.push_back("no state");
      if (city_wrong || state_wrong || state.empty())
        table_says =
            " (the table says: " + std::string(table_city) + ", " + std::string(table_state) + ")";
    }
  }
  if (wrong.empty()) return std::nullopt;
  std::string finding;
  for (std::size_t i = 0; i < wrong.size(); ++i) finding += (i ? "; " : "") + wrong[i];
  return finding + table_says;
}

}  // namespace velm
