// One run of VELMDB: the layers every part of the program above the engine
// works with, the open data base, the settings chosen at start-up and the
// little state that several parts share. The main program owns one; tests
// build as many as they like.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "engine/key_index.h"
#include "engine/record_file.h"
#include "platform/machine.h"
#include "records/address_record.h"
#include "records/name_key.h"
#include "screen/field_editor.h"
#include "screen/image_stack.h"
#include "screen/output.h"
#include "screen/program_screen.h"

namespace records {


class ProgramContext {
 public:
  explicit ProgramContext(platform::Machine& m) : machine(m) {}
  ProgramContext(const ProgramContext&) = delete;
  ProgramContext& operator=(const ProgramContext&) = delete;

  platform::Machine& machine;
  screen::Output out{machine};
  screen::ImageStack images{out};
  screen::ProgramScreen screen{out, images};  // palette, sound, frame, message boxes
  screen::FieldEditor editor{out};
  engine::Engine engine{machine};

  // The open data base, from start-up to Quit.
  engine::RecordFile AddressFile;
  engine::KeyIndex NameIndex;
  std::string DatabaseBase;  // path and name without extension

  // Settings of the command line.
  bool UpperCaseStyle = false;     // /U: printed addresses in capitals
  bool AbbreviatedStates = false;  // /A: state codes not expanded to names

  // Shared run state.
  bool FirstExecPending = true;  // the next start of velm passes "/C"
  bool NewDatabase = false;      // this run created the data base; cleared by Add
  uint16_t StateChoice = 1;      // the state pick list's last highlight
  std::string ScanTag = "*";     // the tag the browse and export look for

  // Counts one change; every FlushPeriod-th brings both files up to date on disk.
  uint8_t FlushCounter = 0;
  uint8_t FlushPeriod = 5;
  void NoteChange() {
    if (++FlushCounter == FlushPeriod) {
      engine.FlushFile(AddressFile);
      engine.FlushIndex(NameIndex);
      FlushCounter = 0;
    }
  }

  const screen::Palette& palette() const { return screen.palette; }
  void Beep() { screen.Beep(); }
};

}  // namespace records
