/*
 * Reads a folder of vCard files into FolderCards for the sync, and writes the text of the cards it
 * adds. ReadCardFolder lists the folder, reads each .vcf file up to a size limit and hands it to
 * ReadCardFile. ReadCardFile keeps a file only when it parses cleanly into exactly one card that
 * has a UID and converts to a record; any other file goes to left_alone with its reason. Cards
 * that share a UID are then taken out and left alone as well. NewCard and CardOfVersion build card
 * text from a record through RecordToVcard.
 */
#include "cardsync/card_folder.h"

#include <map>

#include "contacts/contact_record.h"
#include "contacts/vcard_contacts.h"
#include "host/folders.h"
#include "host/read_limited.h"
#include "records/record_fingerprint.h"
#include "vcard/address_card.h"
#include "vcard/content_line.h"
#include "vcard/vcard.h"

namespace cardsync {
namespace {

// One contact with a photo is some 10 to 300 KB; no card is near this.
constexpr std::size_t kLargestCard = std::size_t{16} << 20;

// A name needs at least one character before the extension, so ".vcf" alone is no card. Names
// starting with a dot are skipped, and the extension is compared in upper case, so "a.VcF" counts.
bool IsCardFile(std::string_view name) {
  if (name.size() < 5 || name.front() == '.') return false;  // a file being written
  return vcard::AsciiUpper(name.substr(name.size() - 4)) == ".VCF";
}

// The UID property of the card (the first, at the card's own level).
std::string FindUid(std::string_view bytes) {
  vcard::ContentLineReader reader(bytes);
  // BEGIN raises the depth and END lowers it, so a UID inside a card nested in this one (depth 2)
  // is not taken.
  int depth = 0;
  for (vcard::ContentLine line; reader.Next(line);) {
    if (line.name == "BEGIN") ++depth;
    if (line.name == "END") --depth;
    if (depth == 1 && line.name == "UID") {
      const std::vector<std::vector<std::string>> value =
          vcard::DecodeValue(line.value, false, "", false, false);
      // Only the first component of the first value is the UID; an empty value yields "", which
      // the caller treats as no UID.
      return value.empty() || value[0].empty() ? "" : value[0][0];
    }
  }
  return {};
}

}  // namespace

std::optional<FolderCard> ReadCardFile(std::string file, std::string bytes, std::string& problem) {
  const vcard::ParsedCards parsed = vcard::ParseVcards(bytes);
  if (!parsed.problems.empty()) {
    problem = "line " + std::to_string(parsed.problems.front().line_number) + ": " +
              parsed.problems.front().what;
    return std::nullopt;
  }
  if (parsed.cards.size() != 1) {
    problem = parsed.cards.empty() ? "holds no card"
                                   : "holds " + std::to_string(parsed.cards.size()) + " cards";
    return std::nullopt;
  }
  FolderCard card;
  card.uid = FindUid(bytes);
  if (card.uid.empty()) {
    problem = "has no UID";
    return std::nullopt;
  }
  // A card becomes a record as velmdb --import makes it one, so that a
  // contact imported before is the same record here.
  const contacts::ContactRecord converted =
      contacts::ContactToRecord(contacts::CardContact(parsed.cards.front()));
  if (!converted.written) {
    problem = converted.skip_reason;
    return std::nullopt;
  }
  card.record = converted.record;
  card.version = parsed.cards.front().version;
  card.fingerprint = records::ContactFingerprint(card.record);
  card.file = std::move(file);
  card.bytes = std::move(bytes);
  return card;
}

std::string ReadCardFolder(const std::string& folder, CardFolder& out) {
  std::vector<host::FolderEntry> entries;
  if (const int error = host::ListFolder(folder, entries); error != 0)
    return std::string(strerror(error));
  std::map<std::string, std::size_t> by_uid;
  std::set<std::string> doubled;
  for (const host::FolderEntry& e : entries) {
    if (e.is_directory || !IsCardFile(e.name)) continue;
    const host::LimitedRead read = host::ReadLimited(folder + "/" + e.name, kLargestCard);
    std::string problem;
    std::optional<FolderCard> card;
    if (read.ok())
      card = ReadCardFile(e.name, read.bytes, problem);
    else
      problem = read.problem;
    if (!card) {
      out.left_alone.emplace_back(e.name, problem);
      out.left_alone_files.insert(e.name);
      continue;
    }
    if (!by_uid.emplace(card->uid, out.cards.size()).second) doubled.insert(card->uid);
    out.cards.push_back(std::move(*card));
  }
  // Every card of a doubled UID is removed, the first one too: when a.vcf and b.vcf both hold UID
  // X, neither is synced and both are left alone.
  if (!doubled.empty())
    std::erase_if(out.cards, [&](const FolderCard& c) {
      if (!doubled.contains(c.uid)) return false;
      out.left_alone.emplace_back(c.file, "has the UID " + c.uid + ", as another file does");
      out.left_alone_files.insert(c.file);
      return true;
    });
  return {};
}

std::string CardFileName(std::string_view uid) { return std::string(uid) + ".vcf"; }

std::string NewCard(const records::AddressRecord& record, std::string_view uid,
                    std::string_view rev) {
  return vcard::RecordToVcard(record,
                              {vcard::CardStyle::Version::k30, std::string(uid), std::string(rev)});
}

std::string CardOfVersion(const records::AddressRecord& record, std::string_view version) {
  // A version starting with "4" gives vCard 4.0; any other version, "2.1" included, gives 3.0.
  return vcard::RecordToVcard(record, {version.starts_with("4") ? vcard::CardStyle::Version::k40
                                                                : vcard::CardStyle::Version::k30,
                                       "", ""});
}

}  // namespace cardsync
