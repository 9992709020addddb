#include "pc/text_file.h"

#include <gtest/gtest.h>

#include "pc/halt.h"

namespace pc {
namespace {

std::vector<std::string> ReadAll(MemoryDosFiles& fs, const std::string& content) {
  fs.files["IN.TXT"] = std::vector<uint8_t>(content.begin(), content.end());
  TextReader r(fs);
  EXPECT_EQ(r.Open("in.txt"), 0);
  std::vector<std::string> lines;
  while (!r.Eof()) lines.push_back(r.ReadLine(5));
  r.Close();
  return lines;
}

TEST(TextReader, LineEndsCtrlZAndLongLines) {
  MemoryDosFiles fs;
  using L = std::vector<std::string>;
  EXPECT_EQ(ReadAll(fs, "a\r\nb\rc\nd"), (L{"a", "b", "c", "d"}));
  EXPECT_EQ(ReadAll(fs, "a\r\n\r\nb\r\n"), (L{"a", "", "b"}));
  EXPECT_EQ(ReadAll(fs, "a\r\n\x1A\r\nignored\r\n"), (L{"a"}));
  EXPECT_EQ(ReadAll(fs, "abcdefgh\r\nxy"), (L{"abcde", "xy"}));  // the rest is skipped
  EXPECT_EQ(ReadAll(fs, ""), L{});
  EXPECT_EQ(ReadAll(fs,
                    "ab\x1A"
                    "cd\r\nef\r\n"),
            (L{"ab"}));  // Ctrl-Z ends the file mid-line
  EXPECT_EQ(ReadAll(fs, "a\rb\x1A\nc"), (L{"a", "b"}));
  // Lines across the reader's chunks of the file.
  std::string many;
  for (int i = 0; i < 20000; ++i) many += std::to_string(i % 1000) + (i % 3 ? "\r\n" : "\n");
  const L lines = ReadAll(fs, many);
  ASSERT_EQ(lines.size(), 20000u);
  for (int i = 0; i < 20000; ++i) EXPECT_EQ(lines[i], std::to_string(i % 1000)) << i;
  // Long stretches of lines ending in CR alone, the first LF chunks later.
  std::string mac;
  for (int i = 0; i < 30000; ++i) mac += std::to_string(i) + (i % 10000 == 9999 ? "\n" : "\r");
  const L mac_lines = ReadAll(fs, mac);
  ASSERT_EQ(mac_lines.size(), 30000u);
  for (int i = 0; i < 30000; ++i) EXPECT_EQ(mac_lines[i], std::to_string(i)) << i;
}

TEST(TextReader, OpenFailureIsReturnedAndReadFailureHalts) {
  MemoryDosFiles fs;
  TextReader r(fs);
  EXPECT_EQ(r.Open("MISSING.TXT"), dos_error::kFileNotFound);
  fs.files["IN.TXT"] = {'a'};
  ASSERT_EQ(r.Open("IN.TXT"), 0);
  fs.fault = [](MemoryDosFiles::Op op, const std::string&) -> uint16_t {
    return op == MemoryDosFiles::Op::kRead ? 5 : 0;
  };
  try {
    r.Eof();
    FAIL();
  } catch (const HaltRequest& h) {
    EXPECT_EQ(h.code, 5);
    EXPECT_EQ(h.message, "Runtime error 5");
  }
}

TEST(TextWriter, WritesCrLfAndTakesTheNameOnlyWhenComplete) {
  MemoryDosFiles fs;
  fs.files["OUT.ASC"] = {'o', 'l', 'd'};
  TextWriter w(fs);
  ASSERT_EQ(w.Create("OUT.ASC"), 0);
  ASSERT_EQ(w.WriteLine("x"), 0);
  ASSERT_EQ(w.WriteLine("\x1A"), 0);
  EXPECT_EQ(fs.files["OUT.ASC"], (std::vector<uint8_t>{'o', 'l', 'd'}));
  ASSERT_EQ(w.Close(), 0);
  const auto& bytes = fs.files["OUT.ASC"];
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "x\r\n\x1A\r\n");
  EXPECT_EQ(fs.files.size(), 1u);
}

// A failure anywhere leaves the old file as it was and nothing beside it.
TEST(TextWriter, AFailureIsReturnedAndTheOldFileStays) {
  struct Case {
    const char* what;
    MemoryDosFiles::Op op;
    uint16_t fault, expected;
  };
  for (const Case& c :
       {Case{"a full disk", MemoryDosFiles::Op::kWrite, MemoryDosFiles::kShortTransfer, 101},
        Case{"a write error", MemoryDosFiles::Op::kWrite, 5, 5},
        Case{"a failed commit", MemoryDosFiles::Op::kCommit, 5, 5}}) {
    SCOPED_TRACE(c.what);
    MemoryDosFiles fs;
    fs.files["OUT.ASC"] = {'o', 'l', 'd'};
    fs.fault = [&](MemoryDosFiles::Op op, const std::string&) -> uint16_t {
      return op == c.op ? c.fault : 0;
    };
    TextWriter w(fs);
    ASSERT_EQ(w.Create("OUT.ASC"), 0);
    ASSERT_EQ(w.WriteLine("x"), 0);  // buffered
    EXPECT_EQ(w.Close(), c.expected);
    EXPECT_EQ(fs.files["OUT.ASC"], (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(fs.files.size(), 1u);
  }
  MemoryDosFiles fs;
  fs.files["OUT.ASC"] = {'o', 'l', 'd'};
  {
    TextWriter w(fs);
    ASSERT_EQ(w.Create("OUT.ASC"), 0);
    ASSERT_EQ(w.WriteLine("left unfinished"), 0);
  }
  EXPECT_EQ(fs.files["OUT.ASC"], (std::vector<uint8_t>{'o', 'l', 'd'}));
  EXPECT_EQ(fs.files.size(), 1u);
}

}  // namespace
}  // namespace pc
