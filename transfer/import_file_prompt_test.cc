#include "transfer/import_file_prompt.h"

#include <gtest/gtest.h>

#include <string>

#include "frontends/headless.h"
#include "pc/text_file.h"
#include "transfer/exchange_test_rig.h"

namespace transfer {
namespace {

using testing::ExchangeRig;

constexpr uint8_t kTextAttr = 0x0E;   // TextFg 14 on TextBg 0
constexpr uint8_t kInputAttr = 0x70;  // InputFg 0 on InputBg 7
const std::string kPrompt = "Enter input file name or Esc to abort: ";

struct PromptRig : ExchangeRig {
  explicit PromptRig(const std::string& keys) : ExchangeRig(keys) {
    PutFile("/ADDR.TXT", "\"first\",\"line\"\r\n");
    PutFile("/addrs.txt", "\"addrs\",\"\"\r\n");
    PutFile("/zeta.txt", "\"zeta\",\"\"\r\n");
  }
  // The prompt until the keys run out; it must not have returned.
  void ShowUntilKeysRunOut() {
    EXPECT_EQ(HaltCode([&] { AskImportFile(display, state, file); }),
              frontends::kScriptExhaustedExit);
  }
  // The prompt to its end; the first line of the file opened, or nothing.
  std::optional<std::string> Ask() {
    if (!AskImportFile(display, state, file)) return std::nullopt;
    return file.ReadLine();
  }
  exchange::ImportState state;
  pc::TextReader file{files};
};

TEST(AskImportFile, PromptAndHint) {
  PromptRig rig("");
  rig.ShowUntilKeysRunOut();
  EXPECT_EQ(rig.Text(1, 24, kPrompt.size()), kPrompt);
  EXPECT_EQ(rig.screen.CellAt(1, 24).attr, kTextAttr);
  EXPECT_EQ(rig.Text(40, 24, 40), std::string(40, ' '));
  EXPECT_EQ(rig.screen.CellAt(40, 24).attr, kInputAttr);
  EXPECT_EQ(rig.screen.CellAt(79, 24).attr, kInputAttr);
  EXPECT_EQ(rig.Text(1, 25, 26), "Hit F1 for Directory Help ");
  EXPECT_EQ(rig.screen.CellAt(1, 25).attr, kTextAttr);
  EXPECT_EQ(rig.screen.CursorCol(), 40);
  EXPECT_FALSE(rig.screen.CursorHidden());
}

TEST(AskImportFile, NamesOpenOrAreRefused) {
  struct Case {
    const char* keys;
    std::optional<std::string> first_line;
    int bells;
  } cases[] = {
      {"/ADDR.TXT<Enter>", "\"first\",\"line\"", 0},
      // Typed letters become capitals; the name is found whatever its case.
      {"/zeta.txt<Enter>", "\"zeta\",\"\"", 0},
      {"<Esc>", std::nullopt, 0},
      {"/NOFILE<Enter>x<Esc>", std::nullopt, 1},
      {"<Enter>x/ADDR.TXT<Enter>", "\"first\",\"line\"", 1},
      // Any ending key but F1 and Esc tries the name.
      {"/ADDR.TXT<Down>", "\"first\",\"line\"", 0},
      // Typing into the last position ends the edit; the blanks around the
      // name are dropped when it is opened.
      {"/ADDR.TXT                               ", "\"first\",\"line\"", 0},
  };
  for (const Case& c : cases) {
    PromptRig rig(c.keys);
    EXPECT_EQ(rig.Ask(), c.first_line) << c.keys;
    EXPECT_EQ(rig.state.Aborted, !c.first_line.has_value()) << c.keys;
    EXPECT_EQ(rig.screen.bells(), c.bells) << c.keys;
    EXPECT_EQ(rig.screen.KeysLeft(), 0u) << c.keys;
    EXPECT_EQ(rig.Text(1, 24, 79), std::string(79, ' ')) << c.keys;
    EXPECT_EQ(rig.Text(1, 25, 79), std::string(79, ' ')) << c.keys;
    EXPECT_TRUE(rig.screen.CursorHidden()) << c.keys;
  }
}

TEST(AskImportFile, CannotFindThenAFreshPrompt) {
  {
    PromptRig rig("/nofile.txt   <Enter>");
    rig.ShowUntilKeysRunOut();  // waiting for the key the message asks for
    EXPECT_EQ(rig.screen.bells(), 1);
    EXPECT_EQ(rig.Text(1, 25, 79),
              "Cannot find /NOFILE.TXT hit any key" + std::string(79 - 35, ' '));
    EXPECT_EQ(rig.screen.CellAt(1, 25).attr, kTextAttr);
  }
  {
    PromptRig rig("/nofile.txt   <Enter>x");
    rig.ShowUntilKeysRunOut();                              // on the new prompt
    EXPECT_EQ(rig.Text(40, 24, 40), std::string(40, ' '));  // the name was emptied
    EXPECT_EQ(rig.Text(1, 25, 30), "Hit F1 for Directory Help     ");
  }
}

TEST(AskImportFile, DirectoryListChoosesAFile) {
  {
    // The list opens on the first file of the current directory, after "prog/".
    PromptRig rig("<F1>");
    rig.ShowUntilKeysRunOut();
    const std::string list_row = rig.Text(11, 11, 65);
    EXPECT_NE(list_row.find("prog/"), std::string::npos) << list_row;
    EXPECT_NE(list_row.find("ADDR.TXT"), std::string::npos) << list_row;
    EXPECT_EQ(rig.screen.CellAt(10, 10).attr, 31);  // PickColours frame
  }
  {
    // The chosen path stands in the field, which is edited again.
    PromptRig rig("<F1><Right><Enter>");
    rig.ShowUntilKeysRunOut();
    EXPECT_EQ(rig.Text(40, 24, 10), "/addrs.txt");
    EXPECT_EQ(rig.Text(1, 25, 26), "Hit F1 for Directory Help ");
  }
  {
    PromptRig rig("<F1><Right><Right><Enter><Enter>");
    EXPECT_EQ(rig.Ask(), "\"zeta\",\"\"");
    EXPECT_EQ(rig.screen.KeysLeft(), 0u);
  }
  {
    // Leaving the list without a choice keeps the name typed before.
    PromptRig rig("/ADDR.TXT<F1><Esc><Enter>");
    EXPECT_EQ(rig.Ask(), "\"first\",\"line\"");
  }
}

}  // namespace
}  // namespace transfer
