#include "velm/run_order.h"

#include <algorithm>
#include <tuple>

#include "records/name_key.h"
#include "records/trim_right.h"
#include "velm/address_check.h"

namespace velm {

std::optional<RunOrder> ParseRunOrder(const std::string& word) {
  if (word == "zip") return RunOrder::kZip;
  if (word == "name") return RunOrder::kName;
  return std::nullopt;
}

void SortRun(std::vector<exchange::ExportFileRecord>& records, RunOrder order) {
  if (order == RunOrder::kFile) return;
  // Each key once, not at every comparison: a run may hold a million.
  struct Key {
    bool no_us_zip = false;
    int32_t zip = 0;
    std::string plus4;
    std::string name;
    std::size_t at = 0;
    auto Tie() const { return std::tie(no_us_zip, zip, plus4, name, at); }
  };
  std::vector<Key> keys(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const records::AddressRecord& r = records[i].record;
    Key& k = keys[i];
    k.name = records::RecordKey(r).str();
    k.at = i;
    if (order == RunOrder::kZip) {
      const std::optional<int32_t> zip = UsZip(r);
      k.no_us_zip = !zip;
      k.zip = zip.value_or(0);
      if (zip) {
        const std::string digits = records::TrimRight(r.Zip);
        k.plus4 = digits.substr(digits.find_first_not_of(' ') + 5);
      }
    }
  }
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.Tie() < b.Tie(); });
  std::vector<exchange::ExportFileRecord> sorted;
  sorted.reserve(records.size());
  for (const Key& k : keys) sorted.push_back(std::move(records[k.at]));
  records = std::move(sorted);
}

}  // namespace velm
