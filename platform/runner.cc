#include "platform/runner.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <memory>
#include <sstream>

#include "host/replace_file.h"
#include "platform/exit_signals.h"
#include "platform/halt.h"
#include "platform/headless.h"
#include "platform/key_script.h"
#include "platform/terminal.h"

namespace platform {
namespace {

int Fail(const RunOptions& options, const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", options.program_name.c_str(), what.c_str());
  return 2;
}

}  // namespace

int RunOnFrontEnd(const RunOptions& options, const std::function<void(Machine&)>& body) {
  CatchExitSignals();
  std::unique_ptr<FrontEnd> front_end;
  std::unique_ptr<Clock> clock;
  HeadlessFrontEnd* headless = nullptr;

  if (const char* keys_file = std::getenv("VELMDB_KEYS"); keys_file && *keys_file) {
    std::ifstream in(keys_file, std::ios::binary);
    if (!in) return Fail(options, std::string("cannot read key script ") + keys_file);
    std::stringstream text;
    text << in.rdbuf();
    KeyScript script = ParseKeyScript(text.str());
    if (!script.ok()) return Fail(options, script.error);
    auto h = std::make_unique<HeadlessFrontEnd>(std::move(script.keys));
    headless = h.get();
    front_end = std::move(h);
    clock = std::make_unique<VirtualClock>();
  } else {
    if (!HaveTerminal()) return Fail(options, "needs a terminal (or a key script in VELMDB_KEYS)");
    front_end = std::make_unique<TerminalFrontEnd>();
    clock = std::make_unique<RealClock>();
  }

  auto files = MakePosixDosFiles();
  int code = 0;
  std::string message;
  {
    Machine machine(*front_end, *clock, *files,
                    MachineOptions{options.program_dir, options.program_file_dir});
    try {
      body(machine);
    } catch (const HaltRequest& h) {
      code = h.code;
      message = h.message;
    } catch (const std::exception& e) {
      code = 1;
      message = std::string("internal error: ") + e.what();
    }
    front_end->Shutdown();
    if (headless) {
      if (const char* dump = std::getenv("VELMDB_SCREEN"); dump && *dump)
        host::ReplaceFileWith(dump, headless->Dump());
    }
  }
  if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
  return code;
}

}  // namespace platform
