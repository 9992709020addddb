// Adding a key: descend to the leaf, place the entry, and carry the middle
// entry of a split page up until a page has room or a new root takes it.
#include "engine/engine.h"

namespace engine {

// What one AddKey carries through its recursion.
struct Engine::InsertCall {
  KeyIndex& index;
  std::string_view key;
  int32_t rec;
  bool carry = false;
  EntryBytes carried{};
};

void Engine::AddKey(KeyIndex& index, int32_t rec, std::string& key) {
  EnterCall("AddKey");
  ClipKey(index, key);
  EngineOk = true;
  InsertCall call{index, key, rec};
  InsertKey(call, index.Root, 1);
  if (call.carry) {
    // The root split, or the tree was empty: a new root above the old one.
    const int32_t old_root = index.Root;
    const int s = AllocPage(index, index.Root);
    PageView root = Page(s);
    root.SetCount(1);
    root.SetLeftChild(old_root);
    root.PutEntry(1, call.carried);
    MarkDirty(s);
  }
  index.Level = 0;
  LeaveCall();
}

void Engine::InsertKey(InsertCall& call, int32_t p, int32_t level) {
  if (p == 0) {
    call.carry = true;
    call.carried = MakeEntry(call.rec, 0, call.key);
    return;
  }
  CheckDescent(call.index, level, p);
  const PageView page = Page(FetchPage(call.index, p));
  const PageSearch found = SearchPage(page, call.key, call.rec, call.index.AllowDuplicates);
  if (found.found) {
    EngineOk = false;
    call.carry = false;
    return;
  }
  InsertKey(call, page.Child(found.r), level + 1);
  if (call.carry) PlaceEntry(call, p, found.r);
}

void Engine::PlaceEntry(InsertCall& call, int32_t p, int r) {
  // The descent may have taken the page's slot: fetch it again.
  const int s = FetchPage(call.index, p);
  PageView page = Page(s);
  const int count = page.Count();
  if (count < PageCapacity) {
    page.MoveEntries(r + 2, r + 1, count - r);
    page.PutEntry(r + 1, call.carried);
    page.SetCount(count + 1);
    call.carry = false;
  } else {
    // Split: of the 61 entries in order the first 30 stay, the 31st goes up,
    // the last 30 go to the new right sibling.
    EntryBytes all[PageCapacity + 1];
    for (int i = 1; i <= r; ++i) page.GetEntry(i, all[i - 1]);
    all[r] = call.carried;
    for (int i = r + 1; i <= PageCapacity; ++i) page.GetEntry(i, all[i]);

    int32_t q = 0;
    const int qs = AllocPage(call.index, q);
    PageView right = Page(qs);
    for (int i = 1; i <= PageMinimum; ++i) page.PutEntry(i, all[i - 1]);
    for (int i = 1; i <= PageMinimum; ++i) right.PutEntry(i, all[PageMinimum + i]);
    page.SetCount(PageMinimum);
    right.SetCount(PageMinimum);
    EntryBytes middle = all[PageMinimum];
    right.SetLeftChild(EntryChild(middle));
    SetEntryChild(middle, q);
    call.carried = middle;
    MarkDirty(qs);
  }
  MarkDirty(s);
}

}  // namespace engine
