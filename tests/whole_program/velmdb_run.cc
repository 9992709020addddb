#include "tests/whole_program/velmdb_run.h"

#include "platform/le.h"
#include "records/name_key.h"
#include "records/program_rig.h"

namespace whole_program {

Files DataBaseOf(const std::vector<records::AddressRecord>& recs,
                 const std::vector<int32_t>& deleted) {
  records::ProgramRig rig;
  rig.MakeDatabase();
  auto& ctx = rig.ctx;
  for (const auto& r : recs) {
    int32_t n = 0;
    const auto bytes = r.ToBytes();
    ctx.engine.AddRec(ctx.AddressFile, n, bytes.data());
    std::string key = records::RecordKey(r).str();
    ctx.engine.AddKey(ctx.NameIndex, n, key);
  }
  for (int32_t n : deleted) {
    records::AddressRecordBytes bytes{};
    ctx.engine.GetRec(ctx.AddressFile, n, bytes.data());
    std::string key = records::RecordKey(records::AddressRecord::Parse(bytes)).str();
    ctx.engine.DeleteKey(ctx.NameIndex, n, key);
    ctx.engine.DeleteRec(ctx.AddressFile, n);
  }
  ctx.engine.CloseFile(ctx.AddressFile);
  ctx.engine.CloseIndex(ctx.NameIndex);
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
  for (std::size_t pos = records::kAddressRecordSize; pos + records::kAddressRecordSize <= bytes.size();
       pos += records::kAddressRecordSize) {
    records::AddressRecordBytes rec{};
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(pos), rec.size(), rec.begin());
    const auto r = records::AddressRecord::Parse(rec);
    if (r.Status == 0) out.push_back(r);
  }
  return out;
}

}  // namespace whole_program
