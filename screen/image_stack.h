// The stack of saved screen areas under pop-up boxes. `ShowImage` saves the
// area a box will cover and draws the box; `RestoreImage` puts the most
// recent saved area back. Saved areas are plain screen images laid one below
// the other in one pool, carved from its end downwards:
//
// | pool offset           | size          | meaning                                  |
// |-----------------------|---------------|------------------------------------------|
// | `PoolTop`             | 14 + cells    | most recently saved area (form "S")       |
// | ... upwards           | 14 + cells    | earlier saved areas, each below the last  |
// | `PoolSize`            | -             | end of the pool; `PoolTop` here = empty   |
//
// The pool and the buffer that packed boxes are unpacked into live in the
// emulated PC's memory, taken once at start-up.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "pc/memory.h"
#include "screen/image_effects.h"
#include "screen/mono_table.h"
#include "screen/output.h"
#include "screen/screen_image.h"
#include "screen/stored_screens.h"

namespace screen {

// Results of the last image operation (`ImageError`).
constexpr uint8_t kImageDone = 0;
constexpr uint8_t kImageBadForm = 91;   // not form "C", "S" or "N", or not a valid image
constexpr uint8_t kImageNoMemory = 92;  // no pool, pool too full, or no unpack buffer
constexpr uint8_t kImageNoRecord = 93;  // nil image

// 14-byte header plus a full 80 x 50 screen of cells.
constexpr uint16_t kUnpackBufferSize = 8014;
constexpr uint16_t kMaxUnpackedCellBytes = kUnpackBufferSize - kImageHeaderSize;

// A box cell with this word leaves the screen cell as it is; one with the
// shadow word keeps the screen's character in `ShadowAttr`.
constexpr uint16_t kTransparentCell = 0x65B0;
constexpr uint16_t kShadowCell = 0x65DB;

class ImageStack {
 public:
  // Places the stored boxes in memory; the pool comes with SetUpImageStack.
  explicit ImageStack(Output& out);

  uint16_t PoolSize = 0;
  uint16_t PoolTop = 0;
  uint8_t ImageError = kImageDone;
  // Milliseconds after each step of an effect; callers set 2 before a box.
  uint16_t EffectDelay = 0;
  // Map attributes through MonoTable before drawing on a monochrome display.
  bool AutoMono = true;

  // Takes the pool of `size` bytes and the unpack buffer; 92 when the pool
  // does not fit in free memory, and every later ShowImage then fails.
  void SetUpImageStack(uint16_t size);
  // Saves the area under `image` and draws it with the effect. Transparent
  // and shadow cells of the image let the screen show through.
  void ShowImage(ImageEffect effect, pc::FarPtr image);
  // Puts the most recently saved area back with the effect and drops it;
  // nothing when the stack is empty.
  void RestoreImage(ImageEffect effect);
  // Maps every attribute of `image` through `table`, in place.
  void MonoMap(pc::FarPtr image, const std::array<uint8_t, 256>& table);
  // Stored box n (1..8), nil for any other n.
  pc::FarPtr PackedScreen(int n) const { return stored_.PackedScreen(n); }
  pc::FarPtr PackedScreen(StoredBox box) const { return PackedScreen(static_cast<int>(box)); }
  const StoredScreens& stored_screens() const { return stored_; }

  pc::FarPtr Pool() const { return pool_; }
  pc::FarPtr UnpackBuffer() const { return unpack_; }

 private:
  ImageHeader HeaderAt(pc::FarPtr record) const;
  // Draws a record of any form; `markers` honours transparent and shadow cells.
  void DrawImage(ImageEffect effect, pc::FarPtr image, bool markers);
  // Unpacks a form "C" record into the unpack buffer; the error when it cannot.
  uint8_t Unpack(pc::FarPtr image, const ImageHeader& header);
  void CopyCells(ImageEffect effect, const ImageHeader& header, pc::FarPtr cells, bool markers);
  void CopyCell(const ImageHeader& header, pc::FarPtr cells, int col, int row, bool markers);
  void SaveArea(const ImageHeader& header, pc::FarPtr record);
  // The header of a plain copy of an image, at `record`.
  void WritePlainHeader(pc::FarPtr record, ImageHeader header);
  // Runs `copy` with the cursor hidden when it was visible.
  template <typename Copy>
  void WithCursorHidden(Copy copy);
  pc::FarPtr ScreenCell(int col, int row) const;
  // Video memory words, waiting for the retrace on a CGA.
  uint16_t ReadWord(pc::FarPtr p);
  void WriteWord(pc::FarPtr p, uint16_t word);
  void WaitRetrace(pc::FarPtr p);

  Output& out_;
  pc::Machine& m_;
  StoredScreens stored_;
  pc::FarPtr pool_{};
  pc::FarPtr unpack_{};
  std::vector<uint8_t> packed_scratch_;
  std::vector<uint8_t> cells_scratch_;
};

}  // namespace screen
