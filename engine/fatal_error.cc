// The fatal end: the report file, the program's own part (its error box),
// then the program ends with kFatalExitCode. A report that could not be
// written goes to standard error once the terminal is given back.
#include <string>

#include "engine/engine.h"
#include "pc/halt.h"

namespace engine {

void Engine::FatalError(std::string_view name, int32_t n) {
  std::string message(ErrorText(EngineError));
  if (!message.empty()) message = (": " + message).substr(0, 80);
  const std::string report = ErrorReportText(name, n, message);
  const bool written = WriteErrorReport(report);
  if (OnFatalError) OnFatalError({EngineError, message, written});

  std::string unwritten;
  if (!written) {
    for (char ch : report)
      if (ch != '\r') unwritten += ch;
    if (!unwritten.empty() && unwritten.back() == '\n') unwritten.pop_back();
  }
  pc::Halt(kFatalExitCode, std::move(unwritten));
}

}  // namespace engine
