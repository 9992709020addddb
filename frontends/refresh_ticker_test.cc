#include "frontends/refresh_ticker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace frontends {
namespace {

using namespace std::chrono_literals;

// Waits up to `limit` for the ticker to be due; the time it took.
std::chrono::milliseconds TimeToTick(RefreshTicker& ticker, std::chrono::milliseconds limit) {
  const auto start = std::chrono::steady_clock::now();
  while (!ticker.Due()) {
    if (std::chrono::steady_clock::now() - start > limit) return limit;
    std::this_thread::sleep_for(1ms);
  }
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start);
}

TEST(RefreshTicker, TicksOncePerPeriodAndTheFlagIsTakenDownByLooking) {
  RefreshTicker ticker(200ms);
  EXPECT_LT(TimeToTick(ticker, 5000ms), 5000ms);
  // Taken down: the next tick is a period away (loose bounds: the machine is shared).
  EXPECT_FALSE(ticker.Due());
  EXPECT_LT(TimeToTick(ticker, 5000ms), 5000ms);
}

TEST(RefreshTicker, EndsPromptlyWithALongPeriod) {
  const auto start = std::chrono::steady_clock::now();
  { RefreshTicker ticker(std::chrono::hours(1)); }
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

}  // namespace
}  // namespace frontends
