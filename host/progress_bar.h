// A progress bar on standard error for the command-line modes' long runs
// ("velmdb --import"), drawn only when standard error is a terminal, so
// that a log or a pipe gets the report alone. It redraws on one line at
// most once per percent, and is wiped when the run ends.
#pragma once

#include <cstdint>
#include <string>

namespace host {

class ProgressBar {
 public:
  // Nothing is drawn for fewer than `least` steps: a short run is over
  // before a bar could be read.
  ProgressBar(std::string label, int64_t total, int64_t least = 5000);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void Show(int64_t done);
  // Wipes the bar's line.
  void Finish();

 private:
  std::string label_;
  int64_t total_;
  bool active_ = false;
  int shown_ = -1;  // the percent on screen
};

}  // namespace host
