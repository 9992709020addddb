#pragma once

// Test fixtures: data files made byte by byte, and the check of a file after a reset.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "formats/data_file.h"
#include "formats/le.h"

namespace reset {

using formats::DataHeader;
using formats::HeaderSize;
using formats::MaxDataRecSize;
using Bytes = std::vector<uint8_t>;

// A data file whose record 0 holds `header` followed by junk, and whose record i (from 1) starts
// with first_words[i - 1] followed by bytes that differ from record to record.
inline Bytes MakeDataFile(const DataHeader& header, const std::vector<int32_t>& first_words) {
  Bytes bytes(MaxDataRecSize * (first_words.size() + 1));
  for (size_t i = HeaderSize; i < MaxDataRecSize; ++i) bytes[i] = 0xA5;
  formats::EncodeHeader(header, bytes.data());
  for (size_t r = 1; r <= first_words.size(); ++r) {
    uint8_t* record = &bytes[r * MaxDataRecSize];
    for (size_t j = 4; j < MaxDataRecSize; ++j) record[j] = static_cast<uint8_t>(r * 31 + j);
    formats::PutLE32Signed(record, first_words[r - 1]);
  }
  return bytes;
}

// A stale header that matches none of the fixtures' chains.
inline DataHeader StaleHeader() { return DataHeader{3, 7, 12, 200}; }

// `after` is `before` reset: record 0 is the header {head, count, 0, 251} and zero bytes, every
// record in `links` carries that first word (a link, or 0 for a damaged status word kept in
// use) and is otherwise unchanged, every other byte is as before.
inline void ExpectReset(const Bytes& before, const Bytes& after, int32_t head, int32_t count,
                        const std::map<int32_t, int32_t>& links) {
  ASSERT_EQ(after.size(), before.size());
  ASSERT_GE(after.size(), size_t{MaxDataRecSize});
  EXPECT_EQ(formats::GetLE32Signed(&after[0]), head);
  EXPECT_EQ(formats::GetLE32Signed(&after[4]), count);
  EXPECT_EQ(formats::GetLE32Signed(&after[8]), 0);
  EXPECT_EQ(formats::GetLE16(&after[12]), 251);
  EXPECT_EQ(Bytes(after.begin() + HeaderSize, after.begin() + MaxDataRecSize),
            Bytes(MaxDataRecSize - HeaderSize, 0));
  Bytes expected(before);
  for (const auto& [record, link] : links) {
    formats::PutLE32Signed(&expected[record * MaxDataRecSize], link);
  }
  EXPECT_EQ(Bytes(after.begin() + MaxDataRecSize, after.end()),
            Bytes(expected.begin() + MaxDataRecSize, expected.end()));
}

// One data file before a reset and what the reset must make of it.
struct ResetCase {
  const char* name;
  DataHeader old_header;
  std::vector<int32_t> first_words;  // of records 1..n
  int32_t head;
  int32_t count;
  std::map<int32_t, int32_t> links;  // record -> its link afterwards
};

inline void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }

inline std::string ResetCaseName(const testing::TestParamInfo<ResetCase>& info) {
  return info.param.name;
}

}  // namespace reset
