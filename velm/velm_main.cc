// velm, the envelope printer: see program.h for what it does and
// README.md for its settings.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "formats/address_page.h"
#include "host/program_dir.h"
#include "host/reader_pause.h"
#include "host/run_program.h"
#include "records/zip_table.h"
#include "velm/program.h"
#include "velm/render_caches.h"

namespace {

// VELM_PAUSE_MS, when it is a number, replaces the usual pause (0: none).
int PauseMs() {
  const char* v = std::getenv("VELM_PAUSE_MS");
  if (!v || !*v) return host::kDefaultReaderPauseMs;
  char* end = nullptr;
  const long ms = std::strtol(v, &end, 10);
  if (*end != '\0' || ms < 0 || ms > 60'000) return host::kDefaultReaderPauseMs;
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
  if (invocation.args.size() == 1 && invocation.args[0] == "--version") {
    std::cout << "velm " VELMDB_VERSION "\n";
    return 0;
  }
  const bool batch = velm::IsBatchRun(invocation.args);
  if (!batch && !invocation.args.empty() && invocation.args[0].starts_with("-")) {
    std::cerr << "velm: unknown option " << invocation.args[0] << "\n";
    velm::WriteShortUsage(std::cerr);
    return velm::exit_code::kUsage;
  }
  if (const char* screen = std::getenv(formats::kScreenPageVariable))
    invocation.screen_file = screen;
  // Envelopes are saved in VELMDB's data folder; velm.conf is a setting.
  invocation.program_dir = host::ProgramDirectory();
  if (!invocation.program_dir.empty()) host::MakeDataFolder(invocation.program_dir);
  invocation.settings_file = host::SettingsFile(invocation.program_dir, "velm.conf");
  if (batch)
    invocation.zip_table_file =
        host::FindSharedFile(host::ProgramFileDirectory(), records::kZipTableFileName);
  const int code = velm::RunVelm(invocation, std::cout, std::cerr);
  velm::ReleaseRenderingCaches();
  std::cout.flush();
  // A run of envelopes is started by hand, never from VELMDB's screen.
  if (code != velm::exit_code::kUsage && !batch) host::PauseForReader(PauseMs());
  return code;
}
