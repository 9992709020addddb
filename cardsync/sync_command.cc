/*
 * Runs velmdb --sync from the command line. RunSyncCommand parses the options into SyncOptions,
 * checks and resolves the card folder, starts the engine on the data folder's VELMDB base, opens
 * the data base and hands over to RunSync. A HaltRequest raised inside the engine ends the run
 * after the data base is closed. The exit code is RunSync's result, the open's refusal code, or 1
 * or 2 for failures and usage errors.
 */
#include "cardsync/sync_command.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "book/address_book.h"
#include "book/command_line_open.h"
#include "cardsync/sync_run.h"
#include "engine/engine.h"
#include "host/folders.h"
#include "host/program_dir.h"
#include "host/utc_time.h"
#include "pc/clock.h"
#include "pc/dos_files.h"
#include "pc/halt.h"

namespace cardsync {
namespace {

constexpr int kUsage = 2;
constexpr int kFailed = 1;

const char* const kUsageText =
    "Usage: velmdb --sync DIR [--dry-run] [--prefer velmdb|cards] [--allow-mass-delete]\n"
    "Try 'velmdb --help' for more information.\n";

int Usage(std::ostream& err, const std::string& what) {
  err << "velmdb: " << what << "\n" << kUsageText;
  return kUsage;
}

}  // namespace

bool AsksForSync(const std::vector<std::string>& args) {
  for (const std::string& a : args)
    if (a == "--sync" || a.starts_with("--sync=")) return true;
  return false;
}

int RunSyncCommand(const std::vector<std::string>& args, const std::string& data_folder,
                   std::ostream& err) {
  SyncOptions options;
  std::optional<std::string> folder;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the value from "--name=value" or from the next argument, moving i past it. A bare
    // option at the end yields nothing, which the callers report as a usage error.
    const auto value = [&](const std::string& name) -> std::optional<std::string> {
      if (a.starts_with(name + "=")) return a.substr(name.size() + 1);
      if (a == name && i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    if (a == "--dry-run") {
      options.dry_run = true;
    } else if (a == "--allow-mass-delete") {
      options.allow_mass_delete = true;
    } else if (a == "--prefer" || a.starts_with("--prefer=")) {
      const std::optional<std::string> v = value("--prefer");
      if (v == "velmdb")
        options.prefer = Prefer::kVelmdb;
      else if (v == "cards")
        options.prefer = Prefer::kCards;
      else
        return Usage(err, "--prefer takes velmdb or cards");
    } else if (a == "--sync" || a.starts_with("--sync=")) {
      // A later --sync replaces an earlier one.
      folder = value("--sync");
      if (!folder || folder->empty()) return Usage(err, "--sync needs a folder of cards");
    } else {
      return Usage(err, "unknown option " + a);
    }
  }
  if (!folder) return Usage(err, "--sync needs a folder of cards");
  if (const int error = host::CheckFolder(*folder); error != 0)
    return err << "velmdb: " << *folder << ": " << strerror(error) << "\n", kFailed;
  std::error_code ec;
  // The folder is stored as an absolute path, resolved as far as it exists; on an error the path
  // as typed is kept.
  options.folder = std::filesystem::weakly_canonical(std::filesystem::absolute(*folder), ec);
  if (ec) options.folder = *folder;
  // One timestamp is taken for the whole run.
  options.rev = host::UtcStamp();

  if (const std::string problem = host::MakeDataFolder(data_folder); !problem.empty())
    return err << "velmdb: " << problem << "\n", kFailed;
  const std::unique_ptr<pc::DosFiles> files = pc::MakePosixDosFiles();
  pc::RealClock clock;
  engine::Engine engine(*files, clock);
  book::AddressBook book(engine);
  // Joins with "/" unless the data folder already ends in one, so "/d/" and "/d" both give
  // "/d/VELMDB".
  book.SetBase(data_folder + (data_folder.ends_with('/') ? "" : "/") + "VELMDB");
  engine.OnFatalError = [&](const engine::FatalErrorNotice& notice) {
    err << "velmdb: storage error " << notice.error << notice.message
        << (notice.report_written ? " (see ENGINE.ERR)" : "") << "\n";
  };

  int code = kFailed;
  book::CommandLineDataBase data_base(*files, book);
  try {
    engine.StartEngine();
    // A refused open returns its own code before any sync step runs.
    if (const int refused = data_base.Open({.dry_run = options.dry_run}, err)) return refused;
    code = RunSync(book, options, err);
    data_base.Close();
  } catch (const pc::HaltRequest& halt) {
    if (!halt.message.empty()) err << halt.message << "\n";
    // Cut short inside the engine, the files stay as the last flush left
    // them and the lock says "open": the next start repairs them.
    data_base.Close();
    // A halt without a code still counts as a failure.
    code = halt.code == 0 ? kFailed : halt.code;
  }
  return code;
}

}  // namespace cardsync
