#include "app/contacts_command.h"

#include <memory>

#include "app/switches.h"
#include "engine/engine.h"
#include "frontends/headless.h"
#include "host/exit_signals.h"
#include "host/program_dir.h"
#include "pc/clock.h"
#include "pc/dos_files.h"
#include "pc/halt.h"
#include "pc/machine.h"
#include "text/cp437.h"

namespace app {
namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

constexpr const char* kCommandUsage =
    "Usage: velmdb --import FILE... [--dry-run] [--keep-duplicates]\n"
    "       velmdb --export FILE [--format csv|vcard|asc] [--tag C] [--vcard-version 3.0|4.0]\n"
    "Try 'velmdb --help' for more information.\n";

int Usage(std::ostream& err, const std::string& what) {
  err << "velmdb: " << what << "\n" << kCommandUsage;
  return kUsage;
}

// "/S", "/m", "/Fname": a switch of the screens; "/home/ann/x.csv" is a file.
bool IsDosSwitch(const std::string& p) {
  if (p.size() < 2 || p[0] != '/' || p.find('/', 1) != std::string::npos) return false;
  const char c = static_cast<char>(p[1] & ~0x20);
  return (p.size() == 2 && (c == 'S' || c == 'U' || c == 'A' || c == 'M')) || c == 'F';
}

// The format an export file's name asks for; "" when it says none.
std::string FormatOfName(const std::string& name) {
  if (name.ends_with("/")) return "vcard";
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return "";
  std::string ext = name.substr(dot + 1);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (ext == "csv") return "csv";
  if (ext == "vcf" || ext == "vcard") return "vcard";
  if (ext == "asc") return "asc";
  return "";
}

// The data base opened for the run, and closed on every way out that is not
// from inside an engine call (as the screens close it).
class Session {
 public:
  explicit Session(const std::string& data_folder)
      : files_(pc::MakePosixDosFiles()),
        machine_(front_end_, clock_, *files_, pc::MachineOptions{data_folder, ""}) {
    engine_.StartEngine();
  }
  ~Session() {
    if (!lock_taken_ || book_.InsideEngineCall()) return;
    if (book_.IsOpen()) book_.Close();
    machine_.files.MarkDataBaseClosed();
  }

  // 0, or the exit code with the message on `err`. Missing files are made
  // when `create` says so; with `missing_ok` they leave the book closed.
  int Open(const std::string& base, bool create, bool missing_ok, std::ostream& err) {
    book_.SetBase(base);
    const pc::LockOutcome lock = machine_.files.LockDataBase(book_.LockName());
    using Kind = pc::LockOutcome::Kind;
    if (lock.kind == Kind::kInUse) {
      err << "velmdb: the data base " << book_.DataName() << " is in use by "
          << (lock.holder > 0 ? "process " + std::to_string(lock.holder) : "another process")
          << "\n";
      return kFailed;
    }
    if (lock.kind == Kind::kFailed) {
      err << "velmdb: cannot lock the data base: " << book_.LockName() << ": "
          << (lock.reason.empty() ? std::string(engine::ErrorText(lock.error)) : lock.reason)
          << "\n";
      return kFailed;
    }
    if (lock.unclean) {
      // The repair is the user's to decide: the screens ask for it.
      err << "velmdb: the data base " << book_.DataName()
          << " was not closed properly; start velmdb to repair it (or run dbreset), then try "
             "again\n";
      return kFailed;
    }
    lock_taken_ = true;
    using Outcome = book::AddressBook::FileOutcome::Kind;
    const auto data = book_.OpenData();
    if (!data) {
      if (data.kind == Outcome::kMissing && missing_ok) return 0;
      if (data.kind != Outcome::kMissing || !create) return Refuse(book_.DataName(), data, err);
      if (const auto made = book_.CreateData(); !made) return Refuse(book_.DataName(), made, err);
      machine_.files.Delete(book_.IndexName());
      book_.CreateIndex();
      err << "velmdb: made a new data base " << book_.DataName() << "\n";
      return 0;
    }
    const auto index = book_.OpenIndex();
    if (index) return 0;
    if (index.kind != Outcome::kMissing) return Refuse(book_.IndexName(), index, err);
    book_.RebuildIndex();
    err << "velmdb: made the index " << book_.IndexName() << " anew\n";
    return 0;
  }

  book::AddressBook& Book() { return book_; }

 private:
  static int Refuse(const std::string& name, const book::AddressBook::FileOutcome& outcome,
                    std::ostream& err) {
    std::string reason = outcome.reason;
    if (reason.empty()) reason = engine::ErrorText(outcome.error);
    if (outcome.kind == book::AddressBook::FileOutcome::Kind::kMissing)
      reason = "there is no data base there";
    err << "velmdb: cannot use " << name << ": " << reason << "\n";
    return kFailed;
  }

  frontends::HeadlessFrontEnd front_end_;
  pc::RealClock clock_;
  std::unique_ptr<pc::DosFiles> files_;
  pc::Machine machine_;
  engine::Engine engine_{machine_.files, machine_.clock};
  book::AddressBook book_{engine_};
  bool lock_taken_ = false;
};

}  // namespace

std::optional<int> RunContactsCommand(const std::vector<std::string>& parameters,
                                      const std::string& data_folder, std::ostream& out,
                                      std::ostream& err) {
  bool importing = false, exporting = false;
  for (const std::string& p : parameters) {
    importing = importing || p == "--import";
    exporting = exporting || p == "--export";
  }
  if (!importing && !exporting) return std::nullopt;
  if (importing && exporting) return Usage(err, "--import and --export go in separate runs");

  ImportOptions import;
  ExportOptions exported;
  std::vector<std::string> switches;
  std::string format_given;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const std::string& p = parameters[i];
    const auto value = [&](std::string& into) {
      if (i + 1 >= parameters.size()) return false;
      into = parameters[++i];
      return true;
    };
    if (p == "--import" || p == "--export") continue;
    if (p == "--dry-run" && importing) {
      import.dry_run = true;
    } else if (p == "--keep-duplicates" && importing) {
      import.keep_duplicates = true;
    } else if (p == "--format" && exporting) {
      if (!value(format_given)) return Usage(err, "--format needs csv, vcard or asc");
    } else if (p == "--tag" && exporting) {
      if (!value(exported.tag) || (exported.tag = text::Utf8ToCp437(exported.tag)).size() != 1)
        return Usage(err, "--tag needs one character (* for every record)");
    } else if (p == "--vcard-version" && exporting) {
      if (!value(exported.vcard_version) ||
          (exported.vcard_version != "3.0" && exported.vcard_version != "4.0"))
        return Usage(err, "--vcard-version is 3.0 or 4.0");
    } else if (IsDosSwitch(p)) {
      switches.push_back(p);
    } else if (p.starts_with("-") && p != "-") {
      return Usage(err, "unknown option " + p);
    } else if (importing) {
      import.files.push_back(p);
    } else if (exported.file.empty()) {
      exported.file = p;
    } else {
      return Usage(err, "--export writes one file");
    }
  }
  if (importing && import.files.empty()) return Usage(err, "--import needs a file");
  if (exporting) {
    if (exported.file.empty()) return Usage(err, "--export needs a file");
    exported.format = format_given.empty() ? FormatOfName(exported.file) : format_given;
    if (exported.format != "csv" && exported.format != "vcard" && exported.format != "asc")
      return Usage(err, format_given.empty()
                            ? "cannot tell the format from " + exported.file + ": give --format"
                            : "--format is csv, vcard or asc");
  }

  if (data_folder.empty()) {
    err << "velmdb: no data folder: set VELMDB_HOME\n";
    return kFailed;
  }
  if (const std::string problem = host::MakeDataFolder(data_folder); !problem.empty()) {
    err << "velmdb: " << problem << "\n";
    return kFailed;
  }
  const Switches read = ReadSwitches(switches, data_folder);
  host::CatchExitSignals();
  try {
    Session session(data_folder);
    if (const int code =
            session.Open(read.DatabaseBase, importing && !import.dry_run, import.dry_run, err))
      return code;
    return importing ? ImportContacts(session.Book(), import, out, err)
                     : ExportContacts(session.Book(), exported, err);
  } catch (const pc::HaltRequest& halt) {
    if (!halt.message.empty()) err << halt.message << "\n";
    return halt.code;
  }
}

}  // namespace app
