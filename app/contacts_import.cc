// velmdb --import: every contact of every file given, through the address
// book, as the Import menu adds them.
#include <algorithm>
#include <cstring>

#include "app/contacts_command.h"
#include "app/contacts_read_ahead.h"
#include "app/seen_contacts.h"
#include "book/listed_walk.h"
#include "contacts/contacts_file.h"
#include "contacts/same_contact.h"
#include "exchange/export_file.h"
#include "exchange/export_line.h"
#include "host/folders.h"
#include "host/progress_bar.h"
#include "host/read_limited.h"
#include "pc/halt.h"
#include "text/cp437.h"

namespace app {
namespace {

constexpr int kFailed = 1;
constexpr std::size_t kShownRecords = 5;
// A bar for files of more than some 5,000 contacts: a shorter run is over
// before a bar could be read.
constexpr int64_t kLeastBytesForBar = int64_t{1} << 20;
// A file read ahead on a thread of its own: one of some thousand contacts.
constexpr std::size_t kLeastBytesAhead = std::size_t{256} << 10;
// How many contacts ahead the duplicate check's look-up is started.
constexpr std::size_t kLookAhead = 8;

struct Source {
  std::string name;  // as messages name it: "contacts.csv", "book/ann.vcf"
  std::string bytes;
};

// The files a name stands for: the file, or the .vcf files of a folder (a
// vdir, one card per file) in name order. False, with the reason said,
// when there is nothing to read.
bool Gather(const std::string& name, std::vector<Source>& sources, std::ostream& err) {
  if (host::KindOfPath(name) == host::PathKind::kDirectory) {
    std::vector<host::FolderEntry> entries;
    if (const int error = host::ListFolder(name, entries)) {
      err << "velmdb: cannot read the folder " << name << ": " << std::strerror(error) << "\n";
      return false;
    }
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    const std::string folder = name.ends_with("/") ? name : name + "/";
    for (const host::FolderEntry& e : entries) {
      std::string lower = e.name;
      for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (e.is_directory || !lower.ends_with(".vcf")) continue;
      host::LimitedRead read = host::ReadLimited(folder + e.name, exchange::kLargestExportFile);
      if (!read.ok()) {
        err << "velmdb: cannot read " << folder + e.name << ": " << read.problem << "\n";
        continue;
      }
      sources.push_back({folder + e.name, std::move(read.bytes)});
    }
    if (sources.empty()) err << "velmdb: " << name << ": the folder holds no .vcf file\n";
    return !sources.empty();
  }
  host::LimitedRead read = host::ReadLimited(name, exchange::kLargestExportFile, true);
  if (!read.ok()) {
    err << "velmdb: cannot read " << name << ": " << read.problem << "\n";
    return false;
  }
  sources.push_back({name, std::move(read.bytes)});
  return true;
}

// "1 e-mail address", "2 e-mail addresses" from the plural noun.
std::string Counted(int n, const std::string& plural) {
  std::string noun = plural;
  if (n == 1) {
    if (noun.ends_with("ies"))
      noun.replace(noun.size() - 3, 3, "y");
    else if (noun.ends_with("sses"))
      noun.resize(noun.size() - 2);
    else if (noun.ends_with("s"))
      noun.pop_back();
  }
  return std::to_string(n) + " " + noun;
}

class Importer {
 public:
  Importer(book::AddressBook& book, const ImportOptions& options, std::ostream& out,
           std::ostream& err)
      : book_(book), options_(options), out_(out), err_(err) {
    if (!book_.IsOpen()) return;
    book_.ResetPosition();
    book::ListedWalk walk(book_);
    records::AddressRecord r;
    int32_t n = 0;
    std::string key;
    while (walk.Next(r, n)) {
      contacts::MakeSameContactKey(r, key);
      known_.Insert(key, MetAt{});
    }
    book_.CheckWalk(walk.Entries());
  }

  // 0, or 1 when the file could not be read or held nothing to import.
  int ImportFile(const std::string& name) {
    std::vector<Source> sources;
    if (!Gather(name, sources, err_)) return kFailed;
    int64_t all_bytes = 0;
    for (const Source& s : sources) all_bytes += static_cast<int64_t>(s.bytes.size());
    host::ProgressBar bar(name, all_bytes, kLeastBytesForBar);
    int64_t bytes_before = 0;
    Counts counts;
    std::string format;
    bool refused = false;
    std::size_t total = 0;
    std::size_t shown = 0;
    for (const Source& s : sources) {
      contacts::ContactsReader reader(s.bytes);
      if (!reader.refusal().empty()) {
        err_ << "velmdb: " << s.name << ": " << reader.refusal() << "\n";
        refused = true;
      }
      if (format.empty()) format = reader.format();
      if (options_.dry_run && &s == &sources.front()) {
        out_ << name << ": "
             << (sources.size() > 1 ? FolderFormat(sources.size()) : reader.format()) << ", "
             << reader.encoding() << "\n";
        for (const std::string& m : reader.mapping()) out_ << "  " << m << "\n";
      }
      names_.push_back(s.name);
      // Each contact is checked and added before the next is taken; a large
      // file is read a few hundred contacts ahead, never held as contacts
      // all at once.
      ContactsReadAhead ahead(reader, s.bytes.size() >= kLeastBytesAhead);
      for (bool last = false; !last;) {
        const ReadBatch& batch = ahead.Next();
        for (std::size_t i = 0; i < batch.contacts.size(); ++i) {
          const ReadContact& c = batch.contacts[i];
          if (i + kLookAhead < batch.contacts.size())
            known_.Prefetch(batch.contacts[i + kLookAhead].key_hash);
          // Between two records the data base is in step: a signal to end
          // is acted on here.
          pc::HaltOnExitSignal();
          ReportProblems(s.name, c.problems);
          const contacts::ContactEntry& e = c.entry;
          ++total;
          if (options_.dry_run && e.result.written && shown < kShownRecords) {
            if (shown++ == 0) out_ << "The first records as they would be stored:\n";
            out_ << "  " << text::Cp437ToUtf8(exchange::FormatExportLine(e.result.record)) << "\n";
          }
          Take(e, c.key, c.key_hash, counts);
        }
        ReportProblems(s.name, batch.problems_after);
        bar.Show(bytes_before + static_cast<int64_t>(batch.done * s.bytes.size()));
        last = batch.last;
      }
      bytes_before += static_cast<int64_t>(s.bytes.size());
    }
    bar.Finish();
    if (sources.size() > 1) format = FolderFormat(sources.size());
    if (refused && total == 0) return kFailed;
    err_ << name << ": " << format << ", " << counts.added
         << (options_.dry_run ? " to add" : " added");
    if (counts.duplicates) err_ << ", " << Counted(counts.duplicates, "duplicates") << " skipped";
    if (counts.nameless) err_ << ", " << counts.nameless << " without a name";
    if (!counts.left_out.empty()) {
      err_ << "; not kept:";
      bool first = true;
      for (const auto& [kind, count] : counts.left_out) {
        err_ << (first ? " " : ", ") << Counted(count, kind);
        first = false;
      }
    }
    err_ << "\n";
    if (total == 0) {
      err_ << "velmdb: " << name << ": no contact found in it\n";
      return kFailed;
    }
    return refused ? kFailed : 0;
  }

 private:
  struct Counts {
    int added = 0, duplicates = 0, nameless = 0;
    contacts::LeftOut left_out;
  };

  static std::string FolderFormat(std::size_t files) {
    return "vCard folder of " + std::to_string(files) + " files";
  }

  void ReportProblems(const std::string& name, const contacts::LineProblems& problems) {
    for (const auto& [line, what] : problems) err_ << name << ":" << line << ": " << what << "\n";
  }

  // `e` is of the file last in names_; `key` is its record's, by the rule
  // that makes two the same, and `hash` that key's.
  void Take(const contacts::ContactEntry& e, const std::string& key, uint64_t hash,
            Counts& counts) {
    const int file = static_cast<int>(names_.size()) - 1;
    // Messages are the rare case: their texts are made only for them.
    const auto where = [&] { return names_[file] + ":" + std::to_string(e.line_number); };
    const auto who = [&] { return e.who.empty() ? "" : " " + e.who + ":"; };
    if (!e.result.written) {
      ++counts.nameless;
      err_ << where() << ": skipped: " << e.result.skip_reason << "\n";
      return;
    }
    if (!options_.keep_duplicates) {
      if (const MetAt* before = known_.Insert(key, hash, MetAt{file, e.line_number})) {
        ++counts.duplicates;
        err_ << where() << ":" << who() << " skipped: the same name and ZIP (or street) as "
             << (before->file < 0 ? "a record in use"
                                  : names_[before->file] + ":" + std::to_string(before->line))
             << "\n";
        return;
      }
    }
    for (const std::string& note : e.result.notes)
      err_ << where() << ":" << who() << " " << note << "\n";
    for (const auto& [kind, count] : e.result.left_out) counts.left_out[kind] += count;
    if (!options_.dry_run) {
      if (!gathering_) book_.GatherAdds(gathering_ = true);
      book_.Add(e.result.record);
    }
    ++counts.added;
  }

 public:
  // The gathered records go out to the data file, also when a signal ends
  // the run between two records; not from inside an engine call.
  ~Importer() {
    if (gathering_ && !book_.InsideEngineCall()) book_.GatherAdds(false);
  }

 private:
  book::AddressBook& book_;
  const ImportOptions& options_;
  std::ostream& out_;
  std::ostream& err_;
  // Where each contact of the data base and of this run was met (the file
  // as an index into names_), by the rule that makes two the same.
  SeenContacts known_;
  std::vector<std::string> names_;
  bool gathering_ = false;
};

}  // namespace

int ImportContacts(book::AddressBook& book, const ImportOptions& options, std::ostream& out,
                   std::ostream& err) {
  Importer importer(book, options, out, err);
  int code = 0;
  for (const std::string& name : options.files)
    if (importer.ImportFile(name) != 0) code = kFailed;
  return code;
}

}  // namespace app
