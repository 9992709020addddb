// Ending the program. Halt unwinds to main (or to a test harness running the
// program in-process), so the exit procedures run and the terminal is given
// back on every way out. Nothing else in the program uses exceptions.
#pragma once

#include <string>

namespace platform {

struct HaltRequest {
  int code = 0;
  std::string message;  // written to standard error after the terminal is given back
};

[[noreturn]] void Halt(int code);
// Halt with a line for standard error, written after the terminal is given back.
[[noreturn]] void Halt(int code, std::string message);
// The run-time error halt: "Runtime error N", exit code N.
[[noreturn]] void RunTimeError(int number);

}  // namespace platform
