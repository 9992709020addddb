#include "forms/record_operations.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "forms/forms_test_support.h"
#include "resident/testing/velm_module.h"

namespace forms {
namespace {

using namespace records;  // the tests speak of records throughout

using testing::FormsRig;
using testing::Person;
using testing::Repeat;
using testing::ToField;

using Entries = std::vector<std::pair<std::string, int32_t>>;

std::string Padded(const std::string& text, std::size_t width) {
  return text + std::string(width - text.size(), ' ');
}

// ---- Add ----

TEST(AddAddress, StoresTheRecordAndIndexesItsKey) {
  FormsRig rig(ToField(2) + "Smith<Enter>John<F10>");
  AddState add;
  AddressRecord record = Person("old", "buffer", "Acme");  // whatever the buffer held
  rig.AddAddress(add, record);
  ASSERT_EQ(rig.Live(), 1);
  const AddressRecord stored = rig.Stored(1);
  EXPECT_EQ(stored.LastName, Padded("Smith", 25));
  EXPECT_EQ(stored.FirstName, Padded("John", 25));
  EXPECT_EQ(stored.Company, "");  // the buffer was cleared first
  EXPECT_EQ(stored.Status, 0);
  EXPECT_EQ(rig.Entries(), (Entries{{"SMITH          JOHN      ", 1}}));
  // The saved record stays on the screen as the form left it.
  EXPECT_EQ(rig.Cells(5, 7, 16), "Last Name: Smith");
}

TEST(AddAddress, OffersTheLastCityAndStateAndAnAbortedAddKeepsTheOffer) {
  FormsRig rig(ToField(7) + "Salem<Enter>ma<F10>" +  // saved
               "Dr<Esc>" +                           // aborted
               ToField(7) + "Troy<F10>");            // offered Salem, typed over
  AddState add;
  AddressRecord record;

  rig.AddAddress(add, record);
  EXPECT_EQ(add.LastCity, Padded("Salem", 25));
  EXPECT_EQ(add.LastState, "MA");

  rig.AddAddress(add, record);
  EXPECT_EQ(record.City, add.LastCity);  // offered
  EXPECT_EQ(record.State, "MA");
  EXPECT_EQ(record.Title, Padded("Dr", 15));
  EXPECT_EQ(add.LastCity, Padded("Salem", 25));
  EXPECT_EQ(rig.Live(), 1);  // nothing stored
  // An aborted Add clears the work area.
  for (int row = 3; row <= 21; ++row) EXPECT_EQ(rig.Cells(2, row, 78), std::string(78, ' '));

  rig.AddAddress(add, record);
  EXPECT_EQ(record.State, "MA");
  EXPECT_EQ(add.LastCity, Padded("Troy", 25));
  EXPECT_EQ(rig.Live(), 2);
}

TEST(AddAddress, IgnoresF7ToF9) {
  FormsRig rig("<F7><F8><F9>Dr<F10>");
  AddState add;
  AddressRecord record;
  rig.AddAddress(add, record);
  EXPECT_EQ(rig.Stored(1).Title, Padded("Dr", 15));
  EXPECT_EQ(rig.screen.KeysLeft(), 0u);
  EXPECT_TRUE(rig.printer.FirstExecPending());  // nothing was started to print
}

TEST(AddAddress, EqualNamesGetAnEntryEachInRecordOrder) {
  const std::string smith = ToField(2) + "Smith<Enter>John<F10>";
  FormsRig rig(smith + smith);
  AddState add;
  AddressRecord record;
  rig.AddAddress(add, record);
  rig.AddAddress(add, record);
  EXPECT_EQ(rig.Entries(),
            (Entries{{"SMITH          JOHN      ", 1}, {"SMITH          JOHN      ", 2}}));
}

TEST(AddAddress, ReusesAFreeRecordBeforeTheFileGrows) {
  FormsRig rig(ToField(2) + "Brown<F10>");
  rig.Store(Person("Adams", ""));
  rig.Store(Person("Jones", ""));
  rig.engine.DeleteRec(rig.book.File(), 1);
  AddState add;
  AddressRecord record;
  rig.AddAddress(add, record);
  EXPECT_EQ(rig.Stored(1).LastName, Padded("Brown", 25));
}

TEST(RecordOperations, EveryAddAndEditIsCountedAlsoWhenAborted) {
  FormsRig rig(
      "<Esc>"
      "<F10>"
      "<Esc>"
      "<F10>");
  rig.book.SetFlushPeriod(100);
  AddState add;
  AddressRecord record;
  rig.AddAddress(add, record);  // aborted
  EXPECT_EQ(rig.book.FlushCounter(), 1);
  rig.AddAddress(add, record);  // saved
  EXPECT_EQ(rig.book.FlushCounter(), 2);
  int32_t n = 1;
  std::string key;
  rig.EditCurrent(record, n, key);  // aborted
  EXPECT_EQ(rig.book.FlushCounter(), 3);
  rig.EditCurrent(record, n, key);  // saved, same key
  EXPECT_EQ(rig.book.FlushCounter(), 4);
}

TEST(RecordOperations, TheFifthChangeBringsTheFilesUpToDateOnDisk) {
  FormsRig rig(Repeat("<Esc>", 4) + "Dr<F10>");
  AddState add;
  AddressRecord record;
  // The index's root page number reaches its header on disk only with a flush.
  const auto stored_root = [&] { return rig.files.files.at("/prog/VELMDB.IXN").at(8); };
  for (int i = 0; i < 4; ++i) rig.AddAddress(add, record);
  EXPECT_EQ(rig.book.FlushCounter(), 4);
  rig.AddAddress(add, record);
  EXPECT_EQ(rig.book.FlushCounter(), 0);
  EXPECT_NE(stored_root(), 0);
}

// ---- Find ----

// A name as the form stores it: every input position, trailing blanks included.
AddressRecord Typed(const std::string& last, const std::string& first) {
  return Person(Padded(last, 25), Padded(first, 25));
}

// Adams, Jones, Smith John (twice), Smith Mary, Young, all typed on the form;
// Young is stored first.
struct FindRig : FormsRig {
  explicit FindRig(const std::string& keys) : FormsRig(keys) {
    young = Store(Typed("Young", "Al"));
    adams = Store(Typed("Adams", "Al"));
    jones = Store(Typed("Jones", "Al"));
    smith1 = Store(Typed("Smith", "John"));
    smith2 = Store(Typed("Smith", "John"));
    mary = Store(Typed("Smith", "Mary"));
  }
  int32_t young, adams, jones, smith1, smith2, mary;
};

// What a Find leaves for the browse.
struct Found {
  bool ok = false;
  int32_t n = -1;
  std::string key;
};
Found Find(FormsRig& rig) {
  Found found;
  found.ok = FindFirst(rig.display, rig.book, found.n, found.key);
  return found;
}

TEST(FindFirst, LandsOnTheFirstKeyNotLessThanTheTypedName) {
  struct Case {
    const char* what;
    std::string keys;
    int32_t FindRig::*expected;
  };
  const Case cases[] = {
      {"equal names: the smaller record number", "Smith<F10>", &FindRig::smith1},
      {"with the first name", "smith<Down>mary<F10>", &FindRig::mary},
      {"a first name between keys", "Smith<Enter>K<F10>", &FindRig::mary},
      {"a name between keys: the next one", "Brown<F10>", &FindRig::jones},
      {"beyond the last key: the last", "Zzz<F10>", &FindRig::young},
      {"two empty names: the first in key order", "<F10>", &FindRig::adams},
      {"Esc has no effect", "<Esc>Jones<Esc><F10>", &FindRig::jones},
      {"Up goes to the other field", "<Up>John<Up>Smith<F10>", &FindRig::smith1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FindRig rig(c.keys);
    const Found found = Find(rig);
    EXPECT_TRUE(found.ok);
    EXPECT_EQ(found.n, rig.*c.expected);
    EXPECT_EQ(found.key, RecordKey(rig.Stored(found.n)).str());
    EXPECT_EQ(rig.screen.KeysLeft(), 0u);
  }
}

TEST(FindFirst, TheBrowseWalksOnFromWhereTheSearchLanded) {
  struct Case {
    const char* what;
    std::string keys;
    std::vector<int32_t FindRig::*> walk;  // the entry found, then Next after Next
  };
  const Case cases[] = {
      {"equal names in record order",
       "Smith<F10>",
       {&FindRig::smith1, &FindRig::smith2, &FindRig::mary, &FindRig::young}},
      {"from the last round to the first", "Zzz<F10>", {&FindRig::young, &FindRig::adams}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FindRig rig(c.keys);
    auto [ok, n, key] = Find(rig);
    ASSERT_TRUE(ok);
    for (const auto expected : c.walk) {
      EXPECT_EQ(n, rig.*expected);
      // As the browse steps: past the end there is no entry, then the first.
      do rig.engine.NextKey(rig.book.Index(), n, key);
      while (!rig.engine.EngineOk);
    }
  }
}

TEST(FindFirst, ACompanyIsFoundThroughTheLastNameField) {
  FormsRig rig("acme tools and dies<F10>");
  rig.Store(Person("Zed", ""));
  const int32_t acme = rig.Store(Person("", "", "Acme Tools and Dies Inc"));
  EXPECT_EQ(Find(rig).n, acme);
}

TEST(FindFirst, ShowsThePromptsAndTheTwoNameFields) {
  FindRig rig("Smi");
  rig.RunUntilScriptEnds([&] { Find(rig); });
  EXPECT_EQ(rig.Cells(8, 6, 31), "Last Name: Smi                 ");
  EXPECT_EQ(rig.Cells(40, 6, 12), "First Name: ");
  EXPECT_EQ(rig.Cells(8, 10, 44), "Enter the last name and first name if known.");
  EXPECT_EQ(rig.Cells(8, 11, 53), "If no name in record, enter Company in place of name.");
  EXPECT_EQ(rig.Cells(8, 12, 47), "F10 search, F1 key for help with edit commands.");
  EXPECT_EQ(rig.screen.CursorRow(), 6);
  EXPECT_EQ(rig.screen.CursorCol(), 8 + 11 + 3);
}

TEST(FindFirst, TypingTheLastPositionMovesOnToTheOtherField) {
  // Twenty characters fill Last Name; the next keys go to First Name.
  FormsRig rig(std::string(20, 'b') + "Z<F10>");
  rig.Store(Person(std::string(20, 'B'), "A"));
  const int32_t z = rig.Store(Person(std::string(20, 'B'), "Z"));
  EXPECT_EQ(Find(rig).n, z);
}

TEST(FindFirst, F1ShowsTheEditingHelp) {
  FindRig rig("<F1>");
  rig.RunUntilScriptEnds([&] { Find(rig); });
  EXPECT_NE(rig.screen.Dump().find("Keyboard and Editing Help"), std::string::npos);

  FindRig closed("<F1>xJones<F10>");  // x closes the help and is not typed
  EXPECT_EQ(Find(closed).n, closed.jones);
}

TEST(FindFirst, ClearsTheWorkAreaAndRow25Afterwards) {
  FindRig rig("Jones<F10>");
  ASSERT_TRUE(Find(rig).ok);
  for (int row = 3; row <= 21; ++row) EXPECT_EQ(rig.Cells(2, row, 78), std::string(78, ' '));
  EXPECT_EQ(rig.Cells(1, 25, 80), std::string(80, ' '));
}

TEST(FindFirst, WithNoRecordInUseOnlyBeeps) {
  FormsRig rig("x");
  const int32_t n1 = rig.Store(Person("Adams", ""));
  rig.engine.DeleteRec(rig.book.File(), n1);
  const std::string before = rig.screen.Dump();
  int32_t n = 7;
  std::string key = "untouched";
  EXPECT_FALSE(FindFirst(rig.display, rig.book, n, key));
  EXPECT_EQ(rig.screen.bells(), 1);
  EXPECT_EQ(rig.screen.KeysLeft(), 1u);
  EXPECT_EQ(rig.screen.Dump(), before);
  EXPECT_EQ(n, 7);
  EXPECT_EQ(key, "untouched");
}

// ---- Edit ----

// The browse positioned on Jones, as a Find would leave it.
struct EditRig : FindRig {
  explicit EditRig(const std::string& keys) : FindRig(keys) {
    key = "JONES";
    book.Search(n, key);
    record = Stored(n);
  }
  AddressRecord record;
  int32_t n = 0;
  std::string key;
};

TEST(EditCurrent, AChangeOutsideTheKeyRewritesTheRecordAndKeepsThePosition) {
  EditRig rig(ToField(10) + "5185551234<F10>");
  ASSERT_EQ(rig.n, rig.jones);
  const std::string old_key = rig.key;
  rig.EditCurrent(rig.record, rig.n, rig.key);
  EXPECT_EQ(rig.Stored(rig.jones).Phone, "5185551234");
  EXPECT_EQ(rig.key, old_key);
  EXPECT_EQ(rig.n, rig.jones);
  // Not re-keyed: the position stands, so Next goes on from Jones.
  int32_t next = 0;
  std::string next_key;
  rig.engine.NextKey(rig.book.Index(), next, next_key);
  EXPECT_EQ(next, rig.smith1);
}

TEST(EditCurrent, AChangedLastNameReKeysTheRecordAndNextStartsFromTheFirst) {
  EditRig rig(ToField(2) + "<CtrlEnd>Zed<F10>");
  rig.EditCurrent(rig.record, rig.n, rig.key);
  EXPECT_EQ(rig.key, "ZED            AL        ");
  EXPECT_EQ(rig.n, rig.jones);
  EXPECT_EQ(rig.Stored(rig.jones).LastName, Padded("Zed", 25));
  // The index position is gone: Next gives the first entry in key order.
  int32_t next = 0;
  std::string next_key;
  rig.engine.NextKey(rig.book.Index(), next, next_key);
  EXPECT_EQ(next, rig.adams);
  const Entries entries = rig.Entries();
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries.back(),
            (std::pair<std::string, int32_t>{"ZED            AL        ", rig.jones}));
  for (const auto& [k, rec] : entries) EXPECT_NE(k.substr(0, 5), "JONES");
}

TEST(EditCurrent, RetypingAnImportedNameGivesItTrailingBlanksAndSoANewKey) {
  // Imported names carry no blanks; typed on the form they fill the field.
  FormsRig rig(ToField(3) + "Al<F10>");
  int32_t n = rig.Store(Person("Jones", "Al"));
  AddressRecord record = rig.Stored(n);
  std::string key = "JONES          AL";
  rig.EditCurrent(record, n, key);
  EXPECT_EQ(key, "JONES          AL        ");
  EXPECT_EQ(rig.Entries(), (Entries{{"JONES          AL        ", n}}));
}

TEST(EditCurrent, AnAbortedEditStoresNothingButShowsWhatWasTyped) {
  EditRig rig(ToField(2) + "<CtrlEnd>Zed<Esc>");
  const std::string old_key = rig.key;
  rig.EditCurrent(rig.record, rig.n, rig.key);
  EXPECT_EQ(rig.Stored(rig.jones).LastName, Padded("Jones", 25));
  EXPECT_EQ(rig.record.LastName, Padded("Zed", 25));
  EXPECT_EQ(rig.key, old_key);
  EXPECT_EQ(rig.Cells(5, 7, 14), "Last Name: Zed");
  EXPECT_EQ(rig.Entries().size(), 6u);
}

TEST(EditCurrent, PrintsWithF7ToF9) {
  EditRig rig("<F7><F9><F10>");
  resident::testing::TestVelm velm(rig.machine, {"VELM"});
  rig.EditCurrent(rig.record, rig.n, rig.key);
  ASSERT_EQ(velm.calls().size(), 2u);
  EXPECT_EQ(velm.calls()[0].Text(2, 16, 8), "Al Jones");
  EXPECT_EQ(velm.calls()[1].Text(2, 16, 6), "Albany");  // layout 9 without a company
}

// ---- Delete ----

TEST(DeleteCurrent, OnlyTheLetterDDeletes) {
  struct Case {
    const char* what;
    std::string keys;
    bool deleted;
  };
  const Case cases[] = {
      {"d", "d<Enter>", true},
      {"D", "D<Esc>", true},
      {"a blank", " <Enter>", false},
      {"Esc at once", "<Esc>", false},
      {"another letter", "x<Enter>", false},
      {"Enter at once", "<Enter>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditRig rig(c.keys);
    rig.book.SetFlushPeriod(100);
    DeleteCurrent(rig.display, rig.book, rig.record, rig.n, rig.key);
    EXPECT_EQ(rig.Live(), c.deleted ? 5 : 6);
    EXPECT_EQ(rig.Entries().size(), c.deleted ? 5u : 6u);
    EXPECT_EQ(rig.book.FlushCounter(), c.deleted ? 1 : 0);
    EXPECT_EQ(rig.Cells(1, 25, 79), std::string(79, ' '));
    EXPECT_EQ(rig.screen.KeysLeft(), 0u);
  }
}

TEST(DeleteCurrent, AsksOnRow25) {
  EditRig rig("");
  rig.RunUntilScriptEnds([&] { DeleteCurrent(rig.display, rig.book, rig.record, rig.n, rig.key); });
  EXPECT_EQ(rig.Cells(1, 25, 45), "To complete the delete type the letter \"D\":  ");
  EXPECT_EQ(rig.screen.CursorRow(), 25);
  EXPECT_EQ(rig.screen.CursorCol(), 45);
}

TEST(DeleteCurrent, RemovesKeyAndRecordAndMovesToTheFollowingEntry) {
  EditRig rig("d<Enter>");
  DeleteCurrent(rig.display, rig.book, rig.record, rig.n, rig.key);
  EXPECT_EQ(rig.n, rig.smith1);
  EXPECT_EQ(rig.key, "SMITH          JOHN      ");
  EXPECT_NE(rig.Stored(rig.jones).Status, 0);  // on the free chain
  // The deleted record is still shown; the browse reads the new one next.
  EXPECT_EQ(rig.Cells(5, 7, 16), "Last Name: Jones");
}

TEST(DeleteCurrent, DeletingTheLastInKeyOrderMovesToTheNewLast) {
  FindRig rig("Zzz<F10>d<Enter>");
  auto [ok, n, key] = Find(rig);
  ASSERT_TRUE(ok);
  const AddressRecord record = rig.Stored(n);
  DeleteCurrent(rig.display, rig.book, record, n, key);
  EXPECT_EQ(n, rig.mary);
}

TEST(DeleteCurrent, DeletingTheOnlyRecordLeavesNoneAndNoPosition) {
  FormsRig rig("d<Enter>");
  int32_t n = rig.Store(Person("Adams", ""));
  AddressRecord record = rig.Stored(n);
  std::string key = RecordKey(record).str();
  rig.display.screen.ClearWorkArea();
  DeleteCurrent(rig.display, rig.book, record, n, key);
  EXPECT_EQ(rig.Live(), 0);
  EXPECT_TRUE(rig.Entries().empty());
  EXPECT_EQ(rig.Cells(5, 7, 11), std::string(11, ' '));  // nothing shown
}

TEST(DeleteCurrent, ARecordWithoutItsIndexEntryStays) {
  EditRig rig("d<Enter>");
  AddressRecord changed = rig.record;
  changed.LastName = "Nobody";  // a key the index does not hold for this record
  DeleteCurrent(rig.display, rig.book, changed, rig.n, rig.key);
  EXPECT_EQ(rig.Live(), 6);
  EXPECT_EQ(rig.Stored(rig.jones).Status, 0);
  EXPECT_EQ(rig.Entries().size(), 6u);
}

}  // namespace
}  // namespace forms
