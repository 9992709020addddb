// The address check of a run: each address against the ZIP table VELMDB
// ships (records/zip_table.h), and for the parts a piece of mail cannot go
// without. What it finds is said as
//
//   name: what is wrong (the table says: CITY, ST)
//
// ("Ann Lee: city Tampa does not match ZIP code 10001 (the table says: New
// York, NY)"); the part in brackets only when the ZIP code is in the table.
//
// An address is a US one when its state is one the table knows, or has no
// state; its ZIP code must then be five or nine digits and in the table, and
// city and state must be the ZIP code's. Cities are compared without regard
// to case, marks and blanks, and with the usual short forms read as the
// words they stand for ("St Louis" is "Saint Louis", "Ft Myers" "Fort
// Myers"). Addresses elsewhere ("ON", "UK") are checked only for street,
// city and postcode.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "records/address_record.h"
#include "records/zip_table.h"

namespace velm {

// The five digits of a US ZIP code as the record holds it (five or nine
// digits, nothing else), or nothing.
std::optional<int32_t> UsZip(const records::AddressRecord& record);

// The city in the form cities are compared in: "St. Louis" and "SAINT
// LOUIS" both give "STLOUIS".
std::string ComparableCity(std::string_view city);

// "what is wrong (the table says: CITY, ST)" (UTF-8), or nothing when the
// address is right; messages put the address's name before it. Without a table (`table` null) only
// the missing parts are found.
std::optional<std::string> CheckAddress(const records::AddressRecord& record,
                                        const records::ZipTable* table);

// The name a finding and the proof give an address: the person ("Ann Lee"),
// else the company (UTF-8).
std::string AddressName(const records::AddressRecord& record);

}  // namespace velm
