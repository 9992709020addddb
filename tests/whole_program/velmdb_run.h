// Runs the whole of VELMDB in-process on a headless machine: a key script
// in, the screen, the bells and the files out. Every run starts from the
// files given, so a test can stop the program at any moment (the script runs
// out: exit code 124) and look at the screen just then.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/velmdb.h"
#include "frontends/headless_rig.h"
#include "pc/halt.h"
#include "records/address_record.h"

namespace whole_program {

using Files = std::map<std::string, std::vector<uint8_t>>;

struct Outcome {
  int exit_code = -1;
  std::string screen;  // 25 lines of UTF-8
  int bells = 0;
  Files files;
  frontends::HeadlessFrontEnd* front_end = nullptr;  // valid while the Session lives
};

class Session {
 public:
  Session(const std::string& keys, const Files& files = {},
          std::vector<std::string> parameters = {}, std::string zip_table = "")
      : rig_(keys) {
    rig_.files.files = files;
    app::Velmdb velmdb(rig_.machine, {std::move(parameters), std::move(zip_table)});
    try {
      velmdb.Run();
    } catch (const pc::HaltRequest& h) {
      outcome_.exit_code = h.code;
    }
    outcome_.screen = rig_.screen.Dump();
    outcome_.bells = rig_.screen.bells();
    outcome_.files = rig_.files.files;
    outcome_.front_end = &rig_.screen;
  }

  const Outcome& operator*() const { return outcome_; }
  const Outcome* operator->() const { return &outcome_; }
  // Screen rows as code page 437 text, and cell attributes (1-based).
  std::string Row(int row) const { return rig_.screen.RowText(row); }
  frontends::Cell CellAt(int col, int row) const { return rig_.screen.CellAt(col, row); }

 private:
  frontends::HeadlessRig rig_;
  Outcome outcome_;
};

// A data base in program directory /prog/ holding the given records, each
// indexed under its name key, as VELMDB would leave it after Quit.
Files DataBaseOf(const std::vector<records::AddressRecord>& recs,
                 const std::vector<int32_t>& deleted = {});

records::AddressRecord Person(const std::string& last, const std::string& first,
                              const std::string& city = "", const std::string& tag = "");

// The records in use in a data file, in record order.
std::vector<records::AddressRecord> RecordsIn(const Files& files,
                                              const std::string& name = "/prog/VELMDB.DAT");

}  // namespace whole_program
