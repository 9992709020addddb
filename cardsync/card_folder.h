// The folder of cards a sync works on (a vdir: one card per .vcf file, as
// vdirsyncer and khard keep it). Cards are known by their UID property,
// never by their file name: vdirsyncer names the files it pulls after
// random UUIDs when a UID holds characters such as "@".
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "records/address_record.h"

namespace cardsync {

struct FolderCard {
  std::string file;  // its name in the folder
  std::string uid;
  std::string version;            // its VERSION: "3.0", "4.0", "2.1"
  std::string bytes;              // as the file holds them
  records::AddressRecord record;  // what VELMDB reads of it
  uint64_t fingerprint = 0;       // ContactFingerprint of `record`
};

struct CardFolder {
  std::vector<FolderCard> cards;
  // Files left alone, each with why ("holds 2 cards", "no UID"); a card
  // whose UID another file holds too is left alone with it.
  std::vector<std::pair<std::string, std::string>> left_alone;
  std::set<std::string> left_alone_files;
};

// One file's card. Pure: nothing with `problem` set when the file is no
// card VELMDB can take.
std::optional<FolderCard> ReadCardFile(std::string file, std::string bytes, std::string& problem);

// Every .vcf file of `folder`; "" or why the folder cannot be read.
std::string ReadCardFolder(const std::string& folder, CardFolder& out);

// A card of a record the folder does not hold yet: vCard 3.0 with UID, FN,
// N and REV (what iCloud, Google, Nextcloud and Radicale all accept).
std::string NewCard(const records::AddressRecord& record, std::string_view uid,
                    std::string_view rev);
// The record written as a card of `version` (as an existing card is), for
// the card editor to take the owned properties from.
std::string CardOfVersion(const records::AddressRecord& record, std::string_view version);
// The file a new card is written to.
std::string CardFileName(std::string_view uid);

}  // namespace cardsync
