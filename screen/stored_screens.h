// The stored boxes as the program keeps them: packed screen images, each
// behind a 14-byte label, in one block of the PC's memory placed at start-up
// from the readable box descriptions.
//
// One stored screen:
// | offset | size     | meaning                                         |
// |--------|----------|-------------------------------------------------|
// | 0      | 2        | FAh FBh, the label mark (nothing reads the label) |
// | 2      | 12       | the image's name, padded with blanks             |
// | 14     | 14       | screen image header, form "C", class "W"         |
// | 28     | variable | packed data (see packed_image.h)                 |
// The next stored screen follows directly.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pc/memory.h"
#include "screen/box_description.h"
#include "screen/stored_box_table.h"

namespace screen {

constexpr uint8_t kLabelMark[2] = {0xFA, 0xFB};
constexpr int kLabelNameSize = 12;
constexpr int kLabelSize = 2 + kLabelNameSize;

// A stored screen as bytes: its label and its packed record.
std::vector<uint8_t> LabelledImage(const BoxDescription& box);

class StoredScreens {
 public:
  // Places the eight boxes in `memory`; when it is full, every box is nil.
  explicit StoredScreens(pc::Memory& memory);

  // The packed record of box n (1..8), nil for any other n.
  pc::FarPtr PackedScreen(int n) const;
  // Where box n's label lies (14 bytes before its record).
  pc::FarPtr Label(int n) const;

 private:
  std::array<pc::FarPtr, kStoredBoxCount> records_{};
};

}  // namespace screen
