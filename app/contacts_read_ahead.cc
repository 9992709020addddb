#include "app/contacts_read_ahead.h"

#include <system_error>
#include <utility>

#include "app/seen_contacts.h"
#include "contacts/same_contact.h"

namespace app {
namespace {

// A batch is worth handing over, and the reader stays only this far ahead.
constexpr std::size_t kBatch = 256;
constexpr std::size_t kBatchesAhead = 4;

}  // namespace

ContactsReadAhead::ContactsReadAhead(contacts::ContactsReader& reader, bool ahead)
    : reader_(reader) {
  if (!ahead) return;
  try {
    thread_ = std::thread([this] { Read(); });
  } catch (const std::system_error&) {
    // No thread to be had: each batch is read when it is asked for.
  }
}

ContactsReadAhead::~ContactsReadAhead() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void ContactsReadAhead::Fill(ReadBatch& batch) {
  batch.problems_after.clear();
  batch.last = false;
  // The batch's room is used again: its entries keep their texts' room.
  std::size_t n = 0;
  for (; n < kBatch; ++n) {
    if (n == batch.contacts.size()) batch.contacts.emplace_back();
    ReadContact& c = batch.contacts[n];
    const bool more = reader_.Next(c.entry);
    (more ? c.problems : batch.problems_after) = std::move(reader_.problems());
    reader_.problems().clear();
    if (!more) {
      batch.last = true;
      break;
    }
    c.entry.who = reader_.Who(c.entry);
    if (c.entry.result.written)
      contacts::MakeSameContactKey(c.entry.result.record, c.key);
    else
      c.key.clear();
    c.key_hash = SeenContacts::Hash(c.key);
  }
  batch.contacts.resize(n);
  batch.done = reader_.Done();
}

void ContactsReadAhead::Read() {
  try {
    for (bool last = false; !last;) {
      ReadBatch batch;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stop_ || ready_.size() < kBatchesAhead; });
        if (stop_) return;
        if (!spare_.empty()) {
          batch = std::move(spare_.back());
          spare_.pop_back();
        }
      }
      Fill(batch);
      last = batch.last;
      {
        const std::lock_guard lock(mutex_);
        ready_.push_back(std::move(batch));
      }
      changed_.notify_all();
    }
  } catch (...) {
    {
      const std::lock_guard lock(mutex_);
      failure_ = std::current_exception();
    }
    changed_.notify_all();
  }
}

ReadBatch& ContactsReadAhead::Next() {
  if (!thread_.joinable()) {
    Fill(taken_);
    return taken_;
  }
  std::unique_lock lock(mutex_);
  if (!taken_.contacts.empty() || taken_.last) spare_.push_back(std::move(taken_));
  changed_.wait(lock, [&] { return !ready_.empty() || failure_; });
  if (ready_.empty()) std::rethrow_exception(failure_);
  taken_ = std::move(ready_.front());
  ready_.pop_front();
  lock.unlock();
  changed_.notify_all();
  return taken_;
}

}  // namespace app
