// The links file, VELMDB.SYN beside the data base: which record goes with
// which card of the folder the data base is synced with, and what both said
// when they were last synced. Text, LF line ends, written whole to a new
// file and renamed over the old one, so a crash leaves the old or the new.
//
//   line 1   "VELMDB sync links 1"
//   line 2   "folder " and the folder's absolute path
//   line 3   "removals " size, blank, hash: how many bytes of the removal
//            log (book/removal_log.h) this sync has read and their FNV-1a
//            hash in 16 hex digits; a log that still begins with them
//            counts only from there on
//   then one line per link, fields separated by one blank:
//
//   | field | meaning                                                    |
//   |-------|------------------------------------------------------------|
//   | 1     | record number in VELMDB.DAT, decimal                       |
//   | 2     | ContactFingerprint of the record as last synced, 16 hex    |
//   | 3     | ContactFingerprint of the card as last synced, 16 hex      |
//   | 4     | the card's file name in the folder                         |
//   | 5     | the card's UID (the rest of the line)                      |
//
// In the path, the file name and the UID, "%", a blank (in the file name),
// and bytes below 20h are written as "%" and two hex digits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cardsync {

struct Link {
  int32_t number = 0;
  uint64_t record_fingerprint = 0;
  uint64_t card_fingerprint = 0;
  std::string file;
  std::string uid;
  bool operator==(const Link&) const = default;
};

struct Links {
  std::string folder;
  uint64_t removals_read = 0;  // bytes of the removal log
  uint64_t removals_hash = 0;  // FNV-1a of them
  std::vector<Link> links;
  bool operator==(const Links&) const = default;
};

std::string FormatLinks(const Links& links);
// Nothing, with `problem` set ("line 4: ..."), when the bytes are not a
// links file.
std::optional<Links> ParseLinks(std::string_view bytes, std::string& problem);

}  // namespace cardsync
