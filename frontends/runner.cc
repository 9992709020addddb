#include "frontends/runner.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <memory>

#include "frontends/headless.h"
#include "frontends/key_script.h"
#include "frontends/terminal.h"
#include "host/exit_signals.h"
#include "host/read_limited.h"
#include "host/replace_file.h"
#include "pc/halt.h"

namespace frontends {
namespace {

// A key script is keys typed by a person or a test: sixteen million of them
// are more than any session needs, and each becomes a two-byte key word.
constexpr std::size_t kLargestKeyScript = std::size_t{16} << 20;

// Exit statuses of a run that never started: a key script that cannot be
// read is a file that cannot be used, as a data folder that cannot be made
// is; a key script not understood, or no terminal, is a way of starting the
// program that does not work, as a command line not understood is.
constexpr int kUnusableFile = 1;
constexpr int kUsage = 2;

int Fail(const RunOptions& options, const std::string& what, int code) {
  std::fprintf(stderr, "%s: %s\n", options.program_name.c_str(), what.c_str());
  return code;
}

}  // namespace

int RunOnFrontEnd(const RunOptions& options, const std::function<void(pc::Machine&)>& body) {
  host::CatchExitSignals();
  std::unique_ptr<pc::FrontEnd> front_end;
  std::unique_ptr<pc::Clock> clock;
  HeadlessFrontEnd* headless = nullptr;

  if (const char* keys_file = std::getenv("VELMDB_KEYS"); keys_file && *keys_file) {
    const host::LimitedRead text = host::ReadLimited(keys_file, kLargestKeyScript);
    if (!text.ok())
      return Fail(options, std::string("cannot read key script ") + keys_file + ": " + text.problem,
                  kUnusableFile);
    KeyScript script = ParseKeyScript(text.bytes);
    if (!script.ok()) return Fail(options, script.error, kUsage);
    auto h = std::make_unique<HeadlessFrontEnd>(std::move(script.keys));
    headless = h.get();
    front_end = std::move(h);
    clock = std::make_unique<pc::VirtualClock>();
  } else {
    if (!HaveTerminal())
      return Fail(options, "needs a terminal (or a key script in VELMDB_KEYS)", kUsage);
    // A terminal that cannot show the screens is refused before it is
    // drawn on: garbage on a dumb terminal helps nobody.
    if (const std::string problem = TerminalProblem(); !problem.empty())
      return Fail(options,
                  problem + "; run it in a terminal such as xterm, or set TERM to the one in use",
                  kUnusableFile);
    front_end = std::make_unique<TerminalFrontEnd>();
    clock = std::make_unique<pc::RealClock>();
  }

  auto files = pc::MakePosixDosFiles();
  int code = 0;
  std::string message;
  {
    pc::Machine machine(*front_end, *clock, *files,
                        pc::MachineOptions{options.program_dir, options.program_file_dir});
    try {
      body(machine);
    } catch (const pc::HaltRequest& h) {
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

}  // namespace frontends
