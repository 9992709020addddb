/*
 * Rewrites address lines in the postal service's style. Three word lookups, for street suffixes,
 * unit designators and directionals, are each built once from a table of rows pairing an
 * abbreviation with its spellings. UspsPlainLine turns any line into capitals with no punctuation
 * and single blanks. UspsDeliveryLine first does that, then splits the line into words, rewrites
 * "#" numbers, and finds where the unit part starts. It abbreviates designators from that point
 * on, then abbreviates the suffix and directionals of the street part before it. UspsBlock makes
 * each line of a block plain and moves a trailing ATTN line to the top.
 */
#include "velm/usps_style.h"

#include <algorithm>
#include <unordered_map>

namespace velm {
namespace {

// Each row: the standard abbreviation, then every spelling the standard
// lists for it (the primary name first).
using Row = std::pair<std::string_view, std::string_view>;

// Publication 28, Appendix C1: street suffixes.
constexpr Row kSuffixes[] = {
    {"ALY", "ALLEY ALLEE ALLY ALY"},
    {"ANX", "ANEX ANNEX ANNX ANX"},
    {"ARC", "ARCADE ARC"},
    {"AVE", "AVENUE AV AVE AVEN AVENU AVN AVNUE"},
    {"BYU", "BAYOU BAYOO BYU"},
    {"BCH", "BEACH BCH"},
    {"BND", "BEND BND"},
    {"BLF", "BLUFF BLF BLUF"},
    {"BLFS", "BLUFFS BLFS"},
    {"BTM", "BOTTOM BOT BTM BOTTM"},
    {"BLVD", "BOULEVARD BLVD BOUL BOULV"},
    {"BR", "BRANCH BR BRNCH"},
    {"BRG", "BRIDGE BRDGE BRG"},
    {"BRK", "BROOK BRK"},
    {"BRKS", "BROOKS BRKS"},
    {"BG", "BURG BG"},
    {"BGS", "BURGS BGS"},
    {"BYP", "BYPASS BYP BYPA BYPAS BYPS"},
    {"CP", "CAMP CP CMP"},
    {"CYN", "CANYON CANYN CNYN CYN"},
    {"CPE", "CAPE CPE"},
    {"CSWY", "CAUSEWAY CAUSWA CSWY"},
    {"CTR", "CENTER CEN CENT CENTR CENTRE CNTER CNTR CTR"},
    {"CTRS", "CENTERS CTRS"},
    {"CIR", "CIRCLE CIR CIRC CIRCL CRCL CRCLE"},
    {"CIRS", "CIRCLES CIRS"},
    {"CLF", "CLIFF CLF"},
    {"CLFS", "CLIFFS CLFS"},
    {"CLB", "CLUB CLB"},
    {"CMN", "COMMON CMN"},
    {"CMNS", "COMMONS CMNS"},
    {"COR", "CORNER COR"},
    {"CORS", "CORNERS CORS"},
    {"CRSE", "COURSE CRSE"},
    {"CT", "COURT CT"},
    {"CTS", "COURTS CTS"},
    {"CV", "COVE CV"},
    {"CVS", "COVES CVS"},
    {"CRK", "CREEK CRK"},
    {"CRES", "CRESCENT CRES CRSENT CRSNT"},
    {"CRST", "CREST CRST"},
    {"XING", "CROSSING CRSSNG XING"},
    {"XRD", "CROSSROAD XRD"},
    {"XRDS", "CROSSROADS XRDS"},
    {"CURV", "CURVE CURV"},
    {"DL", "DALE DL"},
    {"DM", "DAM DM"},
    {"DV", "DIVIDE DIV DV DVD"},
    {"DR", "DRIVE DR DRIV DRV"},
    {"DRS", "DRIVES DRS"},
    {"EST", "ESTATE EST"},
    {"ESTS", "ESTATES ESTS"},
    {"EXPY", "EXPRESSWAY EXP EXPR EXPRESS EXPW EXPY"},
    {"EXT", "EXTENSION EXT EXTN EXTNSN"},
    {"EXTS", "EXTENSIONS EXTS"},
    {"FALL", "FALL"},
    {"FLS", "FALLS FLS"},
    {"FRY", "FERRY FRRY FRY"},
    {"FLD", "FIELD FLD"},
    {"FLDS", "FIELDS FLDS"},
    {"FLT", "FLAT FLT"},
    {"FLTS", "FLATS FLTS"},
    {"FRD", "FORD FRD"},
    {"FRDS", "FORDS FRDS"},
    {"FRST", "FOREST FORESTS FRST"},
    {"FRG", "FORGE FORG FRG"},
    {"FRGS", "FORGES FRGS"},
    {"FRK", "FORK FRK"},
    {"FRKS", "FORKS FRKS"},
    {"FT", "FORT FRT FT"},
    {"FWY", "FREEWAY FREEWY FRWAY FRWY FWY"},
    {"GDN", "GARDEN GARDN GRDEN GRDN GDN"},
    {"GDNS", "GARDENS GDNS GRDNS"},
    {"GTWY", "GATEWAY GATEWY GATWAY GTWAY GTWY"},
    {"GLN", "GLEN GLN"},
    {"GLNS", "GLENS GLNS"},
    {"GRN", "GREEN GRN"},
    {"GRNS", "GREENS GRNS"},
    {"GRV", "GROVE GROV GRV"},
    {"GRVS", "GROVES GRVS"},
    {"HBR", "HARBOR HARB HARBR HBR HRBOR"},
    {"HBRS", "HARBORS HBRS"},
    {"HVN", "HAVEN HVN"},
    {"HTS", "HEIGHTS HT HTS"},
    {"HWY", "HIGHWAY HIGHWY HIWAY HIWY HWAY HWY"},
    {"HL", "HILL HL"},
    {"HLS", "HILLS HLS"},
    {"HOLW", "HOLLOW HLLW HOLLOWS HOLW HOLWS"},
    {"INLT", "INLET INLT"},
    {"IS", "ISLAND IS ISLND"},
    {"ISS", "ISLANDS ISLNDS ISS"},
    {"ISLE", "ISLE ISLES"},
    {"JCT", "JUNCTION JCT JCTION JCTN JUNCTN JUNCTON"},
    {"JCTS", "JUNCTIONS JCTNS JCTS"},
    {"KY", "KEY KY"},
    {"KYS", "KEYS KYS"},
    {"KNL", "KNOLL KNL KNOL"},
    {"KNLS", "KNOLLS KNLS"},
    {"LK", "LAKE LK"},
    {"LKS", "LAKES LKS"},
    {"LAND", "LAND"},
    {"LNDG", "LANDING LNDG LNDNG"},
    {"LN", "LANE LN"},
    {"LGT", "LIGHT LGT"},
    {"LGTS", "LIGHTS LGTS"},
    {"LF", "LOAF LF"},
    {"LCK", "LOCK LCK"},
    {"LCKS", "LOCKS LCKS"},
    {"LDG", "LODGE LDG LDGE LODG"},
    {"LOOP", "LOOP LOOPS"},
    {"MALL", "MALL"},
    {"MNR", "MANOR MNR"},
    {"MNRS", "MANORS MNRS"},
    {"MDW", "MEADOW"},
    {"MDWS", "MEADOWS MDW MDWS MEDOWS"},
    {"MEWS", "MEWS"},
    {"ML", "MILL"},
    {"MLS", "MILLS"},
    {"MSN", "MISSION MISSN MSSN"},
    {"MTWY", "MOTORWAY MTWY"},
    {"MT", "MOUNT MNT MT"},
    {"MTN", "MOUNTAIN MNTAIN MNTN MOUNTIN MTIN MTN"},
    {"MTNS", "MOUNTAINS MNTNS MTNS"},
    {"NCK", "NECK NCK"},
    {"ORCH", "ORCHARD ORCH ORCHRD"},
    {"OVAL", "OVAL OVL"},
    {"OPAS", "OVERPASS OPAS"},
    {"PARK", "PARK PRK PARKS"},
    {"PKWY", "PARKWAY PARKWY PKWAY PKWY PKY PARKWAYS PKWYS"},
    {"PASS", "PASS"},
    {"PSGE", "PASSAGE PSGE"},
    {"PATH", "PATH PATHS"},
    {"PIKE", "PIKE PIKES"},
    {"PNE", "PINE PNE"},
    {"PNES", "PINES PNES"},
    {"PL", "PLACE PL"},
    {"PLN", "PLAIN PLN"},
    {"PLNS", "PLAINS PLNS"},
    {"PLZ", "PLAZA PLZ PLZA"},
    {"PT", "POINT PT"},
    {"PTS", "POINTS PTS"},
    {"PRT", "PORT PRT"},
    {"PRTS", "PORTS PRTS"},
    {"PR", "PRAIRIE PR PRR"},
    {"RADL", "RADIAL RAD RADIEL RADL"},
    {"RAMP", "RAMP"},
    {"RNCH", "RANCH RANCHES RNCH RNCHS"},
    {"RPD", "RAPID RPD"},
    {"RPDS", "RAPIDS RPDS"},
    {"RST", "REST RST"},
    {"RDG", "RIDGE RDG RDGE"},
    {"RDGS", "RIDGES RDGS"},
    {"RIV", "RIVER RIV RVR RIVR"},
    {"RD", "ROAD RD"},
    {"RDS", "ROADS RDS"},
    {"RTE", "ROUTE RTE"},
    {"ROW", "ROW"},
    {"RUE", "RUE"},
    {"RUN", "RUN"},
    {"SHL", "SHOAL SHL"},
    {"SHLS", "SHOALS SHLS"},
    {"SHR", "SHORE SHOAR SHR"},
    {"SHRS", "SHORES SHOARS SHRS"},
    {"SKWY", "SKYWAY SKWY"},
    {"SPG", "SPRING SPG SPNG SPRNG"},
    {"SPGS", "SPRINGS SPGS SPNGS SPRNGS"},
    {"SPUR", "SPUR SPURS"},
    {"SQ", "SQUARE SQ SQR SQRE SQU"},
    {"SQS", "SQUARES SQRS SQS"},
    {"STA", "STATION STA STATN STN"},
    {"STRA", "STRAVENUE STRA STRAV STRAVEN STRAVN STRVN STRVNUE"},
    {"STRM", "STREAM STREME STRM"},
    {"ST", "STREET STRT ST STR"},
    {"STS", "STREETS STS"},
    {"SMT", "SUMMIT SMT SUMIT SUMITT"},
    {"TER", "TERRACE TER TERR"},
    {"TRWY", "THROUGHWAY TRWY"},
    {"TRCE", "TRACE TRACES TRCE"},
    {"TRAK", "TRACK TRACKS TRAK TRK TRKS"},
    {"TRFY", "TRAFFICWAY TRFY"},
    {"TRL", "TRAIL TRAILS TRL TRLS"},
    {"TRLR", "TRAILER TRLR TRLRS"},
    {"TUNL", "TUNNEL TUNEL TUNL TUNLS TUNNELS TUNNL"},
    {"TPKE", "TURNPIKE TRNPK TURNPK TPKE"},
    {"UPAS", "UNDERPASS UPAS"},
    {"UN", "UNION UN"},
    {"UNS", "UNIONS UNS"},
    {"VLY", "VALLEY VALLY VLLY VLY"},
    {"VLYS", "VALLEYS VLYS"},
    {"VIA", "VIADUCT VDCT VIA VIADCT"},
    {"VW", "VIEW VW"},
    {"VWS", "VIEWS VWS"},
    {"VLG", "VILLAGE VILL VILLAG VILLG VILLIAGE VLG"},
    {"VLGS", "VILLAGES VLGS"},
    {"VL", "VILLE VL"},
    {"VIS", "VISTA VIS VIST VST VSTA"},
    {"WALK", "WALK WALKS"},
    {"WALL", "WALL"},
    {"WAY", "WAY WY"},
    {"WAYS", "WAYS"},
    {"WL", "WELL WL"},
    {"WLS", "WELLS WLS"},
};

// Publication 28, Appendix C2: secondary unit designators.
constexpr Row kUnits[] = {
    {"APT", "APARTMENT APT"},  {"BSMT", "BASEMENT BSMT"},
    {"BLDG", "BUILDING BLDG"}, {"DEPT", "DEPARTMENT DEPT"},
    {"FL", "FLOOR FL"},        {"FRNT", "FRONT FRNT"},
    {"HNGR", "HANGAR HNGR"},   {"KEY", "KEY"},
    {"LBBY", "LOBBY LBBY"},    {"LOT", "LOT"},
    {"LOWR", "LOWER LOWR"},    {"OFC", "OFFICE OFC"},
    {"PH", "PENTHOUSE PH"},    {"PIER", "PIER"},
    {"REAR", "REAR"},          {"RM", "ROOM RM"},
    {"SIDE", "SIDE"},          {"SLIP", "SLIP"},
    {"SPC", "SPACE SPC"},      {"STOP", "STOP"},
    {"STE", "SUITE STE"},      {"TRLR", "TRAILER TRLR"},
    {"UNIT", "UNIT"},          {"UPPR", "UPPER UPPR"},
};

// The designators that stand without a number after them.
constexpr std::string_view kUnitsWithoutNumber[] = {"BSMT", "FRNT", "LBBY", "LOWR", "OFC",
                                                    "PH",   "REAR", "SIDE", "UPPR"};

// Section 233: directionals.
constexpr Row kDirectionals[] = {
    {"N", "NORTH N"},       {"E", "EAST E"},        {"S", "SOUTH S"},       {"W", "WEST W"},
    {"NE", "NORTHEAST NE"}, {"NW", "NORTHWEST NW"}, {"SE", "SOUTHEAST SE"}, {"SW", "SOUTHWEST SW"},
};

using Lookup = std::unordered_map<std::string_view, std::string_view>;

// N is taken from the array itself, so one template serves all three tables.
template <std::size_t N>
Lookup MakeLookup(const Row (&rows)[N]) {
  // Keys and values are views into the tables' literals, which last for the whole program, so the
  // map copies no text.
  Lookup lookup;
  // A standard abbreviation stays itself, though another row may list it as
  // a spelling of its own (MDW under MEADOWS).
  for (const auto& [abbreviation, spellings] : rows) lookup.emplace(abbreviation, abbreviation);
  // emplace never replaces a key. The abbreviations added first therefore win, and a spelling
  // listed in two rows keeps the first row's abbreviation.
  for (const auto& [abbreviation, spellings] : rows) {
    std::string_view rest = spellings;
    while (!rest.empty()) {
      // Rows use single blanks, so splitting at each blank yields no empty key. For example,
      // "ARCADE ARC" yields ARCADE and ARC.
      const std::size_t blank = rest.find(' ');
      lookup.emplace(rest.substr(0, blank), abbreviation);
      // When no blank is left, substr(0, npos) has already taken the last word, and rest becomes
      // empty to end the loop.
      rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    }
  }
  return lookup;
}

std::string_view Find(const Lookup& lookup, std::string_view word) {
  const auto it = lookup.find(word);
  // The empty view means "not in the table", and every caller tests for it with empty().
  return it == lookup.end() ? std::string_view() : it->second;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool HasDigit(std::string_view word) { return std::any_of(word.begin(), word.end(), IsDigit); }

// Splits at blanks only. A run of blanks yields no empty words, so every word has at least one
// character.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::size_t pos = 0;
  while (pos < line.size()) {
    const std::size_t blank = line.find(' ', pos);
    const std::size_t end = blank == std::string_view::npos ? line.size() : blank;
    if (end > pos) words.emplace_back(line.substr(pos, end - pos));
    // At the last word, pos moves past the end, which stops the loop.
    pos = end + 1;
  }
  return words;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) {
    if (!line.empty()) line += ' ';
    line += word;
  }
  return line;
}

// Whether words[i] opens the unit part of the line: a designator with its
// number (or letter) after it, or one that takes none at the line's end.
bool OpensUnit(const std::vector<std::string>& words, std::size_t i) {
  // A bare "#" always opens the unit part. The loop in UspsDeliveryLine makes "#" a word of its
  // own before this is asked.
  if (words[i] == "#") return true;
  const std::string_view unit = UnitDesignatorAbbreviation(words[i]);
  if (unit.empty()) return false;
  if (i + 1 < words.size()) {
    const std::string& next = words[i + 1];
    // The word after a designator must hold a digit, be a single character, or start with "#". For
    // example, "APT 4B", "BLDG A" and "APT #5" all count.
    return HasDigit(next) || next.size() == 1 || next.starts_with('#');
  }
  // "123 MAIN ST REAR", or "BASEMENT" alone; never "123 FRONT".
  return std::find(std::begin(kUnitsWithoutNumber), std::end(kUnitsWithoutNumber), unit) !=
             std::end(kUnitsWithoutNumber) &&
         (i == 0 || !StreetSuffixAbbreviation(words[i - 1]).empty());
}

}  // namespace

std::string_view StreetSuffixAbbreviation(std::string_view word) {
  // The lookup is built on the first call and shared by later calls. Matching is exact, so
  // "Avenue" in lower case finds nothing.
  static const Lookup lookup = MakeLookup(kSuffixes);
  return Find(lookup, word);
}

// Built once, like the suffix lookup, from the 24 designator rows. "TRAILER" and "TRLR" are in
// this table too, so they are units here and suffixes in the other.
std::string_view UnitDesignatorAbbreviation(std::string_view word) {
  static const Lookup lookup = MakeLookup(kUnits);
  return Find(lookup, word);
}

// Built once from the eight directional rows, each full word and its abbreviation. "N" maps to
// itself.
std::string_view DirectionalAbbreviation(std::string_view word) {
  static const Lookup lookup = MakeLookup(kDirectionals);
  return Find(lookup, word);
}

// Each character is handled on its own: a to z become capitals, a blank or tab adds one blank only
// after a non-blank, the listed marks are dropped, and everything else is kept, including bytes
// above 127. A dropped mark does not split a word: "O'Brien" becomes "OBRIEN".
std::string UspsPlainLine(std::string_view line) {
  std::string out;
  for (const char c : line) {
    if (c >= 'a' && c <= 'z') {
      out += static_cast<char>(c - 'a' + 'A');
    } else if (c == ' ' || c == '\t') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else if (std::string_view(".,;:!?'\"()`*").find(c) == std::string_view::npos) {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string UspsDeliveryLine(std::string_view line) {
  std::string plain = UspsPlainLine(line);
  // This runs after the plain step, so "P. O. Box" has become "P O BOX" and "P.O. Box" has already
  // become "PO BOX". Only the start of the line is matched; for example, "POST OFFICE BOX 9"
  // becomes "PO BOX 9".
  for (const std::string_view box : {"POST OFFICE BOX", "P O BOX"})
    if (plain.starts_with(box)) plain = "PO BOX" + plain.substr(box.size());

  std::vector<std::string> words = Words(plain);
  // "#4": a number without its designator is written "# 4"; after one the
  // mark goes ("APT #4" -> "APT 4").
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i].size() < 2 || words[i][0] != '#') continue;
    std::string number = words[i].substr(1);
    if (i > 0 && !UnitDesignatorAbbreviation(words[i - 1]).empty()) {
      words[i] = number;
    } else {
      words[i] = "#";
      words.insert(words.begin() + static_cast<std::ptrdiff_t>(i) + 1, number);
    }
  }
  // unit is the index of the first word that opens the unit part, or words.size() when there is
  // none. Every word before it belongs to the street.
  std::size_t unit = 0;
  while (unit < words.size() && !OpensUnit(words, unit)) ++unit;
  // From there on, each designator that opens a unit is abbreviated: "BUILDING 5 ROOM 12" becomes
  // "BLDG 5 RM 12".
  for (std::size_t i = unit; i < words.size(); ++i)
    if (const std::string_view a = UnitDesignatorAbbreviation(words[i]);
        !a.empty() && OpensUnit(words, i))
      words[i] = a;

  // The street: [house number] [directional] name... [suffix] [directional].
  const std::size_t first = !words.empty() && IsDigit(words[0][0]) && unit > 0 ? 1 : 0;
  std::size_t end = unit;
  // A trailing directional is abbreviated only after a suffix, with at least three street words
  // past the house number. For "1 MAIN STREET SOUTH" (first 1, end 4), SOUTH becomes S and end
  // drops to 3, so STREET is then the last word.
  if (end >= first + 3 && !DirectionalAbbreviation(words[end - 1]).empty() &&
      !StreetSuffixAbbreviation(words[end - 2]).empty()) {
    words[end - 1] = DirectionalAbbreviation(words[end - 1]);
    --end;
  }
  // A suffix needs a word before it, so a name made of one word stays as it is. Only the last word
  // is abbreviated: in "100 AVENUE ROAD" only ROAD becomes RD, and "PARK AVENUE" (first 0, end 2)
  // gives "PARK AVE".
  if (end >= first + 2 && !StreetSuffixAbbreviation(words[end - 1]).empty())
    words[end - 1] = StreetSuffixAbbreviation(words[end - 1]);
  // A leading directional needs two more words after it, so "12 NORTH STREET" (first 1, end 3)
  // keeps NORTH. In "1 NORTH MAIN STREET", end is 4, so it becomes "1 N MAIN ST".
  if (end >= first + 3 && !DirectionalAbbreviation(words[first]).empty())
    words[first] = DirectionalAbbreviation(words[first]);
  return Joined(words);
}

std::vector<std::string> UspsBlock(std::vector<std::string> lines) {
  // Lines are made plain only, with no delivery-line abbreviations. "ATTN: ANN LEE" loses its
  // colon and so starts with "ATTN ".
  for (std::string& line : lines) line = UspsPlainLine(line);
  // Only the last line is tested, and only when there is more than one line. rotate moves it to
  // the front and shifts the rest down by one.
  if (lines.size() > 1 && lines.back().starts_with("ATTN ")) {
    std::rotate(lines.begin(), lines.end() - 1, lines.end());
  }
  return lines;
}

}  // namespace velm
