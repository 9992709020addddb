// What shows the emulated PC to a person (or to a test): it presents video
// memory, supplies key words and sounds the bell. The program never talks to
// a front end directly; the BIOS keyboard and the kit do.
#pragma once

#include <cstdint>
#include <optional>

namespace pc {

class Memory;

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // Called once the machine exists; the front end reads video memory and the
  // BIOS cursor from it whenever it presents the screen.
  virtual void Attach(const Memory& memory) = 0;
  // True when the front end can only show a monochrome adapter.
  virtual bool Monochrome() const = 0;
  // Brings the visible screen up to date with video memory.
  virtual void Present() = 0;
  // Presents the screen when it may have fallen behind video memory for a
  // refresh period (about 40 ms), as a PC's display shows video memory
  // whatever the program is doing. The machine calls it wherever the program
  // passes through it (the file service, the key test), so long work is seen
  // as it goes; it must cost next to nothing when no refresh is due. A front
  // end that nobody watches does nothing.
  virtual void PresentIfDue() {}
  // Gives a person the moment to read what a child program wrote on the
  // screen: presents it and returns after `ms` milliseconds or at a key press,
  // the key dropped (it only meant "read"). A front end that nobody watches
  // returns at once.
  virtual void HoldForReader(uint32_t /*ms*/) {}
  // Presents the screen and waits for the next key word. May end the program
  // (Halt) when no key can ever come.
  virtual uint16_t WaitKey() = 0;
  // A key word that is already typed, if any; does not wait.
  virtual std::optional<uint16_t> PollKey() = 0;
  virtual void Bell() = 0;
  // Around a child program that needs the terminal for itself (the exec
  // facility keeps the screen and shows a child's output on it instead).
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
  // Gives the terminal back; safe to call more than once.
  virtual void Shutdown() = 0;
};

}  // namespace pc
