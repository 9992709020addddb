// How the terminal's keys become PC key words. Kept apart from the ncurses
// code so the tables can be tested without a terminal: curses keys arrive
// here by their curses names ("KEY_F(1)", "kEND5", ...), unknown escape
// sequences by the bytes after ESC, and typed characters as Unicode.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace frontends {

// A curses function key by the name curses gives it.
std::optional<uint16_t> KeyWordOfCursesName(std::string_view name);
// An escape sequence curses did not decode, without its leading ESC.
std::optional<uint16_t> KeyWordOfEscapeSequence(std::string_view sequence);
// A typed character: control characters of a key (Enter, Tab, Backspace,
// Esc, Ctrl-C as Ctrl-Break) and code page 437 characters; others give nothing.
std::optional<uint16_t> KeyWordOfTyped(char32_t c);

}  // namespace frontends
