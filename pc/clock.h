// The one clock every wait of the program goes through. The terminal front
// end uses the real one; headless runs use a virtual clock, so that effects
// and pauses cost no real time and the time of day is fixed for tests.
#pragma once

#include <cstdint>

namespace pc {

struct DateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint64_t NowMs() = 0;  // monotonic milliseconds
  virtual void SleepMs(uint32_t ms) = 0;
  virtual DateTime LocalTime() = 0;  // time of day, local
};

class RealClock final : public Clock {
 public:
  uint64_t NowMs() override;
  void SleepMs(uint32_t ms) override;
  DateTime LocalTime() override;
};

class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(DateTime start = {2026, 1, 2, 9, 5, 3}) : start_(start) {}
  uint64_t NowMs() override { return now_ms_; }
  void SleepMs(uint32_t ms) override { now_ms_ += ms; }
  // The start time plus the whole seconds slept so far (within the same day).
  DateTime LocalTime() override;
  void SetLocalTime(DateTime t) { start_ = t, now_ms_ = 0; }

 private:
  DateTime start_;
  uint64_t now_ms_ = 0;
};

}  // namespace pc
