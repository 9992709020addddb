// The moment a user needs to read what a child program wrote last, before
// the screen moves on: VELMDB's exec facility holds a child's report on its
// screen this long (FrontEnd::HoldForReader), and a program that writes to a
// terminal of its own can wait here.
#pragma once

namespace host {

constexpr int kDefaultReaderPauseMs = 1500;

// Waits up to `ms` milliseconds or until a key is pressed (the key is
// swallowed, so VELMDB does not see it). Only when standard output is a
// terminal: otherwise nobody is reading there.
void PauseForReader(int ms);

}  // namespace host
