// What the entry form's F2 asks: the city and state of a ZIP code. In the
// program that is ZIPKEY, reached through its interrupt (ZipKeyDirectory,
// zip_key.h); nothing above this folder knows how.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace resident {

struct CityAndState {
  std::string city;   // empty when the directory knows no city for the code
  std::string state;  // the two-letter code; two blanks when it knows none
};

class ZipDirectory {
 public:
  virtual ~ZipDirectory() = default;

  // The city and state of `zip`, or nothing when there is no directory to
  // ask (F2 then changes nothing). A code the directory does not know still
  // gives an answer: an empty city and a blank state.
  virtual std::optional<CityAndState> Lookup(int32_t zip) = 0;
};

}  // namespace resident
