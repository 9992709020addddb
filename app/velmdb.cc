#include "app/velmdb.h"

#include <array>
#include <optional>
#include <string>

#include "app/ask_yes_no.h"
#include "app/engine_error_box.h"
#include "engine/engine.h"
#include "kit/frame.h"
#include "pc/dos_files.h"
#include "pc/halt.h"
#include "records/address_record.h"
#include "resident/zip_stand_in.h"
#include "screen/image_stack.h"
#include "text/cp437.h"

namespace app {

using screen::kCursorAfterText;
using screen::kCursorUnmoved;

namespace {

constexpr uint16_t kImagePoolSize = 8000;
constexpr int kTitleWaitSteps = 100;
constexpr uint32_t kTitleWaitStepMs = 60;
constexpr char kEscChar = 27;
// The data base could not be used (in use, not openable): the same code as a
// fatal storage error, as --help and the man page say.
constexpr int kUnusableExitCode = engine::kFatalExitCode;

}  // namespace

Velmdb::Velmdb(pc::Machine& machine, VelmdbOptions options)
    : display(machine), options_(std::move(options)) {
  engine.OnFatalError = [this](const engine::FatalErrorNotice& notice) {
    ShowEngineErrorBox(display.out.kit, notice);
  };
  book.OnFilesMoved = [this](const book::AddressBook::MovedFiles& moved) { TellFilesMoved(moved); };
  form_state_.zip_directory = &zip_directory;
}

void Velmdb::Run() {
  try {
    StartUp();
    MainMenu();
  } catch (pc::HaltRequest& halt) {
    CloseOnExit();
    // Files found moved outweigh the way the run ended (a signal, a key
    // script run out): the user must learn where the changes went.
    if (const auto& moved = book.Moved()) {
      const std::string text = "velmdb: " + book::AddressBook::MovedMessage(*moved);
      if (halt.message.find(text) == std::string::npos) {
        halt.code = kUnusableExitCode;
        halt.message = halt.message.empty() ? text : halt.message + "\n" + text;
      }
    }
    throw;
  }
}

void Velmdb::TakeLock() {
  const pc::LockOutcome lock = display.machine.files.LockDataBase(book.LockName());
  using Kind = pc::LockOutcome::Kind;
  if (lock.kind == Kind::kInUse) {
    const std::string who =
        lock.holder > 0 ? "process " + std::to_string(lock.holder) : "another process";
    pc::Halt(kUnusableExitCode,
             "velmdb: the data base " + book.DataName() + " is in use by " + who);
  }
  if (lock.kind == Kind::kFailed) {
    const std::string reason =
        lock.reason.empty() ? std::string(engine::ErrorText(lock.error)) : lock.reason;
    pc::Halt(kUnusableExitCode,
             "velmdb: cannot lock the data base: " + book.LockName() + ": " + reason);
  }
  lock_taken_ = true;
  damage_suspected_ = lock.unclean;
}

// A halt from inside an engine operation (a fatal error, or a key read within
// one) leaves that operation half done: its cached pages and the header may
// not match what is on disk, and writing them back could spoil good pages.
// The files then stay as the last flush left them, the lock keeps saying
// "open", and the next start offers the repair, which rebuilds both from the
// records. Otherwise the page cache and both headers are written back.
void Velmdb::CloseOnExit() {
  if (!lock_taken_) return;
  if (book.InsideEngineCall()) return;
  if (book_ready_ && book.IsOpen()) book.Close();
  if (!damage_suspected_) display.machine.files.MarkDataBaseClosed();
}

// Rows 24 and 25 say where the changes went; the key read lets the user see
// it before the run ends.
void Velmdb::TellFilesMoved(const book::AddressBook::MovedFiles& moved) {
  const auto& pal = display.palette();
  const auto file_name = [](const std::string& path) { return path.substr(path.rfind('/') + 1); };
  std::string where = moved.saved_as.empty()
                          ? "It could not be saved: " + moved.problem
                          : "What VELMDB held is saved as " + file_name(moved.saved_as) +
                                ".DAT and " + file_name(moved.saved_as) + ".IXN";
  where = where.substr(0, 65) + "  hit any key";
  display.Beep();
  for (const uint16_t row : {24, 25}) display.screen.ClearLine(row);
  display.out.MoveCursor(1, 24);
  display.out.WriteText(
      (file_name(moved.moved) + " was moved or deleted by another program while VELMDB was running")
          .substr(0, 80),
      pal.TextFg, pal.TextBg, kCursorUnmoved);
  display.out.MoveCursor(1, 25);
  display.out.WriteText(where, pal.TextFg, pal.TextBg, kCursorAfterText);
  display.out.WaitKey();
}

void Velmdb::StartUp() {
  auto& out = display.out;
  // The ZIP directory is a resident program of its own, there before VELMDB.
  if (!options_.zip_table_path.empty())
    resident::InstallZipDirectory(display.machine, options_.zip_table_path);
  // The layers, in their order: screen survey, image stack, engine.
  out.ScreenSetup();
  engine.StartEngine();

  display.images.SetUpImageStack(kImagePoolSize);
  switches = ReadSwitches(options_.parameters, out.ProgramDir());
  display.screen.SoundFlag = switches.NoSound ? 'N' : 'Y';
  printer.style = {switches.UpperCaseStyle, switches.AbbreviatedStates};
  book.SetBase(switches.DatabaseBase);
  TakeLock();

  // The screen survey took the display kind and video address from the
  // BIOS; /M changes the palette, never the video address.
  if (switches.ForceMonochrome) out.DisplayKind = 'M';
  display.screen.palette = screen::PaletteFor(out.DisplayKind);

  out.ClearScreen();
  ShowTitleScreen();
  out.ClearScreen();
  display.screen.DrawFrame();
  OpenDatabase();
}

void Velmdb::ShowTitleScreen() {
  auto& out = display.out;
  const auto& pal = display.palette();
  out.HideCursor();
  out.ClearScreen();
  auto box = [&](int top, int bottom) {
    kit::DrawFrame(kit::kDoubleFrame, {9, top, 70, bottom}, [&](int col, int row, uint8_t ch) {
      out.MoveCursorAbs(static_cast<uint16_t>(col), static_cast<uint16_t>(row));
      out.WriteText(std::string(1, static_cast<char>(ch)), pal.BarBg, 0, kCursorUnmoved);
    });
  };
  box(5, 12);
  box(14, 21);
  struct Line {
    int col, row;
    const char* text;
  };
  static constexpr std::array<Line, 5> kLines = {{
      {11, 6, "Version 6.0"},
      {18, 8, "Names and postal addresses, kept and found by name"},
      {25, 10, "VELMDB (VELM DATA BASE) System"},
      {14, 16, "Serves VELM, the memory-resident envelope printer"},
      {11, 18, "On Linux: the same screens, keys and data files"},
  }};
  for (const auto& line : kLines) {
    out.MoveCursorAbs(static_cast<uint16_t>(line.col), static_cast<uint16_t>(line.row));
    out.WriteText(line.text, pal.TextFg, 0, kCursorUnmoved);
  }

  // About six seconds, or until the pause after an Esc; other keys are eaten.
  for (int step = 0; step < kTitleWaitSteps; ++step) {
    bool esc = false;
    if (out.KeyWaiting()) esc = out.ReadKeyCode().ch == kEscChar;
    display.out.kit.Delay(kTitleWaitStepMs);
    if (esc) break;
  }
}

void Velmdb::OpenDatabase() {
  auto& out = display.out;
  const auto& pal = display.palette();
  using Kind = book::AddressBook::FileOutcome::Kind;

  RemoveEmptyDataFile();
  const auto data = book.OpenData();
  if (data) {
    if (damage_suspected_ &&
        AskYesNo(display, QuestionForm::kYesOrNo,
                 "The data base was not closed properly. Repair it now (Y/N)  ")) {
      RepairDatabase();
      book_ready_ = true;
      return;
    }
    const auto index = book.OpenIndex();
    if (index) {
      book_ready_ = true;
      return;
    }
    // Only a missing index is rebuilt; one that is there but cannot be used
    // is not replaced behind the user's back.
    if (index.kind != Kind::kMissing) RefuseFile(book.IndexName(), index);

    if (!AskYesNo(display, QuestionForm::kYesOrAnyOther, " Do you wish to create it? ",
                  " The index file: " + book.IndexName() + " was not found."))
      EndWithoutClosing();

    out.MoveCursor(1, 25);
    out.WriteText("*** Stand by while I create the new Index File ***", pal.TextFg,
                  static_cast<uint16_t>(pal.TextBg + 8), kCursorUnmoved);
    DeleteIndexFile();
    book.RebuildIndex();
    display.screen.ClearLine(25);
    book_ready_ = true;
    return;
  }

  // Only "file not found" means the files are missing: a data file that is
  // there but cannot be opened (no permission, a directory) is never
  // replaced by an empty one.
  if (data.kind != Kind::kMissing) RefuseFile(book.DataName(), data);

  if (!AskYesNo(display, QuestionForm::kYesOrNo,
                "Your files are missing. Create new files (Y/N)  "))
    EndWithoutClosing();

  // A data file that appeared meanwhile is never emptied. An index without
  // its data file indexes nothing: it is replaced.
  if (const auto created = book.CreateData(); !created) RefuseFile(book.DataName(), created, true);
  DeleteIndexFile();
  book.CreateIndex();
  damage_suspected_ = false;
  new_database_ = true;
  book.NoteChange();
  book_ready_ = true;
}

// What the reset utility and the index rebuild do together: the free chain
// and header from the records, then a new index from the records in use.
void Velmdb::RepairDatabase() {
  auto& out = display.out;
  const auto& pal = display.palette();
  out.MoveCursor(1, 25);
  out.WriteText("*** Stand by while I create the new Index File ***", pal.TextFg,
                static_cast<uint16_t>(pal.TextBg + 8), kCursorUnmoved);
  book.RelinkFreeChain();
  DeleteIndexFile();
  book.RebuildIndex();
  // The repair is done: the index goes to disk now, not at the fifth change.
  book.FlushNow();
  display.screen.ClearLine(25);
  damage_suspected_ = false;
}

// A data file of no bytes at all is what a creation cut short leaves (the
// program ended between making the file and writing its header). It holds no
// record, so it goes, and the files count as missing: the user is asked to
// create them, instead of every start ending in a read error.
void Velmdb::RemoveEmptyDataFile() {
  pc::DosFiles& files = display.machine.files;
  int handle = -1;
  if (files.Open(book.DataName(), pc::OpenMode::kRead, handle) != 0) return;
  uint64_t size = 0;
  const uint16_t error = files.Size(handle, size);
  files.Close(handle);
  if (error == 0 && size == 0) files.Delete(book.DataName());
}

void Velmdb::DeleteIndexFile() {
  if (display.out.FileExists(book.IndexName())) {
    if (const uint16_t error = display.machine.files.Delete(book.IndexName()))
      pc::RunTimeError(error);
  }
}

void Velmdb::EndWithoutClosing() {
  display.out.ClearHome();
  display.out.RestoreCursor();
  pc::Halt(0);
}

void Velmdb::RefuseFile(const std::string& name, const book::AddressBook::FileOutcome& outcome,
                        bool creating) {
  display.out.ClearHome();
  display.out.RestoreCursor();
  std::string reason = outcome.reason;
  if (reason.empty()) reason = engine::ErrorText(outcome.error);
  if (reason.empty()) reason = "error " + std::to_string(outcome.error);
  pc::Halt(kUnusableExitCode,
           creating ? "velmdb: cannot create " + name + ": " + reason
                    : "velmdb: cannot open " + name + " for reading and writing: " + reason);
}

void Velmdb::Quit() {
  book.Close();
  if (const auto& moved = book.Moved()) {
    TellFilesMoved(*moved);
    pc::Halt(kUnusableExitCode, "velmdb: " + book::AddressBook::MovedMessage(*moved));
  }
  EndWithoutClosing();
}

}  // namespace app
