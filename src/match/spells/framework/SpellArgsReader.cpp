/*
 * Turns the argument texts of a spell record into typed values, and floats back into text. Hero
 * and collider lookups first go through the integer reader, then ask the match singletons, so they
 * also give null when those do not exist.
 */
#include "match/spells/framework/SpellArgsReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/sync/Network_Synchronizator.h"

namespace SpellArgsReader {

namespace {
const std::string* Text(const RecordArgs* args, std::string_view key) {
    return args != nullptr ? args->Find(key) : nullptr;
}
}  // namespace

std::optional<int32_t> ReadInt(const RecordArgs* args, std::string_view key) {
    const std::string* text = Text(args, key);
    if (text == nullptr || text->empty()) {
        return std::nullopt;
    }
    int32_t value = 0;
    const char* end = text->data() + text->size();
    // from_chars ignores the locale and stops at the first character that does not fit, so
    // comparing ptr with end rejects "12abc". Text beyond the int32 range sets ec, and a leading
    // space or plus sign fails too.
    const auto [ptr, ec] = std::from_chars(text->data(), end, value);
    if (ec != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> ReadFloat(const RecordArgs* args, std::string_view key) {
    const std::string* text = Text(args, key);
    if (text == nullptr || text->empty() || text->size() > 64) {
        return std::nullopt;
    }
    std::string dotted = *text;
    // "1,5" becomes "1.5". A text with a thousands mark such as "1,234.5" becomes "1.234.5", stops
    // at the second dot and reads as none.
    std::replace(dotted.begin(), dotted.end(), ',', '.');
    float value = 0.0f;
    const char* end = dotted.data() + dotted.size();
    const auto [ptr, ec] = std::from_chars(dotted.data(), end, value);
    // from_chars accepts "inf" and "nan", hence the finite test.
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> ReadBool(const RecordArgs* args, std::string_view key) {
    const std::string* text = Text(args, key);
    if (text == nullptr) {
        return std::nullopt;
    }
    std::string lower = *text;
    // tolower is undefined for negative values, so each character passes as unsigned.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "true") {
        return true;
    }
    if (lower == "false") {
        return false;
    }
    return std::nullopt;
}

HeroScript* ReadHero(const RecordArgs* args, std::string_view key) {
    const std::optional<int32_t> uniqueID = ReadInt(args, key);
    const PlayerControl* control = PlayerControl::Instance();
    if (!uniqueID || *uniqueID < 0 || *uniqueID > 7 || control == nullptr) {
        return nullptr;
    }
    return control->hero(*uniqueID);
}

GoColliderIndexed* ReadCollider(const RecordArgs* args, std::string_view key) {
    const std::optional<int32_t> index = ReadInt(args, key);
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    if (!index || sync == nullptr) {
        return nullptr;
    }
    return sync->GetCollider(*index);
}

std::string FloatText(float value) {
    std::array<char, 32> buffer{};
    // Without a precision argument to_chars writes the shortest exact form, so 0.1f gives "0.1",
    // which ReadFloat turns back into the same float.
    const auto [ptr, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return ec == std::errc{} ? std::string(buffer.data(), ptr) : std::string("0");
}

}  // namespace SpellArgsReader
