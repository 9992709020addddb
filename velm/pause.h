// The moment the user needs to read velm's line: VELMDB has left the
// terminal to velm and takes it back, redrawing its screen, as soon as velm
// ends.
#pragma once

namespace velm {

constexpr int kDefaultPauseMs = 1500;

// Waits up to `ms` milliseconds or until a key is pressed (the key is
// swallowed, so VELMDB does not see it). Only when standard output is a
// terminal: otherwise nobody is reading there.
void PauseForReader(int ms);

}  // namespace velm
