// velmdb --export: the records in name order, those the tag selects, as
// VELMDB.ASC's lines, a CSV file, or vCards (one file, or a folder of one
// file per contact).
#include <cstring>
#include <map>
#include <string>

#include "app/contacts_command.h"
#include "book/listed_walk.h"
#include "contacts/csv_export.h"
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

// The cards of the records, each with its stable UID; a second record of
// the same names and company is told apart by its occurrence.
class Cards {
 public:
  explicit Cards(const ExportOptions& options) {
    style_.version = options.vcard_version == "4.0" ? vcard::CardStyle::Version::k40
                                                    : vcard::CardStyle::Version::k30;
  }
  VcardOut Of(const records::AddressRecord& record) {
    const std::string base = vcard::StableUid(record);
    style_.uid = vcard::StableUid(record, seen_[base]++);
    return {style_.uid, vcard::RecordToVcard(record, style_)};
  }

 private:
  vcard::CardStyle style_;
  std::map<std::string, int> seen_;
};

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
    Cards cards(options);
    for (const auto& r : records) {
      pc::HaltOnExitSignal();
      const VcardOut card = cards.Of(r);
      if ((code = Write(options.file + card.uid + ".vcf", card.text, err)) != 0) break;
    }
  } else {
    Cards cards(options);
    std::string text;
    for (const auto& r : records) text += cards.Of(r).text;
    code = Write(options.file, text, err);
  }
  if (code == 0)
    err << options.file << ": " << records.size() << " record" << (records.size() == 1 ? "" : "s")
        << " written (" << options.format << ")\n";
  return code;
}

}  // namespace app
