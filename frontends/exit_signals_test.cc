#include "host/exit_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include "frontends/headless.h"
#include "pc/halt.h"

namespace frontends {
namespace {

TEST(ExitSignals, APendingSignalEndsTheRunAtTheNextKeyWaitWith128PlusIt) {
  struct Case {
    int signal;
    int code;
    const char* message;
  } cases[] = {{SIGTERM, 143, "Ended by signal SIGTERM"},
               {SIGHUP, 129, "Ended by signal SIGHUP"},
               {SIGINT, 130, "Ended by signal SIGINT"}};
  for (const Case& c : cases) {
    HeadlessFrontEnd screen({'a', 'b'});
    EXPECT_EQ(screen.WaitKey(), 'a');  // nothing pending: keys as usual
    host::NoteExitSignal(c.signal);
    host::NoteExitSignal(SIGHUP);  // the first one counts
    try {
      screen.WaitKey();
      ADD_FAILURE() << "no halt for " << c.signal;
    } catch (const pc::HaltRequest& h) {
      EXPECT_EQ(h.code, c.code);
      EXPECT_EQ(h.message, c.message);
    }
    EXPECT_EQ(screen.KeysLeft(), 1u);  // the key stays unread
    host::ClearExitSignal();
  }
}

TEST(ExitSignals, TheHandlersOnlyNoteTheSignalAndSigxfszIsIgnored) {
  host::CatchExitSignals();
  raise(SIGTERM);  // would end the test binary without the handler
  EXPECT_EQ(host::PendingExitSignal(), SIGTERM);
  host::ClearExitSignal();
  raise(SIGXFSZ);
  EXPECT_EQ(host::PendingExitSignal(), 0);
  HeadlessFrontEnd screen;
  EXPECT_EQ(screen.PollKey(), std::nullopt);
  for (int sig : {SIGHUP, SIGINT, SIGTERM, SIGXFSZ}) signal(sig, SIG_DFL);
}

}  // namespace
}  // namespace frontends
