// The DOS file service as the program sees it: each operation first lets the
// front end present the screen when a refresh is due. Long work (an import,
// an index rebuild) passes through here all the time, so what it writes on
// the screen is seen while it runs, as a PC's display showed video memory.
#pragma once

#include "pc/dos_files.h"
#include "pc/front_end.h"

namespace pc {

class PresentingFiles final : public DosFiles {
 public:
  PresentingFiles(DosFiles& files, FrontEnd& front_end) : files_(files), front_end_(front_end) {}

  uint16_t Create(std::string_view name, int& handle) override {
    return Due(), files_.Create(name, handle);
  }
  uint16_t CreateNew(std::string_view name, int& handle) override {
    return Due(), files_.CreateNew(name, handle);
  }
  uint16_t CreateReplacement(std::string_view name, int& handle) override {
    return Due(), files_.CreateReplacement(name, handle);
  }
  uint16_t Replace(int handle, Naming naming) override {
    return Due(), files_.Replace(handle, naming);
  }
  uint16_t Open(std::string_view name, OpenMode mode, int& handle) override {
    return Due(), files_.Open(name, mode, handle);
  }
  FileKind KindOf(std::string_view name) override { return files_.KindOf(name); }
  uint16_t Close(int handle) override { return Due(), files_.Close(handle); }
  IoResult Read(int handle, std::span<uint8_t> out) override {
    return Due(), files_.Read(handle, out);
  }
  IoResult Write(int handle, std::span<const uint8_t> in) override {
    return Due(), files_.Write(handle, in);
  }
  uint16_t Seek(int handle, uint64_t position) override {
    return Due(), files_.Seek(handle, position);
  }
  IoResult ReadAt(int handle, uint64_t position, std::span<uint8_t> out) override {
    return Due(), files_.ReadAt(handle, position, out);
  }
  IoResult WriteAt(int handle, uint64_t position, std::span<const uint8_t> in) override {
    return Due(), files_.WriteAt(handle, position, in);
  }
  IoResult WriteAtGather(int handle, uint64_t position,
                         std::span<const std::span<const uint8_t>> pieces) override {
    return Due(), files_.WriteAtGather(handle, position, pieces);
  }
  uint16_t Size(int handle, uint64_t& size) override { return Due(), files_.Size(handle, size); }
  uint16_t Commit(int handle) override { return Due(), files_.Commit(handle); }
  bool StillNamed(int handle) override { return files_.StillNamed(handle); }
  std::string LastFailure() const override { return files_.LastFailure(); }
  uint16_t Delete(std::string_view name) override { return Due(), files_.Delete(name); }
  uint16_t List(std::string_view directory, std::vector<DirEntry>& entries) override {
    return Due(), files_.List(directory, entries);
  }
  std::string CurrentDirectory() override { return files_.CurrentDirectory(); }
  LockOutcome LockDataBase(std::string_view name) override { return files_.LockDataBase(name); }
  uint16_t MarkDataBaseClosed() override { return files_.MarkDataBaseClosed(); }

 private:
  void Due() { front_end_.PresentIfDue(); }

  DosFiles& files_;
  FrontEnd& front_end_;
};

}  // namespace pc
