#include "transfer/field_order.h"

#include <gtest/gtest.h>

#include <string>

#include "frontends/headless.h"
#include "transfer/exchange_test_rig.h"

namespace transfer {
namespace {

using testing::ExchangeRig;

constexpr uint8_t kTextAttr = 0x0E;   // TextFg 14 on TextBg 0 (colour palette)
constexpr uint8_t kBarAttr = 0x17;    // BarFg 7 on BarBg 1
constexpr uint8_t kInputAttr = 0x70;  // InputFg 0 on InputBg 7

// Runs the screen until the key script is exhausted, leaving it on display.
void ShowUntilKeysRunOut(ExchangeRig& rig, exchange::ImportState& state) {
  EXPECT_EQ(ExchangeRig::HaltCode([&] { AskFieldOrder(rig.display, state); }),
            frontends::kScriptExhaustedExit);
}

TEST(AskFieldOrder, ScreenTextFieldsAndColours) {
  ExchangeRig rig;
  exchange::ImportState state;
  ShowUntilKeysRunOut(rig, state);
  const struct {
    int row, column;
    std::string text;
    uint8_t attr;
  } lines[] = {
      {4, 10, "YOU SHOULD MAKE A BACKUP OF THE TWO FILES, VELMDB.DAT", kTextAttr},
      {5, 10, "AND VELMDB.IXN BEFORE IMPORTING OF DATA IS ATTEMPTED.", kTextAttr},
      {7, 30, "Make your selection as to the order that your", kTextAttr},
      {8, 30, "items are in your ascii file.  It is import-", kTextAttr},
      {9, 30, "ant that the items are written in the comma", kTextAttr},
      {10, 30, "delimited format in order to be properly im-", kTextAttr},
      {11, 30, "ported.  Failure to have a properly prepared", kTextAttr},
      {12, 30, "file may result in corrupting your VELMDB file.", kTextAttr},
      {14, 30, "Enter a number after each field starting with", kTextAttr},
      {15, 30, "a number 1 up to the last item in your ascii", kTextAttr},
      {16, 30, "file.  Then hit the F10 key to accept your", kTextAttr},
      {17, 30, "tagged items.  If you elect not read in a file", kTextAttr},
      {18, 30, "at this time hit the Esc key to abort.", kTextAttr},
      {23, 6, "  Up-Arrow for Previous Field, Down-Arrow or Return for Next Field,  ", kBarAttr},
      {24, 6, "  F1 for Help on Edit Commands, <Esc> Abort, F10 Save the Changes    ", kBarAttr},
      {7, 5, "Title:            ", kTextAttr},
      {8, 5, "Last Name:        ", kTextAttr},
      {9, 5, "First Name:       ", kTextAttr},
      {10, 5, "Company:          ", kTextAttr},
      {11, 5, "Street Address 1: ", kTextAttr},
      {12, 5, "Street Address 2: ", kTextAttr},
      {13, 5, "City:             ", kTextAttr},
      {14, 5, "State:            ", kTextAttr},
      {15, 5, "Zip:              ", kTextAttr},
      {16, 5, "Phone No:         ", kTextAttr},
      {17, 5, "Ext:              ", kTextAttr},
  };
  for (const auto& line : lines) {
    EXPECT_EQ(rig.Text(line.column, line.row, line.text.size()), line.text) << line.row;
    EXPECT_EQ(rig.screen.CellAt(line.column, line.row).attr, line.attr) << line.row;
  }
  for (int row = 8; row <= 17; ++row) EXPECT_EQ(rig.Text(23, row, 2), " 0") << row;
  // The first field is being edited, in the input colours.
  EXPECT_EQ(rig.screen.CellAt(23, 7).attr, kInputAttr);
  EXPECT_EQ(rig.screen.CellAt(1, 10).ch, 219);  // the frame
  // Editing starts on the first field with the cursor shown.
  EXPECT_EQ(rig.screen.CursorRow(), 7);
  EXPECT_FALSE(rig.screen.CursorHidden());
}

TEST(AskFieldOrder, KeysChoosePositions) {
  struct Case {
    const char* keys;
    exchange::FieldOrder positions;
    bool aborted;
  } cases[] = {
      {"<F10>", {}, false},
      {"<Down>1<Enter>2<Enter><Down><Down><Down>5<F10>", {0, 1, 2, 0, 0, 0, 5}, false},
      // Up from the first field wraps to the last; Down from the last to the first.
      {"<Up>7<F10>", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}, false},
      {"<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>3<F10>", {3}, false},
      {"1<Enter>3<Enter>2<Enter>4<Enter>5<Enter>6<Enter>7<Enter>8<Enter>9<Enter>10<Enter>11<F10>",
       {1, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11},
       false},
      // Other ending keys stay on the field.
      {"<Tab>4<PgDn><PgUp>5<F10>", {5}, false},
      // The help box, then the same field again.
      {"<F1>x6<F10>", {6}, false},
      // Esc keeps what was typed.
      {"1<Enter>2<Esc>", {1, 2}, true},
      // A number typed over one already there replaces it.
      {"1<Up><Down>9<F10>", {9}, false},
  };
  for (const Case& c : cases) {
    ExchangeRig rig(c.keys);
    exchange::ImportState state;
    AskFieldOrder(rig.display, state);
    EXPECT_EQ(state.FieldPositions, c.positions) << c.keys;
    EXPECT_EQ(state.Aborted, c.aborted) << c.keys;
    EXPECT_EQ(state.ImportFieldCount, exchange::CountImportFields(c.positions)) << c.keys;
    EXPECT_EQ(rig.screen.KeysLeft(), 0u) << c.keys;
    EXPECT_EQ(rig.screen.bells(), 0) << c.keys;
  }
}

TEST(AskFieldOrder, LeavesTheWorkAreaClearAndTheBarsDrawn) {
  ExchangeRig rig("3<F10>");
  exchange::ImportState state;
  AskFieldOrder(rig.display, state);
  for (int row = 3; row <= 21; ++row) EXPECT_EQ(rig.Text(2, row, 78), std::string(78, ' ')) << row;
  EXPECT_EQ(rig.Text(1, 23, 79), std::string(79, ' '));
  EXPECT_EQ(rig.Text(1, 25, 79), std::string(79, ' '));
  EXPECT_EQ(rig.Text(2, 24, 32), "   VELMDB  Data Base Utility    ");
  EXPECT_EQ(rig.screen.CellAt(40, 22).ch, 219);
  EXPECT_TRUE(rig.screen.CursorHidden());
}

TEST(AskFieldOrder, ADuplicateShowsTheBoxAndTheSameFieldAgain) {
  {
    ExchangeRig rig("1<Enter>1<Enter>");
    exchange::ImportState state;
    ShowUntilKeysRunOut(rig, state);
    EXPECT_NE(rig.screen.Dump().find("Sorry no duplicate numbers allowed"), std::string::npos);
    EXPECT_EQ(rig.screen.bells(), 1);
  }
  {
    // After the box, the second field is edited again; F10 then accepts.
    ExchangeRig rig("1<Enter>1<Enter>x2<F10>");
    exchange::ImportState state;
    AskFieldOrder(rig.display, state);
    EXPECT_EQ(state.FieldPositions, (exchange::FieldOrder{1, 2}));
    EXPECT_EQ(rig.screen.bells(), 1);
    EXPECT_EQ(rig.screen.KeysLeft(), 0u);
  }
  {
    // Neither F10 nor Esc leaves while a field holds a duplicate.
    ExchangeRig rig("<Down>4<Up>4<F10>x4<Esc>y0<Esc>");
    exchange::ImportState state;
    AskFieldOrder(rig.display, state);
    EXPECT_EQ(state.FieldPositions, (exchange::FieldOrder{0, 4}));
    EXPECT_TRUE(state.Aborted);
    EXPECT_EQ(rig.screen.bells(), 2);
    EXPECT_EQ(rig.screen.KeysLeft(), 0u);
  }
}

TEST(AskFieldOrder, TheLastChoiceIsShownAgain) {
  ExchangeRig rig("<Down>7<Esc>");
  exchange::ImportState state;
  AskFieldOrder(rig.display, state);
  EXPECT_EQ(state.ImportFieldCount, 1);  // counted after Esc too
  ShowUntilKeysRunOut(rig, state);
  EXPECT_NE(rig.Text(23, 8, 2).find('7'), std::string::npos);
  EXPECT_EQ(state.FieldPositions[exchange::kLastNameField], 7);
}

}  // namespace
}  // namespace transfer
