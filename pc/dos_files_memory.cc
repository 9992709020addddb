#include <algorithm>

#include "formats/caseless_name.h"
#include "formats/lock_file.h"
#include "pc/dos_files.h"

namespace pc {

std::string_view TrimName(std::string_view name) {
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}

std::string MemoryDosFiles::Resolve(std::string_view name) const {
  const std::string exact(TrimName(name));
  if (files.count(exact)) return exact;
  std::vector<std::string_view> names;
  for (const auto& [n, _] : files) names.push_back(n);
  const std::string_view found = formats::PickCaseless(names, exact);
  return found.empty() ? exact : std::string(found);
}

MemoryDosFiles::OpenFile* MemoryDosFiles::Find(int handle) {
  auto it = open_.find(handle);
  return it == open_.end() ? nullptr : &it->second;
}

uint16_t MemoryDosFiles::Create(std::string_view name, int& handle) {
  const std::string n = Resolve(name);
  if (n.empty()) return dos_error::kPathNotFound;
  if (uint16_t e = Check(Op::kCreate, n)) return e;
  files[n].clear();
  handle = next_handle_++;
  open_[handle] = {n, OpenMode::kReadWrite, 0, n, {}};
  return 0;
}

uint16_t MemoryDosFiles::CreateNew(std::string_view name, int& handle) {
  const std::string n = Resolve(name);
  if (files.count(n) || special.count(n)) return dos_error::kFileExists;
  return Create(n, handle);
}

uint16_t MemoryDosFiles::CreateReplacement(std::string_view name, int& handle) {
  const std::string target = Resolve(name);
  if (target.empty()) return dos_error::kPathNotFound;
  if (uint16_t e = Check(Op::kCreate, target)) return e;
  const std::size_t slash = target.rfind('/') + 1;  // 0 when there is none
  const std::string temporary =
      target.substr(0, slash) + "." + target.substr(slash) + ".new" + std::to_string(next_handle_);
  files[temporary].clear();
  handle = next_handle_++;
  open_[handle] = {temporary, OpenMode::kWrite, 0, temporary, target};
  return 0;
}

uint16_t MemoryDosFiles::Replace(int handle, Naming naming) {
  OpenFile* f = Find(handle);
  if (!f || f->replaces.empty()) return dos_error::kInvalidHandle;
  const OpenFile replacement = *f;
  open_.erase(handle);
  uint16_t error = Check(Op::kCommit, replacement.replaces);
  if (error == 0 && naming == Naming::kNewOnly &&
      (files.count(replacement.replaces) || special.count(replacement.replaces)))
    error = dos_error::kFileExists;
  if (error == 0) files[replacement.replaces] = std::move(files[replacement.name]);
  files.erase(replacement.name);
  return error;
}

bool MemoryDosFiles::StillNamed(int handle) {
  const OpenFile* f = Find(handle);
  return !f || f->name == f->opened_as;
}

void MemoryDosFiles::MoveAway(std::string_view name) {
  const std::string n = Resolve(name);
  auto it = files.find(n);
  if (it == files.end()) return;
  const std::string moved = "(moved " + std::to_string(++moved_) + ") " + n;
  files[moved] = std::move(it->second);
  files.erase(n);
  for (auto& [h, f] : open_)
    if (f.name == n) f.name = moved;
}

FileKind MemoryDosFiles::KindOf(std::string_view name) {
  const std::string n = Resolve(name);
  if (auto it = special.find(n); it != special.end()) return it->second;
  return files.count(n) ? FileKind::kRegular : FileKind::kMissing;
}

LockOutcome MemoryDosFiles::LockDataBase(std::string_view name) {
  const std::string n = Resolve(name);
  if (auto it = locked_elsewhere.find(n); it != locked_elsewhere.end())
    return {LockOutcome::Kind::kInUse, false, it->second, 0, {}};
  if (uint16_t e = Check(Op::kLock, n)) return {LockOutcome::Kind::kFailed, false, 0, e, {}};
  auto& bytes = files[n];
  const formats::LockContent before = formats::ParseLockContent(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  const std::string line = formats::LockOpenLine(pid);
  bytes.assign(line.begin(), line.end());
  held_lock_ = n;
  return {LockOutcome::Kind::kTaken, before.open, 0, 0, {}};
}

uint16_t MemoryDosFiles::MarkDataBaseClosed() {
  if (held_lock_.empty()) return dos_error::kInvalidHandle;
  if (uint16_t e = Check(Op::kLock, held_lock_)) return e;
  files[held_lock_].assign(formats::LockClosedLine.begin(), formats::LockClosedLine.end());
  return 0;
}

uint16_t MemoryDosFiles::Open(std::string_view name, OpenMode mode, int& handle) {
  const std::string n = Resolve(name);
  if (uint16_t e = Check(Op::kOpen, n)) return e;
  if (special.count(n)) return dos_error::kAccessDenied;
  if (!files.count(n)) return dos_error::kFileNotFound;
  handle = next_handle_++;
  open_[handle] = {n, mode, 0, n, {}};
  return 0;
}

uint16_t MemoryDosFiles::Close(int handle) {
  OpenFile* f = Find(handle);
  if (!f) return dos_error::kInvalidHandle;
  if (!f->replaces.empty()) {  // never given its name: thrown away
    files.erase(f->name);
    open_.erase(handle);
    return 0;
  }
  if (uint16_t e = Check(Op::kClose, f->name)) return e;
  open_.erase(handle);
  return 0;
}

IoResult MemoryDosFiles::Read(int handle, std::span<uint8_t> out) {
  OpenFile* f = Find(handle);
  if (!f) return {dos_error::kInvalidHandle, 0};
  IoResult r = ReadAt(handle, f->position, out);
  f->position += r.count;
  return r;
}

IoResult MemoryDosFiles::Write(int handle, std::span<const uint8_t> in) {
  OpenFile* f = Find(handle);
  if (!f) return {dos_error::kInvalidHandle, 0};
  IoResult r = WriteAt(handle, f->position, in);
  f->position += r.count;
  return r;
}

uint16_t MemoryDosFiles::Seek(int handle, uint64_t position) {
  OpenFile* f = Find(handle);
  if (!f) return dos_error::kInvalidHandle;
  if (uint16_t e = Check(Op::kSeek, ShownName(*f))) return e;
  f->position = position;
  return 0;
}

IoResult MemoryDosFiles::ReadAt(int handle, uint64_t position, std::span<uint8_t> out) {
  OpenFile* f = Find(handle);
  if (!f) return {dos_error::kInvalidHandle, 0};
  if (f->mode == OpenMode::kWrite) return {dos_error::kAccessDenied, 0};
  const uint16_t e = Check(Op::kRead, ShownName(*f));
  if (e == kShortTransfer) return {0, 0};
  if (e) return {e, 0};
  const auto& data = files[f->name];
  if (position >= data.size()) return {0, 0};
  const std::size_t n = std::min<std::size_t>(out.size(), data.size() - position);
  std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(position), n, out.begin());
  return {0, n};
}

IoResult MemoryDosFiles::WriteAt(int handle, uint64_t position, std::span<const uint8_t> in) {
  OpenFile* f = Find(handle);
  if (!f) return {dos_error::kInvalidHandle, 0};
  if (f->mode == OpenMode::kRead) return {dos_error::kAccessDenied, 0};
  const uint16_t e = Check(Op::kWrite, ShownName(*f));
  if (e == kShortTransfer) return {0, 0};
  if (e) return {e, 0};
  auto& data = files[f->name];
  if (data.size() < position + in.size()) data.resize(position + in.size());
  std::copy(in.begin(), in.end(), data.begin() + static_cast<std::ptrdiff_t>(position));
  return {0, in.size()};
}

uint16_t MemoryDosFiles::Size(int handle, uint64_t& size) {
  OpenFile* f = Find(handle);
  if (!f) return dos_error::kInvalidHandle;
  if (uint16_t e = Check(Op::kSize, ShownName(*f))) return e;
  size = files[f->name].size();
  return 0;
}

uint16_t MemoryDosFiles::Commit(int handle) {
  OpenFile* f = Find(handle);
  if (!f) return dos_error::kInvalidHandle;
  return Check(Op::kCommit, ShownName(*f));
}

uint16_t MemoryDosFiles::Delete(std::string_view name) {
  const std::string n = Resolve(name);
  if (uint16_t e = Check(Op::kDelete, n)) return e;
  return files.erase(n) ? 0 : dos_error::kFileNotFound;
}

uint16_t MemoryDosFiles::List(std::string_view directory, std::vector<DirEntry>& entries) {
  entries.clear();
  std::string prefix(TrimName(directory));
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  for (const auto& [n, _] : files) {
    if (n.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = n.substr(prefix.size());
    const auto slash = rest.find('/');
    if (slash == std::string::npos) {
      entries.push_back({rest, false});
    } else {
      DirEntry d{rest.substr(0, slash), true};
      if (std::none_of(entries.begin(), entries.end(),
                       [&](const DirEntry& e) { return e.name == d.name; }))
        entries.push_back(d);
    }
  }
  return 0;
}

}  // namespace pc
