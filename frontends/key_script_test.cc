#include "frontends/key_script.h"

#include <gtest/gtest.h>

namespace frontends {
namespace {

TEST(KeyScript, ParsesCharactersAndNamedKeys) {
  struct Case {
    std::string script;
    std::vector<uint16_t> keys;
  } cases[] = {
      {"", {}},
      {"aA1", {0x1E61, 0x1E41, 0x0231}},
      {"<Esc><Enter><Tab><BackTab>", {0x011B, 0x1C0D, 0x0F09, 0x0F00}},
      {"<F1><F10><Up><Down><Left><Right>", {0x3B00, 0x4400, 0x4800, 0x5000, 0x4B00, 0x4D00}},
      {"<Home><End><PgUp><PgDn><Ins><Del>", {0x4700, 0x4F00, 0x4900, 0x5100, 0x5200, 0x5300}},
      {"<CtrlEnd><CtrlBreak><Backspace>", {0x7500, 0x0000, 0x0E08}},
      {"<Lt>>", {0x333C, 0x343E}},
      {"a\r\nb\n", {0x1E61, 0x3062}},  // line ends are not keys
      {" ", {0x3920}},
      {"é", {0x5682}},           // beyond ASCII: code page 437 character on the 102nd key
      {"Łu", {0x264C, 0x1675}},  // a letter code page 437 lacks: its nearest one
  };
  for (const auto& c : cases) {
    const KeyScript s = ParseKeyScript(c.script);
    EXPECT_TRUE(s.ok()) << c.script << ": " << s.error;
    EXPECT_EQ(s.keys, c.keys) << c.script;
  }
}

TEST(KeyScript, ReportsWhatIsWrongAndWhere) {
  struct Case {
    std::string script, error;
  } cases[] = {
      {"ab<Foo>", "key script line 1: unknown key <Foo>"},
      {"a\n<F11>", "key script line 2: unknown key <F11>"},
      {"<Esc", "key script line 1: '<' without '>'"},
      {"<Es\nc>", "key script line 1: '<' without '>'"},
      {"a\n\xFF\r\x99@", "key script line 2: no key types \"\xFF\""},  // no UTF-8
  };
  for (const auto& c : cases) {
    const KeyScript s = ParseKeyScript(c.script);
    EXPECT_EQ(s.error, c.error) << c.script;
    EXPECT_TRUE(s.keys.empty());
  }
}

}  // namespace
}  // namespace frontends
