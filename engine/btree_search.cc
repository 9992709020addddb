// Finding keys and stepping through the key order. The current position is
// the trail of (page, entry) steps from the root; it may end in an inner page.
#include "engine/engine.h"

namespace engine {

namespace {

void TakeEntry(const PageView& page, int entry, int32_t& rec, std::string& key) {
  rec = page.RecNo(entry);
  key.assign(page.Key(entry));
}

bool LevelInRange(const KeyIndex& index) { return index.Level > 0 && index.Level <= TrailDepth; }

}  // namespace

void Engine::LocateKey(KeyIndex& index, int32_t& rec, std::string& key) {
  ClipKey(index, key);
  EngineOk = false;
  index.Level = 0;
  int32_t p = index.Root;
  while (p != 0 && !EngineOk) {
    PushTrail(index, p, 0);
    PageView page = Page(FetchPage(index, p));
    // Record number 0 sorts before every duplicate of the key.
    const PageSearch found = SearchPage(page, key, 0, index.AllowDuplicates);
    int r = found.r;
    if (found.found) {
      rec = page.RecNo(found.k);
      r = found.k;
      EngineOk = true;
    }
    p = page.Child(r);
    index.Trail[index.Level].EntryNo = r;
  }
  if (!EngineOk && index.Level > 0) {
    // Back up to the greatest entry smaller than the key, if there is one.
    while (index.Level > 1 && index.Trail[index.Level].EntryNo == 0) --index.Level;
    if (index.Trail[index.Level].EntryNo == 0) index.Level = 0;
  }
}

void Engine::SearchKey(KeyIndex& index, int32_t& rec, std::string& key) {
  EnterCall("SearchKey");
  LocateKey(index, rec, key);
  if (!EngineOk) NextKey(index, rec, key);
  LeaveCall();
}

void Engine::NextKey(KeyIndex& index, int32_t& rec, std::string& key) {
  EnterCall("NextKey");
  int32_t p = index.Root;
  int s = 0;
  if (LevelInRange(index)) {
    const TrailStep& at = index.Trail[index.Level];
    s = FetchPage(index, at.PageNo);
    if (at.EntryNo >= 0 && at.EntryNo <= Page(s).Count()) {
      p = Page(s).Child(at.EntryNo);
    } else {
      index.Level = 0;  // a position no page holds any more: start afresh
    }
  } else {
    index.Level = 0;
  }
  // Down to the leftmost entry of the subtree right of the position.
  while (p != 0) {
    PushTrail(index, p, 0);
    s = FetchPage(index, p);
    p = Page(s).LeftChild();
  }
  if (index.Level != 0) {
    // Up past the pages whose entries are all behind.
    while (index.Level > 1 && index.Trail[index.Level].EntryNo >= Page(s).Count()) {
      --index.Level;
      s = FetchPage(index, index.Trail[index.Level].PageNo);
    }
    TrailStep& at = index.Trail[index.Level];
    if (at.EntryNo >= 0 && at.EntryNo < Page(s).Count()) {
      ++at.EntryNo;
      TakeEntry(Page(s), at.EntryNo, rec, key);
    } else {
      index.Level = 0;
    }
  }
  EngineOk = index.Level != 0;
  LeaveCall();
}

void Engine::PrevKey(KeyIndex& index, int32_t& rec, std::string& key) {
  EnterCall("PrevKey");
  int32_t p = index.Root;
  int s = 0;
  if (LevelInRange(index)) {
    TrailStep& at = index.Trail[index.Level];
    s = FetchPage(index, at.PageNo);
    if (at.EntryNo >= 1 && at.EntryNo <= Page(s).Count()) {
      --at.EntryNo;
      p = Page(s).Child(at.EntryNo);
    } else {
      index.Level = 0;  // a position no page holds any more: start afresh
    }
  } else {
    index.Level = 0;
  }
  // Down to the rightmost entry of the subtree left of the position.
  while (p != 0) {
    s = FetchPage(index, p);
    const int count = Page(s).Count();
    PushTrail(index, p, count);
    p = Page(s).Child(count);
  }
  if (index.Level != 0) {
    // Up past the pages whose entries are all ahead.
    while (index.Level > 1 && index.Trail[index.Level].EntryNo <= 0) {
      --index.Level;
      s = FetchPage(index, index.Trail[index.Level].PageNo);
    }
    const TrailStep& at = index.Trail[index.Level];
    if (at.EntryNo > 0 && at.EntryNo <= Page(s).Count()) {
      TakeEntry(Page(s), at.EntryNo, rec, key);
    } else {
      index.Level = 0;
    }
  }
  EngineOk = index.Level != 0;
  LeaveCall();
}

}  // namespace engine
