// The fixed list of state and territory codes for the State field: the US
// states, DC and territories, the Canadian provinces and some countries and
// regions. Each entry is a string[30]: the two-letter code, a blank, the name.
// The entries are kept exactly as the program always had them, slips
// included ("SK Saskachewan"; the Micronesia entry fills all 30 characters and
// ends inside the name; AU follows AZ), since they are what users have seen
// and printed on envelopes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace records {

constexpr std::size_t kStateCount = 86;
constexpr std::size_t kStateEntryCapacity = 30;

inline constexpr std::array<std::string_view, kStateCount> StateTable = {
    "AB Alberta",
    "AK Alaska",
    "AL Alabama",
    "AR Arkansas",
    "AS American Samoa",
    "AZ Arizona",
    "AU Australia",
    "BC British Columbia",
    "BE Belgium",
    "CA California",
    "CO Colorado",
    "CT Connecticut",
    "DC Dist of Columbia",
    "DE Delaware",
    "DK Denmark",
    "FL Florida",
    "FM Federated States of Microne",
    "FR France",
    "GA Georgia",
    "GR Germany",
    "GU Guam",
    "HI Hawaii",
    "IA Iowa",
    "ID Idaho",
    "IL Illinois",
    "IN Indiana",
    "IT Italy",
    "KS Kansas",
    "KY Kentucky",
    "LA Louisiana",
    "LT Latin America",
    "MA Massachusetts",
    "MB Manitoba",
    "MD Maryland",
    "ME Maine",
    "MH Marshall Islands",
    "MI Michigan",
    "MN Minnesota",
    "MO Missouri",
    "MP Northern Mariana Islands",
    "MS Mississippi",
    "MT Montana",
    "NB New Brunswick",
    "NC North Carolina",
    "ND North Dakota",
    "NE Nebraska",
    "NF Newfoundland",
    "NH New Hampshire",
    "NJ New Jersey",
    "NL Netherlands",
    "NM New Mexico",
    "NO Norway",
    "NS Nova Scotia",
    "NV Nevada",
    "NY New York",
    "OH Ohio",
    "OK Oklahoma",
    "ON Ontario",
    "OR Oregon",
    "PA Pennsylvania",
    "PE Prince Edward Island",
    "PO Portugal",
    "PQ Quebec",
    "PR Puerto Rico",
    "PW Palau",
    "RI Rhode Island",
    "SC South Carolina",
    "SD South Dakota",
    "SK Saskachewan",
    "SP Spain",
    "SU Finland",
    "SV Sweden",
    "SW Switzerland",
    "TN Tennessee",
    "TX Texas",
    "UK United Kingdom",
    "UT Utah",
    "VA Virginia",
    "VC Vancouver",
    "VI Virgin Islands",
    "VT Vermont",
    "WA Washington",
    "WI Wisconsin",
    "WV West Virginia",
    "WY Wyoming",
    "YK Yukon",
};

// Entry `number`, counted from 1 as the pick list counts; numbers outside
// 1..86 give the empty text.
std::string_view StateEntry(int number);

// True when some entry's code equals `code` exactly: case, length and blanks
// count, so "ny", "N" and "N " are not known.
bool IsKnownState(std::string_view code);

// The name for the code ("New York" for NY), or the code itself when it is not
// in the table or when `abbreviated_states` (the /A switch) is set.
std::string StateDisplayName(std::string_view code, bool abbreviated_states);

}  // namespace records
