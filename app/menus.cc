// The main menu, the browse under its own menu, and the scan tag.
#include <string>

#include "app/velmdb.h"
#include "engine/record_file.h"
#include "exchange/export.h"
#include "exchange/import.h"
#include "platform/halt.h"
#include "records/forms/entry_form.h"
#include "records/forms/record_operations.h"
#include "screen/image_stack.h"
#include "screen/mono_table.h"

namespace app {
namespace {

const MenuItems kMainItems = {"  Add  ",    "  Find  ",   "  Quit  ", "  Help  ",
                              "  Tags  ",   "  Import  ", "  Export  ", " "};
const MenuDescriptionLines kMainDescriptions = {
    "Add a new record",
    "Find a record",
    "Quit this menu and exit data entry session",
    "Help on these commands - Use F1 key for edit command help",
    "Set TAGS for browsing through data file",
    "Import data from an ascii file",
    "Export data to an ascii file",
    ""};
constexpr int kMainFirst = 2;  // Find

const MenuItems kBrowseItems = {"  Delete  ", "  Next  ", "  Previous  ", "  Edit  ",
                                "  Quit  ",   "  Help  ", "  Tags  ",     " "};
const MenuDescriptionLines kBrowseDescriptions = {
    "Delete the current record",
    "Find next record in data file",
    "Find previous record in data file",
    "Edit the current record",
    "Quit this menu and move to ADD/FIND menu",
    "Help on these commands - Use F1 key for edit command help",
    "Set TAGS for browsing through data file",
    ""};
constexpr int kBrowseFirst = 5;  // Quit

constexpr uint16_t kEnterCode = 28;

}  // namespace

void Velmdb::WriteStatusLine(bool browse) {
  auto& out = ctx.out;
  out.MoveCursor(1, 25);
  if (browse) {
    out.WriteText("F7, F8 & F9 Keys ARE Now Active - Tag field set to: " + ctx.ScanTag, 15,
                  ctx.palette().TextBg, screen::kCursorUnmoved);
  } else {
    out.WriteText("F7, F8 & F9 Keys NOT Active - Tag field set to: " + ctx.ScanTag + "    ", 7,
                  ctx.palette().TextBg, screen::kCursorUnmoved);
  }
}

void Velmdb::CleanUpAfterMenu() {
  ctx.screen.ClearMenuBar();
  ctx.screen.ClearLine(23);
  ctx.screen.ClearLine(25);
}

void Velmdb::ClearRow25() {
  auto& kit = ctx.machine.kit;
  kit.GotoXY(1, 25);
  kit.ClrEol();
}

bool Velmdb::TagMatches() const {
  if (ctx.ScanTag == "*") return true;
  std::string tags;
  for (const auto& tag : record.Tags) tags += tag.view();
  return tags.find(ctx.ScanTag) != std::string::npos;
}

void Velmdb::MainMenu() {
  auto& out = ctx.out;
  for (;;) {
    MenuDescriptions = kMainDescriptions;
    WriteStatusLine(false);
    MenuChoice = MenuBar(ctx, kMainItems, MenuDescriptions, kMainFirst, record, false);
    CleanUpAfterMenu();
    switch (MenuChoice) {
      case 'A':
        out.RestoreCursor();
        records::AddAddress(ctx, form_state, add_state, record);
        ctx.NewDatabase = false;
        break;
      case 'F':
        ctx.screen.ClearWorkArea();
        out.RestoreCursor();
        MarkScanStart = true;
        ScanStart = 0;
        if (ctx.NewDatabase) {
          ctx.Beep();
        } else {
          // With no record in use the search only beeps; the buffer is shown
          // either way (after the last record was deleted, that one).
          if (records::FindFirst(ctx, CurrentRecNo, CurrentKey)) Browse();
          records::ShowAddress(ctx, record);
        }
        break;
      case 'Q':
        Quit();
      case 'H':
        ctx.screen.ShowMessageScreen(7, 2, 3, false);
        out.HideCursor();
        break;
      case 'T':
        ctx.screen.ClearWorkArea();
        out.RestoreCursor();
        EnterScanTag();
        ClearRow25();
        out.HideCursor();
        MarkScanStart = true;
        ScanStart = 0;
        engine::Engine::ResetKeyPosition(ctx.NameIndex);
        break;
      case 'I':
        ctx.screen.ClearWorkArea();
        out.RestoreCursor();
        exchange::ImportAddresses(ctx, import_state, record);
        break;
      case 'E':
        ctx.screen.ClearWorkArea();
        out.HideCursor();
        exchange::ExportAddresses(ctx);
        break;
      default:  // "N", "P": the menu again
        break;
    }
  }
}

void Velmdb::Browse() {
  auto& out = ctx.out;
  auto& engine = ctx.engine;
  // Steps the walk until the index gives an entry. NextKey and PrevKey wrap
  // round through "no position", so a second failure in a row means the index
  // is empty, which only a damaged data base can bring about: the browse ends
  // rather than spinning for ever.
  auto step = [&](bool forward) {
    for (int failures = 0; failures < 2; ++failures) {
      if (forward)
        engine.NextKey(ctx.NameIndex, CurrentRecNo, CurrentKey);
      else
        engine.PrevKey(ctx.NameIndex, CurrentRecNo, CurrentKey);
      if (engine.EngineOk) return true;
    }
    return false;
  };
  auto browse_menu = [&] {
    MenuDescriptions = kBrowseDescriptions;
    WriteStatusLine(true);
    MenuChoice = MenuBar(ctx, kBrowseItems, MenuDescriptions, kBrowseFirst, record, true);
    CleanUpAfterMenu();
  };

  MenuChoice = 'F';
  PassCount = 0;
  for (;;) {
    if (PassCount >= engine::RecordCount(ctx.AddressFile) - 1 && ctx.ScanTag != "*") {
      ctx.ScanTag = "*";
      ctx.screen.ShowMessageScreen(4, 2, 3, true);
    }
    ++PassCount;
    records::AddressRecordBytes bytes{};
    engine.GetRec(ctx.AddressFile, CurrentRecNo, bytes.data());
    record.FromBytes(bytes);
    if (CurrentRecNo == ScanStart && MenuChoice == 'N') {
      ctx.screen.ShowMessageScreen(3, 2, 3, true);
      ctx.ScanTag = "*";
    }

    if (TagMatches()) {
      records::ShowAddress(ctx, record);
      if (MarkScanStart) ScanStart = CurrentRecNo;
      MarkScanStart = false;
      browse_menu();
    } else if (MenuChoice == 'T' || MenuChoice == 'F') {
      MenuChoice = 'N';
    } else if (MenuChoice != 'N' && MenuChoice != 'P') {
      browse_menu();
    }

    switch (MenuChoice) {
      case 'H':
        ctx.screen.ShowMessageScreen(8, 2, 3, false);
        out.HideCursor();
        break;
      case 'D':
        out.RestoreCursor();
        records::DeleteCurrent(ctx, record, CurrentRecNo, CurrentKey);
        if (engine::LiveRecordCount(ctx.AddressFile) == 0) {
          ctx.Beep();
          return;
        }
        break;
      case 'E':
        out.RestoreCursor();
        records::EditCurrent(ctx, form_state, record, CurrentRecNo, CurrentKey);
        break;
      case 'P':
        if (!step(false)) return;
        break;
      case 'N':
        if (!step(true)) return;
        break;
      case 'T':
        ctx.screen.ClearWorkArea();
        out.RestoreCursor();
        EnterScanTag();
        out.HideCursor();
        ClearRow25();
        MarkScanStart = true;
        ScanStart = 0;
        engine::Engine::ResetKeyPosition(ctx.NameIndex);
        PassCount = 0;
        CurrentRecNo = 0;
        if (!step(true)) return;
        break;
      case 'Q':
        return;
      default:
        break;
    }
  }
}

void Velmdb::EnterScanTag() {
  auto& out = ctx.out;
  const auto& pal = ctx.palette();
  out.HideCursor();
  const platform::FarPtr box = ctx.images.PackedScreen(2);
  ctx.images.EffectDelay = 2;
  if (out.DisplayKind == 'M') ctx.images.MonoMap(box, screen::MonoTable);
  ctx.images.ShowImage(2, box);

  uint16_t exit_code = 0, cursor_index = 1;
  auto edit = [&](char mode) {
    ctx.editor.EditText(mode, 45, 23, 25, pal.TextFg, pal.TextBg, pal.InputFg, pal.InputBg,
                        exit_code, cursor_index, ctx.ScanTag, "Enter TAG for scanning: >");
  };
  auto blank_means_all = [&] {
    out.RestoreCursor();
    if (ctx.ScanTag == " ") ctx.ScanTag = "*";
  };
  out.RestoreCursor();
  cursor_index = 1;
  edit('W');
  blank_means_all();
  out.RestoreCursor();
  cursor_index = 1;
  do {
    edit('R');
  } while (exit_code != kEnterCode);
  blank_means_all();

  ctx.images.RestoreImage(2);
  out.RestoreCursor();
}

}  // namespace app
