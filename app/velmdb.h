// VELMDB itself: the start-up of one run (switches, palette, title screen,
// frame, opening or creating the data base) and then the main menu until
// Quit. Everything of the run hangs off this object, so a test can run the
// whole program in-process on a headless machine, as often as it likes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/browse_session.h"
#include "app/switches.h"
#include "book/address_book.h"
#include "engine/engine.h"
#include "forms/entry_form.h"
#include "forms/record_operations.h"
#include "pc/machine.h"
#include "records/address_record.h"
#include "resident/velm_printer.h"
#include "resident/zip_key.h"
#include "screen/display.h"
#include "transfer/import.h"

namespace app {

struct VelmdbOptions {
  std::vector<std::string> parameters;  // the command line, without the program name
  // The ZIP directory table to make resident, when there is one beside the
  // program file; empty for none.
  std::string zip_table_path;
};

class Velmdb {
 public:
  Velmdb(pc::Machine& machine, VelmdbOptions options);

  // The whole run; it ends through pc::Halt (exit code 0 on Quit).
  // Every way it ends closes the data base first (CloseOnExit).
  void Run();

  // The layers of the run, bottom up: the screen, the engine, the address
  // book on it, the envelope printer and the ZIP directory.
  screen::Display display;
  engine::Engine engine{display.machine.files, display.machine.clock};
  book::AddressBook book{engine};
  resident::VelmPrinter printer{display};
  resident::ZipKeyDirectory zip_directory{display.machine};
  Switches switches;

  // Start-up steps, public for tests of the pieces.
  void StartUp();
  void ShowTitleScreen();
  // Run on every end of the run, before the terminal is given back.
  void CloseOnExit();

  // This run created the data base; until the first Add, Find only beeps.
  bool NewDatabase() const { return new_database_; }

 private:
  void OpenDatabase();
  // The one-writer lock (host/data_base_lock.h), taken once the switches
  // name the data base and before anything opens it; another writer ends the
  // run with exit code 1, nothing touched.
  void TakeLock();
  // The Quit command's end: files closed, screen cleared, exit code 0.
  [[noreturn]] void Quit();
  // The main menu never returns (Quit ends the run).
  [[noreturn]] void MainMenu();
  // Another program moved the data base's files away (AddressBook::MovedFiles).
  void TellFilesMoved(const book::AddressBook::MovedFiles& moved);
  // The refusals of OpenDatabase: screen cleared, exit code 0, nothing closed.
  [[noreturn]] void EndWithoutClosing();
  // A file that is there but cannot be used: screen cleared, exit code 1,
  // the file and the reason on standard error.
  [[noreturn]] void RefuseFile(const std::string& name,
                               const book::AddressBook::FileOutcome& outcome,
                               bool creating = false);
  void RepairDatabase();
  void DeleteIndexFile();
  void RemoveEmptyDataFile();

  records::AddressRecord record_;       // the buffer Add, the browse and the import work in
  forms::AddState add_state_;           // the city and state offered to the next Add
  forms::FormState form_state_;         // the entry form's editor variables and ZIP directory
  exchange::ImportState import_state_;  // the field order kept for the run
  BrowseSession browse_{display, printer, book, form_state_, record_};
  bool new_database_ = false;  // cleared by Add
  bool lock_taken_ = false;
  // The files may not match each other: the last run ended uncleanly and no
  // repair has run. The lock then keeps saying "open", so the next start asks again.
  bool damage_suspected_ = false;
  // OpenDatabase has finished: from here on every end closes the files.
  bool book_ready_ = false;
  VelmdbOptions options_;
};

}  // namespace app
