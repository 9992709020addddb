// Runs a program on the right front end and turns every way it can end into
// an exit code, with the terminal given back first.
//
// VELMDB_KEYS=FILE runs the program headless on that key script;
// VELMDB_SCREEN=FILE then receives the last screen as 25 lines of UTF-8.
// Otherwise the program runs on the terminal.
#pragma once

#include <functional>
#include <string>

#include "pc/machine.h"

namespace frontends {

struct RunOptions {
  std::string program_name;  // for messages on standard error
  std::string program_dir;   // see program_dir.h
  std::string program_file_dir = {};
};

int RunOnFrontEnd(const RunOptions& options, const std::function<void(pc::Machine&)>& body);

}  // namespace frontends
