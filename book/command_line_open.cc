#include "book/command_line_open.h"

#include "engine/engine.h"

namespace book {
namespace {

constexpr int kFailed = 1;

}  // namespace

int CommandLineDataBase::Refuse(const std::string& name, const AddressBook::FileOutcome& outcome,
                                std::ostream& err) {
  std::string reason = outcome.reason;
  if (reason.empty()) reason = engine::ErrorText(outcome.error);
  if (outcome.kind == AddressBook::FileOutcome::Kind::kMissing)
    reason = "there is no data base there";
  err << "velmdb: cannot use " << name << ": " << reason << "\n";
  return kFailed;
}

int CommandLineDataBase::Open(const CommandLineOpenOptions& options, std::ostream& err) {
  const pc::LockOutcome lock = files_.LockDataBase(book_.LockName());
  using Kind = pc::LockOutcome::Kind;
  if (lock.kind == Kind::kInUse) {
    err << "velmdb: the data base " << book_.DataName() << " is in use by "
        << (lock.holder > 0 ? "process " + std::to_string(lock.holder) : "another process") << "\n";
    return kFailed;
  }
  if (lock.kind == Kind::kFailed) {
    err << "velmdb: cannot lock the data base: " << book_.LockName() << ": "
        << (lock.reason.empty() ? std::string(engine::ErrorText(lock.error)) : lock.reason) << "\n";
    return kFailed;
  }
  lock_taken_ = true;
  needs_repair_ = lock.unclean;
  if (needs_repair_ && options.dry_run) {
    err << "velmdb: the data base " << book_.DataName()
        << " was not closed properly and a dry run repairs nothing: start velmdb, or run the "
           "command without --dry-run, to repair it first\n";
    return kFailed;
  }

  using Outcome = AddressBook::FileOutcome::Kind;
  const auto data = book_.OpenData();
  if (!data) {
    if (data.kind != Outcome::kMissing) return Refuse(book_.DataName(), data, err);
    if (options.dry_run) {
      err << "velmdb: there is no data base " << book_.DataName() << " yet; a dry run makes none\n";
      needs_repair_ = false;
      return 0;
    }
    if (!options.create_missing) return Refuse(book_.DataName(), data, err);
    if (const auto made = book_.CreateData(); !made) return Refuse(book_.DataName(), made, err);
    // An index without its data file indexes nothing.
    files_.Delete(book_.IndexName());
    book_.CreateIndex();
    book_.FlushNow();
    needs_repair_ = false;
    err << "velmdb: made a new data base " << book_.DataName() << "\n";
    return 0;
  }
  if (needs_repair_) {
    err << "velmdb: the data base " << book_.DataName()
        << " was not closed properly; repairing it (free chain relinked, index rebuilt)\n";
    book_.RelinkFreeChain();
    files_.Delete(book_.IndexName());
    book_.RebuildIndex();
    book_.FlushNow();
    needs_repair_ = false;
    return 0;
  }
  const auto index = book_.OpenIndex();
  if (index) return 0;
  if (index.kind != Outcome::kMissing) return Refuse(book_.IndexName(), index, err);
  if (options.dry_run) {
    err << "velmdb: the index " << book_.IndexName()
        << " is missing and a dry run makes none: start velmdb, or run the command without "
           "--dry-run, to make it first\n";
    return kFailed;
  }
  book_.RebuildIndex();
  book_.FlushNow();
  err << "velmdb: made the index " << book_.IndexName() << " anew\n";
  return 0;
}

void CommandLineDataBase::Close() {
  if (!lock_taken_ || book_.InsideEngineCall()) return;
  if (book_.IsOpen()) book_.Close();
  if (!needs_repair_) files_.MarkDataBaseClosed();
  lock_taken_ = false;
}

}  // namespace book
