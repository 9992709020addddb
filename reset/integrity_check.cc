#include "reset/integrity_check.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string_view>

#include "formats/address_record.h"
#include "formats/data_file.h"
#include "formats/index_page.h"
#include "formats/name_key.h"

namespace reset {

namespace {

using formats::MaxDataRecSize;
constexpr uint16_t PageBytes = formats::IndexPageSize;
constexpr uint8_t KeyLength = formats::MaxKeyLen;
// Deeper than any tree 2^31 pages can hold; a deeper path can only be a cycle or damage.
constexpr size_t MaxDepth = 16;
constexpr int32_t ChunkRecords = 4096;

enum class RecordState : uint8_t { kInUse, kFree, kDamaged, kUnread };
enum class PageState : uint8_t { kNone, kFree, kTree };

// Keys are shown the way they lie in the file: printable ASCII as it is, other bytes as \xNN.
std::string Shown(std::string_view key) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (char c : key) {
    const auto u = static_cast<uint8_t>(c);
    if (u >= 0x20 && u < 0x7F && c != '"' && c != '\\') {
      out += c;
    } else {
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out + "\"";
}

class Checker {
 public:
  Checker(ResetFile& data, ResetFile* index) : data_(data), index_(index) {}

  CheckReport Run() {
    if (CheckData() && index_ != nullptr) {
      report_.index_checked = true;
      CheckIndex();
    }
    return std::move(report_);
  }

 private:
  void Problem(std::string line) {
    ++report_.problem_count;
    if (report_.problems.size() < CheckReport::MaxListedProblems) {
      report_.problems.push_back(std::move(line));
    }
  }

  // ---- VELMDB.DAT ----

  bool CheckData() {
    int64_t length = 0;
    if (int error = data_.Length(length)) {
      Problem("VELMDB.DAT: cannot be read (error " + std::to_string(error) + ")");
      return false;
    }
    // No header and no record: what the repair then does is worth saying, since it is not the
    // usual relinking.
    if (length == 0) {
      Problem("VELMDB.DAT: empty, without even its header record (dbreset writes a fresh one)");
      return false;
    }
    if (length < MaxDataRecSize) {
      Problem("VELMDB.DAT: " + std::to_string(length) +
              " bytes, shorter than its header record (dbreset keeps them in a side file and "
              "writes a fresh header)");
      return false;
    }
    if (length % MaxDataRecSize != 0) {
      report_.notes.push_back("VELMDB.DAT: ends in " + std::to_string(length % MaxDataRecSize) +
                              " bytes that are not a whole record (kept; the next new record "
                              "overwrites them)");
    }
    // Record numbers are 32-bit: records past the last one a link can name are not looked at.
    total_ = std::min<int64_t>(length / MaxDataRecSize, std::numeric_limits<int32_t>::max());
    report_.records = total_ - 1;
    state_.assign(static_cast<size_t>(total_), RecordState::kUnread);
    links_.assign(static_cast<size_t>(total_), 0);
    keys_.assign(static_cast<size_t>(total_), {});

    std::vector<uint8_t> chunk(static_cast<size_t>(ChunkRecords) * MaxDataRecSize);
    for (int64_t first = 0; first < total_; first += ChunkRecords) {
      const int64_t count = std::min<int64_t>(ChunkRecords, total_ - first);
      const std::span<uint8_t> bytes(chunk.data(), static_cast<size_t>(count) * MaxDataRecSize);
      if (int error = data_.ReadAt(first * MaxDataRecSize, bytes)) {
        Problem("VELMDB.DAT: records " + std::to_string(first) + " to " +
                std::to_string(first + count - 1) + " cannot be read (error " +
                std::to_string(error) + ")");
        continue;
      }
      for (int64_t n = 0; n < count; ++n) {
        const uint8_t* record = bytes.data() + n * MaxDataRecSize;
        if (first + n == 0) {
          CheckDataHeader(formats::DecodeHeader(record));
        } else {
          ClassifyRecord(static_cast<int32_t>(first + n), record);
        }
      }
    }
    if (state_[0] == RecordState::kUnread) return false;  // no header, nothing to hold against
    CheckFreeChain();
    return true;
  }

  void CheckDataHeader(const formats::DataHeader& header) {
    state_[0] = RecordState::kInUse;
    header_ = header;
    if (header.RecLen != MaxDataRecSize) {
      Problem("VELMDB.DAT header: record length " + std::to_string(header.RecLen) + ", not " +
              std::to_string(MaxDataRecSize));
    }
    if (header.StoredRoot != 0) {
      Problem("VELMDB.DAT header: StoredRoot " + std::to_string(header.StoredRoot) +
              ", not 0 as in every data file");
    }
  }

  void ClassifyRecord(int32_t n, const uint8_t* record) {
    const int32_t status = formats::FirstWord(record);
    const auto i = static_cast<size_t>(n);
    if (status == 0) {
      state_[i] = RecordState::kInUse;
      keys_[i] = formats::RecordKeyText(record);
      ++report_.in_use;
    } else if (formats::IsFreeLink(status, total_)) {
      state_[i] = RecordState::kFree;
      links_[i] = status;
      ++report_.free;
    } else {
      state_[i] = RecordState::kDamaged;
      Problem("record " + std::to_string(n) + ": damaged status word " + std::to_string(status) +
              ", neither 0 (in use) nor a link to a record of the file");
    }
  }

  // Follows a free chain from the header's FreeHead; `next` gives the link out of a member,
  // or nothing after setting `why` the chain cannot go on there. Reports where the chain leaves
  // the file, loops or breaks, and a FreeCount that differs from the length of a whole chain;
  // returns which numbers are on it.
  template <typename Next>
  std::vector<bool> FollowChain(const char* file, const std::string& chain, const std::string& unit,
                                const formats::DataHeader& header, int64_t limit, Next next) {
    std::vector<bool> on_chain(static_cast<size_t>(limit), false);
    int64_t length = 0;
    std::string from = "the header";
    bool whole = true;
    for (int32_t p = header.FreeHead; p != formats::NoRecord;) {
      const std::string at = chain + ": " + from + " links to " + unit + " " + std::to_string(p);
      std::string why;
      if (p < 1 || p >= limit) {
        why = ", outside the file";
      } else if (on_chain[static_cast<size_t>(p)]) {
        why = ", which is already on the chain (a loop)";
      } else if (const std::optional<int32_t> link = next(p, why)) {
        on_chain[static_cast<size_t>(p)] = true;
        ++length;
        from = unit + " " + std::to_string(p);
        p = *link;
        continue;
      }
      Problem(at + why);
      whole = false;
      break;
    }
    if (whole && length != header.FreeCount) {
      Problem(std::string(file) + " header: FreeCount " + std::to_string(header.FreeCount) +
              ", but the " + chain + " holds " + std::to_string(length) + " " + unit + "s");
    }
    return on_chain;
  }

  void CheckFreeChain() {
    const std::vector<bool> on_chain =
        FollowChain("VELMDB.DAT", "free chain", "record", header_, total_,
                    [this](int32_t p, std::string& why) -> std::optional<int32_t> {
                      const RecordState state = state_[static_cast<size_t>(p)];
                      if (state == RecordState::kFree) return links_[static_cast<size_t>(p)];
                      why = state == RecordState::kInUse ? ", which is in use"
                                                         : ", whose status word is damaged";
                      return std::nullopt;
                    });
    for (int64_t n = 1; n < total_; ++n) {
      const auto i = static_cast<size_t>(n);
      if (state_[i] == RecordState::kFree && !on_chain[i]) {
        Problem("record " + std::to_string(n) + ": free, but not on the free chain");
      }
    }
  }

  // ---- VELMDB.IXN ----

  struct Frame {
    int32_t page = 0;
    size_t depth = 0;
    int count = 0;  // entries to visit; 0 when the page cannot be trusted
    bool leaf = true;
    int next = 0;  // the child to descend to next; entry `next` is visited before it
    std::array<uint8_t, PageBytes> bytes{};
  };

  bool ReadPage(int32_t page, uint8_t* out) {
    if (int error = index_->ReadAt(int64_t{page} * PageBytes, {out, PageBytes})) {
      Problem("page " + std::to_string(page) + ": cannot be read (error " + std::to_string(error) +
              ")");
      return false;
    }
    return true;
  }

  void CheckIndex() {
    int64_t length = 0;
    if (int error = index_->Length(length)) {
      Problem("VELMDB.IXN: cannot be read (error " + std::to_string(error) + ")");
      return;
    }
    if (length < PageBytes) {
      Problem("VELMDB.IXN: " + std::to_string(length) + " bytes, shorter than its header page");
      return;
    }
    if (length % PageBytes != 0) {
      Problem("VELMDB.IXN: ends in " + std::to_string(length % PageBytes) +
              " bytes that are not a whole page");
    }
    pages_ = std::min<int64_t>(length / PageBytes, std::numeric_limits<int32_t>::max());
    std::array<uint8_t, PageBytes> page0{};
    if (!ReadPage(0, page0.data())) return;
    const formats::DataHeader header = formats::DecodeHeader(page0.data());
    if (header.RecLen != PageBytes) {
      Problem("VELMDB.IXN header: page size " + std::to_string(header.RecLen) + ", not " +
              std::to_string(PageBytes));
      return;
    }
    page_state_.assign(static_cast<size_t>(pages_), PageState::kNone);
    key_count_.assign(static_cast<size_t>(total_), 0);
    CheckFreePages(header);
    if (header.StoredRoot < 0 || header.StoredRoot >= pages_) {
      Problem("VELMDB.IXN header: root page " + std::to_string(header.StoredRoot) +
              " lies outside the file");
    } else if (header.StoredRoot != 0) {
      WalkTree(header.StoredRoot);
    }
    CheckKeysAgainstRecords();
    for (int64_t p = 1; p < pages_; ++p) {
      if (page_state_[static_cast<size_t>(p)] == PageState::kNone) {
        Problem("page " + std::to_string(p) + ": neither in the tree nor on the free chain");
      }
    }
  }

  void CheckFreePages(const formats::DataHeader& header) {
    const std::vector<bool> on_chain =
        FollowChain("VELMDB.IXN", "free page chain", "page", header, pages_,
                    [this](int32_t p, std::string& why) -> std::optional<int32_t> {
                      std::array<uint8_t, 4> link{};
                      if (int error = index_->ReadAt(int64_t{p} * PageBytes, link)) {
                        why = ", which cannot be read (error " + std::to_string(error) + ")";
                        return std::nullopt;
                      }
                      return formats::FirstWord(link.data());
                    });
    for (int64_t p = 1; p < pages_; ++p) {
      if (on_chain[static_cast<size_t>(p)]) page_state_[static_cast<size_t>(p)] = PageState::kFree;
    }
  }

  // Reads and checks one page for the walk; false when it is not to be entered at all.
  bool EnterPage(int32_t page, size_t depth, bool is_root, Frame& frame) {
    const std::string at = "page " + std::to_string(page);
    if (page < 1 || page >= pages_) {
      Problem(at + ": a child link outside the file");
      return false;
    }
    PageState& state = page_state_[static_cast<size_t>(page)];
    if (state == PageState::kTree) {
      Problem(at + ": reached twice in the tree");
      return false;
    }
    if (state == PageState::kFree) Problem(at + ": in the tree and on the free page chain");
    state = PageState::kTree;
    if (depth > MaxDepth) {
      Problem(at + ": deeper than " + std::to_string(MaxDepth) + " levels");
      return false;
    }
    if (!ReadPage(page, frame.bytes.data())) return false;
    ++report_.pages;
    frame.page = page;
    frame.depth = depth;
    frame.next = 0;
    const formats::PackedPage view(frame.bytes.data(), KeyLength);
    const int count = view.Count();
    if (count < 1 || count > formats::PageCapacity) {
      Problem(at + ": holds " + std::to_string(count) + " entries, not 1 to " +
              std::to_string(formats::PageCapacity));
      frame.count = 0;
      frame.leaf = true;
      return true;
    }
    if (!is_root && count < formats::PageMinimum) {
      Problem(at + ": holds " + std::to_string(count) + " entries; every page but the root holds " +
              std::to_string(formats::PageMinimum) + " or more");
    }
    frame.count = count;
    frame.leaf = view.LeftChild() == 0;
    bool mixed = false;
    for (int i = 1; i <= count; ++i) {
      if ((view.Child(i) == 0) != frame.leaf) mixed = true;
      if (view.KeyLengthByte(i) > KeyLength) {
        Problem(at + ": entry " + std::to_string(i) + " has a key length of " +
                std::to_string(view.KeyLengthByte(i)));
      }
    }
    if (mixed) Problem(at + ": mixes child links of a leaf (0) with those of an inner page");
    if (frame.leaf) {
      if (leaf_depth_ == 0) leaf_depth_ = depth;
      if (depth != leaf_depth_) {
        Problem(at + ": a leaf at depth " + std::to_string(depth) + ", the first leaf at " +
                std::to_string(leaf_depth_));
      }
    }
    return true;
  }

  // In key order: each child, then the entry after it, so that every entry is compared with
  // the one before it across the whole tree.
  void WalkTree(int32_t root) {
    std::vector<Frame> stack;
    stack.reserve(MaxDepth + 2);
    stack.emplace_back();
    if (!EnterPage(root, 1, true, stack.back())) return;
    while (!stack.empty()) {
      Frame& frame = stack.back();
      if (frame.next > frame.count) {
        stack.pop_back();
        continue;
      }
      const int i = frame.next++;
      const formats::PackedPage view(frame.bytes.data(), KeyLength);
      if (i > 0) VisitEntry(frame.page, i, view);
      if (frame.leaf) continue;
      const int32_t child = view.Child(i);
      if (child == 0) continue;  // reported as mixed links
      const size_t depth = frame.depth + 1;
      stack.emplace_back();
      if (!EnterPage(child, depth, false, stack.back())) stack.pop_back();
    }
  }

  void VisitEntry(int32_t page, int i, const formats::PackedPage& view) {
    ++report_.keys;
    const std::string_view key = view.Key(i, KeyLength);
    const int32_t rec = view.RecNo(i);
    const std::string at = "page " + std::to_string(page) + " entry " + std::to_string(i) + " (" +
                           Shown(key) + ", record " + std::to_string(rec) + ")";
    if (have_previous_ &&
        formats::CompareEntry(previous_key_.view(), key, previous_rec_, rec, true) >= 0) {
      Problem(at + ": out of order after " + Shown(previous_key_.view()) + ", record " +
              std::to_string(previous_rec_));
    }
    have_previous_ = true;
    previous_key_.size = key.size();
    std::copy(key.begin(), key.end(), previous_key_.chars.begin());
    previous_rec_ = rec;

    if (rec < 1 || rec >= total_) {
      Problem(at + ": the record lies outside VELMDB.DAT");
      return;
    }
    const auto r = static_cast<size_t>(rec);
    if (state_[r] != RecordState::kInUse) {
      Problem(at + ": the record is not in use");
      return;
    }
    if (key_count_[r] < 255) ++key_count_[r];
    if (keys_[r].view() != key) {
      Problem(at + ": the record's key is " + Shown(keys_[r].view()));
    }
  }

  void CheckKeysAgainstRecords() {
    for (int64_t n = 1; n < total_; ++n) {
      const auto i = static_cast<size_t>(n);
      if (state_[i] != RecordState::kInUse) continue;
      if (key_count_[i] == 0) {
        Problem("record " + std::to_string(n) + ": in use, but no key in VELMDB.IXN");
      } else if (key_count_[i] > 1) {
        Problem("record " + std::to_string(n) + ": " + std::to_string(key_count_[i]) +
                " keys in VELMDB.IXN, not one");
      }
    }
  }

  ResetFile& data_;
  ResetFile* index_;
  CheckReport report_;

  int64_t total_ = 0;  // records in VELMDB.DAT, record 0 included
  formats::DataHeader header_;
  std::vector<RecordState> state_;
  std::vector<int32_t> links_;
  std::vector<formats::NameKeyText> keys_;

  int64_t pages_ = 0;  // pages in VELMDB.IXN, page 0 included
  std::vector<PageState> page_state_;
  std::vector<uint8_t> key_count_;
  size_t leaf_depth_ = 0;
  bool have_previous_ = false;
  formats::NameKeyText previous_key_;
  int32_t previous_rec_ = 0;
};

}  // namespace

CheckReport CheckDataBase(ResetFile& data, ResetFile* index) { return Checker(data, index).Run(); }

}  // namespace reset
