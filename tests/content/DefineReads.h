#pragma once

// The define names a source text reads: every call of a define getter (GDDefines' own and the
// helpers around them) whose arguments hold a literal name, found by reading the text rather
// than by running it, so that a read on a path no test walks is found too.

#include <filesystem>
#include <string>
#include <vector>

namespace definereads {

// What the reader makes of the define, and so the types it accepts.
enum class Kind {
    Any,    // a presence test, or a reader that takes the raw value
    Int,    // "number"
    Float,  // "float" or "number"
    Bool,   // "bool"
    Text,   // "string"
    List,   // "array"
    Table,  // "object"
};

struct Read {
    std::string name;
    std::string where;  // "file:line"
    Kind kind = Kind::Any;
};

// The text with its comments blanked out (line breaks kept, string literals untouched).
std::string WithoutComments(const std::string& text);

// Every literal define name among the arguments of a reader call of text (comments aside).
std::vector<Read> Scan(const std::string& text, const std::string& file);

// The literal pieces of names put together at run time: a define-like literal followed by "+"
// ("HERO_RESPAWN_TIMER" + n). Empty for a text that calls no reader.
std::vector<Read> Fragments(const std::string& text, const std::string& file);

// The types a reader of that kind accepts ("number", ...); empty for any.
std::vector<std::string> TypesFor(Kind kind);

// Scan and Fragments over every .cpp and .h file under the folders.
struct TreeScan {
    std::vector<Read> reads;
    std::vector<Read> fragments;
};
TreeScan ScanTree(const std::filesystem::path& root, const std::vector<std::string>& folders);

}  // namespace definereads
