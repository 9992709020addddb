#include "resident/zip_key.h"

#include <vector>

namespace resident {
namespace {

// DX and CH carry the ZIP code as its first three and last two digits.
void SetZip(pc::Registers& r, int32_t zip) {
  r.dx = static_cast<uint16_t>(zip / 100);
  r.set_ch(static_cast<uint8_t>(zip % 100));
}

}  // namespace

ZipKeyLink::ZipKeyLink(pc::Machine& machine)
    : machine_(machine), city_buffer_(machine.memory.Allocate(kZipCityBufferSize)) {}

bool ZipKeyPresent(const pc::Memory& memory) {
  const uint16_t segment = memory.Word({0, ZipKeyInterrupt * 4 + 2});
  for (std::size_t i = 0; i < ZipKeySignature.size(); ++i) {
    const pc::FarPtr at{segment, static_cast<uint16_t>(kZipKeySignatureOffset + i)};
    if (memory.Byte(at) != static_cast<uint8_t>(ZipKeySignature[i])) return false;
  }
  return true;
}

std::string ZipCityName(ZipKeyLink& link, int32_t zip) {
  const pc::FarPtr buffer = link.city_buffer();
  // Without its buffer (memory exhausted at start-up) ZIPKEY would write
  // over the vector table at 0000:0000.
  if (buffer.IsNil()) return {};
  pc::Memory& m = link.machine().memory;
  m.Fill(buffer, kZipCityBufferSize, 0);
  pc::Registers& r = link.regs;
  r.set_ah(kZipFunctionCity);
  SetZip(r, zip);
  r.es = buffer.segment;
  r.di = buffer.offset;
  link.machine().Int(ZipKeyInterrupt, r);
  if (r.carry()) return {};
  // A length-prefixed string of the buffer: its length byte takes whatever
  // DI moved by, modulo 256, over at most the buffer's first 255 bytes.
  const auto length = static_cast<uint8_t>(r.di - buffer.offset);
  std::vector<uint8_t> chars(length);
  m.Read(buffer, chars);
  return std::string(chars.begin(), chars.end());
}

uint8_t ZipStateIndex(ZipKeyLink& link, int32_t zip) {
  pc::Registers& r = link.regs;
  r.set_ah(kZipFunctionStateIndex);
  SetZip(r, zip);
  link.machine().Int(ZipKeyInterrupt, r);
  return r.al();
}

std::string ZipStateCode(ZipKeyLink& link, uint8_t index) {
  pc::Registers& r = link.regs;
  r.set_ah(kZipFunctionStateCode);
  r.set_bl(index);
  link.machine().Int(ZipKeyInterrupt, r);
  if (r.carry()) return "  ";
  return {static_cast<char>(r.al()), static_cast<char>(r.ah())};
}

std::optional<CityAndState> ZipKeyDirectory::Lookup(int32_t zip) {
  if (!ZipKeyPresent(machine_.memory)) return std::nullopt;
  if (!link_) link_.emplace(machine_);
  CityAndState found;
  found.city = ZipCityName(*link_, zip);
  found.state = ZipStateCode(*link_, ZipStateIndex(*link_, zip));
  return found;
}

}  // namespace resident
