#include "bench/workload.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <string_view>

#include "records/name_key.h"

namespace bench {

namespace {

constexpr std::string_view kFirst[] = {
    "James",     "Mary",      "John",      "Patricia", "Robert",     "Jennifer",  "Michael",
    "Linda",     "William",   "Elizabeth", "David",    "Barbara",    "Richard",   "Susan",
    "Joseph",    "Jessica",   "Thomas",    "Sarah",    "Charles",    "Karen",     "Daniel",
    "Nancy",     "Matthew",   "Lisa",      "Anthony",  "Betty",      "Mark",      "Margaret",
    "Donald",    "Sandra",    "Steven",    "Ashley",   "Paul",       "Kimberly",  "Andrew",
    "Emily",     "Joshua",    "Donna",     "Kenneth",  "Michelle",   "Kevin",     "Dorothy",
    "Brian",     "Carol",     "George",    "Amanda",   "Edward",     "Melissa",   "Ronald",
    "Deborah",   "Timothy",   "Stephanie", "Jason",    "Rebecca",    "Jeffrey",   "Sharon",
    "Ryan",      "Laura",     "Jacob",     "Cynthia",  "Gary",       "Kathleen",  "Nicholas",
    "Amy",       "Eric",      "Shirley",   "Jonathan", "Angela",     "Stephen",   "Helen",
    "Larry",     "Anna",      "Justin",    "Brenda",   "Scott",      "Pamela",    "Brandon",
    "Nicole",    "Benjamin",  "Emma",      "Samuel",   "Samantha",   "Gregory",   "Katherine",
    "Frank",     "Christine", "Alexander", "Debra",    "Raymond",    "Rachel",    "Patrick",
    "Catherine", "Jack",      "Carolyn",   "Dennis",   "Janet",      "Jerry",     "Ruth",
    "Tyler",     "Maria",     "Aaron",     "Heather",  "Jose",       "Diane",     "Henry",
    "Virginia",  "Adam",      "Julie",     "Douglas",  "Joyce",      "Nathan",    "Victoria",
    "Peter",     "Olivia",    "Zachary",   "Kelly",    "Kyle",       "Christina", "Walter",
    "Lauren",    "Harold",    "Joan",      "Jeremy",   "Evelyn",     "Ethan",     "Judith",
    "Carl",      "Megan",     "Keith",     "Cheryl",   "Roger",      "Andrea",    "Gerald",
    "Hannah",    "Christian", "Martha",    "Terry",    "Jacqueline", "Sean",      "Frances",
    "Arthur",    "Gloria",    "Austin",    "Ann",      "Noah",       "Teresa",    "Lawrence",
    "Kathryn",   "Jesse",     "Sara",      "Joe",      "Janice",     "Bryan",     "Jean",
    "Billy",     "Alice",     "Jordan",    "Madison",  "Albert",     "Doris",
};

// Surnames as many are made: a root and an ending ("Anderson", "Whitfield").
constexpr std::string_view kRoot[] = {
    "Ander", "Ash",   "Bald", "Black", "Brad",  "Brook", "Burn", "Carl",  "Chat", "Clay",
    "Cole",  "Crane", "Dal",  "Dan",   "Davis", "Down",  "Ed",   "Ells",  "Fair", "Fitz",
    "Ford",  "Frank", "Gar",  "Gold",  "Green", "Hale",  "Ham",  "Hart",  "Hay",  "Hol",
    "Hud",   "Jack",  "John", "Kent",  "Kings", "Lang",  "Lind", "Mac",   "Mar",  "Mc",
    "Mil",   "Mor",   "Nel",  "New",   "Nor",   "Olds",  "Os",   "Pat",   "Pen",  "Ray",
    "Rich",  "Ro",    "Sand", "Shel",  "Stan",  "Stock", "Thom", "Thorn", "Van",  "Wal",
    "Wat",   "Went",  "West", "Whit",  "Wil",   "Win",   "Wood", "York",  "Bell", "Row",
};
constexpr std::string_view kEnding[] = {
    "son",  "sen",   "man",  "ley",  "ton",   "berg",  "field", "wood", "er",    "ford",
    "well", "worth", "ing",  "more", "land",  "stone", "brook", "wick", "hurst", "by",
    "ham",  "dale",  "kins", "lock", "ridge", "ster",  "ville", "gate", "mont",  "shaw",
};

constexpr std::string_view kCities[] = {"SPRINGFIELD", "RIVERSIDE",  "FRANKLIN",  "GREENVILLE",
                                        "BRISTOL",     "CLINTON",    "FAIRVIEW",  "SALEM",
                                        "MADISON",     "GEORGETOWN", "ARLINGTON", "ASHLAND"};
constexpr std::string_view kStates[] = {"NY", "CA", "TX", "FL", "IL", "PA", "OH", "GA", "MI", "NC"};
constexpr std::string_view kStreets[] = {"Main St", "Oak Ave",       "Maple Dr", "Cedar Ln",
                                         "Elm St",  "Park Blvd",     "Pine Rd",  "Lake Shore Dr",
                                         "Hill St", "Washington Ave"};
constexpr std::string_view kTitles[] = {"Mr.", "Mrs.", "Ms.", "Dr.", ""};

template <typename T, std::size_t N>
std::string_view Pick(const T (&list)[N], std::mt19937_64& r) {
  return list[std::uniform_int_distribution<std::size_t>(0, N - 1)(r)];
}

std::string Digits(int count, std::mt19937_64& r) {
  std::string s;
  for (int i = 0; i < count; ++i) s += static_cast<char>('0' + r() % 10);
  return s;
}

void Fill(records::AddressRecordBytes& bytes, std::string& key, std::mt19937_64& r) {
  records::AddressRecord a;
  a.Title = Pick(kTitles, r);
  a.LastName.Assign(std::string(Pick(kRoot, r)) + std::string(Pick(kEnding, r)));
  a.FirstName = Pick(kFirst, r);
  if (r() % 5 == 0) a.Company.Assign(std::string(Pick(kRoot, r)) + " Supply Co.");
  a.Street1.Assign(std::to_string(1 + r() % 9999) + " " + std::string(Pick(kStreets, r)));
  a.City = Pick(kCities, r);
  a.State = Pick(kStates, r);
  a.Zip.Assign(Digits(5, r));
  a.Phone.Assign(Digits(10, r));
  a.ToBytes(bytes);
  key = records::RecordKey(a).str();
}

}  // namespace

records::AddressRecordBytes MakeRecordAt(uint64_t seed, std::size_t i, std::string& key) {
  std::mt19937_64 r(seed * 0x9E3779B97F4A7C15u + i);
  records::AddressRecordBytes bytes{};
  Fill(bytes, key, r);
  return bytes;
}

ScatteredOrder::ScatteredOrder(std::size_t count) : n(count), a(2654435761u % count), c(count / 3) {
  while (std::gcd(a, n) != 1) ++a;
}

Workload MakeWorkload(std::size_t n, uint64_t seed) {
  std::mt19937_64 r(seed);
  Workload w;
  w.records.resize(n);
  w.keys.resize(n);
  for (std::size_t i = 0; i < n; ++i) Fill(w.records[i], w.keys[i], r);
  w.lookup_keys.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    w.lookup_keys.push_back(w.keys[std::uniform_int_distribution<std::size_t>(0, n - 1)(r)]);
  w.deletions.resize(n);
  std::iota(w.deletions.begin(), w.deletions.end(), std::size_t{0});
  std::shuffle(w.deletions.begin(), w.deletions.end(), r);
  w.deletions.resize(n / 2);
  w.deletion_keys.reserve(n / 2);
  for (std::size_t d : w.deletions) w.deletion_keys.push_back(w.keys[d]);
  return w;
}

}  // namespace bench
