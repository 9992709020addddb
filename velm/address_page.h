// The address block as VELMDB leaves it on the text screen for the printer.
//
// The page and the place of the block on it: formats/address_page.h. Only
// cells in a line's own colours belong to it where it runs on past the box.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/address_page.h"

namespace velm {

using formats::kAddressColumn;
using formats::kBoxRightColumn;
using formats::kFirstAddressRow;
using formats::kLastAddressRow;
using formats::kLongestAddressLine;
using formats::kPageBytes;
constexpr uint8_t kFrameVertical = 0xB3;

// The lines of the block in UTF-8, trailing blanks trimmed; none when the
// first address row is empty. Nothing when the page is not 4000 bytes.
std::optional<std::vector<std::string>> ReadAddressBlock(std::span<const uint8_t> page);

}  // namespace velm
