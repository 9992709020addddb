#include "pc/clock.h"

#include <time.h>

#include <chrono>
#include <thread>

namespace pc {

uint64_t RealClock::NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void RealClock::SleepMs(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

DateTime RealClock::LocalTime() {
  const time_t now = time(nullptr);
  struct tm t {};
  localtime_r(&now, &t);
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

DateTime VirtualClock::LocalTime() {
  DateTime t = start_;
  const uint64_t seconds = t.hour * 3600 + t.minute * 60 + t.second + now_ms_ / 1000;
  t.hour = static_cast<int>(seconds / 3600 % 24);
  t.minute = static_cast<int>(seconds / 60 % 60);
  t.second = static_cast<int>(seconds % 60);
  return t;
}

}  // namespace pc
