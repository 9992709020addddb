// Calls to ZIPKEY, a memory-resident ZIP-code directory of another maker,
// through its software interrupt B3h. A resident ZIPKEY is recognised by the
// bytes "ZIPKEY" at offset 0075h of the segment its vector points into.
//
// | AH  | registers set                          | what comes back                            |
// |-----|----------------------------------------|--------------------------------------------|
// | 76h | DX = zip div 100, CH = zip mod 100,    | carry clear: the city name from ES:DI on,  |
// |     | ES:DI = a 256-byte buffer of zeros     | its length = returned DI - buffer start    |
// | 75h | DX, CH as for 76h                      | AL = state index (carry not looked at)     |
// | 72h | BL = state index                       | carry clear: AL, AH = the state code       |
//
// All calls share one register block that is never cleared: a register a call
// does not set still holds what the previous call left there, as ZIPKEY has
// always seen it from this program.
//
// ZipKeyDirectory is the program's ZipDirectory: everything of ZIPKEY's
// interrupt stays in this file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/registers.h"
#include "resident/zip_directory.h"

namespace resident {

constexpr uint8_t ZipKeyInterrupt = 0xB3;
constexpr std::string_view ZipKeySignature = "ZIPKEY";
constexpr uint16_t kZipKeySignatureOffset = 0x0075;

constexpr uint8_t kZipFunctionCity = 0x76;
constexpr uint8_t kZipFunctionStateIndex = 0x75;
constexpr uint8_t kZipFunctionStateCode = 0x72;
constexpr uint16_t kZipCityBufferSize = 256;

// The program's link to ZIPKEY: the register block and the city buffer in
// emulated memory, both taken once and kept for the run.
class ZipKeyLink {
 public:
  explicit ZipKeyLink(pc::Machine& machine);

  pc::Machine& machine() { return machine_; }
  pc::FarPtr city_buffer() const { return city_buffer_; }

  pc::Registers regs;

 private:
  pc::Machine& machine_;
  pc::FarPtr city_buffer_;
};

// The signature test: nothing is called.
bool ZipKeyPresent(const pc::Memory& memory);

// The city of a ZIP code (up to 255 characters as ZIPKEY gives it), or empty
// when ZIPKEY finds none.
std::string ZipCityName(ZipKeyLink& link, int32_t zip);
// ZIPKEY's own number for the state of a ZIP code.
uint8_t ZipStateIndex(ZipKeyLink& link, int32_t zip);
// The two-letter code of a state index, or two blanks when ZIPKEY fails.
std::string ZipStateCode(ZipKeyLink& link, uint8_t index);

// The ZIP directory over ZIPKEY: nothing when the signature test fails;
// otherwise the city by 76h, then the state index by 75h and its code by 72h.
// The link is made at the first lookup that finds ZIPKEY resident and kept
// for the run, since emulated memory handed out is never given back.
class ZipKeyDirectory final : public ZipDirectory {
 public:
  explicit ZipKeyDirectory(pc::Machine& machine) : machine_(machine) {}

  std::optional<CityAndState> Lookup(int32_t zip) override;

  // The buffer ZIPKEY writes cities into; nil until the link is made.
  pc::FarPtr city_buffer() const { return link_ ? link_->city_buffer() : pc::FarPtr{}; }

 private:
  pc::Machine& machine_;
  std::optional<ZipKeyLink> link_;
};

}  // namespace resident
