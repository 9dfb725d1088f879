/*
 * Finds define reads by scanning C++ source as plain text. Comments are first blanked in place, so
 * an offset in the blanked text is the same offset in the source and gives the right line. One
 * walker then steps over literals and reports parentheses and strings; for a parenthesis, the name
 * spelt before it is looked up in the reader tables, and the names among its arguments become
 * reads. A second pass keeps pieces of names that are followed by a plus. The tree scan runs both
 * passes on each source file and gathers the results in a repeatable order.
 */
#include "DefineReads.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>
#include <tuple>

namespace definereads {

namespace {

// The readers, as the call is spelt before its "(": exact callees, then helpers whatever their
// qualifier (heroctx::DefineFloat, Jungle::DefineFloat and an unqualified DefineFloat alike).
const std::map<std::string, Kind>& ExactReaders() {
    // Built on first use and handed out by reference: FindReader compares an iterator from one
    // call with end() from another, which is valid only because both calls return the same map.
    static const std::map<std::string, Kind> readers = {
        {"GDDefines::GetInt", Kind::Int},
        {"GDDefines::GetFloat", Kind::Float},
        {"GDDefines::GetBool", Kind::Bool},
        {"GDDefines::GetString", Kind::Text},
        {"GDDefines::GetListFromString", Kind::Text},
        {"GDDefines::GetArray", Kind::List},
        {"GDDefines::GetHashtable", Kind::Table},
        {"GDDefines::GetJSON", Kind::Table},
        {"GDDefines::GetRawObject", Kind::Any},
        {"GetDefine", Kind::Any},
        {"MatchDefines::Has", Kind::Any},
        {"MatchDefines::Float", Kind::Float},
        {"MatchDefines::Int", Kind::Int},
        {"HeroDefines::Has", Kind::Any},
        {"HeroDefines::Float", Kind::Float},
        {"HeroDefines::Int", Kind::Int},
        // The local server reads the content's define table by name.
        {"defines.Find", Kind::Any},
        {"table.Find", Kind::Any},
    };
    return readers;
}

const std::map<std::string, Kind>& HelperReaders() {
    static const std::map<std::string, Kind> readers = {
        {"DefineFloat", Kind::Float}, {"DefineInt", Kind::Int},   {"DefineOr", Kind::Int},
        {"StepsOf", Kind::List},      {"Thresholds", Kind::List}, {"Conversion", Kind::List},
        {"Percent", Kind::Float},     {"BuffValue", Kind::Float}, {"define", Kind::Any},
        {"Define", Kind::Any},
    };
    return readers;
}

bool IsIdentChar(char c) {
    // The cast matters: isalnum on a negative char is undefined behaviour, and bytes outside ASCII
    // can be negative.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// A whole define name: upper-case words joined by underscores.
bool IsDefineName(std::string_view s) {
    // "MAX_HP2" passes, "GOLD" has no underscore and "GOLD_POP_" ends on one. The empty test comes
    // first because front() and back() need a character.
    if (s.empty() || !std::isupper(static_cast<unsigned char>(s.front())) || s.back() == '_' ||
        s.find('_') == std::string_view::npos) {
        return false;
    }
    return std::all_of(s.begin(), s.end(), [](char c) {
        return std::isupper(static_cast<unsigned char>(c)) != 0 ||
               std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '_';
    });
}

// The start of a name built at run time: upper-case words with an underscore, maybe ending on
// one ("GOLD_POP_", "HERO_RESPAWN_TIMER"); short prefixes ("B_") are picture names.
bool IsDefinePiece(std::string_view s) {
    // Unlike IsDefineName this accepts a trailing underscore, and it wants at least four
    // characters: "HP_" is refused, "GOLD_" is taken.
    return s.size() >= 4 && std::isupper(static_cast<unsigned char>(s.front())) != 0 &&
           s.find('_') != std::string_view::npos && std::all_of(s.begin(), s.end(), [](char c) {
               return std::isupper(static_cast<unsigned char>(c)) != 0 ||
                      std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '_';
           });
}

// Where the string literal opening at i ends (the index of its closing quote).
size_t LiteralEnd(const std::string& text, size_t i) {
    const char quote = text[i];
    for (size_t j = i + 1; j < text.size(); ++j) {
        // The character after a backslash can't close the literal, so it is jumped over. A bare
        // newline does end it, which keeps an unclosed quote from swallowing the lines below.
        if (text[j] == '\\') {
            ++j;
        } else if (text[j] == quote || text[j] == '\n') {
            return j;
        }
    }
    return text.size();
}

// A raw string literal R"d( ... )d" opening at i (the R); its last index, or npos.
size_t RawLiteralEnd(const std::string& text, size_t i) {
    const size_t open = text.find('(', i + 2);
    if (open == std::string::npos) {
        return std::string::npos;
    }
    // For R"x(a)x" at 0 the "(" is at 3, so the closing mark is )x" and is found at 5; the result
    // is 5 + 3 - 1 = 7, the last quote. Without a closing mark the literal runs to the end of the
    // text.
    const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
    const size_t end = text.find(close, open);
    return end == std::string::npos ? text.size() : end + close.size() - 1;
}

bool OpensRawLiteral(const std::string& text, size_t i) {
    // An R that merely ends a longer identifier doesn't count, hence the look at the character
    // before it.
    return text[i] == 'R' && i + 1 < text.size() && text[i + 1] == '"' &&
           (i == 0 || !IsIdentChar(text[i - 1]));
}

// The callee spelt before the "(" at `paren` ("GDDefines::GetInt", "defines.Find").
std::string CalleeBefore(const std::string& text, size_t paren) {
    size_t end = paren;
    while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1])) != 0) {
        --end;
    }
    size_t start = end;
    // Each round takes one identifier, then a "::" or "." if another identifier stands before it.
    // For "x = GDDefines::GetInt (" the space before "(" is dropped, GetInt is taken, then "::",
    // then GDDefines, and the space before that stops it. In "f().Find(" the ")" stops it, leaving
    // "Find". The result is empty when no name precedes the parenthesis.
    while (true) {
        while (start > 0 && IsIdentChar(text[start - 1])) {
            --start;
        }
        if (start >= 2 && text.compare(start - 2, 2, "::") == 0 && start - 2 > 0 &&
            IsIdentChar(text[start - 3])) {
            start -= 2;
        } else if (start >= 1 && text[start - 1] == '.' && start - 1 > 0 &&
                   IsIdentChar(text[start - 2])) {
            start -= 1;
        } else {
            break;
        }
    }
    return text.substr(start, end - start);
}

bool FindReader(const std::string& callee, Kind& kind) {
    if (const auto found = ExactReaders().find(callee); found != ExactReaders().end()) {
        kind = found->second;
        return true;
    }
    // In "heroctx::DefineFloat" the last colon is at 8, so the helper looked up is "DefineFloat".
    // On a miss, kind is left as the caller set it.
    const size_t cut = callee.find_last_of(":.");
    const std::string last = cut == std::string::npos ? callee : callee.substr(cut + 1);
    // A qualified Get/Has/Float/Int of another class is no define read; the helpers are.
    if (const auto found = HelperReaders().find(last); found != HelperReaders().end()) {
        kind = found->second;
        return true;
    }
    return false;
}

// Turns an offset into a line number. The breaks are stored in ascending order, which the binary
// search in At relies on.
class Lines {
public:
    explicit Lines(const std::string& text) {
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') {
                breaks_.push_back(i);
            }
        }
    }
    size_t At(size_t offset) const {
        return static_cast<size_t>(std::lower_bound(breaks_.begin(), breaks_.end(), offset) -
                                   breaks_.begin()) +
               1;
    }

private:
    std::vector<size_t> breaks_;
};

std::string Where(const std::string& file, const Lines& lines, size_t offset) {
    return file + ":" + std::to_string(lines.At(offset));
}

char NextNonSpace(const std::string& text, size_t from) {
    for (size_t i = from; i < text.size(); ++i) {
        if (std::isspace(static_cast<unsigned char>(text[i])) == 0) {
            return text[i];
        }
    }
    // The end of the text gives a character that never equals the '+' callers test for.
    return '\0';
}

char PreviousNonSpace(const std::string& text, size_t before) {
    // The character at `before` itself is not looked at, so a literal's opening quote can be
    // passed as it is.
    for (size_t i = before; i > 0; --i) {
        if (std::isspace(static_cast<unsigned char>(text[i - 1])) == 0) {
            return text[i - 1];
        }
    }
    return '\0';
}

// The literals of the argument list opening at `paren`, each with its offset.
std::vector<std::pair<size_t, std::string>> ArgumentLiterals(const std::string& text,
                                                             size_t paren) {
    std::vector<std::pair<size_t, std::string>> found;
    // The "(" at `paren` raises the depth to 1, and the ")" that brings it back to 0 ends the
    // list. Literals in nested calls are therefore collected too, while parentheses inside
    // literals don't count. Raw and character literals are stepped over, not collected.
    int depth = 0;
    for (size_t i = paren; i < text.size(); ++i) {
        const char c = text[i];
        if (OpensRawLiteral(text, i)) {
            i = RawLiteralEnd(text, i);
            if (i == std::string::npos) {
                break;
            }
        } else if (c == '"' || c == '\'') {
            const size_t end = LiteralEnd(text, i);
            if (c == '"') {
                found.emplace_back(i, text.substr(i + 1, end - i - 1));
            }
            i = end;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            break;
        }
    }
    return found;
}

// Walks the code outside literals, calling onParen at each "(" and onLiteral at each string.
template <typename Paren, typename Literal>
void Walk(const std::string& text, Paren onParen, Literal onLiteral) {
    // Comments must be blanked beforehand, or an apostrophe in one would open a literal. The walk
    // goes on into a call's arguments after onParen, so a nested call gets a callback of its own.
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (OpensRawLiteral(text, i)) {
            const size_t end = RawLiteralEnd(text, i);
            if (end == std::string::npos) {
                return;
            }
            i = end;
        } else if (c == '"' || c == '\'') {
            const size_t end = LiteralEnd(text, i);
            if (c == '"') {
                onLiteral(i, end);
            }
            i = end;
        } else if (c == '(') {
            onParen(i);
        }
    }
}

bool CallsAReader(const std::string& code) {
    bool calls = false;
    Walk(
        code,
        [&](size_t paren) {
            Kind kind = Kind::Any;
            // Once a reader is found, the short circuit spares the remaining lookups; the kind is
            // not used.
            calls = calls || FindReader(CalleeBefore(code, paren), kind);
        },
        [](size_t, size_t) {});
    return calls;
}

}  // namespace

std::string WithoutComments(const std::string& text) {
    std::string out = text;
    for (size_t i = 0; i < out.size(); ++i) {
        // Literals are recognised before comment openers, so a "//" inside a string is kept.
        if (OpensRawLiteral(out, i)) {
            const size_t end = RawLiteralEnd(out, i);
            if (end == std::string::npos) {
                break;
            }
            i = end;
        } else if (out[i] == '"' || out[i] == '\'') {
            i = LiteralEnd(out, i);
        } else if (out.compare(i, 2, "//") == 0) {
            while (i < out.size() && out[i] != '\n') {
                out[i++] = ' ';
            }
        } else if (out.compare(i, 2, "/*") == 0) {
            const size_t end = out.find("*/", i + 2);
            const size_t last = end == std::string::npos ? out.size() : end + 2;
            for (; i < last; ++i) {
                if (out[i] != '\n') {
                    out[i] = ' ';
                }
            }
            // The outer loop adds one again, so the next character examined is the one right after
            // the comment, which may itself open a literal.
            --i;
        }
    }
    return out;
}

std::vector<Read> Scan(const std::string& text, const std::string& file) {
    const std::string code = WithoutComments(text);
    const Lines lines(code);
    std::vector<Read> reads;
    Walk(
        code,
        [&](size_t paren) {
            Kind kind = Kind::Any;
            if (!FindReader(CalleeBefore(code, paren), kind)) {
                return;
            }
            for (const auto& [offset, literal] : ArgumentLiterals(code, paren)) {
                // The closing quote: a literal of 3 characters opening at 7 closes at 7 + 3 + 1 =
                // 11.
                const size_t end = offset + literal.size() + 1;
                // A piece of a name put together at run time is no read of its own.
                if (!IsDefineName(literal) || NextNonSpace(code, end + 1) == '+' ||
                    PreviousNonSpace(code, offset) == '+') {
                    continue;
                }
                reads.push_back({literal, Where(file, lines, offset), kind});
            }
        },
        [](size_t, size_t) {});
    // A call inside the arguments of another reader is found twice: once is enough.
    std::sort(reads.begin(), reads.end(), [](const Read& a, const Read& b) {
        // std::unique only compares neighbours, so equal places and names must be brought together
        // first. Places compare as text: "a.cpp:10" sorts before "a.cpp:9".
        return std::tie(a.where, a.name) < std::tie(b.where, b.name);
    });
    reads.erase(std::unique(reads.begin(), reads.end(),
                            [](const Read& a, const Read& b) {
                                // The kind counts as well: in DefineFloat(DefineInt("A_B")) the
                                // name is kept once as Float and once as Int.
                                return a.where == b.where && a.name == b.name && a.kind == b.kind;
                            }),
                reads.end());
    return reads;
}

std::vector<Read> Fragments(const std::string& text, const std::string& file) {
    const std::string code = WithoutComments(text);
    std::vector<Read> pieces;
    // The pieces are taken from anywhere in the text, not just from a reader's arguments, so this
    // test is what ties them to defines.
    if (!CallsAReader(code)) {
        return pieces;
    }
    const Lines lines(code);
    Walk(
        code, [](size_t) {},
        [&](size_t open, size_t close) {
            const std::string literal = code.substr(open + 1, close - open - 1);
            // Only a plus after the literal counts; a piece that ends the expression, as in n +
            // "_MAX_HP", is not taken.
            if (IsDefinePiece(literal) && NextNonSpace(code, close + 1) == '+') {
                pieces.push_back({literal, Where(file, lines, open), Kind::Any});
            }
        });
    return pieces;
}

std::vector<std::string> TypesFor(Kind kind) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when a Kind is added.
    switch (kind) {
        case Kind::Int:
            return {"number"};
        case Kind::Float:
            return {"float", "number"};
        case Kind::Bool:
            return {"bool"};
        case Kind::Text:
            return {"string"};
        case Kind::List:
            return {"array"};
        case Kind::Table:
            return {"object"};
        case Kind::Any:
            break;
    }
    return {};
}

TreeScan ScanTree(const std::filesystem::path& root, const std::vector<std::string>& folders) {
    TreeScan scan;
    for (const std::string& folder : folders) {
        std::vector<std::filesystem::path> files;
        // A folder that doesn't exist makes the iterator throw, so a mistyped name isn't passed
        // over silently.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) {
                files.push_back(entry.path());
            }
        }
        // Directory iteration has no specified order; sorting keeps the results the same from run
        // to run.
        std::sort(files.begin(), files.end());
        for (const std::filesystem::path& path : files) {
            std::ifstream in(path, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            // Relative to the root and with forward slashes, so a read's place doesn't depend on
            // the checkout's location or the platform's separator.
            const std::string file = std::filesystem::relative(path, root).generic_string();
            for (Read& read : Scan(text.str(), file)) {
                scan.reads.push_back(std::move(read));
            }
            for (Read& piece : Fragments(text.str(), file)) {
                scan.fragments.push_back(std::move(piece));
            }
        }
    }
    return scan;
}

}  // namespace definereads
