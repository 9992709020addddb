// velmdb --export: the records in name order, those the tag selects, as
// VELMDB.ASC's lines, a CSV file, or vCards (one file, or a folder of one
// file per contact).
#include <cstdio>
#include <cstring>
#include <string>

#include "app/contacts_command.h"
#include "book/listed_walk.h"
#include "contacts/csv_export.h"
#include "contacts/same_contact.h"
#include "exchange/export_line.h"
#include "host/program_dir.h"
#include "host/replace_file.h"
#include "pc/halt.h"
#include "text/lines.h"
#include "vcard/address_card.h"

namespace app {
namespace {

constexpr int kFailed = 1;

// The records the tag selects, in name order.
std::vector<records::AddressRecord> TaggedRecords(book::AddressBook& book, const std::string& tag) {
  std::vector<records::AddressRecord> out;
  if (!book.IsOpen()) return out;
  book.ResetPosition();
  book::ListedWalk walk(book);
  records::AddressRecord r;
  int32_t n = 0;
  while (walk.Next(r, n))
    if (book::AddressBook::CarriesTag(r, tag)) out.push_back(r);
  book.CheckWalk(walk.Entries());
  return out;
}

std::string AscText(const std::vector<records::AddressRecord>& records) {
  std::string out;
  exchange::ExportLineRoom room;
  for (const auto& r : records) {
    out += exchange::FormatExportLine(r, room);
    out += "\r\n";
  }
  out += text::kCtrlZ;
  out += "\r\n";
  return out;
}

std::string CsvText(const std::vector<records::AddressRecord>& records) {
  std::string out = contacts::CsvExportHeader();
  for (const auto& r : records) contacts::AppendCsvExportRow(r, out);
  return out;
}

struct VcardOut {
  std::string uid;
  std::string text;
};

VcardOut CardOf(const records::AddressRecord& record, const ExportOptions& options) {
  (void)options;
  // A UID that stays the same for the same contact in every export: from
  // the rule that makes two contacts the same.
  uint64_t hash = 1469598103934665603ull;
  for (const char c : contacts::SameContactKey(record)) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char uid[40];
  std::snprintf(uid, sizeof uid, "velmdb-%016llx", static_cast<unsigned long long>(hash));
  std::string text = vcard::RecordToVcard(record);
  text.insert(text.rfind("END:VCARD"), std::string("UID:") + uid + "\r\n");
  return {uid, text};
}

int Write(const std::string& name, const std::string& bytes, std::ostream& err) {
  if (const int error = host::ReplaceFileWith(name, bytes)) {
    err << "velmdb: cannot write " << name << ": " << std::strerror(error) << "\n";
    return kFailed;
  }
  return 0;
}

}  // namespace

int ExportContacts(book::AddressBook& book, const ExportOptions& options, std::ostream& err) {
  const std::vector<records::AddressRecord> records = TaggedRecords(book, options.tag);
  int code = 0;
  if (options.format == "asc") {
    code = Write(options.file, AscText(records), err);
  } else if (options.format == "csv") {
    code = Write(options.file, CsvText(records), err);
  } else if (options.file.ends_with("/")) {
    if (const std::string problem = host::MakeDataFolder(options.file); !problem.empty()) {
      err << "velmdb: " << problem << "\n";
      return kFailed;
    }
    for (const auto& r : records) {
      pc::HaltOnExitSignal();
      const VcardOut card = CardOf(r, options);
      if ((code = Write(options.file + card.uid + ".vcf", card.text, err)) != 0) break;
    }
  } else {
    std::string text;
    for (const auto& r : records) text += CardOf(r, options).text;
    code = Write(options.file, text, err);
  }
  if (code == 0)
    err << options.file << ": " << records.size() << " record" << (records.size() == 1 ? "" : "s")
        << " written (" << options.format << ")\n";
  return code;
}

}  // namespace app
