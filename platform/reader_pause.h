// The moment a user needs to read what a child program wrote last: VELMDB has
// left the terminal to it and takes it back, redrawing its screen, as soon as
// the child ends.
#pragma once

namespace platform {

constexpr int kDefaultReaderPauseMs = 1500;

// Waits up to `ms` milliseconds or until a key is pressed (the key is
// swallowed, so VELMDB does not see it). Only when standard output is a
// terminal: otherwise nobody is reading there.
void PauseForReader(int ms);

}  // namespace platform
