#include "host/exit_signals.h"

#include <signal.h>
#include <string.h>

#include <string>

namespace host {
namespace {

volatile sig_atomic_t g_pending = 0;

void Note(int signal) {
  if (g_pending == 0) g_pending = signal;
}

}  // namespace

void CatchExitSignals() {
  for (int sig : {SIGHUP, SIGINT, SIGTERM}) {
    struct sigaction sa {};
    sa.sa_handler = Note;
    sigemptyset(&sa.sa_mask);
    // Interrupted calls go on as before; the key wait looks for the signal
    // every quarter second anyway.
    sa.sa_flags = SA_RESTART;
    sigaction(sig, &sa, nullptr);
  }
  signal(SIGXFSZ, SIG_IGN);
}

int PendingExitSignal() { return g_pending; }
void NoteExitSignal(int signal) { Note(signal); }
void ClearExitSignal() { g_pending = 0; }

std::string SignalName(int signal) {
  const char* name = sigabbrev_np(signal);
  return std::string("SIG") + (name ? name : "?");
}

}  // namespace host
