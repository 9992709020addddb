// velm, the envelope printer: see program.h for what it does and
// README.md for its settings.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/exec.h"
#include "platform/program_dir.h"
#include "platform/reader_pause.h"
#include "velm/program.h"
#include "velm/render_caches.h"

namespace {

// VELM_PAUSE_MS, when it is a number, replaces the usual pause (0: none).
int PauseMs() {
  const char* v = std::getenv("VELM_PAUSE_MS");
  if (!v || !*v) return platform::kDefaultReaderPauseMs;
  char* end = nullptr;
  const long ms = std::strtol(v, &end, 10);
  if (*end != '\0' || ms < 0 || ms > 60'000) return platform::kDefaultReaderPauseMs;
  return static_cast<int>(ms);
}

}  // namespace

int main(int argc, char** argv) {
  velm::Invocation invocation;
  invocation.args.assign(argv + 1, argv + argc);
  if (invocation.args.size() == 1 &&
      (invocation.args[0] == "-h" || invocation.args[0] == "--help")) {
    velm::WriteUsage(std::cout);
    return 0;
  }
  if (const char* screen = std::getenv(platform::kScreenFileVariable))
    invocation.screen_file = screen;
  invocation.program_dir = platform::ProgramDirectory();
  const int code = velm::RunVelm(invocation, std::cout, std::cerr);
  velm::ReleaseRenderingCaches();
  std::cout.flush();
  if (code != velm::exit_code::kUsage) platform::PauseForReader(PauseMs());
  return code;
}
