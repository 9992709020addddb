// The main menu, the browse and the tag scan, driven by key scripts.
#include <gtest/gtest.h>

#include "records/trim_right.h"
#include "tests/whole_program/velmdb_run.h"

namespace whole_program {
namespace {

bool Shows(const Session& run, const std::string& text) {
  return run->screen.find(text) != std::string::npos;
}

// The last name in the form on screen (column 16 of row 7).
std::string ShownLastName(const Session& run) {
  return records::TrimRight(run.Row(7).substr(15, 25));
}

const Files& FiveNames() {
  static const Files files =
      DataBaseOf({Person("ADAMS", "A"), Person("BAKER", "B", "", "A"), Person("CLARK", "C"),
                  Person("DAVIS", "D", "", "A"), Person("EVANS", "E")});
  return files;
}

const Files& ThreeNames() {
  static const Files files =
      DataBaseOf({Person("CLARK", "C"), Person("ADAMS", "A"), Person("BAKER", "B")});
  return files;
}

TEST(MainMenu, FindIsChosenByLetterInEitherCaseOrByEnter) {
  for (const char* keys : {"<Esc>f", "<Esc>F", "<Esc><Enter>"}) {
    Session run(keys, ThreeNames());
    EXPECT_EQ(run->exit_code, frontends::kScriptExhaustedExit) << keys;
    EXPECT_TRUE(Shows(run, "Enter the last name and first name if known.")) << keys;
  }
}

TEST(MainMenu, BarStatusLineAndHighlight) {
  Session run("<Esc>", ThreeNames());
  EXPECT_EQ(run.Row(22).substr(3, 59),
            "  Add    Find    Quit    Help    Tags    Import    Export  ");
  EXPECT_EQ(run.CellAt(11, 22).attr, 0x71);  // Find highlighted: BarBg on BarFg
  EXPECT_EQ(run.CellAt(4, 22).attr, 0x17);
  EXPECT_EQ(run.Row(23).substr(2, 13), "Find a record");
  EXPECT_EQ(run.Row(25).substr(0, 53), "F7, F8 & F9 Keys NOT Active - Tag field set to: *    ");
  EXPECT_EQ(run.CellAt(1, 25).attr, 0x07);
}

TEST(MainMenu, UpDownAndFunctionKeysBeepLeftWrapsPgDnRedraws) {
  Session run("<Esc><Up><Down><F7><Left><Left>", ThreeNames());
  EXPECT_EQ(run->bells, 3);
  EXPECT_EQ(run.CellAt(53, 22).attr, 0x71);  // from Add, Left highlights Export
  EXPECT_EQ(run.Row(23).substr(2, 28), "Export data to an ascii file");

  Session pgdn("<Esc><Left><PgDn>", ThreeNames());
  EXPECT_EQ(pgdn.CellAt(11, 22).attr, 0x71);  // the menu again, Find highlighted
  EXPECT_EQ(pgdn->bells, 0);
}

TEST(MainMenu, QuitClosesTheFilesAndEndsWithZero) {
  Session run("<Esc>q", ThreeNames());
  EXPECT_EQ(run->exit_code, 0);
  Files closed = ThreeNames();  // nothing changed, header written back as it was
  closed["/prog/VELMDB.LCK"] = {'c', 'l', 'o', 's', 'e', 'd', '\n'};
  EXPECT_EQ(run->files, closed);
  EXPECT_EQ(run.Row(1), std::string(80, ' '));
}

TEST(MainMenu, HelpShowsTheOpeningMenuHelp) {
  Session run("<Esc>h", ThreeNames());
  EXPECT_TRUE(Shows(run, "Will allow you to enter new names and addresses"));
  Session back("<Esc>hx", ThreeNames());
  EXPECT_FALSE(Shows(back, "Will allow you to enter new names and addresses"));
}

TEST(Browse, FindShowsTheFirstRecordUnderTheBrowseMenu) {
  Session run("<Esc>f<F10>", ThreeNames());
  EXPECT_EQ(ShownLastName(run), "ADAMS");
  EXPECT_EQ(run.Row(22).substr(3, 62),
            "  Delete    Next    Previous    Edit    Quit    Help    Tags  ");
  EXPECT_EQ(run.CellAt(42, 22).attr, 0x71);  // Quit highlighted
  EXPECT_EQ(run.Row(25).substr(0, 53), "F7, F8 & F9 Keys ARE Now Active - Tag field set to: *");
  EXPECT_EQ(run.CellAt(1, 25).attr, 0x0F);
}

TEST(Browse, NextAndPreviousWrapAround) {
  EXPECT_EQ(ShownLastName(Session("<Esc>f<F10>n", ThreeNames())), "BAKER");
  EXPECT_EQ(ShownLastName(Session("<Esc>f<F10><PgDn>", ThreeNames())), "BAKER");
  EXPECT_EQ(ShownLastName(Session("<Esc>f<F10>p", ThreeNames())), "CLARK");
  EXPECT_EQ(ShownLastName(Session("<Esc>f<F10>nnp", ThreeNames())), "BAKER");
  // Every command but Quit comes back to the menu with Quit highlighted.
  Session run("<Esc>f<F10>n", ThreeNames());
  EXPECT_EQ(run.CellAt(42, 22).attr, 0x71);
}

TEST(Browse, ComingBackToTheFirstRecordShowsTheLastRecordBox) {
  Session at_box("<Esc>f<F10>nnn", ThreeNames());
  EXPECT_TRUE(Shows(at_box, "That was the last record in your TAG SCAN"));
  EXPECT_EQ(at_box->bells, 1);
  Session after("<Esc>f<F10>nnnx", ThreeNames());
  EXPECT_EQ(ShownLastName(after), "ADAMS");
  // Previous never gives it.
  Session back("<Esc>f<F10>ppp", ThreeNames());
  EXPECT_FALSE(Shows(back, "That was the last record"));
  EXPECT_EQ(ShownLastName(back), "ADAMS");
}

TEST(Browse, TagScanShowsOnlyTaggedRecordsThenResetsTheTag) {
  EXPECT_EQ(ShownLastName(Session("<Esc>f<F10>ta<Enter>", FiveNames())), "BAKER");
  EXPECT_EQ(ShownLastName(Session("<Esc>f<F10>tA<Enter>n", FiveNames())), "DAVIS");
  Session passed("<Esc>f<F10>tA<Enter>nn", FiveNames());
  EXPECT_TRUE(Shows(passed, "You have passed the start and your TAG is reset to \"*\""));
  EXPECT_EQ(passed->bells, 1);
  Session after("<Esc>f<F10>tA<Enter>nnx", FiveNames());
  EXPECT_EQ(ShownLastName(after), "ADAMS");
  EXPECT_EQ(after.Row(25).substr(52, 1), "*");
}

TEST(Browse, TagBoxTakesABlankAsEveryRecord) {
  Session box("<Esc>f<F10>t", FiveNames());
  EXPECT_TRUE(Shows(box, "Enter TAG for scanning:"));
  EXPECT_TRUE(Shows(box, "\"*\" will scan all records"));
  // Esc does not leave the tag box; a blank and Enter scan everything.
  Session blank("<Esc>f<F10>t<Esc> <Enter>", FiveNames());
  EXPECT_EQ(ShownLastName(blank), "ADAMS");
  EXPECT_EQ(blank.Row(25).substr(52, 1), "*");
}

TEST(Browse, ATagNobodyCarriesEndsWithTheResetBox) {
  Session run("<Esc>f<F10>tZ<Enter>", FiveNames());
  EXPECT_TRUE(Shows(run, "You have passed the start"));
  Session after("<Esc>f<F10>tZ<Enter>x", FiveNames());
  EXPECT_EQ(after.Row(25).substr(52, 1), "*");
  EXPECT_FALSE(ShownLastName(after).empty());
}

TEST(Browse, QuitKeepsTheLastRecordOnScreenAndFindWorksAgain) {
  Session run("<Esc>f<F10>nq", ThreeNames());
  EXPECT_EQ(ShownLastName(run), "BAKER");
  EXPECT_EQ(run.CellAt(11, 22).attr, 0x71);  // the main menu
  Session again("<Esc>f<F10>nqf<F10>qf<F10>p", ThreeNames());
  EXPECT_EQ(ShownLastName(again), "CLARK");
}

TEST(Browse, HelpShowsTheDataBaseControlHelp) {
  Session run("<Esc>f<F10>h", ThreeNames());
  EXPECT_TRUE(Shows(run, "This will delete the current record."));
}

TEST(Browse, DeletingTheLastRecordEndsTheBrowse) {
  const Files one = DataBaseOf({Person("SOLO", "S")});
  Session run("<Esc>f<F10>dd<Enter>", one);
  EXPECT_EQ(run->bells, 1);
  EXPECT_EQ(run.CellAt(11, 22).attr, 0x71);  // the main menu again
  Session quit("<Esc>f<F10>dd<Enter>q", one);
  EXPECT_EQ(quit->exit_code, 0);
  EXPECT_TRUE(RecordsIn(quit->files).empty());
}

TEST(MainMenu, FindWithNoRecordInUseBeepsAndShowsTheRecordBuffer) {
  struct Case {
    const char* what;
    Files files;
    const char* keys;
    int bells;
    const char* last_name;  // in the form shown afterwards
  };
  const std::vector<Case> cases = {
      {"every record deleted before the start",
       DataBaseOf({Person("GONE", "G"), Person("LOST", "L")}, {1, 2}), "<Esc>f", 1, ""},
      {"the last record deleted in the browse", DataBaseOf({Person("SOLO", "S")}),
       "<Esc>f<F10>dd<Enter>f", 2, "SOLO"},
  };
  for (const Case& c : cases) {
    Session run(c.keys, c.files);
    EXPECT_EQ(run->exit_code, frontends::kScriptExhaustedExit) << c.what;
    EXPECT_EQ(run->bells, c.bells) << c.what;
    EXPECT_FALSE(Shows(run, "Enter the last name")) << c.what;
    EXPECT_TRUE(Shows(run, "Title (Mr., Mrs. etc.):")) << c.what;
    EXPECT_EQ(ShownLastName(run), c.last_name) << c.what;
    EXPECT_EQ(run.CellAt(11, 22).attr, 0x71) << c.what;  // the main menu again
  }
}

TEST(Browse, FindOnANewDataBaseBeepsUntilTheFirstAdd) {
  Session run("<Esc>yf", {});
  EXPECT_EQ(run->bells, 2);  // the question's beep and Find's
  EXPECT_FALSE(Shows(run, "Enter the last name"));
}

}  // namespace
}  // namespace whole_program
