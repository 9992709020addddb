// What a sync between the data base and a folder of cards is to do, worked
// out from both sides and the links of the last sync before anything is
// touched, so that a dry run can list it and a sync that would delete too
// much can stop. Pure.
//
// The rules, for a record and a card linked at the last sync:
//   changed on one side only       the other side takes the change
//   changed on both, the same way  nothing but the link
//   changed on both, differently   a conflict: listed, neither side
//                                  touched, unless `prefer` says which wins
//   deleted on one side, unchanged on the other   deleted there too
//   deleted on one side, changed on the other     kept: the change wins
//                                                 (a new record or card)
//   gone on both sides             the link goes
// A card that is there but cannot be read is left alone, and so is what it
// is linked to. A record's slot that the removal log names, and whose
// record is no longer the one removed, holds a new record. Records and
// cards without a link are paired when they are the same contact
// (contacts/same_contact.h), which links them as they are; the others
// become a new card or a new record.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "book/removal_log.h"
#include "cardsync/card_folder.h"
#include "cardsync/links_file.h"
#include "records/address_record.h"
#include "vcard/card_editor.h"

namespace cardsync {

enum class Prefer { kNeither, kVelmdb, kCards };

struct RecordEntry {
  int32_t number = 0;
  records::AddressRecord record;
  uint64_t fingerprint = 0;
};

struct SyncInput {
  std::vector<RecordEntry> records;  // the records in use
  const CardFolder* folder = nullptr;
  std::vector<Link> links;
  std::vector<book::Removal> removals;  // those not read by the last sync
  Prefer prefer = Prefer::kNeither;
};

enum class Step {
  kKeep,  // nothing to do; the link stays (with the fingerprints now)
  kHold,  // a conflict or a card left alone: the old link stays as it was
  kLink,  // the same contact on both sides, not linked yet
  kCardFromRecord,
  kRecordFromCard,
  kNewCard,
  kNewRecord,
  kDeleteCard,
  kDeleteRecord,
  kForget,  // gone on both sides
};

struct Action {
  Step step = Step::kKeep;
  int record = -1;          // index into SyncInput::records
  int card = -1;            // index into the folder's cards
  Link link;                // the link of the last sync, where there was one
  vcard::OwnedParts parts;  // kCardFromRecord: what the card is to take
  std::string note;         // why a contact is kept or held ("changed in VELMDB and in the card")
};

struct Plan {
  std::vector<Action> actions;
  int conflicts = 0;
};

Plan PlanSync(const SyncInput& input);

// The parts of a contact that differ between two records.
vcard::OwnedParts DifferentParts(const records::AddressRecord& a, const records::AddressRecord& b);

// "Smith, John", or the company, for messages (UTF-8).
std::string ContactName(const records::AddressRecord& record);

}  // namespace cardsync
