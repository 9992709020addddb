/*
 * Runs one sync from end to end. It reads the card folder, the links file of the last sync and the
 * unread tail of the removal log, plans with PlanSync, and stops with 1 before changing anything
 * when more than half of either side would be deleted. It then reports each action. Unless this is
 * a dry run, Carrier carries out the plan, and a new links file records the resulting links with
 * how much of the removal log was read. The log itself is removed only when nothing failed.
 */
#include "cardsync/sync_run.h"

#include <unordered_set>

#include "host/folders.h"
#include "host/read_limited.h"
#include "host/replace_file.h"
#include "records/record_fingerprint.h"
#include "vcard/address_card.h"

namespace cardsync {
namespace {

// Prefix of every line written to err, so each message names the program.
constexpr const char* kProgram = "velmdb: ";
// The links file and the removal log hold a line or two per contact.
constexpr std::size_t kLargestSideFile = std::size_t{256} << 20;
// Records fetched by one GetRecRun call; the buffer in ReadRecords holds this many records of
// kAddressRecordSize bytes each.
constexpr int32_t kRecordsPerRead = 512;

// The count and the noun: Plural(1, "card", "cards") gives "1 card"; zero takes the plural, "0
// cards".
std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Reads slots 1 through RecordTotal() - 1 in runs, so slot 0 is never read. Each entry's number is
// its slot, which is what links and removals name.
std::vector<RecordEntry> ReadRecords(book::AddressBook& book) {
  std::vector<RecordEntry> out;
  const int32_t total = book.RecordTotal();
  std::vector<uint8_t> run(static_cast<std::size_t>(kRecordsPerRead) * records::kAddressRecordSize);
  for (int32_t first = 1; first < total; first += kRecordsPerRead) {
    // The last run is cut short: with a total of 1200, the runs start at 1, 513 and 1025, and the
    // last reads min(512, 175) = 175 slots, ending at 1199.
    const int32_t count = std::min(kRecordsPerRead, total - first);
    book.GetRecRun(first, count, run.data());
    for (int32_t i = 0; i < count; ++i) {
      const auto bytes = std::span<const uint8_t, records::kAddressRecordSize>(
          run.data() + static_cast<std::size_t>(i) * records::kAddressRecordSize,
          records::kAddressRecordSize);
      RecordEntry e;
      e.record = records::AddressRecord::Parse(bytes);
      if (e.record.Status != 0) continue;  // free
      // Numbered and fingerprinted only after the status check, so free slots cost nothing beyond
      // the parse.
      e.number = first + i;
      e.fingerprint = records::ContactFingerprint(e.record);
      out.push_back(std::move(e));
    }
  }
  return out;
}

// Label for the report line of each step that changes a side. kKeep, kHold, kLink and kForget give
// nullptr, and RunSync writes no action line for them.
const char* Doing(Step step) {
  switch (step) {
    case Step::kNewCard:
      return "new card";
    case Step::kNewRecord:
      return "new record";
    case Step::kCardFromRecord:
      return "card changed";
    case Step::kRecordFromCard:
      return "record changed";
    case Step::kDeleteCard:
      return "card deleted";
    case Step::kDeleteRecord:
      return "record deleted";
    default:
      return nullptr;
  }
}

// The sync itself, once the plan stands.
class Carrier {
 public:
  // Gathers the uid of every card read, so new cards choose uids that are not yet taken. kNewCard
  // adds each uid it uses. The book, options and input are held by reference and must outlive
  // Carry.
  Carrier(book::AddressBook& book, const SyncOptions& options, const SyncInput& input,
          std::ostream& err)
      : book_(book), options_(options), in_(input), err_(err) {
    for (const FolderCard& c : in_.folder->cards) uids_.insert(c.uid);
  }

  // Deletions first, then changes, then what is new: a sync cut short
  // leaves nothing a second sync would double (new records and cards are
  // paired with what they came from by contacts/same_contact.h).
  std::vector<Link> Carry(const Plan& plan) {
    // Each pass walks the whole plan and does only the actions of its own step, so every action is
    // done at most once. Steps outside these six reach no pass and get their links from Keep.
    for (const Step pass : {Step::kDeleteRecord, Step::kDeleteCard, Step::kRecordFromCard,
                            Step::kCardFromRecord, Step::kNewRecord, Step::kNewCard})
      for (const Action& a : plan.actions)
        if (a.step == pass) Do(a);
    // Each kNewRecord action calls GatherAdds(true) before its Add; this call with false follows
    // all passes, once every add is made.
    book_.GatherAdds(false);
    // Held, kept and newly linked pairs get their links here, after the passes. kForget adds
    // nothing, so its link drops out of the new file.
    for (const Action& a : plan.actions) Keep(a);
    // links_ is moved out and left empty, so one Carrier carries one plan.
    return std::move(links_);
  }

  // Incremented by each Fail call; RunSync reads it after Carry to choose its exit code.
  int errors = 0;

 private:
  // Only for actions whose step sets a record index; a.record is -1 otherwise.
  const RecordEntry& RecordOf(const Action& a) const {
    return in_.records[static_cast<std::size_t>(a.record)];
  }
  // Only for actions whose step sets a card index; a.card is -1 otherwise.
  const FolderCard& CardOf(const Action& a) const {
    return in_.folder->cards[static_cast<std::size_t>(a.card)];
  }
  std::string PathOf(const std::string& file) const { return options_.folder + "/" + file; }

  // Writes one line, "velmdb: who: what", and counts an error.
  void Fail(const std::string& who, const std::string& what) {
    err_ << kProgram << who << ": " << what << "\n";
    ++errors;
  }

  // A card written; its fingerprint as VELMDB reads it back, or nothing.
  std::optional<uint64_t> WriteCard(const std::string& who, const std::string& file,
                                    const std::string& bytes,
                                    host::FileReplacement::Naming naming) {
    // The bytes are parsed as a card before anything touches the disk. A card that would not read
    // back is never written, and the fingerprint returned is the one the next sync will compute
    // for the file.
    std::string problem;
    const std::optional<FolderCard> back = ReadCardFile(file, bytes, problem);
    if (!back) {
      Fail(who, "the card written would not read back: " + problem);
      return std::nullopt;
    }
    // A nonzero result is an errno value, which strerror turns into the message.
    if (const int error = host::ReplaceFileWith(PathOf(file), bytes, naming); error != 0) {
      Fail(who, "cannot write " + PathOf(file) + ": " + strerror(error));
      return std::nullopt;
    }
    return back->fingerprint;
  }

  void Do(const Action& a) {
    switch (a.step) {
      // A deletion that does not happen keeps its link, so that the next
      // sync does not take what is left for a new contact.
      case Step::kDeleteRecord:
        // A removal that succeeds adds no link: the pair is gone from both sides.
        if (book_.Remove(RecordOf(a).number, RecordOf(a).record))
          book_.NoteChange();
        else
          links_.push_back(a.link);
        break;
      case Step::kDeleteCard:
        // A deleted card likewise adds no link; only a failed delete keeps the old one.
        if (const int error = host::RemoveFile(PathOf(CardOf(a).file)); error != 0) {
          Fail(ContactName(CardOf(a).record),
               "cannot delete " + PathOf(CardOf(a).file) + ": " + strerror(error));
          links_.push_back(a.link);
        }
        break;
      case Step::kRecordFromCard: {
        // The card's contents replace the record. Because the tags are copied back before the
        // fingerprint is taken, the link holds the fingerprint of the record as written.
        records::AddressRecord record = CardOf(a).record;
        record.Tags = RecordOf(a).record.Tags;  // tags are VELMDB's own
        book_.Replace(RecordOf(a).number, RecordOf(a).record, record);
        book_.NoteChange();
        AddLink(RecordOf(a).number, records::ContactFingerprint(record), CardOf(a));
        break;
      }
      case Step::kCardFromRecord: {
        const FolderCard& card = CardOf(a);
        // The edit starts from the card's own bytes and a card newly made from the record, limited
        // to the parts in a.parts.
        const std::string edited = vcard::EditCard(
            card.bytes, NewCard(RecordOf(a).record, card.uid, options_.rev), a.parts, options_.rev);
        std::optional<uint64_t> fingerprint = card.fingerprint;
        // When the edit changes no byte, nothing is written and the card's current fingerprint
        // stands. When the write fails, the old link is kept, so the next sync sees the same
        // difference again.
        if (edited != card.bytes)
          fingerprint = WriteCard(ContactName(RecordOf(a).record), card.file, edited,
                                  host::FileReplacement::Naming::kReplace);
        if (fingerprint)
          links_.push_back(
              {RecordOf(a).number, RecordOf(a).fingerprint, *fingerprint, card.file, card.uid});
        else
          links_.push_back(a.link);
        break;
      }
      case Step::kNewRecord: {
        // Called before each Add in this pass; Carry ends it with GatherAdds(false) after all
        // passes.
        book_.GatherAdds(true);
        const int32_t n = book_.Add(CardOf(a).record);
        // The new record is the card's record, so the card's fingerprint serves for both sides of
        // the link.
        AddLink(n, CardOf(a).fingerprint, CardOf(a));
        break;
      }
      case Step::kNewCard: {
        const RecordEntry& r = RecordOf(a);
        std::string uid;
        // Tries occurrence 0, 1, 2 and so on until a uid is neither held by a card already known
        // nor has a file at its path. If StableUid(r, 0) is taken, occurrence 1 is tried next.
        for (int occurrence = 0;; ++occurrence) {
          uid = vcard::StableUid(r.record, occurrence);
          if (!uids_.contains(uid) &&
              host::KindOfPath(PathOf(CardFileName(uid))) == host::PathKind::kMissing)
            break;
        }
        uids_.insert(uid);
        // kNewOnly is asked for since the file is meant to be new. If the write fails, no link is
        // added; the uid stays reserved in uids_.
        if (const std::optional<uint64_t> fingerprint = WriteCard(
                ContactName(r.record), CardFileName(uid), NewCard(r.record, uid, options_.rev),
                host::FileReplacement::Naming::kNewOnly))
          links_.push_back({r.number, r.fingerprint, *fingerprint, CardFileName(uid), uid});
        break;
      }
      default:
        break;
    }
  }

  // Link with the card's fingerprint as read at the start of the sync.
  void AddLink(int32_t n, uint64_t record_fingerprint, const FolderCard& card) {
    links_.push_back({n, record_fingerprint, card.fingerprint, card.file, card.uid});
  }

  // The links of the pairs left as they were.
  void Keep(const Action& a) {
    // A held pair keeps its old link unchanged, so the next sync still compares against the last
    // agreed state. Kept and newly linked pairs get the fingerprints both sides have now.
    if (a.step == Step::kHold) links_.push_back(a.link);
    if (a.step == Step::kKeep || a.step == Step::kLink)
      links_.push_back({RecordOf(a).number, RecordOf(a).fingerprint, CardOf(a).fingerprint,
                        CardOf(a).file, CardOf(a).uid});
  }

  book::AddressBook& book_;
  const SyncOptions& options_;
  const SyncInput& in_;
  std::ostream& err_;
  // Every uid in the folder or given to a new card during this run.
  std::unordered_set<std::string> uids_;
  // The links that hold after the sync, in the order Carry adds them.
  std::vector<Link> links_;
};

}  // namespace

int RunSync(book::AddressBook& book, const SyncOptions& options, std::ostream& err) {
  CardFolder folder;
  // A folder that cannot be read stops the sync before anything else is read.
  if (const std::string problem = ReadCardFolder(options.folder, folder); !problem.empty()) {
    err << kProgram << "cannot read the folder " << options.folder << ": " << problem << "\n";
    return 1;
  }

  SyncInput input;
  input.folder = &folder;
  input.prefer = options.prefer;
  Links old;
  bool had_links = false;
  // The links file is read only when its path exists. A file that cannot be read or parsed stops
  // the sync, and the message says to move it away.
  if (host::KindOfPath(book.SyncLinksName()) != host::PathKind::kMissing) {
    const host::LimitedRead read = host::ReadLimited(book.SyncLinksName(), kLargestSideFile);
    std::string problem = read.problem;
    std::optional<Links> parsed;
    if (read.ok()) parsed = ParseLinks(read.bytes, problem);
    if (!parsed) {
      err << kProgram << "cannot read " << book.SyncLinksName() << ": " << problem
          << " (move it away to sync anew, pairing contacts by name)\n";
      return 1;
    }
    old = std::move(*parsed);
    had_links = true;
  }
  // Links made with another folder are dropped, so every contact is paired afresh as on a first
  // sync.
  if (had_links && old.folder != options.folder) {
    err << kProgram << "this data base was synced with " << old.folder << "; with "
        << options.folder << " contacts are paired by name and address\n";
    old = {};
  }
  input.links = old.links;
  std::string log;
  // The removal log is read only when links were found and the log is a regular file; otherwise
  // log stays empty.
  if (had_links && host::KindOfPath(book.RemovalLogName()) == host::PathKind::kRegular) {
    const host::LimitedRead read = host::ReadLimited(book.RemovalLogName(), kLargestSideFile);
    if (!read.ok()) {
      err << kProgram << "cannot read " << book.RemovalLogName() << ": " << read.problem << "\n";
      return 1;
    }
    log = read.bytes;
  }
  std::string_view unread = log;
  // The part the last sync read is skipped only when the log is at least that long and that prefix
  // still has the recorded hash. For example, if 300 bytes were read and the log is now 450 bytes
  // with the same first 300, only the last 150 are parsed; otherwise the whole log is parsed.
  if (old.removals_read <= log.size() &&
      records::BytesFingerprint(unread.substr(0, old.removals_read)) == old.removals_hash)
    unread.remove_prefix(old.removals_read);
  input.removals = book::ParseRemovalLog(unread);
  // A dry run of a data base not made yet: every card would be new.
  if (book.IsOpen()) input.records = ReadRecords(book);

  const Plan plan = PlanSync(input);
  int deleted_records = 0, deleted_cards = 0;
  for (const Action& a : plan.actions) {
    deleted_records += a.step == Step::kDeleteRecord;
    deleted_cards += a.step == Step::kDeleteCard;
  }
  // More than half of one side: 3 deletions of 5 records stops the sync (6 > 5), while 2 of 4 does
  // not (4 > 4 is false). No deletions never stops it.
  const auto too_many = [](int deleted, std::size_t of) {
    return deleted > 0 && static_cast<std::size_t>(deleted) * 2 > of;
  };
  // Checked before the report and before any change, so a refused sync leaves both sides and the
  // links file as they were.
  if (!options.allow_mass_delete && (too_many(deleted_records, input.records.size()) ||
                                     too_many(deleted_cards, folder.cards.size()))) {
    err << kProgram << "this sync would delete " << Plural(deleted_records, "record", "records")
        << " of " << input.records.size() << " and " << Plural(deleted_cards, "card", "cards")
        << " of " << folder.cards.size()
        << ": more than half of one side. Nothing was changed. Check the folder (an empty or "
           "wrong folder, a failed server sync), or run again with --allow-mass-delete.\n";
    return 1;
  }

  for (const auto& [file, why] : folder.left_alone)
    err << kProgram << options.folder << "/" << file << ": left alone: " << why << "\n";
  // One slot per Step value, indexed by the enum's value; Step has ten values.
  int counts[10] = {};
  for (const Action& a : plan.actions) {
    ++counts[static_cast<int>(a.step)];
    const records::AddressRecord& who =
        a.record >= 0 ? input.records[static_cast<std::size_t>(a.record)].record
                      : folder.cards[static_cast<std::size_t>(a.card)].record;
    if (!a.note.empty()) err << kProgram << ContactName(who) << ": " << a.note << "\n";
    // On a dry run each line reads "would be: ..." for what a real sync would do.
    if (const char* doing = Doing(a.step))
      err << kProgram << (options.dry_run ? "would be: " : "") << ContactName(who) << ": " << doing
          << "\n";
  }

  int errors = 0;
  if (!options.dry_run) {
    Carrier carrier(book, options, input, err);
    Links now;
    // The new links file records the folder, the links and the size and hash of the whole log
    // read, so the next sync skips exactly this log.
    now.folder = options.folder;
    now.links = carrier.Carry(plan);
    now.removals_read = log.size();
    now.removals_hash = records::BytesFingerprint(log);
    errors = carrier.errors;
    // With no links now and no file before, nothing is written. When there were links before, the
    // file is rewritten even if the new list is empty.
    if (now.links.empty() && !had_links) {
      // Nothing on either side: no links file to leave behind.
    } else {
      std::string text = FormatLinks(now);
      if (const int error = host::ReplaceFileIfChanged(book.SyncLinksName(), text); error != 0) {
        err << kProgram << "cannot write " << book.SyncLinksName() << ": " << strerror(error)
            << "\n";
        ++errors;
      }
    }
    // The log is read: the links file says so, so a log left behind by a
    // crash here counts only from where this sync stopped reading.
    if (!log.empty() && errors == 0) host::RemoveFile(book.RemovalLogName());
  }

  const auto n = [&](Step s) { return counts[static_cast<int>(s)]; };
  // The counts come from the plan, so they tell what was planned, including any step whose
  // carrying failed.
  err << kProgram << (options.dry_run ? "would sync with " : "synced with ") << options.folder
      << ": VELMDB " << n(Step::kNewRecord) << " added, " << n(Step::kRecordFromCard)
      << " changed, " << n(Step::kDeleteRecord) << " deleted; cards " << n(Step::kNewCard)
      << " added, " << n(Step::kCardFromRecord) << " changed, " << n(Step::kDeleteCard)
      << " deleted; " << Plural(plan.conflicts, "conflict", "conflicts") << "; "
      << folder.left_alone.size() << " skipped\n";
  if (plan.conflicts > 0)
    err << kProgram
        << "a contact changed on both sides is left as it is on both; run again with "
           "--prefer velmdb or --prefer cards to decide\n";
  // A held conflict alone also makes the exit code 1, even when nothing failed.
  return plan.conflicts > 0 || errors > 0 ? 1 : 0;
}

}  // namespace cardsync
