#include "pc/halt.h"

#include "host/exit_signals.h"

namespace pc {

void Halt(int code) { throw HaltRequest{code, {}}; }

void Halt(int code, std::string message) { throw HaltRequest{code, std::move(message)}; }

void RunTimeError(int number) {
  throw HaltRequest{number, "Runtime error " + std::to_string(number)};
}

void HaltOnExitSignal() {
  const int signal = host::PendingExitSignal();
  if (signal == 0) return;
  Halt(host::kSignalExitBase + signal, "Ended by signal " + host::SignalName(signal));
}

}  // namespace pc
