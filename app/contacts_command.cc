#include "app/contacts_command.h"

#include <memory>

#include "app/switches.h"
#include "book/command_line_open.h"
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

// The data base opened for the run (book/command_line_open.h), and closed
// on every way out that is not from inside an engine call.
class Session {
 public:
  explicit Session(const std::string& data_folder)
      : files_(pc::MakePosixDosFiles()),
        machine_(front_end_, clock_, *files_, pc::MachineOptions{data_folder, ""}) {
    engine_.StartEngine();
  }

  // 0, or the exit code with the message on `err`.
  int Open(const std::string& base, const book::CommandLineOpenOptions& options,
           std::ostream& err) {
    book_.SetBase(base);
    return data_base_.Open(options, err);
  }

  book::AddressBook& Book() { return book_; }

 private:
  frontends::HeadlessFrontEnd front_end_;
  pc::RealClock clock_;
  std::unique_ptr<pc::DosFiles> files_;
  pc::Machine machine_;
  engine::Engine engine_{machine_.files, machine_.clock};
  book::AddressBook book_{engine_};
  book::CommandLineDataBase data_base_{machine_.files, book_};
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
    if (const int code = session.Open(
            read.DatabaseBase, {.create_missing = importing, .dry_run = import.dry_run}, err))
      return code;
    return importing ? ImportContacts(session.Book(), import, out, err)
                     : ExportContacts(session.Book(), exported, err);
  } catch (const pc::HaltRequest& halt) {
    if (!halt.message.empty()) err << halt.message << "\n";
    return halt.code;
  }
}

}  // namespace app
