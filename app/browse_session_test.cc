#include "app/browse_session.h"

#include <gtest/gtest.h>

#include <optional>

namespace app {
namespace {

TEST(BrowseCommandFor, TheBrowseMenusLettersAndNoOther) {
  struct Case {
    char letter;
    std::optional<BrowseCommand> command;
  };
  const Case cases[] = {
      {'D', BrowseCommand::kDelete},
      {'N', BrowseCommand::kNext},      // N: also PgDn
      {'P', BrowseCommand::kPrevious},  // P: also PgUp
      {'E', BrowseCommand::kEdit},
      {'Q', BrowseCommand::kQuit},
      {'H', BrowseCommand::kHelp},
      {'T', BrowseCommand::kTags},
      // The main menu's letters, and letters the menu bar has not upper-cased.
      {'F', std::nullopt},
      {'A', std::nullopt},
      {'n', std::nullopt},
      {' ', std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(BrowseCommandFor(c.letter), c.command) << c.letter;
}

}  // namespace
}  // namespace app
