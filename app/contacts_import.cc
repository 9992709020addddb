// velmdb --import: every contact of every file given, through the address
// book, as the Import menu adds them.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "app/contacts_command.h"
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
    known_.reserve(static_cast<std::size_t>(book_.LiveCount()));
    while (walk.Next(r, n)) known_.emplace(contacts::SameContactKey(r), Place{});
    book_.CheckWalk(walk.Entries());
  }

  // 0, or 1 when the file could not be read or held nothing to import.
  int ImportFile(const std::string& name) {
    std::vector<Source> sources;
    if (!Gather(name, sources, err_)) return kFailed;
    Counts counts;
    std::string format;
    std::vector<contacts::ContactsFile> files;
    bool refused = false;
    std::size_t total = 0;
    for (Source& s : sources) {
      contacts::ContactsFile f = contacts::ReadContactsFile(s.bytes);
      if (!f.refusal.empty()) {
        err_ << "velmdb: " << s.name << ": " << f.refusal << "\n";
        refused = true;
        f.entries.clear();
      }
      for (const auto& [line, what] : f.problems)
        err_ << s.name << ":" << line << ": " << what << "\n";
      if (format.empty()) format = f.format;
      total += f.entries.size();
      files.push_back(std::move(f));
    }
    if (sources.size() > 1) format = "vCard folder of " + std::to_string(sources.size()) + " files";
    if (options_.dry_run) ShowDryRun(name, format, files);

    known_.reserve(known_.size() + total);
    host::ProgressBar bar(name, static_cast<int64_t>(total));
    int64_t done = 0;
    for (std::size_t i = 0; i < files.size(); ++i)
      for (const contacts::ContactEntry& e : files[i].entries) {
        // Between two records the data base is in step: a signal to end is
        // acted on here.
        pc::HaltOnExitSignal();
        Take(sources[i].name, e, counts);
        bar.Show(++done);
      }
    bar.Finish();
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

  void Take(const std::string& name, const contacts::ContactEntry& e, Counts& counts) {
    // Messages are the rare case: their texts are made only for them.
    const auto where = [&] { return name + ":" + std::to_string(e.line_number); };
    const auto who = [&] { return e.who.empty() ? "" : " " + e.who + ":"; };
    if (!e.result.written) {
      ++counts.nameless;
      err_ << where() << ": skipped: " << e.result.skip_reason << "\n";
      return;
    }
    if (!options_.keep_duplicates) {
      if (names_.empty() || names_.back() != name) names_.push_back(name);
      const auto [it, added] =
          known_.emplace(contacts::SameContactKey(e.result.record),
                         Place{static_cast<int>(names_.size()) - 1, e.line_number});
      if (!added) {
        ++counts.duplicates;
        const Place& p = it->second;
        err_ << where() << ":" << who() << " skipped: the same name and ZIP (or street) as "
             << (p.name < 0 ? "a record in use" : names_[p.name] + ":" + std::to_string(p.line))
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

  void ShowDryRun(const std::string& name, const std::string& format,
                  const std::vector<contacts::ContactsFile>& files) {
    if (files.empty()) return;
    out_ << name << ": " << format << ", " << files.front().encoding << "\n";
    for (const std::string& m : files.front().mapping) out_ << "  " << m << "\n";
    std::size_t shown = 0;
    for (const contacts::ContactsFile& f : files)
      for (const contacts::ContactEntry& e : f.entries) {
        if (shown == kShownRecords) break;
        if (!e.result.written) continue;
        if (shown++ == 0) out_ << "The first records as they would be stored:\n";
        out_ << "  " << text::Cp437ToUtf8(exchange::FormatExportLine(e.result.record)) << "\n";
      }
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
  // Where a contact was met: a record in use (no name), or a file's line.
  struct Place {
    int name = -1;  // into names_
    int line = 0;
  };
  // Where each contact of the data base and of this run was met, by the
  // rule that makes two the same.
  std::unordered_map<std::string, Place> known_;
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
