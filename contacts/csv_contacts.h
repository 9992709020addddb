// The contacts of a CSV file with a header row (csv_header.h), one per row
// after it, read one at a time. A cell may hold several values joined by
// " ::: ", as Google writes several phones or e-mail addresses of one kind;
// each counts. Pure.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contacts/contact.h"
#include "contacts/csv_header.h"
#include "contacts/csv_reader.h"

namespace contacts {

// The rows of a file after its header row, each as a contact, one at a
// time: a large file is never held as contacts all at once.
class CsvContactsReader {
 public:
  // `utf8` is the whole file; it must outlive the reader. The header row is
  // read here (none in an empty file).
  explicit CsvContactsReader(std::string_view utf8);

  char separator() const { return separator_; }
  const std::vector<std::string>& header() const { return header_; }
  const CsvLayout& layout() const { return layout_; }
  // The next row's contact into `c`, whatever it held before; false at the
  // end.
  bool Next(Contact& c);
  // How far into the text the rows have been read.
  std::size_t Offset() const { return reader_.Offset(); }

 private:
  void AddPhones(Contact& c, std::size_t g);
  Place PlaceOfLabelSeen(std::string_view label);

  char separator_;
  CsvReader reader_;
  std::vector<std::string> header_;
  CsvLayout layout_;
  // The row at hand (views into the text or the reader) and its groups of
  // phone columns, their room used again row after row.
  std::vector<std::string_view> row_;
  std::vector<PostalAddress> addresses_;
  std::vector<std::string_view> phone_values_, phone_labels_;
  // The places of the labels met so far (PlaceOfLabel), a few of them.
  static constexpr std::size_t kLabelsKept = 16;
  std::vector<std::pair<std::string, Place>> labels_;
};

struct CsvContacts {
  char separator = ',';
  std::vector<std::string> header;
  CsvLayout layout;
  std::vector<Contact> contacts;
};

// All of them at once. An empty file gives no header and no contacts.
CsvContacts ReadCsvContacts(std::string_view utf8);

// The first row of a CSV file and its separator, for telling a header row
// from data before anything else is read.
CsvContacts ReadCsvHeaderOnly(std::string_view utf8);

// How many values a cell holds: split at " ::: ", each trimmed, empty ones
// left out.
int CellValueCount(std::string_view cell);

}  // namespace contacts
