// The packed screen decoder on any stored image: header, then packed data.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "screen/packed_image.h"
#include "screen/screen_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const auto header = screen::ParseImageHeader(bytes);
  if (!header) return 0;
  const std::span<const uint8_t> rest = bytes.subspan(screen::kImageHeaderSize);
  // The data as the record's PackedSize gives it, and whatever the file holds.
  const std::span<const uint8_t> packed =
      rest.first(std::min<std::size_t>(rest.size(), header->PackedSize));
  std::vector<uint8_t> cells(header->CellBytes);
  for (std::span<const uint8_t> data_part : {packed, rest}) {
    if (!screen::UnpackCells(data_part, cells)) continue;
    // What unpacks must pack and unpack again to the same cells.
    if (cells.size() % 2 != 0) continue;
    const std::vector<uint8_t> repacked = screen::PackCells(cells);
    std::vector<uint8_t> again(cells.size());
    fuzz::Check(screen::UnpackCells(repacked, again), "packed cells do not unpack");
    fuzz::Check(again == cells, "cells changed by packing and unpacking");
  }
  if (header->SaneRectangle()) {
    fuzz::Check(header->CellBytes == 2 * header->Columns() * header->Rows(),
                "a sane rectangle of another size");
  }
  return 0;
}
