#include "resident/testing/zip_modules.h"

#include <utility>

#include "resident/zip_key.h"

namespace resident::testing {

std::shared_ptr<TestZipKeyLog> InstallTestZipKey(pc::Machine& machine, TestZipKeyData data) {
  pc::Memory& m = machine.memory;
  const pc::FarPtr module = m.Allocate(0x100);
  if (data.signature) {
    for (std::size_t i = 0; i < ZipKeySignature.size(); ++i) {
      m.SetByte(module + static_cast<uint16_t>(kZipKeySignatureOffset + i),
                static_cast<uint8_t>(ZipKeySignature[i]));
    }
  }
  auto log = std::make_shared<TestZipKeyLog>();
  auto tables = std::make_shared<const TestZipKeyData>(std::move(data));
  const pc::FarPtr entry = module + 0x10;
  machine.interrupts.Install(entry, [&m, log, tables](pc::Registers& r) {
    log->calls.push_back(r);
    const int32_t zip = static_cast<int32_t>(r.dx) * 100 + r.ch();
    switch (r.ah()) {
      case kZipFunctionCity: {
        auto it = tables->cities.find(zip);
        r.set_carry(it == tables->cities.end());
        if (it != tables->cities.end()) {
          for (char c : it->second) m.SetByte({r.es, r.di++}, static_cast<uint8_t>(c));
        }
        break;
      }
      case kZipFunctionStateIndex: {
        auto it = tables->state_indexes.find(zip);
        r.set_carry(it == tables->state_indexes.end());
        r.set_al(it == tables->state_indexes.end() ? 0 : it->second);
        break;
      }
      case kZipFunctionStateCode: {
        auto it = tables->state_codes.find(r.bl());
        r.set_carry(it == tables->state_codes.end());
        if (it != tables->state_codes.end()) {
          r.set_al(static_cast<uint8_t>(it->second[0]));
          r.set_ah(static_cast<uint8_t>(it->second[1]));
        }
        break;
      }
    }
  });
  machine.interrupts.SetVector(ZipKeyInterrupt, entry);
  return log;
}

}  // namespace resident::testing
