// For tests: a whole emulated PC on the headless front end with the screen
// objects of one run set up as start-up leaves them (screen survey, image
// pool, palette), the engine started, and an address book, optionally with an
// empty data base opened.
#pragma once

#include <string>

#include "book/address_book.h"
#include "engine/engine.h"
#include "frontends/headless_rig.h"
#include "screen/display.h"
#include "screen/palette.h"

namespace book {

struct ProgramRig : frontends::HeadlessRig {
  explicit ProgramRig(const std::string& keys = "", bool monochrome = false)
      : HeadlessRig(keys, monochrome) {
    display.out.ScreenSetup();
    display.images.SetUpImageStack(8000);
    engine.StartEngine();
    display.screen.palette = screen::PaletteFor(display.out.DisplayKind);
    book.SetBase("/prog/VELMDB");
  }

  // Creates empty data and index files and keeps them open.
  void MakeDatabase() { book.Create(); }

  screen::Display display{machine};
  engine::Engine engine{machine.files, machine.clock};
  AddressBook book{engine};
};

}  // namespace book
