#include "app/gnu_options.h"

namespace app {
namespace {

constexpr const char* kUsage = "Usage: velmdb [/S] [/U] [/A] [/M] [/Fname]\n";

void WriteHelp(std::ostream& out, const std::string& data_folder) {
  out << kUsage
      << "       velmdb --import FILE... [--dry-run] [--keep-duplicates]\n"
         "       velmdb --export FILE [--format F] [--tag C] [--vcard-version V]\n"
      << "       velmdb --sync DIR [--dry-run] [--prefer velmdb|cards]\n"
         "                         [--allow-mass-delete]\n"
         "       velmdb -h | --help | -V | --version\n"
         "Keeps names and postal addresses: add, find, browse, edit, delete, tag,\n"
         "import, export, and print envelopes (F7, F8, F9) through velm.\n"
         "Needs a terminal of at least 80 x 25.\n"
         "\n"
         "Switches (DOS style: either case, anywhere, together or apart):\n"
         "  /S         no beeps\n"
         "  /U         envelopes in capitals, with the state code\n"
         "  /A         state codes are not expanded to names on envelopes\n"
         "  /M         monochrome colours\n"
         "  /Fname     as the first argument: use the data base NAME (up to 8\n"
         "             characters) instead of VELMDB\n"
         "\n"
         "Contacts, without a terminal (report on standard error):\n"
         "  --import FILE...   add the contacts of CSV files with a header row (Google,\n"
         "                     Outlook, Thunderbird ...), vCard files or folders, LDIF,\n"
         "                     abook and VELMDB.ASC; UTF-8, UTF-16 or Windows-1252\n"
         "  --dry-run          show the format, the mapping and the first records;\n"
         "                     add nothing\n"
         "  --keep-duplicates  add also contacts whose name and ZIP (or street) are\n"
         "                     there already\n"
         "  --export FILE      the records in name order: .csv (UTF-8, Outlook names),\n"
         "                     .vcf (vCard 3.0; FILE/ a folder, a card a file), .asc\n"
         "  --format F         csv, vcard or asc, whatever the name says\n"
         "  --tag C            only the records carrying tag C\n"
         "  --vcard-version V  3.0 (default) or 4.0\n"
         "\n"
         "Sharing, without a terminal:\n"
         "  --sync DIR           sync the data base with DIR, a folder of .vcf cards\n"
         "                       that vdirsyncer keeps in step with a CardDAV server\n"
         "  --dry-run            list the changes and make none\n"
         "  --prefer velmdb|cards  decide the contacts changed on both sides\n"
         "  --allow-mass-delete  let it delete more than half of a side\n"
         "\n"
         "  -h, --help     show this help and exit\n"
         "  -V, --version  show the version and exit\n"
         "\n"
         "Environment:\n"
         "  VELMDB_HOME      the data folder\n"
         "  XDG_DATA_HOME    without VELMDB_HOME the data folder is\n"
         "                   $XDG_DATA_HOME/velmdb (default ~/.local/share/velmdb)\n"
         "  XDG_CONFIG_HOME  velm's settings: $XDG_CONFIG_HOME/velmdb/velm.conf\n"
         "                   (default ~/.config/velmdb/velm.conf), else velm.conf in\n"
         "                   the data folder\n"
         "  VELMDB_KEYS      run without a terminal on this key script\n"
         "  VELMDB_SCREEN    with VELMDB_KEYS: write the last screen to this file\n"
         "  NO_COLOR         when set, monochrome colours\n"
         "\n"
         "Files in the data folder (now "
      << (data_folder.empty() ? std::string("unknown: set VELMDB_HOME") : data_folder)
      << "):\n"
         "  VELMDB.DAT, VELMDB.IXN  the data base and its name index (NAME.* with /F)\n"
         "  VELMDB.ASC              the export; VELMDB.LCK the lock\n"
         "  VELMDB.SYN, VELMDB.SYR  the links of --sync and its log of removals\n"
         "  envelope-NNNN.pdf       envelopes saved when there is no printer\n"
         "ENGINE.ERR, the report of a fatal storage error, goes to the current folder;\n"
         "import file names are taken relative to the current folder.\n"
         "\n"
         "Exit status:\n"
         "  0    normal end\n"
         "  1    the data base could not be used (damaged, in use, not writable),\n"
         "       or the key script cannot be read; --sync: conflicts or errors\n"
         "  2    command line or key script not understood\n"
         "  124  the key script ran out (VELMDB_KEYS)\n"
         "  128+N ended by signal N after a clean close (129 SIGHUP, 143 SIGTERM)\n"
         "  255  Ctrl-Break (Ctrl-C)\n"
         "  N    run-time error N while reading or writing an import or export file\n"
         "\n"
         "See velmdb(1), velm(1), velm.conf(5), velmdb-vcard(1), dbreset(1).\n";
}

}  // namespace

std::optional<int> AnswerGnuOptions(const std::vector<std::string>& parameters,
                                    const std::string& data_folder, std::ostream& out,
                                    std::ostream& err) {
  for (const std::string& p : parameters) {
    // "-" alone is no option; the DOS switches begin with "/".
    if (!p.starts_with("-") || p == "-") continue;
    if (p == "--help" || p == "-h") {
      WriteHelp(out, data_folder);
      return 0;
    }
    if (p == "--version" || p == "-V") {
      out << "velmdb " << VELMDB_VERSION << "\n";
      return 0;
    }
    err << "velmdb: unknown option " << p << "\n"
        << kUsage << "Try 'velmdb --help' for more information.\n";
    return kUsageExitCode;
  }
  return std::nullopt;
}

}  // namespace app
