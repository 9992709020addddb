// A whole emulated PC on the headless front end, a virtual clock and
// in-memory files: what tests build to run any layer of the program.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "frontends/headless.h"
#include "frontends/key_script.h"
#include "pc/clock.h"
#include "pc/dos_files.h"
#include "pc/machine.h"

namespace frontends {

struct HeadlessRig {
  explicit HeadlessRig(const std::string& script = "", bool monochrome = false,
                       pc::MachineOptions options = {"/prog/"})
      : screen(Keys(script), monochrome), machine(screen, clock, files, options) {}

  static std::vector<uint16_t> Keys(const std::string& script) {
    KeyScript parsed = ParseKeyScript(script);
    if (!parsed.ok()) throw std::runtime_error(parsed.error);
    return parsed.keys;
  }
  void Type(const std::string& script) { screen.AddKeys(Keys(script)); }

  HeadlessFrontEnd screen;
  pc::VirtualClock clock;
  pc::MemoryDosFiles files;
  pc::Machine machine;
};

}  // namespace frontends
