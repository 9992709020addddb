#include "engine/error_report.h"

#include <span>

#include "engine/engine.h"

namespace engine {

std::string FormatErrorReport(const ErrorReport& r) {
  const auto n = [](auto v) { return std::to_string(v); };
  std::string out;
  const auto line = [&out](std::string_view text) {
    out += text;
    out += "\r\n";
  };
  line("Record Engine Fatal Error generated at  " + n(r.when.hour) + ":" + n(r.when.minute) + ":" +
       n(r.when.second) + " " + n(r.when.month) + "/" + n(r.when.day) + "/" + n(r.when.year));
  line("");
  line("Error " + n(r.error) + std::string(r.message));
  line("");
  if (!r.file_name.empty()) {
    line("File: " + std::string(r.file_name));
    line("Record: " + n(r.record));
  }
  line("");
  line("Error occured in procedure/function " + std::string(r.inner_call));
  if (r.call_depth > 2) line("As a result from a call to " + std::string(r.outer_call));
  return out;
}

bool Engine::WriteErrorReport(std::string_view name, int32_t n, std::string_view message) {
  int handle = -1;
  if (m_.files.Create("ENGINE.ERR", handle) != 0) return false;
  const std::string text = FormatErrorReport(
      {m_.clock.LocalTime(), EngineError, message, name, n, InnerCall, OuterCall, CallDepth});
  // The program is ending: a report that cannot be written whole is still
  // the best that can be left behind.
  m_.files.Write(handle, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  m_.files.Close(handle);
  return true;
}

}  // namespace engine
