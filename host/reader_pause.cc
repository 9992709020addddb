#include "host/reader_pause.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace host {

void PauseForReader(int ms) {
  if (ms <= 0 || !isatty(STDOUT_FILENO)) return;
  termios saved{};
  if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved) != 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return;
  }
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  pollfd in{STDIN_FILENO, POLLIN, 0};
  if (poll(&in, 1, ms) > 0) {
    // A function key arrives as several bytes, maybe a moment apart.
    char buf[64];
    do {
      if (read(STDIN_FILENO, buf, sizeof buf) <= 0) break;
    } while (poll(&in, 1, 30) > 0);
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

}  // namespace host
