#include "screen/image_stack.h"

#include <algorithm>

#include "pc/bios.h"
#include "pc/registers.h"
#include "screen/image_effects.h"
#include "screen/mono_table.h"
#include "screen/packed_image.h"

namespace screen {

using pc::FarPtr;

namespace {
// Video segments at or above this one belong to a colour card, whose CGA
// shows snow unless accessed during the horizontal retrace.
constexpr uint16_t kColourSegment = 0xB800;
}  // namespace

ImageStack::ImageStack(Output& out) : out_(out), m_(out.machine()), stored_(out.machine().memory) {}

void ImageStack::SetUpImageStack(uint16_t size) {
  const FarPtr pool = m_.memory.Allocate(size);
  if (pool.IsNil()) {
    ImageError = kImageNoMemory;
    return;
  }
  pool_ = pool;
  PoolSize = PoolTop = size;
  if (unpack_.IsNil()) unpack_ = m_.memory.Allocate(kUnpackBufferSize);
  // Without the buffer plain images still show; packed ones try again.
  if (unpack_.IsNil()) ImageError = kImageNoMemory;
}

ImageHeader ImageStack::HeaderAt(FarPtr record) const {
  std::array<uint8_t, kImageHeaderSize> bytes{};
  m_.memory.Read(record, bytes);
  return *ParseImageHeader(bytes);
}

void ImageStack::ShowImage(ImageEffect effect, FarPtr image) {
  if (image.IsNil()) {
    ImageError = kImageNoRecord;
    return;
  }
  const ImageHeader header = HeaderAt(image);
  // An area off the screen cannot be saved, so nothing is shown.
  if (!header.SaneRectangle()) {
    ImageError = kImageBadForm;
    return;
  }
  const uint32_t size = kImageHeaderSize + header.CellBytes;
  if (PoolTop <= size) {
    ImageError = kImageNoMemory;
    return;
  }
  PoolTop = static_cast<uint16_t>(PoolTop - size);
  SaveArea(header, pool_ + PoolTop);
  DrawImage(effect, image, true);
}

void ImageStack::RestoreImage(ImageEffect effect) {
  if (PoolTop >= PoolSize) return;
  const FarPtr record = pool_ + PoolTop;
  const ImageHeader header = HeaderAt(record);
  // The saved cells are the screen's own and are never mapped again.
  const bool auto_mono = AutoMono;
  AutoMono = false;
  DrawImage(effect, record, false);
  AutoMono = auto_mono;
  PoolTop = static_cast<uint16_t>(std::min<uint32_t>(PoolTop + header.RecordSize(), PoolSize));
}

void ImageStack::MonoMap(FarPtr image, const std::array<uint8_t, 256>& table) {
  if (image.IsNil()) return;
  const ImageHeader header = HeaderAt(image);
  const FarPtr data = image + kImageHeaderSize;
  auto map = [&](FarPtr p) { m_.memory.SetByte(p, table[m_.memory.Byte(p)]); };
  if (header.Packed()) {
    for (uint32_t off = m_.memory.Word(data); off < header.PackedSize; off += 2)
      map(data + static_cast<uint16_t>(off));
  } else {
    for (int k = 0; k < header.Cells(); ++k) map(data + static_cast<uint16_t>(2 * k + 1));
  }
}

void ImageStack::SaveArea(const ImageHeader& header, FarPtr record) {
  WithCursorHidden([&] {
    FarPtr to = record + kImageHeaderSize;
    for (int row = header.top; row <= header.bottom; ++row)
      for (int col = header.left; col <= header.right; ++col) {
        WriteWord(to, ReadWord(ScreenCell(col, row)));
        to = to + 2;
      }
  });
  WritePlainHeader(record, header);
}

void ImageStack::WritePlainHeader(FarPtr record, ImageHeader header) {
  header.ImageForm = kFormPlain;
  std::array<uint8_t, kImageHeaderSize> bytes{};
  WriteImageHeader(header, bytes);
  m_.memory.Write(record, bytes);
}

void ImageStack::DrawImage(ImageEffect effect, FarPtr image, bool markers) {
  if (image.IsNil()) {
    ImageError = kImageNoRecord;
    return;
  }
  ImageHeader header = HeaderAt(image);
  if (!header.KnownForm() || !header.SaneRectangle()) {
    ImageError = kImageBadForm;
    return;
  }
  if (AutoMono && out_.DisplayKind == 'M') MonoMap(image, MonoTable);
  FarPtr cells = image + kImageHeaderSize;
  if (header.Packed()) {
    if (const uint8_t error = Unpack(image, header); error != kImageDone) {
      ImageError = error;
      return;
    }
    cells = unpack_ + kImageHeaderSize;
  }
  WithCursorHidden([&] { CopyCells(effect, header, cells, markers); });
  ImageError = kImageDone;
}

uint8_t ImageStack::Unpack(FarPtr image, const ImageHeader& header) {
  // A packed image larger than the buffer is refused rather than cut.
  if (header.CellBytes > kMaxUnpackedCellBytes) return kImageNoMemory;
  if (unpack_.IsNil()) unpack_ = m_.memory.Allocate(kUnpackBufferSize);
  if (unpack_.IsNil()) return kImageNoMemory;
  packed_scratch_.resize(header.PackedSize);
  m_.memory.Read(image + kImageHeaderSize, packed_scratch_);
  cells_scratch_.assign(header.CellBytes, 0);
  if (!UnpackCells(packed_scratch_, cells_scratch_)) return kImageBadForm;
  WritePlainHeader(unpack_, header);
  m_.memory.Write(unpack_ + kImageHeaderSize, cells_scratch_);
  return kImageDone;
}

void ImageStack::CopyCells(ImageEffect effect, const ImageHeader& header, FarPtr cells,
                           bool markers) {
  if (!IsColumnEffect(effect)) {
    for (int row = 0; row < header.Rows(); ++row)
      for (int col = 0; col < header.Columns(); ++col) CopyCell(header, cells, col, row, markers);
    return;
  }
  for (const EffectStep& step : EffectSteps(effect, header.Columns())) {
    for (int col : {step.first, step.second}) {
      if (col < 0) continue;
      for (int row = 0; row < header.Rows(); ++row) CopyCell(header, cells, col, row, markers);
    }
    out_.kit.Delay(EffectDelay);
  }
}

void ImageStack::CopyCell(const ImageHeader& header, FarPtr cells, int col, int row, bool markers) {
  const uint16_t word =
      m_.memory.Word(cells + static_cast<uint16_t>(2 * (row * header.Columns() + col)));
  const FarPtr to = ScreenCell(header.left + col, header.top + row);
  if (markers && word == kTransparentCell) return;
  if (markers && word == kShadowCell) {
    const uint16_t under = ReadWord(to);
    WriteWord(to, pc::bios::CellWord(static_cast<uint8_t>(under & 0xFF), out_.ShadowAttr));
    return;
  }
  WriteWord(to, word);
}

template <typename Copy>
void ImageStack::WithCursorHidden(Copy copy) {
  pc::Registers r;
  r.set_ah(0x03);
  r.set_bh(0);
  m_.Int(0x10, r);
  const uint8_t start = r.ch(), end = r.cl();
  const bool visible = start != out_.HiddenCursorStart;
  if (visible) out_.SetCursorShape(out_.HiddenCursorStart, out_.HiddenCursorEnd);
  copy();
  if (visible) out_.SetCursorShape(start, end);
}

FarPtr ImageStack::ScreenCell(int col, int row) const {
  return out_.VideoBase + static_cast<uint16_t>(2 * (kImageScreenColumns * (row - 1) + (col - 1)));
}

void ImageStack::WaitRetrace(FarPtr p) {
  if (out_.kit.snow_check && p.segment >= kColourSegment) AwaitRetrace(m_);
}

uint16_t ImageStack::ReadWord(FarPtr p) {
  WaitRetrace(p);
  return m_.memory.Word(p);
}

void ImageStack::WriteWord(FarPtr p, uint16_t word) {
  WaitRetrace(p);
  m_.memory.SetWord(p, word);
}

}  // namespace screen
