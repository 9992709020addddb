// What the columns of a contacts CSV file hold, from the names in its
// header row: the exports of Google Contacts (current and older), Outlook
// and Thunderbird by their own column names, and any other file through a
// table of common names and synonyms ("Surname", "Postcode", "Organisation",
// "Phone Number" ...). A name may start with a place ("Business", "Work",
// "Home", "Other") that says whose address or phone it is; Google's numbered
// groups ("Address 2 - City", "Phone 1 - Value") keep their parts together.
// Pure.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "contacts/contact.h"

namespace contacts {

enum class Role {
  kIgnored,  // says nothing about the contact (a label of an e-mail, a photo link)
  kPrefix,
  kGiven,
  kAdditional,
  kFamily,
  kSuffix,
  kFullName,
  kOrganization,
  kStreet,  // `line` says which line
  kPoBox,
  kExtended,
  kCity,
  kRegion,
  kPostalCode,
  kCountry,
  kFormatted,
  kAddressLabel,  // the place of its address group ("Home", "Work")
  kPhone,
  kPhoneLabel,  // the kind of its phone group ("Mobile", "Work Fax")
  kLeftOut,     // held by no record field: counted as `left_out`
};

struct Column {
  Role role = Role::kIgnored;
  int group = -1;        // the address or phone group of the column
  int line = 0;          // kStreet: 0 for the first line
  std::string left_out;  // kLeftOut: the kind counted ("e-mail addresses")
};

struct AddressGroup {
  Place place = Place::kOther;
};

struct PhoneGroup {
  Place place = Place::kOther;
  bool mobile = false, fax = false;
};

struct CsvLayout {
  std::string product;  // "Google Contacts CSV", "Outlook CSV", ... or "CSV"
  std::vector<Column> columns;
  std::vector<AddressGroup> addresses;
  std::vector<PhoneGroup> phones;
  // Columns whose names were recognised, and whether one of them names the
  // contact (a name or a company): a first row without one is no header.
  int recognised = 0;
  bool names_contact = false;
};

CsvLayout ReadCsvHeader(const std::vector<std::string>& names);

// True when a first row is a header: two or more names this program knows,
// one of which names the contact.
bool IsHeaderRow(const CsvLayout& layout);

// "Last Name", "Street Address 1 (work)", "not kept: e-mail addresses",
// "ignored": where a column goes, for the dry run.
std::string DescribeColumn(const CsvLayout& layout, std::size_t column);

// The place a label names ("Work", "* Home", "Business Fax"): work, home or
// other.
Place PlaceOfLabel(std::string_view label);

}  // namespace contacts
