#include "app/contacts_read_ahead.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contacts/same_contact.h"

namespace app {
namespace {

// An LDIF file of many batches' worth of people, a mailing list (a problem
// of its line, no contact) every 700 entries and a person without a name
// every 300.
std::string Ldif() {
  std::string text;
  for (int i = 0; i < 3000; ++i) {
    if (i % 700 == 0)
      text += "dn: cn=List\nobjectclass: top\nobjectclass: groupOfNames\ncn: List\n\n";
    text += "dn: cn=P" + std::to_string(i) + "\nobjectclass: person\n";
    if (i % 300 != 1) text += "givenName: Ann\nsn: Lee" + std::to_string(i) + "\n";
    text += "l: Springfield\n\n";
  }
  return text + "dn: cn=List\nobjectclass: groupOfNames\ncn: List\n";
}

// The same in the export's format, read line by line: the bad lines' problems
// come between the contacts.
std::string Export() {
  std::string text;
  for (int i = 0; i < 3000; ++i) {
    if (i % 700 == 5) text += "\"a line of one field\"\r\n";
    const std::string name = i % 300 == 1 ? "" : "Lee" + std::to_string(i);
    text += "\"\",\"" + std::string(name.empty() ? "" : "Ann") + "\",\"" + name +
            "\",\"\",\"1 Main St\",\"\",\"Springfield\",\"IL\",\"62701\",\"\",\"\"\r\n";
  }
  return text + "\"bad\"\r\n\x1A\r\n";
}

// Each contact's line, who and record, with the problems met before it.
std::vector<std::string> Taken(const std::string& text, bool ahead) {
  contacts::ContactsReader reader(text);
  std::vector<std::string> taken;
  ContactsReadAhead read(reader, ahead);
  for (bool last = false; !last;) {
    const ReadBatch& batch = read.Next();
    for (const ReadContact& c : batch.contacts) {
      for (const auto& [line, what] : c.problems) taken.push_back(std::to_string(line) + what);
      taken.push_back(std::to_string(c.entry.line_number) + " " + c.entry.who + " " +
                      std::string(c.entry.result.record.LastName.view()) + " " +
                      c.key.substr(0, 5));
    }
    for (const auto& [line, what] : batch.problems_after)
      taken.push_back(std::to_string(line) + what);
    last = batch.last;
  }
  return taken;
}

TEST(ContactsReadAhead, GivesWhatTheReaderGivesInItsOrderOnAThreadOrNot) {
  for (const std::string& text : {Ldif(), Export()}) {
    // The reader alone, for the expected order.
    contacts::ContactsReader reader(text);
    SCOPED_TRACE(reader.format());
    std::vector<std::string> expected;
    contacts::ContactEntry e;
    for (bool more = true; more;) {
      more = reader.Next(e);
      for (const auto& [line, what] : reader.problems())
        expected.push_back(std::to_string(line) + what);
      reader.problems().clear();
      if (!more) break;
      std::string key;
      if (e.result.written) key = contacts::SameContactKey(e.result.record);
      expected.push_back(std::to_string(e.line_number) + " " + reader.Who(e) + " " +
                         std::string(e.result.record.LastName.view()) + " " + key.substr(0, 5));
    }
    ASSERT_EQ(expected.size(), 3000u + 6u);
    EXPECT_EQ(Taken(text, false), expected);
    EXPECT_EQ(Taken(text, true), expected);
  }
}

TEST(ContactsReadAhead, EndsWhileTheThreadIsStillAhead) {
  const std::string text = Ldif();
  contacts::ContactsReader reader(text);
  ContactsReadAhead read(reader, true);
  EXPECT_FALSE(read.Next().contacts.empty());
  // The end of the scope stops the thread, which may be waiting for room.
}

}  // namespace
}  // namespace app
