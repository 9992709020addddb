#include "resident/zip_stand_in.h"

#include <memory>
#include <utility>
#include <vector>

#include "pc/dos_files.h"
#include "resident/zip_key.h"

namespace resident {
namespace {

constexpr uint32_t kModuleBytes = 128;
// A table larger than this is no ZIP table (the real one is about 1 MB).
constexpr uint64_t kLargestTableFile = 64u << 20;

const ZipEntry* EntryFor(const ZipTable& table, const pc::Registers& r) {
  if (r.ch() >= 100) return nullptr;
  return table.Find(static_cast<int32_t>(r.dx) * 100 + r.ch());
}

// False for a function that is not ZIPKEY's.
bool Answer(const ZipTable& table, pc::Memory& memory, pc::Registers& r) {
  switch (r.ah()) {
    case kZipFunctionCity:
      if (const ZipEntry* e = EntryFor(table, r)) {
        for (char c : table.City(*e)) memory.SetByte({r.es, r.di++}, static_cast<uint8_t>(c));
        r.set_carry(false);
      } else {
        r.set_carry(true);
      }
      break;
    case kZipFunctionStateIndex: {
      const ZipEntry* e = EntryFor(table, r);
      r.set_al(e ? e->state_index : 0);
      r.set_carry(e == nullptr);
      break;
    }
    case kZipFunctionStateCode: {
      const std::string_view code = table.StateCode(r.bl());
      if (code.empty()) {
        r.set_carry(true);
      } else {
        r.set_al(static_cast<uint8_t>(code[0]));
        r.set_ah(static_cast<uint8_t>(code[1]));
        r.set_carry(false);
      }
      break;
    }
    default:
      return false;
  }
  return true;
}

bool ReadWholeFile(pc::DosFiles& files, std::string_view path, std::vector<uint8_t>& out) {
  int handle = 0;
  if (files.Open(path, pc::OpenMode::kRead, handle) != 0) return false;
  uint64_t size = 0;
  bool ok = files.Size(handle, size) == 0 && size <= kLargestTableFile;
  if (ok) {
    out.resize(size);
    const pc::IoResult read = files.ReadAt(handle, 0, out);
    ok = read.error == 0 && read.count == size;
  }
  files.Close(handle);
  return ok;
}

}  // namespace

bool InstallZipDirectory(pc::Machine& machine, ZipTable table) {
  const pc::FarPtr module = machine.memory.Allocate(kModuleBytes);
  if (module.IsNil()) return false;
  for (std::size_t i = 0; i < ZipKeySignature.size(); ++i) {
    machine.memory.SetByte(module + static_cast<uint16_t>(kZipKeySignatureOffset + i),
                           static_cast<uint8_t>(ZipKeySignature[i]));
  }
  const pc::FarPtr previous = machine.interrupts.Vector(ZipKeyInterrupt);
  auto data = std::make_shared<const ZipTable>(std::move(table));
  pc::Machine* m = &machine;
  machine.interrupts.Install(module, [m, data, previous](pc::Registers& r) {
    if (!Answer(*data, m->memory, r)) m->interrupts.FarCall(previous, r);
  });
  machine.interrupts.SetVector(ZipKeyInterrupt, module);
  return true;
}

bool InstallZipDirectory(pc::Machine& machine, std::string_view path, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(machine.files, path, bytes)) {
    if (error) *error = "cannot read " + std::string(path);
    return false;
  }
  ZipTable table;
  std::string why;
  if (!ParseZipTable(bytes, table, why)) {
    if (error) *error = std::string(path) + ", " + why;
    return false;
  }
  return InstallZipDirectory(machine, std::move(table));
}

}  // namespace resident
