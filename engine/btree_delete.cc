// Removing a key: take it out of its leaf, or replace it in an inner page by
// its predecessor, then mend every page left with 29 entries by borrowing
// from a sibling or merging with it, on the way back up.
#include "engine/engine.h"

namespace engine {

// What one DeleteKey carries through its recursion: `shrunk` tells that the
// page just left holds fewer than PageMinimum entries; `p` and `k` name the
// inner entry that the predecessor replaces.
struct Engine::DeleteCall {
  KeyIndex& index;
  std::string_view key;
  int32_t rec;
  bool shrunk = false;
  int32_t p = 0;
  int k = 0;
};

void Engine::DeleteKey(KeyIndex& index, int32_t& rec, std::string& key) {
  EnterCall("DeleteKey");
  ClipKey(index, key);
  EngineOk = true;
  DeleteCall call{index, key, rec};
  RemoveKey(call, index.Root, 1);
  rec = call.rec;
  if (call.shrunk) {
    const int s = FetchPage(index, index.Root);
    if (Page(s).Count() == 0) {
      // The tree loses a level, or becomes empty.
      index.Root = Page(s).LeftChild();
      FreePage(s);
    }
  }
  index.Level = 0;
  LeaveCall();
}

void Engine::RemoveKey(DeleteCall& call, int32_t p, int32_t level) {
  if (p == 0) {
    EngineOk = false;
    call.shrunk = false;
    return;
  }
  CheckDescent(call.index, level, p);
  const int s = FetchPage(call.index, p);
  PageView page = Page(s);
  const PageSearch found = SearchPage(page, call.key, call.rec, call.index.AllowDuplicates);
  const int r = found.r;
  const int32_t q = page.Child(r);
  if (found.found) {
    call.rec = page.RecNo(found.k);
    if (q == 0) {
      const int count = page.Count() - 1;
      page.MoveEntries(found.k, found.k + 1, count - found.k + 1);
      page.SetCount(count);
      call.shrunk = count < PageMinimum;
      MarkDirty(s);
      return;
    }
    call.p = p;
    call.k = found.k;
    RemovePredecessor(call, q, level + 1);
  } else {
    RemoveKey(call, q, level + 1);
  }
  if (call.shrunk) Rebalance(call, p, q, r);
}

void Engine::RemovePredecessor(DeleteCall& call, int32_t s, int32_t level) {
  CheckDescent(call.index, level, s);
  const int ss = FetchPage(call.index, s);
  const int count = Page(ss).Count();
  // Only a damaged page can be empty here: it has no last entry to give.
  if (count == 0) IndexDamaged(call.index, s);
  const int32_t t = Page(ss).Child(count);
  if (t != 0) {
    RemovePredecessor(call, t, level + 1);
    if (call.shrunk) Rebalance(call, s, t, count);
    return;
  }
  const int ps = FetchPage(call.index, call.p);
  PageView leaf = Page(ss);
  PageView inner = Page(ps);
  leaf.SetChild(count, inner.Child(call.k));
  EntryBytes last;
  leaf.GetEntry(count, last);
  inner.PutEntry(call.k, last);
  leaf.SetCount(count - 1);
  call.shrunk = count - 1 < PageMinimum;
  MarkDirty(ps);
  MarkDirty(ss);
}

void Engine::Rebalance(DeleteCall& call, int32_t a, int32_t b, int c) {
  KeyIndex& index = call.index;
  const int as = FetchPage(index, a);
  const int bs = FetchPage(index, b);
  PageView parent = Page(as);
  PageView page = Page(bs);
  // The page lost one entry from PageMinimum, and its sibling holds at least
  // PageMinimum; anything else is a damaged file, whose entries past their
  // page's count must not be taken into the tree.
  if (parent.Count() < 1) IndexDamaged(index, a);
  if (page.Count() != PageMinimum - 1) IndexDamaged(index, b);
  const auto fetch_sibling = [&](int32_t s) {
    const int slot = FetchPage(index, s);
    if (Page(slot).Count() < PageMinimum) IndexDamaged(index, s);
    return slot;
  };
  EntryBytes e;
  if (c < parent.Count()) {
    // A right sibling: the separator comes down to the end of the page.
    ++c;
    const int32_t s = parent.Child(c);
    const int ss = fetch_sibling(s);
    PageView sib = Page(ss);
    const int k = (sib.Count() - (PageMinimum - 1)) / 2;
    parent.GetEntry(c, e);
    SetEntryChild(e, sib.LeftChild());
    page.PutEntry(PageMinimum, e);
    if (k > 0) {
      for (int i = 1; i < k; ++i) {
        sib.GetEntry(i, e);
        page.PutEntry(PageMinimum + i, e);
      }
      sib.GetEntry(k, e);
      sib.SetLeftChild(EntryChild(e));
      SetEntryChild(e, s);
      parent.PutEntry(c, e);
      sib.MoveEntries(1, k + 1, sib.Count() - k);
      sib.SetCount(sib.Count() - k);
      page.SetCount(PageMinimum - 1 + k);
      call.shrunk = false;
      MarkDirty(ss);
    } else {
      for (int i = 1; i <= PageMinimum; ++i) {
        sib.GetEntry(i, e);
        page.PutEntry(PageMinimum + i, e);
      }
      parent.MoveEntries(c, c + 1, parent.Count() - c);
      page.SetCount(PageCapacity);
      parent.SetCount(parent.Count() - 1);
      FreePage(ss);
      call.shrunk = parent.Count() < PageMinimum;
    }
    MarkDirty(bs);
  } else {
    // The last child: its left sibling gives or takes.
    const int32_t s = parent.Child(c - 1);
    const int ss = fetch_sibling(s);
    PageView sib = Page(ss);
    int m = sib.Count() + 1;
    const int k = (sib.Count() - (PageMinimum - 1)) / 2;
    if (k > 0) {
      page.MoveEntries(1 + k, 1, PageMinimum - 1);
      parent.GetEntry(c, e);
      SetEntryChild(e, page.LeftChild());
      page.PutEntry(k, e);
      m -= k;
      for (int i = 1; i < k; ++i) {
        sib.GetEntry(m + i, e);
        page.PutEntry(i, e);
      }
      page.SetLeftChild(sib.Child(m));
      sib.GetEntry(m, e);
      SetEntryChild(e, b);
      parent.PutEntry(c, e);
      sib.SetCount(m - 1);
      page.SetCount(PageMinimum - 1 + k);
      call.shrunk = false;
      MarkDirty(bs);
    } else {
      parent.GetEntry(c, e);
      SetEntryChild(e, page.LeftChild());
      sib.PutEntry(m, e);
      for (int i = 1; i < PageMinimum; ++i) {
        page.GetEntry(i, e);
        sib.PutEntry(m + i, e);
      }
      sib.SetCount(PageCapacity);
      parent.SetCount(parent.Count() - 1);
      FreePage(bs);
      call.shrunk = parent.Count() < PageMinimum;
    }
    MarkDirty(ss);
  }
  MarkDirty(as);
}

}  // namespace engine
