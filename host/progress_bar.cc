#include "host/progress_bar.h"

#include <unistd.h>

#include <cstdio>

namespace host {

constexpr int kBarWidth = 40;

ProgressBar::ProgressBar(std::string label, int64_t total, int64_t least)
    : label_(std::move(label)), total_(total) {
  active_ = total_ >= least && total_ > 0 && isatty(STDERR_FILENO);
}

ProgressBar::~ProgressBar() { Finish(); }

void ProgressBar::Show(int64_t done) {
  if (!active_) return;
  const int percent = static_cast<int>(done * 100 / total_);
  if (percent == shown_) return;
  shown_ = percent;
  const int filled = percent * kBarWidth / 100;
  std::fprintf(stderr, "\r%s [%s%s] %3d%%", label_.c_str(), std::string(filled, '#').c_str(),
               std::string(kBarWidth - filled, ' ').c_str(), percent);
  std::fflush(stderr);
}

void ProgressBar::Finish() {
  if (!active_ || shown_ < 0) return;
  std::fprintf(stderr, "\r\033[K");
  std::fflush(stderr);
  shown_ = -1;
  active_ = false;
}

}  // namespace host
