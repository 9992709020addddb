#include "tests/whole_program/velmdb_run.h"

#include "book/program_rig.h"
#include "formats/le.h"

namespace whole_program {

Files DataBaseOf(const std::vector<records::AddressRecord>& recs,
                 const std::vector<int32_t>& deleted) {
  book::ProgramRig rig;
  rig.MakeDatabase();
  for (const auto& r : recs) rig.book.Add(r);
  for (int32_t n : deleted) rig.book.Remove(n, rig.book.Get(n));
  rig.book.Close();
  return rig.files.files;
}

records::AddressRecord Person(const std::string& last, const std::string& first,
                              const std::string& city, const std::string& tag) {
  records::AddressRecord r;
  r.LastName = last;
  r.FirstName = first;
  r.City = city;
  if (!tag.empty()) r.Tags[0] = tag;
  return r;
}

std::vector<records::AddressRecord> RecordsIn(const Files& files, const std::string& name) {
  std::vector<records::AddressRecord> out;
  const auto it = files.find(name);
  if (it == files.end()) return out;
  const auto& bytes = it->second;
  for (std::size_t pos = records::kAddressRecordSize;
       pos + records::kAddressRecordSize <= bytes.size(); pos += records::kAddressRecordSize) {
    records::AddressRecordBytes rec{};
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(pos), rec.size(), rec.begin());
    const auto r = records::AddressRecord::Parse(rec);
    if (r.Status == 0) out.push_back(r);
  }
  return out;
}

}  // namespace whole_program
