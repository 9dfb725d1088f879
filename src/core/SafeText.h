#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// Text from outside (a server reply, a file, a player) is printed through TerminalSafe before it
// reaches a terminal or a log: C0 and C1 controls, DEL, the line and paragraph separators and
// the bidirectional controls are written as escapes ("\n", "\x1b", "\u{202E}"), bytes that are
// not UTF-8 as "\xNN", so such a text can neither start an escape sequence nor forge a line or
// reorder what follows it. A text longer than `maxBytes` is cut at a character boundary and
// marked "...[N bytes cut]".
inline constexpr size_t kTerminalTextMax = 256;

std::string TerminalSafe(std::string_view text, size_t maxBytes = kTerminalTextMax);

// The same, line by line: the line breaks of a multi-line text (an error listing problems) stay
// line breaks; each line is made safe and cut on its own.
std::string TerminalSafeLines(std::string_view text, size_t maxLineBytes = 1024);

// A code point a plain line of text must not hold: C0 and C1 controls, DEL, the line and
// paragraph separators, and the bidirectional embeddings, overrides, isolates and marks.
bool IsUnsafeCodePoint(char32_t cp);

// Valid UTF-8 without any unsafe code point: what a name or a token may be.
bool IsPlainLine(std::string_view text);

// The number of code points of a valid UTF-8 text (no overlong forms, surrogates or values
// above U+10FFFF), or nothing.
std::optional<size_t> CharacterCount(std::string_view text);
// The length of a valid UTF-8 text in UTF-16 code units (a code point above U+FFFF counts two),
// or nothing: the unit the game's name limits are given in.
std::optional<size_t> Utf16Length(std::string_view text);

// The text without white space at either end, Unicode white space included (no-break and
// ideographic spaces, the en/em spaces...). An invalid byte is not white space.
std::string_view TrimSpace(std::string_view text);

}  // namespace core
