// The one file that speaks to the terminal through ncurses.
#include "frontends/terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <term.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "frontends/colour_pairs.h"
#include "frontends/refresh_ticker.h"
#include "frontends/terminal_keys.h"
#include "host/exit_signals.h"
#include "pc/bios.h"
#include "pc/halt.h"
#include "pc/memory.h"
#include "text/cp437.h"

namespace frontends {
namespace {

constexpr int kWidth = 80, kHeight = 25;
constexpr int kSignalPollMs = 250;
// A change in video memory is on the terminal within this and the time to the
// program's next call into the emulated PC.
constexpr std::chrono::milliseconds kRefreshPeriod{40};
volatile sig_atomic_t g_curses_active = 0;

void RestoreOnSignal(int sig) {
  if (g_curses_active) {
    endwin();
    g_curses_active = 0;
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

void InstallSignalHandlers() {
  // SIGTERM, SIGHUP and SIGINT end the program through the key wait instead
  // (exit_signals.h), so the data base is closed first.
  for (int sig : {SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    struct sigaction sa {};
    sa.sa_handler = RestoreOnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND;
    sigaction(sig, &sa, nullptr);
  }
}

}  // namespace

// What the terminal shows: the text page, the cursor and its shape.
using ShownScreen = std::array<uint8_t, kWidth * kHeight * 2 + 3>;

struct TerminalFrontEnd::State {
  const pc::Memory* memory = nullptr;
  bool monochrome = false;
  std::optional<ColourPairs> pairs;  // on a colour terminal
  bool size_asked = false;           // the terminal was asked to take 80 x 25
  bool active = false;
  std::unique_ptr<RefreshTicker> ticker;
  ShownScreen shown{};
  // The clock tick at which the terminal last had no key typed.
  int64_t nothing_typed_at = -1;
};

namespace {

pc::FarPtr VideoStart(const pc::Memory& mem) {
  const bool mono_card = (mem.Word(pc::bios::kEquipment) & 0x30) == 0x30;
  return {mono_card ? pc::bios::kMonoVideoSegment : pc::bios::kColourVideoSegment,
          mem.Word(pc::bios::kPageOffset)};
}

ShownScreen ScreenOf(const pc::Memory& mem) {
  ShownScreen s{};
  mem.Read(VideoStart(mem), std::span(s.data(), kWidth * kHeight * 2));
  const int page = mem.Byte(pc::bios::kActivePage) & 7;
  s[kWidth * kHeight * 2] = mem.Byte(pc::bios::kCursorPositions + static_cast<uint16_t>(2 * page));
  s[kWidth * kHeight * 2 + 1] =
      mem.Byte(pc::bios::kCursorPositions + static_cast<uint16_t>(2 * page + 1));
  s[kWidth * kHeight * 2 + 2] = mem.Byte(pc::bios::kCursorShape + 1);
  return s;
}

}  // namespace

bool HaveTerminal() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

std::string TerminalProblem() {
  const char* term = std::getenv("TERM");
  const std::string name = term && *term ? term : "";
  if (name.empty()) return "TERM is not set, so the terminal is not known";
  int error = 0;
  if (setupterm(name.c_str(), STDOUT_FILENO, &error) != OK)
    return "the terminal TERM=" + name + " is not known here";
  // Drawing a full screen needs the cursor placed anywhere on it.
  const char* cup = tigetstr(const_cast<char*>("cup"));
  const bool placed = cup != nullptr && cup != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  if (!placed) return "the terminal TERM=" + name + " cannot place the cursor";
  return {};
}

TerminalFrontEnd::TerminalFrontEnd() : state_(std::make_unique<State>()) {
  std::setlocale(LC_ALL, "");
  // The screen is drawn in Unicode glyphs; a plain "C" locale would turn them
  // into escapes, so take the UTF-8 variant of it (terminals today speak UTF-8).
  if (std::string(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
  setenv("ESCDELAY", "25", 0);
  initscr();
  g_curses_active = 1;
  state_->active = true;
  InstallSignalHandlers();
  raw();  // Ctrl-C arrives as a key (the PC's Ctrl-Break), not as a signal
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  set_escdelay(25);
  use_extended_names(TRUE);
  const bool no_colour = std::getenv("NO_COLOR") && *std::getenv("NO_COLOR");
  state_->monochrome = no_colour || !has_colors();
  if (!state_->monochrome) {
    start_color();
    // The default pair is the PC's usual light grey on black, which frees a
    // pair where a terminal has only 64 for the 64 combinations.
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    state_->pairs.emplace(COLORS, COLOR_PAIRS);
  }
  state_->ticker = std::make_unique<RefreshTicker>(kRefreshPeriod);
}

TerminalFrontEnd::~TerminalFrontEnd() { Shutdown(); }

void TerminalFrontEnd::Attach(const pc::Memory& memory) { state_->memory = &memory; }

bool TerminalFrontEnd::Monochrome() const { return state_->monochrome; }

namespace {

// The terminal went away (its window closed, the line hung up, standard
// input closed): a read then fails at once, every time, and only a signal
// could end the waits, if one comes at all.
bool TerminalGone() {
  pollfd in{STDIN_FILENO, POLLIN, 0};
  return poll(&in, 1, 0) == 1 && (in.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// One input from curses within `wait_ms` (-1: as long as it takes), looking
// for a signal to end at least every quarter second. A terminal that is gone
// ends the program as its hang-up signal does.
int ReadInput(int wait_ms, wint_t& ch) {
  for (;;) {
    pc::HaltOnExitSignal();
    timeout(wait_ms < 0 ? kSignalPollMs : std::min(wait_ms, kSignalPollMs));
    const int kind = get_wch(&ch);
    if (kind != ERR) return kind;
    if (TerminalGone()) {
      host::NoteExitSignal(SIGHUP);
      pc::HaltOnExitSignal();
    }
    if (wait_ms >= 0) {
      wait_ms -= std::min(wait_ms, kSignalPollMs);
      if (wait_ms == 0) return ERR;
    }
  }
}

}  // namespace

namespace {

// The exit code of Ctrl-Break, which Esc and Ctrl-C stand for on the screen
// that asks for a larger window.
constexpr int kBreakExitCode = 255;
constexpr wint_t kCtrlC = 3, kEscape = 27;

// Whether the terminal may be asked to take 80 x 25 itself: xterm's window
// size request, which most terminal emulators honour. Never inside tmux or
// screen, which cannot be resized from within (the request would reach the
// outer terminal, or be misread), nor on the Linux console.
bool MayAskForSize() {
  if (std::getenv("TMUX") || std::getenv("STY")) return false;
  const char* term = std::getenv("TERM");
  const std::string t = term ? term : "";
  return !(t.starts_with("screen") || t.starts_with("tmux") || t == "linux");
}

// `text` on rows from `row` on, broken between words to the window's width.
int WriteWrapped(int row, const std::string& text) {
  const std::size_t width = COLS > 0 ? static_cast<std::size_t>(COLS) : 1;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = std::min(text.size(), start + width);
    if (end < text.size()) {
      const std::size_t blank = text.rfind(' ', end);
      if (blank != std::string::npos && blank > start) end = blank;
    }
    mvaddnstr(row++, 0, text.c_str() + start, static_cast<int>(end - start));
    start = end;
    while (start < text.size() && text[start] == ' ') ++start;
  }
  return row;
}

void ShowTooSmall() {
  erase();
  int row =
      WriteWrapped(0, "VELMDB needs a terminal of at least 80 × 25 characters; this one has " +
                          std::to_string(COLS) + " × " + std::to_string(LINES) + ".");
  row = WriteWrapped(row + 1, "Make the window larger, or run:  resize -s 25 80");
  row = WriteWrapped(row, "In tmux, start a session of 25 rows:  tmux new -y 25");
  WriteWrapped(row + 1, "Esc or Ctrl-C leaves VELMDB.");
  curs_set(0);
  refresh();
}

}  // namespace

void TerminalFrontEnd::Present() {
  if (!state_->active || !state_->memory) return;
  // Too small a window: say so and wait until it is made larger (other keys
  // are dropped, so nothing is typed blind). A signal or a terminal gone ends
  // the program here as at every other wait.
  if ((LINES < kHeight || COLS < kWidth) && !state_->size_asked && MayAskForSize()) {
    state_->size_asked = true;
    const std::string request = "\033[8;" + std::to_string(std::max(LINES, kHeight)) + ";" +
                                std::to_string(std::max(COLS, kWidth)) + "t";
    if (write(STDOUT_FILENO, request.data(), request.size()) < 0) {
      // The terminal stays as it is; the message says what to do.
    }
  }
  while (LINES < kHeight || COLS < kWidth) {
    ShowTooSmall();
    wint_t ch = 0;
    const int kind = ReadInput(-1, ch);
    if (kind == OK && ch == kCtrlC) pc::Halt(kBreakExitCode);
    if (kind == OK && ch == kEscape) {
      // A lone Esc, not the start of a key's sequence.
      timeout(0);
      wint_t next = 0;
      if (get_wch(&next) == ERR) pc::Halt(kBreakExitCode);
      while (get_wch(&next) != ERR) {
      }
    }
    erase();
  }
  const pc::Memory& mem = *state_->memory;
  const bool mono_card = (mem.Word(pc::bios::kEquipment) & 0x30) == 0x30;
  const pc::FarPtr video = VideoStart(mem);
  state_->shown = ScreenOf(mem);
  for (int row = 0; row < kHeight; ++row) {
    for (int col = 0; col < kWidth; ++col) {
      const pc::FarPtr p = video + static_cast<uint16_t>(2 * (row * kWidth + col));
      const uint8_t ch = mem.Byte(p), attr = mem.Byte(p + 1);
      const int fg = attr & 0x0F, bg = (attr >> 4) & 7;
      const bool blink = attr & 0x80;
      attr_t a = A_NORMAL;
      short pair = 0;
      bool hidden = false;
      if (state_->monochrome || mono_card) {
        // The monochrome card: 70h reverse, fg 1 underline, bright bit bold, 00h hidden.
        if (bg == 7 && (fg & 7) == 0) {
          a |= A_REVERSE;
        } else if ((fg & 7) == 0) {
          hidden = true;
        } else if ((fg & 7) == 1) {
          a |= A_UNDERLINE;
        }
        if (fg & 8) a |= A_BOLD;
      } else {
        const ColourPairs::Look look = state_->pairs->For(fg, bg);
        if (look.fresh) init_pair(look.pair, look.fg, look.bg);
        pair = look.pair;
        if (look.bold) a |= A_BOLD;
        if (fg == bg && !(fg & 8)) hidden = true;
      }
      if (blink) a |= A_BLINK;
      wchar_t glyph[2] = {hidden || ch == 0 ? L' ' : static_cast<wchar_t>(text::Cp437ToUnicode(ch)),
                          0};
      cchar_t cc;
      setcchar(&cc, glyph, a, pair, nullptr);
      mvadd_wch(row, col, &cc);
    }
  }
  const bool cursor_hidden = mem.Byte(pc::bios::kCursorShape + 1) & pc::bios::kHiddenCursorBit;
  const int page = mem.Byte(pc::bios::kActivePage) & 7;
  const int ccol = mem.Byte(pc::bios::kCursorPositions + static_cast<uint16_t>(2 * page));
  const int crow = mem.Byte(pc::bios::kCursorPositions + static_cast<uint16_t>(2 * page + 1));
  if (!cursor_hidden && ccol < kWidth && crow < kHeight) {
    curs_set(1);
    move(crow, ccol);
  } else {
    curs_set(0);
  }
  refresh();
}

void TerminalFrontEnd::PresentIfDue() {
  if (!state_->ticker || !state_->ticker->Due()) return;
  // Too small a window waits for a key in Present; long work goes on unseen.
  if (!state_->active || !state_->memory || LINES < kHeight || COLS < kWidth) return;
  if (ScreenOf(*state_->memory) != state_->shown) Present();
}

// One key word from curses: waits for it (wait_ms -1), or up to wait_ms
// milliseconds, and gives nothing when none is typed by then.
static std::optional<uint16_t> ReadTerminalKey(int wait_ms, TerminalFrontEnd& fe) {
  for (;;) {
    wint_t ch = 0;
    const int kind = ReadInput(wait_ms, ch);
    if (kind == ERR) return std::nullopt;
    if (kind == KEY_CODE_YES) {
      if (ch == KEY_RESIZE) {
        fe.Present();
        continue;
      }
      const char* name = keyname(static_cast<int>(ch));
      if (auto key = name ? KeyWordOfCursesName(name) : std::nullopt) return key;
      continue;
    }
    if (ch == 27) {
      // An escape sequence curses did not know arrives byte by byte at once;
      // a lone Esc has nothing behind it.
      std::string seq;
      timeout(0);
      wint_t next = 0;
      while (seq.size() < 8 && get_wch(&next) == OK) seq += static_cast<char>(next);
      if (seq.empty()) return KeyWordOfTyped(27);
      if (auto key = KeyWordOfEscapeSequence(seq)) return key;
      continue;
    }
    if (auto key = KeyWordOfTyped(static_cast<char32_t>(ch))) return key;
  }
}

uint16_t TerminalFrontEnd::WaitKey() {
  Present();
  return *ReadTerminalKey(-1, *this);
}

// The key test of a program at long work comes once per record of a hundred
// thousand, and asking the terminal is a system call each time: more than the
// work itself. A test that found nothing holds for the rest of the system
// clock's tick (a few milliseconds at most), as a PC's keyboard buffer only
// filled at an interrupt. Keys typed ahead are still taken one after another.
std::optional<uint16_t> TerminalFrontEnd::PollKey() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  const int64_t tick = int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
  if (tick == state_->nothing_typed_at) {
    pc::HaltOnExitSignal();
    return std::nullopt;
  }
  std::optional<uint16_t> key = ReadTerminalKey(0, *this);
  state_->nothing_typed_at = key ? -1 : tick;
  return key;
}

void TerminalFrontEnd::HoldForReader(uint32_t ms) {
  if (!state_->active || ms == 0) return;
  Present();
  ReadTerminalKey(static_cast<int>(ms), *this);
}

void TerminalFrontEnd::Bell() {
  if (state_->active) beep();
}

void TerminalFrontEnd::Suspend() {
  if (!state_->active) return;
  def_prog_mode();
  endwin();
}

void TerminalFrontEnd::Resume() {
  if (!state_->active) return;
  reset_prog_mode();
  clearok(stdscr, TRUE);
  Present();
}

void TerminalFrontEnd::Shutdown() {
  if (!state_->active) return;
  state_->active = false;
  state_->ticker.reset();
  curs_set(1);
  endwin();
  g_curses_active = 0;
}

}  // namespace frontends
