// Index files: made, opened, flushed and closed around the page cache.
#include "engine/engine.h"

namespace engine {

namespace {

// Clears the KeyIndex and binds it to the name, as MakeFile and OpenFile do
// for a data file.
void BindIndex(KeyIndex& index, std::string_view name, uint8_t key_length) {
  index = KeyIndex{};
  index.name.assign(name);
  index.record_length = PageSize(key_length);
}

}  // namespace

void Engine::ClipKey(const KeyIndex& index, std::string& key) {
  if (key.size() > index.KeyLength) key.resize(index.KeyLength);
}

void Engine::MakeIndex(KeyIndex& index, std::string_view name, uint8_t key_length, bool duplicates,
                       Creation creation) {
  EnterCall("MakeIndex");
  // Pages still cached for an index made or opened again belong to its old
  // file; they must reach it rather than the new one.
  if (index.is_open) ReleasePages(index);
  BindIndex(index, name, key_length);
  EngineError = creation == Creation::kNewOnly ? files_.CreateNew(name, index.handle)
                                               : files_.Create(name, index.handle);
  index.is_open = EngineError == 0;
  if (key_length > MaxKeyLen) EngineError = engine_error::kKeyTooLong;
  CheckIo(index, 0);
  InitHeader(index, index.record_length);
  index.AllowDuplicates = duplicates;
  index.KeyLength = key_length;
  LeaveCall();
}

void Engine::OpenIndex(KeyIndex& index, std::string_view name, uint8_t key_length,
                       bool duplicates) {
  EnterCall("OpenIndex");
  if (index.is_open) ReleasePages(index);
  BindIndex(index, name, key_length);
  EngineError = files_.Open(name, pc::OpenMode::kReadWrite, index.handle);
  EngineOk = EngineError == 0;
  if (EngineOk) {
    index.is_open = true;
    if (key_length > MaxKeyLen) {
      EngineError = engine_error::kKeyTooLong;
      CheckIo(index, 0);
    }
    // The repair after an unclean end rebuilds an index too short for its
    // header, as it does any damaged index.
    ReadHeader(index, engine_error::kIndexDamaged);
    if (index.RecLen != index.record_length) {
      EngineError = engine_error::kPageSizeDiffers;
      CheckIo(index, 0);
    }
    index.AllowDuplicates = duplicates;
    index.KeyLength = key_length;
    index.Root = index.StoredRoot;
    index.Level = 0;
  }
  LeaveCall();
}

void Engine::CloseIndex(KeyIndex& index) {
  EnterCall("CloseIndex");
  ReleasePages(index);
  index.StoredRoot = index.Root;
  CloseFile(index);
  LeaveCall();
}

void Engine::FlushIndex(KeyIndex& index) {
  EnterCall("FlushIndex");
  ReleasePages(index);
  index.StoredRoot = index.Root;
  FlushFile(index);
  LeaveCall();
}

}  // namespace engine
