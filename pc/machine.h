// The emulated PC under the program: memory with the BIOS data area and
// video memory, the interrupt vectors with the BIOS keyboard (16h) and video
// (10h, teletype output included) services, a few I/O ports, the DOS file
// service and the clock. One Machine is one
// run of a program; tests may build as many as they like.
#pragma once

#include <cstdint>
#include <string>

#include "pc/clock.h"
#include "pc/dos_files.h"
#include "pc/front_end.h"
#include "pc/interrupts.h"
#include "pc/memory.h"
#include "pc/presenting_files.h"

namespace pc {

struct MachineOptions {
  // What the program sees as its program directory (the PC found it in the
  // environment block): the data folder, with a trailing "/"; empty when
  // unknown. See program_dir.h.
  std::string program_dir = {};
  // Directory of the program file itself with a trailing "/", from which its
  // program files (velm, the ZIP table) are found, never from the data
  // folder; empty when unknown (then no program is run).
  std::string program_file_dir = {};
};

class Machine {
 public:
  Machine(FrontEnd& front_end, Clock& clock, DosFiles& files, MachineOptions options = {});
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Memory memory;
  Interrupts interrupts{memory};
  FrontEnd& front_end;
  Clock& clock;

 private:
  PresentingFiles presenting_files_;

 public:
  // The file service given, seen through PresentingFiles.
  DosFiles& files{presenting_files_};
  const MachineOptions options;

  // Software interrupt / far call through the vector table.
  void Int(uint8_t number, Registers& regs) { interrupts.Int(number, regs); }

  // I/O ports: 3DAh status (the retrace bit toggles on every read), 3D4h/3D5h
  // the CRT controller's index and data, 42h/43h the timer, 61h the speaker
  // gate (switching it on sounds the bell once).
  uint8_t In(uint16_t port);
  void Out(uint16_t port, uint8_t value);

  // The BIOS keyboard's interrupt side: queues a key word as the keyboard
  // interrupt would, toggling the insert flag for Ins. False when full.
  bool QueueKey(uint16_t key_word);
  // Blocks until the keyboard buffer holds a key (presenting the screen and
  // waiting on the front end when it is empty); takes nothing out.
  void AwaitKey();

  // Video memory of the adapter the equipment word reports.
  FarPtr VideoSegmentStart() const;
  bool MonochromeAdapter() const;

 private:
  void SetUpBiosData();
  void InstallKeyboardBios();
  void InstallVideoBios();
  bool KeyBufferEmpty() const;
  uint16_t DequeueKey();
  uint16_t PeekKey() const;
  void Teletype(uint8_t ch);
  void ScrollWindow(bool up, uint8_t lines, uint8_t attr, uint8_t top, uint8_t left, uint8_t bottom,
                    uint8_t right);

  uint8_t retrace_toggle_ = 0;
  uint8_t crtc_index_ = 0;
  uint8_t crtc_regs_[32] = {};
  uint8_t speaker_gate_ = 0;
};

}  // namespace pc
