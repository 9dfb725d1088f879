/*
 * Expands numbered placeholders using argument texts the caller has already made. One pass from
 * left to right copies plain characters, turns doubled braces into single ones and puts in each
 * argument with its padding. Errors go through Bad, which throws. Inserted text is not scanned
 * again, so braces inside an argument come out unchanged.
 */
#include "core/Format.h"

#include "core/TextForm.h"

namespace core::detail {

namespace {

[[noreturn]] void Bad(std::string_view pattern, const std::string& why) {
    std::string shown(pattern.substr(0, 80));
    throw FormatError("Format: " + why + " in \"" + shown + (pattern.size() > 80 ? "...\"" : "\""));
}

}  // namespace

std::string FormatPattern(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16 * args.size());
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            Bad(pattern, "unmatched '}'");
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        const size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) {
            Bad(pattern, "unclosed '{'");
        }
        // For "{0,-5}" the body is "0,-5", which splits into the index "0" and the alignment "-5".
        std::string_view body = pattern.substr(i + 1, close - i - 1);
        std::string_view alignText;
        if (const size_t comma = body.find(','); comma != std::string_view::npos) {
            alignText = body.substr(comma + 1);
            body = body.substr(0, comma);
        }
        if (body.find(':') != std::string_view::npos) {
            Bad(pattern, "format specifiers are not supported");
        }
        int32_t index = 0;
        // Signs are refused before parsing, so "{+1}" and "{-0}" are errors.
        if (body.empty() || body[0] == '-' || body[0] == '+' || !TryParseInt32(body, index) ||
            index < 0) {
            Bad(pattern, "bad placeholder");
        }
        if (static_cast<size_t>(index) >= args.size()) {
            Bad(pattern, "placeholder {" + std::to_string(index) + "} has no argument");
        }
        int32_t align = 0;
        // The limit bounds the padding and keeps the negation below from overflowing. An empty
        // alignment, as in "{0,}", counts as none.
        if (!alignText.empty() &&
            (!TryParseInt32(alignText, align) || align > 10000 || align < -10000)) {
            Bad(pattern, "bad alignment");
        }
        const std::string& arg = args[static_cast<size_t>(index)];
        const size_t width = static_cast<size_t>(align < 0 ? -align : align);
        // Width is counted in bytes, so non-ASCII UTF-8 text gets less padding than its visible
        // length suggests. The comparison keeps the unsigned subtraction from wrapping: "abc" in
        // width 5 gets 2 spaces, and a longer text is kept whole.
        const size_t padding = arg.size() < width ? width - arg.size() : 0;
        if (align > 0) {
            out.append(padding, ' ');
        }
        out += arg;
        if (align < 0) {
            out.append(padding, ' ');
        }
        i = close + 1;
    }
    return out;
}

}  // namespace core::detail
