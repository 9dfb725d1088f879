// The placeholder expansion of display texts.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/Placeholders.h"
#include "core/TextForm.h"
#include "data/GDDefines.h"

namespace {

// Continues after the inserted text, so a replacement that itself contains the searched text is
// not expanded again and the loop ends. An empty search text would match at every position, hence
// the early return.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) {
        return;
    }
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos += to.size();
    }
}

// Signs and exponents are not accepted, only digits and the point.
bool NumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}

bool RatioChar(char c) {
    return core::UpperKeyChar(c) || c == '#' || c == '.';
}

// Every placeholder of the text as it stands before the pass, whole, in order of position.
std::vector<std::string> Matches(const std::string& text, std::string_view opening,
                                 bool (*keyChar)(char), bool indexed) {
    // Copies are collected before anything is replaced, because replacing shifts the positions. A
    // placeholder that occurs twice is listed twice; the first turn replaces both occurrences.
    std::vector<std::string> found;
    for (const core::Placeholder& p : core::FindPlaceholders(text, opening, keyChar, indexed)) {
        found.push_back(text.substr(p.begin, p.end - p.begin));
    }
    return found;
}

// The text a define puts into a display text, or false when it has none worth showing (a
// table or a list would print as its kind name).
bool DisplayText(const core::Value& value, std::string& out) {
    if (value.IsTable() || value.IsList() || value.IsObject()) {
        return false;
    }
    out = core::ToText(value);
    return true;
}

void DefinePass(std::string& text) {
    for (const std::string& match : Matches(text, "#GD_", core::UpperKeyChar, true)) {
        // Drops the four characters "#GD_" and the closing '#': "#GD_COST#" has 9 characters, so 4
        // remain from position 4, "COST".
        std::string inner = match.substr(4, match.size() - 5);
        GDDefine define;
        std::string replacement;
        const size_t bracket = inner.find('[');
        if (bracket != std::string::npos) {
            // Relies on a single digit between the brackets. For "LIST[2]" the bracket is at 4,
            // the index is 2, and erasing three characters leaves the key "LIST".
            const size_t index = static_cast<size_t>(inner[bracket + 1] - '0');
            inner.erase(bracket, 3);
            if (!GDDefines::instance().GetDefine(inner, define) || !define.value.IsList()) {
                continue;
            }
            const core::List& list = *define.value.AsList();
            // An index past the end of the list leaves the placeholder in the text.
            if (index >= list.Count() || !DisplayText(list[index], replacement)) {
                continue;
            }
        } else if (!GDDefines::instance().GetDefine(inner, define) ||
                   !DisplayText(define.value, replacement)) {
            continue;
        }
        ReplaceAll(text, match, replacement);
    }
}

void PercentagePass(std::string& text) {
    for (const std::string& match : Matches(text, "#PERCENTAGE_", NumberChar, false)) {
        float x = 0.0f;
        // The opening has 12 characters and the closing '#' one: "#PERCENTAGE_0.25#" leaves
        // "0.25", which becomes 25. The value 1 counts as a fraction and gives 100, while 1.5
        // stays 1.5.
        if (!core::TryParseFloat(match.substr(12, match.size() - 13), x)) {
            continue;
        }
        ReplaceAll(text, match, core::FloatToText(x <= 1.0f ? x * 100.0f : x));
    }
}

void RatioPass(std::string& text) {
    for (const std::string& match : Matches(text, "#RAISE_CONVERT_", RatioChar, true)) {
        // Removes the 15 characters of the opening and the closing '#', so "#RAISE_CONVERT_2_3#"
        // leaves "2_3". That is 66.67 percent and is shown as 66.
        const std::string inner = match.substr(15, match.size() - 16);
        const size_t split = inner.find('_');
        if (split == std::string::npos) {
            continue;
        }
        // A second underscore ends the divisor; whatever follows it is ignored, so "1_4_9" is read
        // as 1 and 4.
        const size_t end = inner.find('_', split + 1);
        float a = 0.0f;
        float b = 0.0f;
        if (!core::TryParseFloat(std::string_view(inner).substr(0, split), a) ||
            !core::TryParseFloat(std::string_view(inner).substr(
                                     split + 1, end == std::string::npos ? end : end - split - 1),
                                 b) ||
            b == 0.0f) {
            continue;
        }
        const float ratio = std::trunc(a / b * 100.0f);
        // Checked before the cast, since converting a float outside the int32 range is undefined.
        // The int32 maximum rounds up to 2147483648 as a float, so the upper test must be >=.
        if (!std::isfinite(ratio) ||
            ratio < static_cast<float>(std::numeric_limits<int32_t>::min()) ||
            ratio >= static_cast<float>(std::numeric_limits<int32_t>::max())) {
            continue;
        }
        ReplaceAll(text, match, std::to_string(static_cast<int32_t>(ratio)));
    }
}

}  // namespace

std::string GDDefines::replaceText(const std::string& str) {
    if (str.find('#') == std::string::npos) {
        return str;
    }
    std::string text = str;
    // Defines go first so that their values can feed the later passes: with RATE at 0.25,
    // "#PERCENTAGE_#GD_RATE##" becomes "#PERCENTAGE_0.25#" and then 25.
    DefinePass(text);
    PercentagePass(text);
    RatioPass(text);
    return text;
}

std::optional<std::string> GDDefines::replaceText(const std::optional<std::string>& str) {
    if (!str) {
        return std::nullopt;
    }
    return replaceText(*str);
}
