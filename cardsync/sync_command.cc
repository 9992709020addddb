#include "cardsync/sync_command.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "book/address_book.h"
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

// The data base open in the address book, created when it is not there,
// repaired when the last writer did not close it; a halt (with the reason)
// when it cannot be used.
void OpenBook(pc::DosFiles& files, book::AddressBook& book, bool unclean, std::ostream& err) {
  using Kind = book::AddressBook::FileOutcome::Kind;
  const auto refuse = [&](const std::string& name, const book::AddressBook::FileOutcome& o) {
    std::string reason = o.reason.empty() ? std::string(engine::ErrorText(o.error)) : o.reason;
    pc::Halt(kFailed, "velmdb: cannot open " + name + ": " + reason);
  };
  const auto data = book.OpenData();
  if (!data) {
    if (data.kind != Kind::kMissing) refuse(book.DataName(), data);
    if (const auto made = book.CreateData(); !made) refuse(book.DataName(), made);
    files.Delete(book.IndexName());
    book.CreateIndex();
    book.FlushNow();
    err << "velmdb: new data base " << book.DataName() << "\n";
    return;
  }
  if (unclean) {
    err << "velmdb: the data base was not closed properly; repairing it\n";
    book.RelinkFreeChain();
    files.Delete(book.IndexName());
    book.RebuildIndex();
    book.FlushNow();
    return;
  }
  const auto index = book.OpenIndex();
  if (index) return;
  if (index.kind != Kind::kMissing) refuse(book.IndexName(), index);
  err << "velmdb: rebuilding the index " << book.IndexName() << "\n";
  book.RebuildIndex();
  book.FlushNow();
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
  options.folder = std::filesystem::weakly_canonical(std::filesystem::absolute(*folder), ec);
  if (ec) options.folder = *folder;
  options.rev = host::UtcStamp();

  if (const std::string problem = host::MakeDataFolder(data_folder); !problem.empty())
    return err << "velmdb: " << problem << "\n", kFailed;
  const std::unique_ptr<pc::DosFiles> files = pc::MakePosixDosFiles();
  pc::RealClock clock;
  engine::Engine engine(*files, clock);
  book::AddressBook book(engine);
  book.SetBase(data_folder + (data_folder.ends_with('/') ? "" : "/") + "VELMDB");
  engine.OnFatalError = [&](const engine::FatalErrorNotice& notice) {
    err << "velmdb: storage error " << notice.error << notice.message
        << (notice.report_written ? " (see ENGINE.ERR)" : "") << "\n";
  };

  const pc::LockOutcome lock = files->LockDataBase(book.LockName());
  if (lock.kind == pc::LockOutcome::Kind::kInUse) {
    err << "velmdb: the data base " << book.DataName() << " is in use by "
        << (lock.holder > 0 ? "process " + std::to_string(lock.holder) : "another process") << "\n";
    return kFailed;
  }
  if (lock.kind == pc::LockOutcome::Kind::kFailed) {
    err << "velmdb: cannot lock the data base: " << book.LockName() << ": "
        << (lock.reason.empty() ? std::string(engine::ErrorText(lock.error)) : lock.reason) << "\n";
    return kFailed;
  }

  int code = kFailed;
  bool opened = false;
  try {
    engine.StartEngine();
    OpenBook(*files, book, lock.unclean, err);
    opened = true;
    code = RunSync(book, options, err);
    book.Close();
    files->MarkDataBaseClosed();
  } catch (const pc::HaltRequest& halt) {
    if (!halt.message.empty()) err << halt.message << "\n";
    // Cut short inside the engine, the files stay as the last flush left
    // them and the lock says "open": the next start repairs them.
    if (opened && !book.InsideEngineCall() && book.IsOpen()) {
      book.Close();
      files->MarkDataBaseClosed();
    }
    code = halt.code == 0 ? kFailed : halt.code;
  }
  return code;
}

}  // namespace cardsync
