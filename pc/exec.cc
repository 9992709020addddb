#include "pc/exec.h"

#include <array>

#include "host/dos_error.h"
#include "host/reader_pause.h"
#include "pc/bios.h"
#include "pc/console_output.h"
#include "pc/machine.h"

namespace pc {
namespace {

// The active text page and its cursor, to be put back after a child has
// written over them.
class SavedScreen {
 public:
  explicit SavedScreen(const Machine& machine)
      : cursor_(CursorOf(machine)), position_(machine.memory.Word(cursor_)) {
    machine.memory.Read(machine.VideoSegmentStart(), page_);
  }
  void PutBack(Machine& machine) const {
    machine.memory.Write(machine.VideoSegmentStart(), page_);
    machine.memory.SetWord(cursor_, position_);
  }

 private:
  static FarPtr CursorOf(const Machine& machine) {
    const int page = machine.memory.Byte(bios::kActivePage) & 7;
    return bios::kCursorPositions + static_cast<uint16_t>(2 * page);
  }
  std::array<uint8_t, kScreenFileSize> page_{};
  FarPtr cursor_;
  uint16_t position_;
};

}  // namespace

host::ExecResult RunCommand(Machine& machine, const std::string& program_path,
                            const std::vector<std::string>& args,
                            std::optional<ConsoleArea> console_area) {
  host::ExecResult result;
  std::array<uint8_t, kScreenFileSize> page{};
  machine.memory.Read(machine.VideoSegmentStart(), page);
  const host::TemporaryFile screen_file("velm-screen",
                                        {reinterpret_cast<const char*>(page.data()), page.size()});
  if (screen_file.error() != 0) {
    // No place for the page is no place to run the child either.
    result.error = host::DosErrorOfCreation(screen_file.error());
    return result;
  }
  const SavedScreen before(machine);
  ConsoleOutput console(machine, console_area);
  // The screen the child is handed is the one on the terminal while it runs,
  // whether or not it says anything.
  machine.front_end.Present();
  std::string said;
  result = host::RunProgram({.argv = {"/bin/sh", "-c", host::BuildCommandLine(program_path, args)},
                             .env = {{kScreenFileVariable, screen_file.path()}},
                             .input = std::string(),
                             .console =
                                 [&](std::string_view bytes) {
                                   said.append(bytes);
                                   console.Write(bytes);
                                   machine.front_end.Present();
                                 },
                             .ignore_interrupts = true});
  result.output = std::move(said);
  console.Flush();
  if (console.Wrote()) machine.front_end.HoldForReader(host::kDefaultReaderPauseMs);
  before.PutBack(machine);
  return result;
}

}  // namespace pc
