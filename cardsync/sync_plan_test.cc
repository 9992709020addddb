#include "cardsync/sync_plan.h"

#include <gtest/gtest.h>

#include <map>

#include "records/record_fingerprint.h"

namespace cardsync {
namespace {

records::AddressRecord Person(const char* last, const char* street = "12 Elm St") {
  records::AddressRecord r;
  r.LastName = last;
  r.FirstName = "Pat";
  r.Street1 = street;
  r.Zip = "12345";
  return r;
}

// Both sides and the links of a last sync, built up contact by contact.
struct Sides {
  // A contact linked at the last sync as `then`, in slot n and card uid.
  void Linked(int32_t n, const std::string& uid, const records::AddressRecord& then) {
    const uint64_t fp = records::ContactFingerprint(then);
    input.links.push_back({n, fp, fp, uid + ".vcf", uid});
  }
  void Record(int32_t n, const records::AddressRecord& now) {
    input.records.push_back({n, now, records::ContactFingerprint(now)});
  }
  void Card(const std::string& uid, const records::AddressRecord& now) {
    folder.cards.push_back({uid + ".vcf", uid, "3.0", "", now, records::ContactFingerprint(now)});
  }
  // Each contact's step, by record number or card uid.
  std::map<std::string, Step> Steps() {
    input.folder = &folder;
    plan = PlanSync(input);
    std::map<std::string, Step> out;
    for (const Action& a : plan.actions) {
      std::string who = a.record >= 0 ? "r" + std::to_string(input.records[a.record].number) : "";
      if (a.card >= 0) who += (who.empty() ? "" : "+") + folder.cards[a.card].uid;
      if (who.empty()) who = "link " + a.link.uid;
      out[who] = a.step;
    }
    return out;
  }
  SyncInput input;
  CardFolder folder;
  Plan plan;
};

using S = std::map<std::string, Step>;

TEST(PlanSync, FirstSyncLinksTheSameContactsAndAddsTheRest) {
  Sides s;
  s.Record(1, Person("Adams"));
  s.Record(2, Person("Baker"));
  s.Record(3, Person("Baker", "99 Oak Ave"));  // another Baker, ZIP the same
  s.Card("b", Person("BAKER"));
  s.Card("c", Person("Clark"));
  EXPECT_EQ(s.Steps(), (S{{"r1", Step::kNewCard},
                          {"r2+b", Step::kLink},
                          {"r3", Step::kNewCard},
                          {"c", Step::kNewRecord}}));
}

TEST(PlanSync, ChangesTravelAndConflictsStay) {
  const auto run = [](Prefer prefer) {
    Sides s;
    s.input.prefer = prefer;
    for (int n = 1; n <= 5; ++n) s.Linked(n, "u" + std::to_string(n), Person("Same"));
    s.Record(1, Person("Same"));
    s.Card("u1", Person("Same"));  // untouched
    s.Record(2, Person("Same", "2 New Rd"));
    s.Card("u2", Person("Same"));  // edited in VELMDB
    s.Record(3, Person("Same"));
    s.Card("u3", Person("Same", "3 New Rd"));  // edited in the card
    s.Record(4, Person("Same", "4 Here"));
    s.Card("u4", Person("Same", "4 There"));  // edited on both sides
    s.Record(5, Person("Same", "5 Both"));
    s.Card("u5", Person("Same", "5 Both"));  // edited alike
    const S steps = s.Steps();
    EXPECT_EQ(s.plan.conflicts, prefer == Prefer::kNeither ? 1 : 0);
    return steps;
  };
  S expected{{"r1+u1", Step::kKeep},
             {"r2+u2", Step::kCardFromRecord},
             {"r3+u3", Step::kRecordFromCard},
             {"r4+u4", Step::kHold},
             {"r5+u5", Step::kKeep}};
  EXPECT_EQ(run(Prefer::kNeither), expected);
  expected["r4+u4"] = Step::kCardFromRecord;
  EXPECT_EQ(run(Prefer::kVelmdb), expected);
  expected["r4+u4"] = Step::kRecordFromCard;
  EXPECT_EQ(run(Prefer::kCards), expected);
}

TEST(PlanSync, DeletionsTravelUnlessTheOtherSideChanged) {
  Sides s;
  for (int n = 1; n <= 5; ++n) s.Linked(n, "u" + std::to_string(n), Person("Gone"));
  s.Card("u1", Person("Gone"));              // record deleted, card untouched
  s.Card("u2", Person("Gone", "2 New Rd"));  // record deleted, card edited
  s.Record(3, Person("Gone"));               // card deleted, record untouched
  s.Record(4, Person("Gone", "4 New Rd"));   // card deleted, record edited
  // 5: gone on both sides
  EXPECT_EQ(s.Steps(), (S{{"u1", Step::kDeleteCard},
                          {"u2", Step::kNewRecord},
                          {"r3", Step::kDeleteRecord},
                          {"r4", Step::kNewCard},
                          {"link u5", Step::kForget}}));
  EXPECT_EQ(s.plan.conflicts, 0);
}

TEST(PlanSync, AReusedSlotHoldsANewRecordNotAnEditOfTheOld) {
  Sides s;
  s.Linked(1, "smith", Person("Smith"));
  s.Card("smith", Person("Smith"));
  // Smith removed in VELMDB, Jones added into the same slot.
  s.input.removals = {{1, records::ContactFingerprint(Person("Smith"))}};
  s.Record(1, Person("Jones"));
  EXPECT_EQ(s.Steps(), (S{{"smith", Step::kDeleteCard}, {"r1", Step::kNewCard}}));

  // A removal cut short before the record went: the record is still Smith's.
  Sides cut;
  cut.Linked(1, "smith", Person("Smith"));
  cut.Card("smith", Person("Smith"));
  cut.input.removals = {{1, records::ContactFingerprint(Person("Smith"))}};
  cut.Record(1, Person("Smith"));
  EXPECT_EQ(cut.Steps(), (S{{"r1+smith", Step::kKeep}}));
}

TEST(PlanSync, ACardLeftAloneHoldsItsRecordAndLink) {
  Sides s;
  s.Linked(1, "odd", Person("Odd"));
  s.Record(1, Person("Odd", "1 Changed Rd"));
  s.folder.left_alone.emplace_back("odd.vcf", "line 3: BEGIN:VCARD without its END:VCARD");
  s.folder.left_alone_files.insert("odd.vcf");
  EXPECT_EQ(s.Steps(), (S{{"r1", Step::kHold}}));
  EXPECT_EQ(s.plan.actions[0].link.uid, "odd");
}

TEST(DifferentParts, TellsEachOwnedPart) {
  records::AddressRecord a = Person("Lee"), b = a;
  b.Title = "Dr.";
  b.Zip = "12346";
  b.Tags[0] = "X";
  const vcard::OwnedParts p = DifferentParts(a, b);
  EXPECT_TRUE(p.name && p.address);
  EXPECT_FALSE(p.company || p.phone);
}

}  // namespace
}  // namespace cardsync
