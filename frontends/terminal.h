// The terminal front end (ncursesw): shows video memory as code page 437
// glyphs in PC colours (or monochrome attributes), reads the keyboard into PC
// key words, rings the bell for the speaker, and gives the terminal back on
// every way out, fatal signals included. Besides presenting the screen when
// the program waits, it keeps the terminal within about 40 ms of video memory
// during long work (PresentIfDue on a tick of its own clock thread).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "pc/front_end.h"

namespace frontends {

class TerminalFrontEnd final : public pc::FrontEnd {
 public:
  TerminalFrontEnd();
  ~TerminalFrontEnd() override;

  void Attach(const pc::Memory& memory) override;
  bool Monochrome() const override;
  void Present() override;
  void PresentIfDue() override;
  void HoldForReader(uint32_t ms) override;
  uint16_t WaitKey() override;
  std::optional<uint16_t> PollKey() override;
  void Bell() override;
  void Suspend() override;
  void Resume() override;
  void Shutdown() override;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

// True when standard input and output are a terminal.
bool HaveTerminal();
// Why the terminal named by TERM cannot show the screens (it cannot place
// the cursor, as TERM=dumb cannot, or TERM names no terminal known here), or
// empty when it can.
std::string TerminalProblem();

}  // namespace frontends
