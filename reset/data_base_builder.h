#pragma once

// Sound data bases made byte by byte, for the check's tests and benchmark: a data file of
// addresses and the index VELMDB would hold for them (a B-tree with every page but the root
// at least half full and every leaf at one depth), built bottom-up without VELMDB's engine.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/address_record.h"
#include "formats/data_file.h"
#include "formats/index_page.h"
#include "formats/le.h"
#include "formats/name_key.h"

namespace reset {

struct DataBaseImage {
  std::vector<uint8_t> data;
  std::vector<uint8_t> index;
};

// One record of the data file: an address in use, or a free record.
struct BuiltRecord {
  bool in_use = true;
  std::string last_name, first_name, company;
};

class DataBaseBuilder {
 public:
  // Records 1..n; the free ones are chained highest first, as dbreset leaves them.
  static DataBaseImage Build(const std::vector<BuiltRecord>& records) {
    DataBaseBuilder b;
    b.BuildData(records);
    b.BuildIndex();
    return std::move(b.image_);
  }

 private:
  struct Entry {
    formats::NameKeyText key;
    int32_t rec;
  };

  static void PutString(uint8_t* field, const std::string& text, size_t capacity) {
    const size_t n = std::min(text.size(), capacity);
    field[0] = static_cast<uint8_t>(n);
    std::copy_n(text.begin(), n, field + 1);
  }

  void BuildData(const std::vector<BuiltRecord>& records) {
    namespace L = formats::address_layout;
    std::vector<uint8_t>& data = image_.data;
    data.assign((records.size() + 1) * formats::MaxDataRecSize, 0);
    formats::DataHeader header;
    for (size_t i = 0; i < records.size(); ++i) {
      const auto rec = static_cast<int32_t>(i + 1);
      uint8_t* r = &data[static_cast<size_t>(rec) * formats::MaxDataRecSize];
      if (!records[i].in_use) {
        formats::SetFirstWord(r, header.FreeHead);
        header.FreeHead = rec;
        ++header.FreeCount;
        continue;
      }
      PutString(r + L::kLastName, records[i].last_name, L::kLastNameCapacity);
      PutString(r + L::kFirstName, records[i].first_name, L::kFirstNameCapacity);
      PutString(r + L::kCompany, records[i].company, L::kCompanyCapacity);
      entries_.push_back({formats::RecordKeyText(r), rec});
    }
    formats::EncodeHeader(header, data.data());
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
      return formats::CompareEntry(a.key.view(), b.key.view(), a.rec, b.rec, true) < 0;
    });
  }

  // Entries a subtree of `height` levels holds at the most.
  static int64_t Most(int height) { return height == 0 ? 0 : 60 + 61 * Most(height - 1); }

  void BuildIndex() {
    constexpr uint16_t kPage = formats::IndexPageSize;
    image_.index.assign(kPage, 0);
    formats::DataHeader header{formats::NoRecord, 0, 0, kPage};
    const auto n = static_cast<int64_t>(entries_.size());
    if (n > 0) {
      int height = 1;
      while (Most(height) < n) ++height;
      header.StoredRoot = Subtree(0, n, height);
    }
    formats::EncodeHeader(header, image_.index.data());
  }

  // The subtree of `height` levels over entries [from, from + n); returns its page.
  int32_t Subtree(int64_t from, int64_t n, int height) {
    constexpr uint16_t kPage = formats::IndexPageSize;
    const auto page = static_cast<int32_t>(image_.index.size() / kPage);
    image_.index.resize(image_.index.size() + kPage, 0);
    std::vector<int32_t> children;
    std::vector<int64_t> own;  // the entries this page holds
    if (height == 1) {
      for (int64_t i = 0; i < n; ++i) own.push_back(from + i);
    } else {
      // As few children as the entries need, each as full as the others.
      const int64_t kids = (n + 1 + Most(height - 1)) / (Most(height - 1) + 1);
      const int64_t below = n - (kids - 1);
      int64_t at = from;
      for (int64_t k = 0; k < kids; ++k) {
        const int64_t size = below / kids + (k < below % kids ? 1 : 0);
        children.push_back(Subtree(at, size, height - 1));
        at += size;
        if (k + 1 < kids) own.push_back(at++);
      }
    }
    uint8_t* p = &image_.index[static_cast<size_t>(page) * kPage];
    const int stride = formats::MaxKeyLen + 9;
    p[formats::CountOffset] = static_cast<uint8_t>(own.size());
    formats::PutLE32Signed(p + formats::LeftChildOffset, children.empty() ? 0 : children[0]);
    for (size_t i = 0; i < own.size(); ++i) {
      uint8_t* e = p + formats::EntriesOffset + static_cast<int>(i) * stride;
      const Entry& entry = entries_[static_cast<size_t>(own[i])];
      formats::PutLE32Signed(e + formats::RecNoOffset, entry.rec);
      formats::PutLE32Signed(e + formats::ChildOffset, children.empty() ? 0 : children[i + 1]);
      e[formats::KeyOffset] = static_cast<uint8_t>(entry.key.size);
      std::copy_n(entry.key.chars.begin(), entry.key.size, e + formats::KeyOffset + 1);
    }
    return page;
  }

  DataBaseImage image_;
  std::vector<Entry> entries_;
};

}  // namespace reset
