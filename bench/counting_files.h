// A DosFiles that counts the transfers it passes on, so that the benchmark
// can say how many reads and writes each phase cost the engine.
#pragma once

#include <cstdint>

#include "pc/dos_files.h"

namespace bench {

class CountingFiles final : public pc::DosFiles {
 public:
  explicit CountingFiles(pc::DosFiles& inner) : in_(inner) {}

  uint64_t reads = 0, writes = 0;

  uint16_t Create(std::string_view name, int& handle) override { return in_.Create(name, handle); }
  uint16_t CreateNew(std::string_view name, int& handle) override {
    return in_.CreateNew(name, handle);
  }
  uint16_t CreateReplacement(std::string_view name, int& handle) override {
    return in_.CreateReplacement(name, handle);
  }
  uint16_t Replace(int handle, Naming naming) override { return in_.Replace(handle, naming); }
  pc::FileKind KindOf(std::string_view name) override { return in_.KindOf(name); }
  pc::LockOutcome LockDataBase(std::string_view name) override { return in_.LockDataBase(name); }
  uint16_t MarkDataBaseClosed() override { return in_.MarkDataBaseClosed(); }
  uint16_t Open(std::string_view name, pc::OpenMode mode, int& handle) override {
    return in_.Open(name, mode, handle);
  }
  uint16_t Close(int handle) override { return in_.Close(handle); }
  pc::IoResult Read(int handle, std::span<uint8_t> out) override {
    ++reads;
    return in_.Read(handle, out);
  }
  pc::IoResult Write(int handle, std::span<const uint8_t> in) override {
    ++writes;
    return in_.Write(handle, in);
  }
  uint16_t Seek(int handle, uint64_t position) override { return in_.Seek(handle, position); }
  pc::IoResult ReadAt(int handle, uint64_t position, std::span<uint8_t> out) override {
    ++reads;
    return in_.ReadAt(handle, position, out);
  }
  pc::IoResult WriteAt(int handle, uint64_t position, std::span<const uint8_t> in) override {
    ++writes;
    return in_.WriteAt(handle, position, in);
  }
  pc::IoResult WriteAtGather(int handle, uint64_t position,
                             std::span<const std::span<const uint8_t>> pieces) override {
    ++writes;
    return in_.WriteAtGather(handle, position, pieces);
  }
  uint16_t Size(int handle, uint64_t& size) override { return in_.Size(handle, size); }
  uint16_t Commit(int handle) override { return in_.Commit(handle); }
  bool StillNamed(int handle) override { return in_.StillNamed(handle); }
  std::string LastFailure() const override { return in_.LastFailure(); }
  uint16_t Delete(std::string_view name) override { return in_.Delete(name); }
  uint16_t List(std::string_view directory, std::vector<pc::DirEntry>& entries) override {
    return in_.List(directory, entries);
  }
  std::string CurrentDirectory() override { return in_.CurrentDirectory(); }

 private:
  pc::DosFiles& in_;
};

}  // namespace bench
