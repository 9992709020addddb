// A whole emulated PC on the headless front end, a virtual clock and
// in-memory files: what tests build to run any layer of the program.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/dos_files.h"
#include "platform/headless.h"
#include "platform/key_script.h"
#include "platform/machine.h"

namespace platform {

struct HeadlessRig {
  explicit HeadlessRig(const std::string& script = "", bool monochrome = false,
                       MachineOptions options = {"/prog/"})
      : screen(Keys(script), monochrome), machine(screen, clock, files, options) {}

  static std::vector<uint16_t> Keys(const std::string& script) {
    KeyScript parsed = ParseKeyScript(script);
    if (!parsed.ok()) throw std::runtime_error(parsed.error);
    return parsed.keys;
  }
  void Type(const std::string& script) { screen.AddKeys(Keys(script)); }

  HeadlessFrontEnd screen;
  VirtualClock clock;
  MemoryDosFiles files;
  Machine machine;
};

}  // namespace platform
