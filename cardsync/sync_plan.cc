/*
 * Plans a sync as a list of Actions without changing anything. PlanSync first walks the links from
 * the last sync: it finds each link's record by number and its card by UID, then chooses a step
 * from which side is still there and which fingerprint has moved. It then pairs the records and
 * cards that no link claimed, using the import's same-contact key, and makes new cards and new
 * records of the rest. Each record and card is used by at most one action, which record_used and
 * card_used track.
 */
#include "cardsync/sync_plan.h"

#include <map>
#include <unordered_map>

#include "contacts/same_contact.h"
#include "records/trim_right.h"
#include "text/cp437.h"

namespace cardsync {
namespace {

// Fields that are equal once trailing blanks are dropped count as the same.
bool Same(std::initializer_list<std::pair<std::string_view, std::string_view>> fields) {
  for (const auto& [a, b] : fields)
    if (records::TrimmedRight(a) != records::TrimmedRight(b)) return false;
  return true;
}

}  // namespace

// Each flag marks a group of fields (name, company, address, phone) in which any one field
// differs.
vcard::OwnedParts DifferentParts(const records::AddressRecord& a, const records::AddressRecord& b) {
  vcard::OwnedParts p;
  p.name = !Same({{a.Title, b.Title}, {a.LastName, b.LastName}, {a.FirstName, b.FirstName}});
  p.company = !Same({{a.Company, b.Company}});
  p.address = !Same({{a.Street1, b.Street1},
                     {a.Street2, b.Street2},
                     {a.City, b.City},
                     {a.State, b.State},
                     {a.Zip, b.Zip}});
  p.phone = !Same({{a.Phone, b.Phone}, {a.Ext, b.Ext}});
  return p;
}

std::string ContactName(const records::AddressRecord& r) {
  const std::string last = records::TrimRight(r.LastName.view()),
                    first = records::TrimRight(r.FirstName.view());
  std::string name = last;
  // "Smith" and "John" give "Smith, John"; with no names, the company stands in.
  if (!first.empty()) name += (name.empty() ? "" : ", ") + first;
  if (name.empty()) name = records::TrimRight(r.Company.view());
  return text::Cp437ToUtf8(name);
}

Plan PlanSync(const SyncInput& in) {
  const std::vector<FolderCard>& cards = in.folder->cards;
  std::unordered_map<int32_t, int> record_at;
  for (std::size_t i = 0; i < in.records.size(); ++i)
    record_at[in.records[i].number] = static_cast<int>(i);
  std::unordered_map<std::string, int> card_of;
  for (std::size_t i = 0; i < cards.size(); ++i) card_of[cards[i].uid] = static_cast<int>(i);
  // A logged slot holds a new record unless it still holds the one removed
  // (the removal was cut short).
  std::set<int32_t> replaced;
  for (const book::Removal& r : in.removals) {
    const auto it = record_at.find(r.number);
    // A removal whose number still holds the removed fingerprint did not complete, so that slot
    // keeps its link.
    if (it != record_at.end() && in.records[it->second].fingerprint != r.fingerprint)
      replaced.insert(r.number);
  }

  Plan plan;
  std::vector<bool> record_used(in.records.size()), card_used(cards.size());
  const auto act = [&](Step step, int record, int card, const Link* link, std::string note = {}) {
    Action a;
    a.step = step;
    a.record = record;
    a.card = card;
    if (link) a.link = *link;
    a.note = std::move(note);
    if (record >= 0) record_used[static_cast<std::size_t>(record)] = true;
    if (card >= 0) card_used[static_cast<std::size_t>(card)] = true;
    plan.actions.push_back(std::move(a));
    // The pointer is used at once, before the next push_back can move the vector's elements.
    return &plan.actions.back();
  };

  for (const Link& link : in.links) {
    int r = -1, c = -1;
    if (const auto it = record_at.find(link.number);
        it != record_at.end() && !replaced.contains(link.number) && !record_used[it->second])
      r = it->second;
    if (const auto it = card_of.find(link.uid); it != card_of.end() && !card_used[it->second])
      c = it->second;
    // A card that is missing because its file was left alone is held, not taken as deleted, so an
    // unreadable card does not delete its record.
    if (c < 0 && in.folder->left_alone_files.contains(link.file)) {
      act(Step::kHold, r, -1, &link);
      continue;
    }
    const bool record_changed =
        r >= 0 && in.records[static_cast<std::size_t>(r)].fingerprint != link.record_fingerprint;
    const bool card_changed =
        c >= 0 && cards[static_cast<std::size_t>(c)].fingerprint != link.card_fingerprint;
    if (r < 0 && c < 0) {
      act(Step::kForget, -1, -1, &link);
    } else if (r >= 0 && c >= 0) {
      const RecordEntry& rec = in.records[static_cast<std::size_t>(r)];
      const FolderCard& card = cards[static_cast<std::size_t>(c)];
      if (!record_changed && !card_changed) {
        act(Step::kKeep, r, c, &link);
      } else if (record_changed && !card_changed) {
        // Example: the link holds fingerprints 1 and 2, the record is now 5 and the card is still
        // 2, so the card is rewritten from the record in the parts where they differ.
        act(Step::kCardFromRecord, r, c, &link)->parts = DifferentParts(card.record, rec.record);
      } else if (!record_changed) {
        act(Step::kRecordFromCard, r, c, &link);
      } else if (rec.fingerprint == card.fingerprint) {
        act(Step::kKeep, r, c, &link);
      } else if (in.prefer == Prefer::kVelmdb) {
        act(Step::kCardFromRecord, r, c, &link)->parts = DifferentParts(card.record, rec.record);
      } else if (in.prefer == Prefer::kCards) {
        act(Step::kRecordFromCard, r, c, &link);
      } else {
        act(Step::kHold, r, c, &link, "changed in VELMDB and in the card");
        ++plan.conflicts;
      }
    } else if (c >= 0) {
      // The record is gone, but a card edited since then wins and becomes a new record instead of
      // being deleted.
      if (card_changed)
        act(Step::kNewRecord, -1, c, &link, "deleted in VELMDB and changed in the card: kept");
      else
        act(Step::kDeleteCard, -1, c, &link);
    } else {
      if (record_changed)
        act(Step::kNewCard, r, -1, &link, "deleted in the cards and changed in VELMDB: kept");
      else
        act(Step::kDeleteRecord, r, -1, &link);
    }
  }

  // The rest, paired where they are the same contact: by the rule of the
  // import's duplicate check, so that a contact imported is found here.
  std::unordered_map<std::string, std::vector<int>> cards_by_key;
  for (std::size_t c = 0; c < cards.size(); ++c)
    if (!card_used[c])
      cards_by_key[contacts::SameContactKey(cards[c].record)].push_back(static_cast<int>(c));
  for (std::size_t r = 0; r < in.records.size(); ++r) {
    if (record_used[r]) continue;
    // Each leftover record takes the first unused card with its same-contact key, or gets a new
    // card.
    const auto it = cards_by_key.find(contacts::SameContactKey(in.records[r].record));
    int match = -1;
    if (it != cards_by_key.end())
      for (const int c : it->second)
        if (!card_used[static_cast<std::size_t>(c)]) {
          match = c;
          break;
        }
    act(match >= 0 ? Step::kLink : Step::kNewCard, static_cast<int>(r), match, nullptr);
  }
  // Cards that nothing claimed become new records.
  for (std::size_t c = 0; c < cards.size(); ++c)
    if (!card_used[c]) act(Step::kNewRecord, -1, static_cast<int>(c), nullptr);
  return plan;
}

}  // namespace cardsync
