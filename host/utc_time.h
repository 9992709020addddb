// The time now as vCard's REV and other stamps write it, in UTC.
#pragma once

#include <string>

namespace host {

// "20260102T030405Z".
std::string UtcStamp();

}  // namespace host
