#include "frontends/refresh_ticker.h"

#include <signal.h>

#include <condition_variable>
#include <mutex>

namespace frontends {

RefreshTicker::RefreshTicker(std::chrono::milliseconds period) {
  // The thread inherits the signal mask it is started with.
  sigset_t all, saved;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &saved);
  thread_ = std::jthread([this, period](std::stop_token stop) {
    std::mutex m;
    std::condition_variable_any cv;
    std::unique_lock lock(m);
    // Wakes every period, or at once when the ticker is destroyed.
    while (!cv.wait_for(lock, stop, period, [] { return false; }) && !stop.stop_requested())
      due_.store(true, std::memory_order_relaxed);
  });
  pthread_sigmask(SIG_SETMASK, &saved, nullptr);
}

RefreshTicker::~RefreshTicker() {
  thread_.request_stop();
  thread_.join();
}

}  // namespace frontends
