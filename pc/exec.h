// The kit's exec facility: running another program while this one waits.
//
// RunCommand is what the PC did through the command processor: the child
// finds the text screen as it was left. Here the child cannot look into the
// emulated video memory, so the active text page is handed over as a file
// whose path is in the environment variable VELM_SCREEN (its layout:
// formats/address_page.h).
//
// The file exists only while the child runs. The command line is run by
// /bin/sh -c with every word single-quoted, so no character of a program
// path or argument can change what the shell runs.
//
// The terminal stays on the program's screen while the child runs: what the
// child writes to its standard output and error appears on the emulated
// screen at the cursor, as console output did on the PC (console_output.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/address_page.h"
#include "host/run_program.h"
#include "pc/console_output.h"

namespace pc {

class Machine;

// The screen page handed over (formats/address_page.h).
constexpr const char* kScreenFileVariable = formats::kScreenPageVariable;
constexpr std::size_t kScreenFileSize = formats::kPageBytes;

// Runs program_path with args through /bin/sh -c and waits: writes the
// active text page to a temporary file named in VELM_SCREEN, writes what the
// child says into the screen as it comes (the child reads an empty standard
// input: the keyboard stays this program's), ignores SIGINT and SIGQUIT
// meanwhile as the child's parent should, and removes the file after. When
// the child has said something, the reader is given a moment
// (FrontEnd::HoldForReader, kDefaultReaderPauseMs); then the page and the
// cursor are put back as they were before the child ran. A temporary file
// that cannot be written is reported as the error of a child that could not
// be started, and the child is not run. Given `console_area`, what the child
// says stays inside that area (console_output.h). The result's `output` is
// all the child said, standard output and error together.
host::ExecResult RunCommand(Machine& machine, const std::string& program_path,
                            const std::vector<std::string>& args,
                            std::optional<ConsoleArea> console_area = std::nullopt);

}  // namespace pc
