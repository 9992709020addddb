#include "exchange/export_file.h"

#include <array>

#include "exchange/import_line.h"
#include "records/trim_right.h"
#include "text/lines.h"

namespace exchange {
namespace {

constexpr std::string_view kSeparator = "\",\"";

struct ColumnLimit {
  const char* name;
  std::size_t width;
};

// The export's columns, in file order, and how much of each the record keeps.
constexpr std::array<ColumnLimit, kExportFieldCount> kColumns = {{
    {"Title", 15},
    {"First Name", 25},
    {"Last Name", 25},
    {"Company", 40},
    {"Street Address 1", 35},
    {"Street Address 2", 35},
    {"City", 25},
    {"State", 2},
    {"Zip", 9},
    {"Phone No", 10},
    {"Ext", 5},
}};
constexpr std::size_t kZipColumn = 8, kPhoneColumn = 9;

bool Blank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// How many characters of the column the record would hold.
std::size_t StoredLength(std::size_t column, std::string_view field) {
  if (column == kZipColumn) {
    std::string zip(field);
    if (const std::size_t dash = zip.find('-'); dash != std::string::npos) zip.erase(dash, 1);
    return zip.size();
  }
  if (column == kPhoneColumn) return records::TrimRight(NormalizePhone(field)).size();
  return field.size();
}

}  // namespace

records::AddressRecord ReadExportLine(std::string_view line, std::string& problem) {
  problem.clear();
  if (line.size() < 2 || line.front() != '"' || line.back() != '"') {
    problem = "does not begin and end with a double quote";
    return {};
  }
  const std::string_view inner = line.substr(1, line.size() - 2);
  std::vector<std::string_view> fields;
  for (std::size_t pos = 0;;) {
    const std::size_t end = inner.find(kSeparator, pos);
    fields.push_back(inner.substr(pos, end == std::string_view::npos ? end : end - pos));
    if (end == std::string_view::npos) break;
    pos = end + kSeparator.size();
  }
  if (fields.size() != kColumns.size()) {
    problem = "has " + std::to_string(fields.size()) + " field" + (fields.size() == 1 ? "" : "s") +
              "; the export format has " + std::to_string(kColumns.size());
    return {};
  }
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].find('"') != std::string_view::npos) {
      problem = std::string("a double quote inside the ") + kColumns[i].name + " field";
      return {};
    }
    if (const std::size_t n = StoredLength(i, fields[i]); n > kColumns[i].width) {
      problem = std::string("the ") + kColumns[i].name + " field has " + std::to_string(n) +
                " characters; at most " + std::to_string(kColumns[i].width) + " fit";
      return {};
    }
  }
  return ParseImportLine(line, kExportFieldOrder, kExportFieldCount);
}

ExportFileContents ReadExportFile(std::string_view bytes) {
  ExportFileContents contents;
  if (const std::size_t end = bytes.find(text::kCtrlZ); end != std::string_view::npos)
    bytes = bytes.substr(0, end);
  int number = 0;
  std::string problem;
  for (std::size_t pos = 0; pos < bytes.size();) {
    const std::string_view line = text::NextLine(bytes, pos);
    ++number;
    if (Blank(line)) continue;
    records::AddressRecord record = ReadExportLine(line, problem);
    if (problem.empty())
      contents.records.push_back({number, record});
    else
      contents.problems.push_back({number, problem});
  }
  return contents;
}

}  // namespace exchange
