// Handing the envelope over to VELM, the envelope printer. Nothing travels
// with the hand-off: VELM reads the address block off the text screen, where
// PrintAddress has put it.
#pragma once

#include <string_view>

#include "resident/velm_printer.h"

namespace resident {

// The printer program among the program files, run when VELM is not resident.
constexpr std::string_view kVelmProgramName = "velm";
// Its argument on the first start in a run, and on every later one.
constexpr std::string_view kFirstStartArgument = "/C";
constexpr std::string_view kLaterStartArgument = "@@";
// The command a resident VELM is given: print the envelope on screen.
constexpr uint32_t kPrintCommand = 1;

// A resident VELM gets the print command through its command routine (ES:DI
// = its interface record). Otherwise velm is run from the program files'
// place (host::FindProgramFile, never the data folder) and waited for, with "/C" the first time
// in the run and "@@" afterwards, whatever became of the first start. Without either the box's own
// text asks for a key, and one key is taken. (VelmPrinter::HandToPrinter.)
//
// On Linux velm is a program of its own and no module answers the search on
// INT 16h, so a real run always takes the program path. The resident path
// stays: it is the hand-off convention the program keeps for a resident VELM,
// and the tests run it with one (testing/velm_module.h).

}  // namespace resident
