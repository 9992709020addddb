#include "kit/pick_list.h"

#include <algorithm>
#include <vector>

#include "kit/frame.h"
#include "kit/kit.h"
#include "pc/bios.h"
#include "pc/machine.h"
#include "pc/pc_keys.h"

namespace kit {
namespace {

// Double-line box characters of code page 437.
constexpr uint8_t kCutMark = '~';

uint8_t Upper(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c; }

// The cells under the window and the cursor, to be put back when it closes.
class SavedScreen {
 public:
  SavedScreen(pc::Machine& m, int left, int top, int right, int bottom)
      : m_(m), left_(left), top_(top), right_(right), bottom_(bottom) {
    for (int row = top; row <= bottom; ++row)
      for (int col = left; col <= right; ++col) cells_.push_back(m_.memory.Word(Cell(col, row)));
    pc::Registers r;
    r.set_ah(0x03);
    r.set_bh(m_.memory.Byte(pc::bios::kActivePage));
    m_.Int(0x10, r);
    cursor_ = r;
    pc::Registers hide;
    hide.set_ah(0x01);
    hide.set_ch(pc::bios::kHiddenCursorBit);
    m_.Int(0x10, hide);
  }

  void Restore() {
    std::size_t i = 0;
    for (int row = top_; row <= bottom_; ++row)
      for (int col = left_; col <= right_; ++col) m_.memory.SetWord(Cell(col, row), cells_[i++]);
    pc::Registers shape = cursor_;
    shape.set_ah(0x01);
    m_.Int(0x10, shape);
    pc::Registers place = cursor_;
    place.set_ah(0x02);
    place.set_bh(m_.memory.Byte(pc::bios::kActivePage));
    m_.Int(0x10, place);
  }

  pc::FarPtr Cell(int col, int row) const {
    const int width = m_.memory.Word(pc::bios::kColumns);
    return m_.VideoSegmentStart() + static_cast<uint16_t>(2 * ((row - 1) * width + col - 1));
  }

 private:
  pc::Machine& m_;
  int left_, top_, right_, bottom_;
  std::vector<uint16_t> cells_;
  pc::Registers cursor_;
};

class PickWindow {
 public:
  PickWindow(Kit& kit, std::span<const std::string> items, const PickListLayout& layout,
             const std::vector<bool>& alternate)
      : kit_(kit), m_(kit.machine()), items_(items), layout_(layout), alternate_(alternate) {
    const int width = std::max<int>(m_.memory.Word(pc::bios::kColumns), 3);
    left_ = std::clamp(layout.left, 1, width - 2);
    right_ = std::clamp(layout.right, left_ + 2, width);
    top_ = std::clamp(layout.top, 1, 23);
    bottom_ = std::clamp(layout.bottom, top_ + 2, 25);
    inner_ = right_ - left_ - 1;
    columns_ = std::clamp(layout.columns, 1, inner_);
    cell_ = inner_ / columns_;
    visible_rows_ = bottom_ - top_ - 1;
  }

  PickResult Run(int initial) {
    SavedScreen saved(m_, left_, top_, right_, bottom_);
    const int count = Count();
    highlight_ = count == 0 ? 0 : std::clamp(initial, 1, count) - 1;
    DrawFrame();
    uint16_t key = 0;
    for (;;) {
      BringIntoView();
      DrawEntries();
      DrawFooter();
      key = kit_.ReadKeyWord();
      const uint8_t scan = pc::ScanCode(key), ch = pc::CharCode(key);
      if (scan == pc::scan::kEsc || scan == pc::scan::kEnter) break;
      if (ch == 0) {
        Move(scan);
      } else if (layout_.letter_search && ch >= 0x20) {
        Search(ch);
      }
    }
    saved.Restore();
    return {count == 0 ? 0 : highlight_ + 1, key};
  }

 private:
  int Count() const { return static_cast<int>(items_.size()); }
  int Rows() const { return (Count() + columns_ - 1) / columns_; }

  void Put(int col, int row, uint8_t ch, uint8_t attr) {
    const int width = m_.memory.Word(pc::bios::kColumns);
    m_.memory.SetWord(
        m_.VideoSegmentStart() + static_cast<uint16_t>(2 * ((row - 1) * width + col - 1)),
        pc::bios::CellWord(ch, attr));
  }

  // A border row: the corners, the line, and `text` (if any) centred or from
  // the third column in `text_attr`.
  void DrawBorder(int row, uint8_t first, uint8_t last, const std::string& text, bool centred,
                  uint8_t text_attr) {
    const uint8_t frame = layout_.colours[kPickFrame];
    Put(left_, row, first, frame);
    for (int col = left_ + 1; col < right_; ++col) Put(col, row, kDoubleFrame.horizontal, frame);
    Put(right_, row, last, frame);
    const std::string shown = text.substr(0, static_cast<std::size_t>(std::max(inner_ - 2, 0)));
    const int start =
        centred ? left_ + 1 + (inner_ - static_cast<int>(shown.size())) / 2 : left_ + 2;
    for (std::size_t i = 0; i < shown.size(); ++i)
      Put(start + static_cast<int>(i), row, static_cast<uint8_t>(shown[i]), text_attr);
  }

  void DrawFrame() {
    // The bottom line is drawn again with the highlighted entry in it.
    kit::DrawFrame(kDoubleFrame, {left_, top_, right_, bottom_}, [&](int col, int row, uint8_t ch) {
      Put(col, row, ch, layout_.colours[kPickFrame]);
    });
    DrawBorder(top_, kDoubleFrame.top_left, kDoubleFrame.top_right, layout_.title, true,
               layout_.colours[kPickTitle]);
  }

  bool Cut(int i) const { return static_cast<int>(items_[i].size()) > cell_ - 1; }

  void DrawEntries() {
    const uint8_t body = layout_.colours[kPickBody];
    for (int r = 0; r < visible_rows_; ++r) {
      const int row = top_ + 1 + r;
      for (int col = left_ + 1; col < right_; ++col) Put(col, row, ' ', body);
      for (int c = 0; c < columns_; ++c) {
        const int i = (first_row_ + r) * columns_ + c;
        if (i < Count()) DrawEntry(i, left_ + 1 + c * cell_, row);
      }
    }
  }

  void DrawEntry(int i, int col, int row) {
    const bool alt = static_cast<std::size_t>(i) < alternate_.size() && alternate_[i];
    const bool lit = i == highlight_;
    const uint8_t attr = layout_.colours[alt ? (lit ? kPickAlternateHighlight : kPickAlternate)
                                             : (lit ? kPickHighlight : kPickBody)];
    std::string text = items_[i];
    if (Cut(i))
      text = text.substr(0, static_cast<std::size_t>(std::max(cell_ - 2, 0))) + char(kCutMark);
    text.insert(text.begin(), ' ');
    text.resize(static_cast<std::size_t>(cell_), ' ');
    for (int k = 0; k < cell_; ++k) Put(col + k, row, static_cast<uint8_t>(text[k]), attr);
  }

  // The whole text of a highlighted entry that does not fit its cell.
  void DrawFooter() {
    const bool show = Count() > 0 && Cut(highlight_);
    DrawBorder(bottom_, kDoubleFrame.bottom_left, kDoubleFrame.bottom_right,
               show ? " " + items_[highlight_] + " " : "", false, layout_.colours[kPickTitle]);
  }

  void BringIntoView() {
    const int row = highlight_ / columns_;
    if (row < first_row_) first_row_ = row;
    if (row >= first_row_ + visible_rows_) first_row_ = row - visible_rows_ + 1;
    first_row_ = std::max(0, std::min(first_row_, Rows() - visible_rows_));
  }

  void Move(uint8_t scan) {
    const int count = Count();
    if (count == 0) return;
    const int page = columns_ * visible_rows_;
    int h = highlight_;
    switch (scan) {
      case pc::scan::kUp:
        if (h - columns_ >= 0) h -= columns_;
        break;
      case pc::scan::kDown:
        if (h + columns_ < count) h += columns_;
        break;
      case pc::scan::kLeft:
        if (h > 0) --h;
        break;
      case pc::scan::kRight:
        if (h < count - 1) ++h;
        break;
      case pc::scan::kPgUp:
        h = h - page >= 0 ? h - page : h % columns_;
        break;
      case pc::scan::kPgDn:
        h = std::min(h + page, count - 1);
        break;
      case pc::scan::kHome:
        h = 0;
        break;
      case pc::scan::kEnd:
        h = count - 1;
        break;
      default:
        break;
    }
    highlight_ = h;
  }

  void Search(uint8_t ch) {
    const int count = Count();
    for (int step = 1; step <= count; ++step) {
      const int i = (highlight_ + step) % count;
      if (!items_[i].empty() && Upper(static_cast<uint8_t>(items_[i][0])) == Upper(ch)) {
        highlight_ = i;
        return;
      }
    }
  }

  Kit& kit_;
  pc::Machine& m_;
  std::span<const std::string> items_;
  const PickListLayout& layout_;
  const std::vector<bool>& alternate_;
  int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
  int inner_ = 0, columns_ = 1, cell_ = 1, visible_rows_ = 1;
  int highlight_ = 0, first_row_ = 0;
};

}  // namespace

PickResult PickList(Kit& kit, std::span<const std::string> items, const PickListLayout& layout,
                    int initial, const std::vector<bool>& alternate) {
  return PickWindow(kit, items, layout, alternate).Run(initial);
}

}  // namespace kit
