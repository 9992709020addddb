#include "frontends/terminal_keys.h"

#include <gtest/gtest.h>

namespace frontends {
namespace {

TEST(TerminalKeys, CursesKeysBecomePcKeyWords) {
  const std::pair<const char*, uint16_t> cases[] = {
      {"KEY_F(1)", 0x3B00},  {"KEY_F(10)", 0x4400}, {"KEY_UP", 0x4800},
      {"KEY_DOWN", 0x5000},  {"KEY_LEFT", 0x4B00},  {"KEY_RIGHT", 0x4D00},
      {"KEY_HOME", 0x4700},  {"KEY_END", 0x4F00},   {"KEY_PPAGE", 0x4900},
      {"KEY_NPAGE", 0x5100}, {"KEY_IC", 0x5200},    {"KEY_DC", 0x5300},
      {"kEND5", 0x7500},     {"KEY_BTAB", 0x0F00},  {"KEY_BACKSPACE", 0x0E08},
      {"KEY_ENTER", 0x1C0D},
  };
  for (const auto& [name, word] : cases) EXPECT_EQ(KeyWordOfCursesName(name), word) << name;
  EXPECT_FALSE(KeyWordOfCursesName("KEY_F(11)"));
}

TEST(TerminalKeys, UndecodedEscapeSequences) {
  EXPECT_EQ(KeyWordOfEscapeSequence("[1;5F"), 0x7500);
  EXPECT_EQ(KeyWordOfEscapeSequence("[Z"), 0x0F00);
  EXPECT_EQ(KeyWordOfEscapeSequence("OP"), 0x3B00);
  EXPECT_EQ(KeyWordOfEscapeSequence("[20~"), 0x4300);
  EXPECT_FALSE(KeyWordOfEscapeSequence("[99~"));
}

TEST(TerminalKeys, TypedCharacters) {
  EXPECT_EQ(KeyWordOfTyped(0x03), 0x0000);  // Ctrl-C is Ctrl-Break
  EXPECT_EQ(KeyWordOfTyped('\r'), 0x1C0D);
  EXPECT_EQ(KeyWordOfTyped(0x7F), 0x0E08);
  EXPECT_EQ(KeyWordOfTyped('\t'), 0x0F09);
  EXPECT_EQ(KeyWordOfTyped(27), 0x011B);
  EXPECT_EQ(KeyWordOfTyped('Y'), 0x1559);
  EXPECT_EQ(KeyWordOfTyped(U'ü'), 0x5681);
  // Letters code page 437 lacks are typed as their nearest ones.
  EXPECT_EQ(KeyWordOfTyped(U'Ł'), KeyWordOfTyped('L'));
  EXPECT_EQ(KeyWordOfTyped(U'ł'), KeyWordOfTyped('l'));
  EXPECT_EQ(KeyWordOfTyped(U'€'), KeyWordOfTyped('E'));
  EXPECT_EQ(KeyWordOfTyped(U'東'), KeyWordOfTyped('?'));
  EXPECT_FALSE(KeyWordOfTyped(0x01));
}

}  // namespace
}  // namespace frontends
