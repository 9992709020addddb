// The display's clock tick: a thread of its own raises a flag once a period,
// and the program's thread takes the flag down when it looks at it. Looking
// is one atomic load, cheap enough for every call into the emulated PC, and no
// system call; the thread blocks every signal, so signals still reach the
// program's own thread.
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

namespace frontends {

class RefreshTicker {
 public:
  explicit RefreshTicker(std::chrono::milliseconds period);
  ~RefreshTicker();  // the thread ends with it
  RefreshTicker(const RefreshTicker&) = delete;
  RefreshTicker& operator=(const RefreshTicker&) = delete;

  // True when a tick has come since the last time this was true.
  bool Due() {
    return due_.load(std::memory_order_relaxed) && due_.exchange(false, std::memory_order_relaxed);
  }

 private:
  std::atomic<bool> due_{false};
  std::jthread thread_;
};

}  // namespace frontends
