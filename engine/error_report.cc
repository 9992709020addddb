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

std::string Engine::ErrorReportText(std::string_view name, int32_t n,
                                    std::string_view message) const {
  return FormatErrorReport(
      {clock_.LocalTime(), EngineError, message, name, n, InnerCall, OuterCall, CallDepth});
}

// The report replaces an older one only when it is whole: on a full disk the
// older report stays, and the whole report goes to standard error as well.
bool Engine::WriteErrorReport(const std::string& report) {
  int handle = -1;
  if (files_.CreateReplacement("ENGINE.ERR", handle) != 0) return false;
  const pc::IoResult written = files_.Write(
      handle, std::span(reinterpret_cast<const uint8_t*>(report.data()), report.size()));
  if (written.error != 0 || written.count != report.size()) {
    files_.Close(handle);
    return false;
  }
  return files_.Replace(handle, pc::DosFiles::Naming::kReplace) == 0;
}

}  // namespace engine
