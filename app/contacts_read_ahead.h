// The contacts of a file read on a thread of their own, ahead of the adds:
// while the import adds one contact to the data base, the next ones are
// read and made into records beside it, in batches of a few hundred, never
// more than a few batches ahead (the file is not held as contacts). Reading
// and mapping a contact costs about as much as adding it: with a second core
// free the import goes at nearly the rate of the adds alone. Only the
// thread of the import touches the address book; the reader's thread
// touches nothing but the reader.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "contacts/contacts_file.h"

namespace app {

struct ReadContact {
  contacts::LineProblems problems;  // the bad lines and cards met before it
  contacts::ContactEntry entry;     // with `who`
  std::string key;                  // the record's by contacts/same_contact.h, when written
  uint64_t key_hash = 0;            // SeenContacts::Hash(key)
};

struct ReadBatch {
  std::vector<ReadContact> contacts;
  contacts::LineProblems problems_after;  // after the last contact of the file
  double done = 0;                        // of the file, from 0 to 1
  bool last = false;
};

class ContactsReadAhead {
 public:
  // Starts reading `reader`, which is not used elsewhere until this ends,
  // on a thread of its own when `ahead` says so; otherwise each batch is
  // read when it is asked for (a small file is read before a thread would
  // have started).
  ContactsReadAhead(contacts::ContactsReader& reader, bool ahead);
  ~ContactsReadAhead();
  ContactsReadAhead(const ContactsReadAhead&) = delete;
  ContactsReadAhead& operator=(const ContactsReadAhead&) = delete;

  // The next batch, waited for; the one given before is handed back for its
  // room. Not to be asked for after the last.
  ReadBatch& Next();

 private:
  // Fills `batch` from the reader.
  void Fill(ReadBatch& batch);
  void Read();

  contacts::ContactsReader& reader_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<ReadBatch> ready_;
  std::vector<ReadBatch> spare_;
  ReadBatch taken_;
  bool stop_ = false;
  std::exception_ptr failure_;
  std::thread thread_;  // none when not reading ahead
};

}  // namespace app
