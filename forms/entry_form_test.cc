#include "forms/entry_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/forms_test_support.h"
#include "resident/testing/velm_module.h"
#include "resident/testing/zip_modules.h"

namespace forms {
namespace {

using namespace records;  // the tests speak of records throughout

using testing::FormsRig;
using testing::Repeat;
using testing::ToField;

constexpr const char* kMoveHint =
    "  Up-Arrow for Previous Field, Down-Arrow or Return for Next Field,  ";
constexpr const char* kCommandHint =
    "  F1 for Help on Edit Commands, <Esc> Abort, F10 Save the Changes    ";

// Runs the form over `record` with the keys of the rig's script.
bool Edit(FormsRig& rig, AddressRecord& record, bool print_permission = false) {
  bool abort = false;
  rig.EditAddress(record, abort, print_permission);
  return abort;
}

std::string Padded(const std::string& text, std::size_t width) {
  return text + std::string(width - text.size(), ' ');
}

TEST(EditAddress, ShowsEveryFieldThenEditsFromTitleWithTheHintLines) {
  FormsRig rig("");
  AddressRecord record = testing::Person("Smith", "John", "Acme");
  record.Zip = "12345";
  record.Phone = "5185551234";
  record.Tags[4] = "Z";
  rig.RunUntilScriptEnds([&] { Edit(rig, record); });

  const struct {
    int column, row;
    std::string text;
  } shown[] = {
      {5, 5, "Title (Mr., Mrs. etc.):                "},
      {5, 7, "Last Name: Smith"},
      {5, 9, "First Name: John"},
      {5, 11, "Company: Acme"},
      {5, 13, "Street Address 1: "},
      {5, 15, "Street Address 2: "},
      {5, 17, "City: Albany"},
      {43, 17, "State: NY"},
      {57, 17, "Zip: 12345-    "},
      {5, 19, "Phone No: (518) 555-1234"},
      {31, 19, "Ext:      "},
      {43, 19, "Tag fields: 1= "},
      {59, 19, "2=  3=  4=  5=Z"},
      {6, 23, kMoveHint},
      {6, 24, kCommandHint},
  };
  for (const auto& s : shown)
    EXPECT_EQ(rig.Cells(s.column, s.row, s.text.size()), s.text) << "row " << s.row;
  // The edit waits on Title's first input position, in the input colours.
  EXPECT_EQ(rig.screen.CursorRow(), 5);
  EXPECT_EQ(rig.screen.CursorCol(), 5 + 24);
  const auto& pal = rig.display.palette();
  EXPECT_EQ(rig.screen.CellAt(29, 5).attr, pal.InputBg * 16 + pal.InputFg);
  EXPECT_EQ(rig.screen.CellAt(9, 7).attr, pal.TextBg * 16 + pal.TextFg);
}

TEST(EditAddress, ClosingClearsTheHintLinesAndHidesTheCursorButKeepsTheFields) {
  FormsRig rig("<F10>");
  AddressRecord record = testing::Person("Smith", "John");
  EXPECT_FALSE(Edit(rig, record));
  EXPECT_EQ(rig.Cells(5, 7, 16), "Last Name: Smith");
  for (int row : {23, 25}) EXPECT_EQ(rig.Cells(1, row, 79), std::string(79, ' '));
  // Row 24 carries the title line of the frame again.
  EXPECT_EQ(rig.Cells(6, 24, 69).find("Up-Arrow"), std::string::npos);
  EXPECT_NE(rig.screen.RowText(24).find("VELMDB"), std::string::npos);
  EXPECT_TRUE(rig.screen.CursorHidden());
}

TEST(EditAddress, UpDownAndEnterWrapAroundTheSixteenFields) {
  struct Case {
    const char* what;
    std::string keys;
    std::string title, tag5;
  };
  const Case cases[] = {
      {"Up from Title goes to Tag 5", "<Up>z<F10>", "", "Z"},
      {"Down from Tag 5 goes to Title", "<Up><Down>Q<F10>", Padded("Q", 15), ""},
      {"Enter from Tag 5 goes to Title", "<Up><Enter>Q<F10>", Padded("Q", 15), ""},
      {"sixteen Downs come round to Title", Repeat("<Down>", 16) + "Q<F10>", Padded("Q", 15), ""},
      {"fifteen Enters reach Tag 5", Repeat("<Enter>", 15) + "q<F10>", "", "Q"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FormsRig rig(c.keys);
    AddressRecord record;
    EXPECT_FALSE(Edit(rig, record));
    EXPECT_EQ(record.Title, c.title);
    EXPECT_EQ(record.Tags[4], c.tag5);
    EXPECT_EQ(rig.screen.KeysLeft(), 0u);
  }
}

TEST(EditAddress, FieldsAreOverwrittenAndEachMoveStartsOnTheFirstPosition) {
  struct Case {
    const char* what;
    std::string keys;  // from Last Name on
    std::string last_name;
  };
  const Case cases[] = {
      {"typing overwrites, it does not clear", "J<F10>", "Jmith"},
      {"away and back starts on the first position", "<Right><Right><Down><Up>X<F10>", "Xmith"},
      {"keys the form ignores keep the cursor", "<Right><Right><Tab><PgDn><F4>X<F10>", "SmXth"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FormsRig rig(ToField(2) + c.keys);
    AddressRecord record = testing::Person("Smith", "");
    Edit(rig, record);
    EXPECT_EQ(record.LastName, Padded(c.last_name, 25));
  }
}

TEST(EditAddress, UnknownStateForcesThePickListAndKeepsTheUserOnState) {
  struct Case {
    const char* what;
    std::string keys;  // from the State field on
    std::string state;
    bool abort;
  };
  const Case cases[] = {
      // The pick list's N moves from AB to NB; the next keys are State's again.
      {"Enter is dropped", "XX<Enter>N<Enter><F10>", "NB", false},
      {"still on State after the pick", "XX<Enter>N<Enter>ny<F10>", "NY", false},
      {"F10 is dropped, then F10 leaves", "XX<F10><Esc><F10>", "AB", false},
      {"Esc is dropped too", "XX<Esc><Esc><F10>", "AB", false},
      {"a lower-case code is upper-cased and known", "ma<F10>", "MA", false},
      {"a single letter is not a code", "M<Enter>M<Enter><F10>", "MA", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FormsRig rig(ToField(8) + c.keys);
    AddressRecord record;
    EXPECT_EQ(Edit(rig, record), c.abort);
    EXPECT_EQ(record.State, c.state);
    EXPECT_EQ(rig.screen.KeysLeft(), 0u);
    EXPECT_EQ(rig.Cells(43, 17, 9), "State: " + c.state);
  }
}

TEST(EditAddress, ThePickListOpensOverTheFormWithTheLastChoiceHighlighted) {
  FormsRig rig(ToField(8) + "XX<Enter>");
  rig.form.StateChoice = 55;
  AddressRecord record;
  rig.RunUntilScriptEnds([&] { Edit(rig, record); });
  const std::string title = " Abbreviated State & Territory Names ";
  EXPECT_NE(rig.screen.RowText(7).find(title), std::string::npos);
  EXPECT_NE(rig.screen.Dump().find("NY New York"), std::string::npos);
}

TEST(EditAddress, BlankOrKnownStateIsAcceptedWithoutThePickList) {
  for (const std::string& typed :
       {std::string("  "), std::string("<CtrlEnd>"), std::string("ny")}) {
    SCOPED_TRACE("typed '" + typed + "'");
    FormsRig rig(ToField(8) + typed + "<Enter>x<F10>");
    AddressRecord record;
    record.State = "TX";
    EXPECT_FALSE(Edit(rig, record));
    EXPECT_EQ(record.Zip, Padded("X", 9));  // Enter moved on to Zip
    EXPECT_EQ(rig.form.StateChoice, 1);
  }
}

TEST(EditAddress, AnUnknownStateIsCheckedOnlyWhenTheFieldIsEdited) {
  // Shown in the first pass without a word, and never visited: F10 leaves.
  FormsRig rig("<F10>");
  AddressRecord record;
  record.State = "XX";
  EXPECT_FALSE(Edit(rig, record));
  EXPECT_EQ(record.State, "XX");
  EXPECT_EQ(rig.form.StateChoice, 1);
  // Passing through the field is an edit of it: the pick list comes up.
  FormsRig through(ToField(8) + "<Down>S<Enter><F10>");
  EXPECT_FALSE(Edit(through, record));
  EXPECT_EQ(record.State, "SC");
}

TEST(EditAddress, BlankStateOfferedIsLeftAsItIs) {
  FormsRig rig(ToField(8) + "<Down><Up><F10>");
  AddressRecord record;
  EXPECT_FALSE(Edit(rig, record));
  EXPECT_EQ(record.State, "");
}

TEST(EditAddress, F1OnStateOpensThePickListEvenForAKnownCode) {
  FormsRig rig(ToField(8) + "<F1>W<Enter><F10>");
  AddressRecord record;
  record.State = "NY";
  EXPECT_FALSE(Edit(rig, record));
  EXPECT_EQ(record.State, "WA");
  EXPECT_EQ(rig.form.StateChoice, 82);
  EXPECT_EQ(rig.Cells(43, 17, 9), "State: WA");
}

TEST(EditAddress, F1ElsewhereShowsTheEditingHelpAndWaitsForAKey) {
  FormsRig rig(ToField(3) + "<F1>");
  AddressRecord record;
  rig.RunUntilScriptEnds([&] { Edit(rig, record); });
  EXPECT_NE(rig.screen.Dump().find("Keyboard and Editing Help"), std::string::npos);

  // The key that closes the help is not typed; the field is edited again.
  FormsRig after(ToField(3) + "<Right><F1>xY<F10>");
  record = testing::Person("", "Ann");
  EXPECT_FALSE(Edit(after, record));
  EXPECT_EQ(record.FirstName, Padded("AYn", 25));
  EXPECT_EQ(after.screen.Dump().find("Keyboard and Editing Help"), std::string::npos);
}

TEST(EditAddress, CityIsReplacedByTypingAtOnceAndKeptAfterAMove) {
  struct Case {
    const char* what;
    std::string keys;  // from the City field on
    std::string city;
  };
  const Case cases[] = {
      {"typing replaces the offered city", "Salem<F10>", Padded("Salem", 25)},
      {"Right first keeps it for editing", "<Right>X<F10>", Padded("BXston", 25)},
      {"End first appends", "<End>ia<F10>", Padded("Bostonia", 25)},
      {"moving away keeps it", "<Down><F10>", "Boston"},
      {"Left first keeps it too", "<Left>X<F10>", Padded("Xoston", 25)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FormsRig rig(ToField(7) + c.keys);
    AddressRecord record;
    record.City = "Boston";
    Edit(rig, record);
    EXPECT_EQ(record.City, c.city);
  }
}

TEST(EditAddress, ZipTemplateFollowsTheValueEachTimeTheFieldIsShown) {
  FormsRig rig(ToField(9) + "k1a0b1<F10>");
  AddressRecord record;
  Edit(rig, record);
  EXPECT_EQ(record.Zip, Padded("K1A0B1", 9));
  // Typed through the ZIP layout, the dash still stands where the editor left it ...
  EXPECT_EQ(rig.Cells(57, 17, 15), "Zip: K1A0B-1   ");
  // ... and the next showing takes the free layout.
  ShowAddress(rig.display, record);
  EXPECT_EQ(rig.Cells(57, 17, 15), "Zip: K1A0B1    ");

  // The other way round: a ZIP code in a field that held a letter code.
  FormsRig back(ToField(9) + "<CtrlEnd>123456789<F10>");
  Edit(back, record);
  EXPECT_EQ(record.Zip, "123456789");
  ShowAddress(back.display, record);
  EXPECT_EQ(back.Cells(57, 17, 15), "Zip: 12345-6789");
}

TEST(EditAddress, ZipTemplateIsChosenAgainWhenTheFieldIsEnteredAgain) {
  // The edit does not redraw the field, so the dash the ZIP layout left is
  // now a free input position: End finds the last character after it.
  FormsRig rig(ToField(9) + "k1a0b1<Up><Down><End>x<F10>");
  AddressRecord record;
  Edit(rig, record);
  EXPECT_EQ(record.Zip, "K1A0B-1X ");
  // Had the ZIP layout been kept, the dash would have been skipped.
  FormsRig us(ToField(9) + "123451<Up><Down><End>9<F10>");
  AddressRecord zip;
  Edit(us, zip);
  EXPECT_EQ(zip.Zip, "1234519  ");
}

TEST(EditAddress, EscAbortsAndF10SavesAndTheRecordHoldsWhatWasTyped) {
  struct Case {
    const char* what;
    std::string keys;
    bool abort_before, abort_after;
  };
  const Case cases[] = {
      {"Esc on Title", "Dr<Esc>", false, true},
      {"Esc on a later field", ToField(4) + "<Up><Up><Up>Dr<Esc>", false, true},
      {"F10", "Dr<F10>", false, false},
      {"F10 leaves a set flag alone", "Dr<F10>", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FormsRig rig(c.keys);
    AddressRecord record;
    bool abort = c.abort_before;
    rig.EditAddress(record, abort, false);
    EXPECT_EQ(abort, c.abort_after);
    EXPECT_EQ(record.Title, Padded("Dr", 15));
    EXPECT_EQ(rig.screen.KeysLeft(), 0u);
  }
}

TEST(EditAddress, F7ToF9PrintTheAddressAsTypedOnlyWithPermission) {
  {
    FormsRig rig(ToField(2) + "Jones<F8>X<F10>");
    resident::testing::TestVelm velm(rig.machine, {"VELM"});
    AddressRecord record = testing::Person("Smith", "John", "Acme");
    EXPECT_FALSE(Edit(rig, record, true));
    ASSERT_EQ(velm.calls().size(), 1u);
    // Layout 8: the company first, then the unsaved name.
    EXPECT_EQ(velm.calls()[0].Text(2, 16, 4), "Acme");
    EXPECT_EQ(velm.calls()[0].Text(2, 17, 10), "John Jones");
    // The edit resumed in the same field with the cursor where it was.
    EXPECT_EQ(record.LastName, Padded("JonesX", 25));
  }
  for (const char* key : {"<F7>", "<F8>", "<F9>"}) {
    SCOPED_TRACE(key);
    FormsRig rig(std::string(key) + "x<F10>");
    resident::testing::TestVelm velm(rig.machine, {"VELM"});
    AddressRecord record = testing::Person("Smith", "John");
    Edit(rig, record, false);
    EXPECT_TRUE(velm.calls().empty());
    EXPECT_EQ(record.Title, Padded("x", 15));
  }
}

resident::testing::TestZipKeyData Schenectady() {
  resident::testing::TestZipKeyData data;
  data.cities[12345] = "SCHENECTADY";
  data.state_indexes[12345] = 33;
  data.state_indexes[99999] = 33;
  data.state_codes[33] = "NY";
  return data;
}

TEST(EditAddress, F2FillsCityAndStateFromTheZipDirectory) {
  FormsRig rig(ToField(9) + "123456789<F2>X<F10>");
  auto log = resident::testing::InstallTestZipKey(rig.machine, Schenectady());
  AddressRecord record;
  record.City = "Boston";
  record.State = "MA";
  EXPECT_FALSE(Edit(rig, record));
  EXPECT_EQ(record.City, "SCHENECTADY");
  EXPECT_EQ(record.State, "NY");
  EXPECT_EQ(rig.Cells(5, 17, 17), "City: SCHENECTADY");
  EXPECT_EQ(rig.Cells(43, 17, 9), "State: NY");
  // The edit went on in Zip, with the cursor where F2 found it.
  EXPECT_EQ(record.Zip, "12345678X");
  EXPECT_EQ(log->calls.size(), 3u);
}

TEST(EditAddress, F2WithAnUnknownZipBlanksCityAndStateAndTheFormCanBeLeft) {
  FormsRig rig(ToField(9) + "99999<F2><Up><Up><F10>");
  resident::testing::InstallTestZipKey(rig.machine, Schenectady());
  AddressRecord record;
  record.City = "Boston";
  record.State = "MA";
  EXPECT_FALSE(Edit(rig, record));
  EXPECT_EQ(record.City, "");
  EXPECT_EQ(record.State, "NY");  // the state index is known, the city not
  FormsRig none(ToField(9) + "55555<F2><Up><F10>");
  resident::testing::InstallTestZipKey(none.machine, Schenectady());
  Edit(none, record);
  EXPECT_EQ(record.State, "  ");
  EXPECT_EQ(none.screen.KeysLeft(), 0u);  // two blanks: no pick list
}

TEST(EditAddress, F2WithoutTheZipDirectoryChangesNothing) {
  FormsRig rig(ToField(9) + "12345<F2><F10>");
  AddressRecord record;
  record.City = "Boston";
  record.State = "MA";
  EXPECT_FALSE(Edit(rig, record));
  EXPECT_EQ(record.City, "Boston");
  EXPECT_EQ(record.State, "MA");
  EXPECT_EQ(record.Zip, Padded("12345", 9));
}

TEST(EditAddress, EveryF2OfTheRunAsksZipKeyThroughOneLink) {
  FormsRig rig("<F2><F10><F2><F10>");
  const auto log = resident::testing::InstallTestZipKey(rig.machine, Schenectady());
  AddressRecord record;
  bool abort = false;
  rig.EditAddress(record, abort, false);
  const pc::FarPtr buffer = rig.zip_directory.city_buffer();
  ASSERT_FALSE(buffer.IsNil());
  rig.EditAddress(record, abort, false);
  EXPECT_EQ(rig.zip_directory.city_buffer(), buffer);
  ASSERT_EQ(log->calls.size(), 6u);
  EXPECT_EQ(log->calls[3].es, buffer.segment);  // the second F2's city call
  EXPECT_EQ(log->calls[3].di, buffer.offset);
}

TEST(ShowAddress, WritesTheSixteenFieldsAndNothingElse) {
  FormsRig rig;
  rig.display.screen.DrawFrame();
  std::vector<std::string> before;
  for (int row = 1; row <= 25; ++row) before.push_back(rig.screen.RowText(row));
  AddressRecord record = testing::Person("Smith", "John", "Acme");
  record.Zip = "K1A0B1";
  ShowAddress(rig.display, record);
  EXPECT_EQ(rig.Cells(5, 7, 16), "Last Name: Smith");
  EXPECT_EQ(rig.Cells(57, 17, 15), "Zip: K1A0B1    ");
  EXPECT_EQ(rig.Cells(43, 19, 15), "Tag fields: 1= ");
  for (int row : {1, 3, 4, 6, 8, 10, 12, 14, 16, 18, 20, 21, 22, 23, 24, 25})
    EXPECT_EQ(rig.screen.RowText(row), before[static_cast<std::size_t>(row - 1)]) << row;
}

}  // namespace
}  // namespace forms
