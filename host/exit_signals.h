// The signals that ask the program to end (SIGHUP: the terminal went away;
// SIGTERM; SIGINT from kill, since the terminal itself delivers Ctrl-C as
// the Ctrl-Break key). A handler only notes the signal; the front ends turn
// it into the end of the program at the next key wait or key test, which
// unwinds through Halt like every other end, so the data base is closed
// cleanly and never from inside a signal handler. The exit code is 128 + the
// signal's number, the shells' convention for "ended by signal N".
//
// SIGXFSZ (the file size limit) is ignored: a write beyond the limit then
// fails with an error the engine reports (101) instead of killing the program.
#pragma once

#include <string>

namespace host {

constexpr int kSignalExitBase = 128;

// Installs the handlers; called once by the runner before the front end starts.
void CatchExitSignals();
// The signal noted and not yet acted on, 0 for none.
int PendingExitSignal();
// What the handler does; tests call it to stand for a signal.
void NoteExitSignal(int signal);
void ClearExitSignal();
// "SIGTERM" for SIGTERM.
std::string SignalName(int signal);

}  // namespace host
