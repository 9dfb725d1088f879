/*
 * Scans a text for placeholders: find the next opening, measure the run of key characters after
 * it, then shorten that run until a closing part follows. The keys returned are views into the
 * text, so the text must outlive the result.
 */
#include "core/Placeholders.h"

namespace core {

namespace {

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool UpperKeyChar(char c) {
    return Digit(c) || (c >= 'A' && c <= 'Z') || c == '_';
}

std::vector<Placeholder> FindPlaceholders(std::string_view text, std::string_view opening,
                                          bool (*keyChar)(char), bool indexed) {
    std::vector<Placeholder> found;
    std::size_t from = 0;
    while ((from = text.find(opening, from)) != std::string_view::npos) {
        const std::size_t keyBegin = from + opening.size();
        std::size_t run = keyBegin;
        while (run < text.size() && keyChar(text[run])) {
            ++run;
        }
        // Longest key first, with "[d]" before without, as a greedy pattern backtracks.
        bool matched = false;
        // If keyChar accepts '#', "A#B#" after the opening gives a run of 4; nothing follows it,
        // so the next try, one shorter, matches with the key "A#B".
        for (std::size_t keyEnd = run; keyEnd > keyBegin && !matched; --keyEnd) {
            const std::string_view rest = text.substr(keyEnd);
            Placeholder p;
            p.begin = from;
            p.key = text.substr(keyBegin, keyEnd - keyBegin);
            if (indexed && rest.size() >= 4 && rest[0] == '[' && Digit(rest[1]) && rest[2] == ']' &&
                rest[3] == '#') {
                p.index = rest[1] - '0';
                p.end = keyEnd + 4;
            } else if (!rest.empty() && rest[0] == '#') {
                p.end = keyEnd + 1;
            } else {
                continue;
            }
            found.push_back(p);
            matched = true;
        }
        // Moving on by one character after a miss still finds an opening that starts inside the
        // failed one.
        from = matched ? found.back().end : from + 1;
    }
    return found;
}

}  // namespace core
