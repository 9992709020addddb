// ENGINE.ERR, the text report of a fatal storage error. Lines end with CR LF:
//
//   Record Engine Fatal Error generated at  H:M:S M/D/YYYY
//   (empty)
//   Error N[: text]
//   (empty)
//   File: name            } only when a file is named
//   Record: n             }
//   (empty)
//   Error occured in procedure/function InnerCall
//   As a result from a call to OuterCall    (only at call depth 3 and more)
//
// Numbers are decimal without leading zeros. "occured" is the program's own
// spelling, kept so that the report reads as it always has.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pc/clock.h"

namespace engine {

struct ErrorReport {
  pc::DateTime when;
  uint16_t error = 0;
  std::string_view message;  // empty, or ": " and the error's text
  std::string_view file_name;
  int32_t record = 0;
  std::string_view inner_call;
  std::string_view outer_call;
  uint8_t call_depth = 0;
};

std::string FormatErrorReport(const ErrorReport& report);

}  // namespace engine
