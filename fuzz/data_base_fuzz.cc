// Opening a data base from any bytes and working on it as VELMDB does: a walk
// of the index both ways, a Find, Next and Previous from there, an Add and a
// Delete, and closing. A fatal storage error ends in pc::Halt, which
// unwinds; that is a reported error, not a fault.
//
// Input: 2 bytes (little-endian) of data-file length, the data file, then the
// index file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "frontends/headless_rig.h"
#include "fuzz/fuzz_check.h"
#include "pc/halt.h"
#include "records/address_record.h"
#include "records/name_key.h"

namespace {

constexpr char kDataName[] = "VELMDB.DAT";
constexpr char kIndexName[] = "VELMDB.IXN";

// The emulated PC is built once: a fresh 1 MiB memory for every input costs
// more than the whole run. Each input gets fresh files and a fresh engine.
frontends::HeadlessRig& Rig() {
  static frontends::HeadlessRig rig;
  return rig;
}

struct Session {
  explicit Session(frontends::HeadlessRig& shared) : rig(shared) {
    rig.files = pc::MemoryDosFiles{};
    // One key for the error box a fatal error shows before it ends the program.
    if (rig.screen.KeysLeft() == 0) rig.Type("x");
  }
  frontends::HeadlessRig& rig;
  engine::Engine engine{rig.machine.files, rig.machine.clock};
  engine::RecordFile data;
  engine::KeyIndex index;

  // Steps NextKey or PrevKey until the index has no more: every entry once.
  // More steps than the index has room for entries means it runs in a circle.
  void Walk(bool forward) {
    const int64_t room = int64_t{index.RecTotal} * engine::PageCapacity + 1;
    engine::Engine::ResetKeyPosition(index);
    std::string key;
    int32_t rec = 0;
    for (int64_t steps = 0;; ++steps) {
      fuzz::Check(steps <= room, "the index walk does not end");
      if (forward)
        engine.NextKey(index, rec, key);
      else
        engine.PrevKey(index, rec, key);
      if (!engine.EngineOk) break;
      fuzz::Check(key.size() <= index.KeyLength, "a key longer than the index keeps");
      Read(rec);
    }
  }

  records::AddressRecordBytes Read(int32_t rec) {
    records::AddressRecordBytes bytes{};
    engine.GetRec(data, rec, bytes.data());
    return bytes;
  }

  void Run() {
    // The PC's 31 slots: an index of more pages than that evicts and writes
    // back pages in every run, paths a cache of thousands never reaches.
    engine.cache_slots = engine::CacheSlots;
    engine.StartEngine();
    engine.OpenFile(data, kDataName, records::kAddressRecordSize);
    if (!engine.EngineOk) return;
    engine.OpenIndex(index, kIndexName, records::kNameKeyLength, true);
    if (!engine.EngineOk) return;
    Walk(true);
    Walk(false);

    // Find, as the program does it only while records are in use, then
    // browse from the record found.
    std::string key = "SMITH";
    int32_t rec = 0;
    if (engine::LiveRecordCount(data) > 0) {
      engine.SearchKey(index, rec, key);
      if (engine.EngineOk) Read(rec);
    }
    for (int step = 0; step < 3; ++step) {
      engine.NextKey(index, rec, key);
      if (engine.EngineOk) Read(rec);
    }
    for (int step = 0; step < 3; ++step) {
      engine.PrevKey(index, rec, key);
      if (engine.EngineOk) Read(rec);
    }

    // Add a record and take it out again.
    records::AddressRecord added;
    added.LastName = "FUZZ";
    added.FirstName = "ADDED";
    const records::AddressRecordBytes bytes = added.ToBytes();
    int32_t n = 0;
    engine.AddRec(data, n, bytes.data());
    std::string added_key(records::RecordKey(added).view());
    engine.AddKey(index, n, added_key);
    engine.DeleteKey(index, n, added_key);
    engine.DeleteRec(data, n);

    engine.CloseIndex(index);
    engine.CloseFile(data);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t data_length = std::min<std::size_t>(data[0] | data[1] << 8, size - 2);
  Session session(Rig());
  session.rig.files.files[kDataName].assign(data + 2, data + 2 + data_length);
  session.rig.files.files[kIndexName].assign(data + 2 + data_length, data + size);
  try {
    session.Run();
  } catch (const pc::HaltRequest&) {
    // A fatal storage error, reported to the user: the program ends there.
  }
  return 0;
}
