// One run of velm, the envelope printer that VELMDB starts for F7, F8 and
// F9: it reads the address block from the screen page VELMDB hands over,
// lays it out on an envelope, makes a PDF of it, and sends it to the
// printer or keeps it as a numbered file.
//
// Arguments (VELMDB passes exactly one):
//   /C   the first envelope of a VELMDB session: velm checks its set-up and
//        says which printer it uses (or where it saves envelopes) and what
//        in velm.conf it did not understand, then prints.
//   @@   a further envelope of the same session: velm prints and says only
//        where the envelope went.
//   none as /C, for a run by hand.
//   --batch FILE [options]  a run of envelopes or labels from an export file
//        (batch_run.h).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace velm {

struct Invocation {
  std::vector<std::string> args;
  std::string screen_file;     // the path in VELM_SCREEN; "" when it is not set
  std::string program_dir;     // where saved envelopes go: VELMDB's data folder, with "/"
  std::string settings_file;   // velm.conf; "" for <program_dir>velm.conf
  std::string zip_table_file;  // zipcodes.tsv beside the program; "" when not found
};

namespace exit_code {
constexpr int kDone = 0;          // printed or saved
constexpr int kNoAddress = 1;     // the screen holds no address: nothing printed
constexpr int kUsage = 2;         // arguments not understood
constexpr int kNoScreen = 3;      // no screen page to read
constexpr int kFailed = 4;        // neither printed nor saved
constexpr int kSavedInstead = 5;  // the printer refused it; saved as a file
}  // namespace exit_code

// The whole help (--help), and the two lines for a command line not understood.
void WriteUsage(std::ostream& out);
void WriteShortUsage(std::ostream& err);

// Whether the words ask for a run (--batch, --return-labels, --calibrate,
// --labels list) rather than one envelope of VELMDB's screen.
bool IsBatchRun(const std::vector<std::string>& args);

// Runs velm; messages for the user go to `out`, problems to `err`.
int RunVelm(const Invocation& invocation, std::ostream& out, std::ostream& err);

}  // namespace velm
