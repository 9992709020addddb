// Ending the program. Halt unwinds to main (or to a test harness running the
// program in-process), so the exit procedures run and the terminal is given
// back on every way out. Nothing else in the program uses exceptions.
#pragma once

#include <string>

namespace pc {

struct HaltRequest {
  int code = 0;
  std::string message;  // written to standard error after the terminal is given back
};

[[noreturn]] void Halt(int code);
// Halt with a line for standard error, written after the terminal is given back.
[[noreturn]] void Halt(int code, std::string message);
// The run-time error halt: "Runtime error N", exit code N.
[[noreturn]] void RunTimeError(int number);
// Ends the program (Halt with 128 + the signal and "Ended by signal SIGx"
// for standard error) when a signal to end is pending (exit_signals.h);
// otherwise returns.
void HaltOnExitSignal();

}  // namespace pc
