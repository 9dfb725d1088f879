/*
 * Gives a command handler checked access to its arguments and its caller, and collects the
 * sections it wants pushed. The readers look an argument up, check its kind and then its range,
 * and leave by exception on the first failure, so a handler that gets a value back can use it
 * without testing it again. Pushed sections only pile up in the context; Gateway::Execute takes
 * them after the handler has returned, so a handler that throws pushes nothing.
 */
#include "server/gateway/CommandContext.h"

#include "core/SafeText.h"
#include "server/gateway/WireForms.h"

namespace server {

void Refuse(const std::string& reason) {
    throw CommandRefusal(reason);
}

// Arguments, storage and rules are held by reference and must outlive the context, while the
// account is a record read before the handler runs. The one clock value serves the whole command.
CommandContext::CommandContext(const core::Table& args, Storage& storage, const GameRules& rules,
                               int32_t now, std::optional<PlayerRecord> player)
    : args_(args), storage_(storage), rules_(rules), now_(now), player_(std::move(player)) {}

const PlayerRecord& CommandContext::player() const {
    if (!player_) {
        throw CommandError("Unknown device: log in first");
    }
    return *player_;
}

void CommandContext::Bad(const char* key, const std::string& why) const {
    throw CommandError(std::string("Bad argument \"") + key + "\": " + why);
}

const core::Value& CommandContext::Need(const char* key) const {
    const core::Value* v = args_.Find(key);
    if (!v || v->IsNull()) {
        Bad(key, "missing");
    }
    return *v;
}

int32_t CommandContext::Int(const char* key, int32_t min, int32_t max) const {
    const core::Value& v = Need(key);
    if (v.kind() != core::ValueKind::Int32) {
        Bad(key, std::string("expected a 32-bit integer, got ") + core::KindName(v.kind()));
    }
    const int32_t i = v.AsInt32();
    if (i < min || i > max) {
        Bad(key, std::to_string(i) + " is out of range [" + std::to_string(min) + ", " +
                     std::to_string(max) + "]");
    }
    return i;
}

bool CommandContext::Bool(const char* key) const {
    const core::Value& v = Need(key);
    if (!v.IsBool()) {
        Bad(key, std::string("expected a boolean, got ") + core::KindName(v.kind()));
    }
    return v.AsBool();
}

std::string CommandContext::Text(const char* key, const TextRule& rule) const {
    const core::Value* v = args_.Find(key);
    if (!v || v->IsNull()) {
        // A minimum of 0 makes the argument optional: missing or null reads as an empty text, as
        // loadText's rule {0, 32} allows for "lang".
        if (rule.minBytes == 0) {
            return {};
        }
        Bad(key, "missing");
    }
    if (!v->IsText()) {
        Bad(key, std::string("expected a text, got ") + core::KindName(v->kind()));
    }
    const std::string& text = v->AsText();
    if (text.size() < rule.minBytes || text.size() > rule.maxBytes) {
        Bad(key, "length " + std::to_string(text.size()) + " is out of range [" +
                     std::to_string(rule.minBytes) + ", " + std::to_string(rule.maxBytes) + "]");
    }
    if (!core::CharacterCount(text)) {
        Bad(key, "is not UTF-8");
    }
    if (!rule.multiline && !core::IsPlainLine(text)) {
        Bad(key, "is not a single plain line");
    }
    // Bytes are compared unsigned: as a signed char, the 0xC3 that begins "é" would be negative
    // and pass for a control character.
    for (unsigned char c : text) {
        const bool allowedBreak = rule.multiline && (c == '\n' || c == '\r' || c == '\t');
        if ((c < 0x20 || c == 0x7F) && !allowedBreak) {
            Bad(key, "holds a control character");
        }
    }
    // C1 controls (U+0080..U+009F, two bytes in UTF-8) start escape sequences too.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        // C2 85 (U+0085) is refused, C2 A0 (no-break space) passes. In valid UTF-8 0xC2 can only
        // begin a character, so a match cannot straddle two.
        if (static_cast<unsigned char>(text[i]) == 0xC2 &&
            static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            Bad(key, "holds a control character");
        }
    }
    return text;
}

std::vector<int32_t> CommandContext::IntList(const char* key, size_t maxCount, int32_t min) const {
    const core::Value& v = Need(key);
    if (!v.IsList()) {
        Bad(key, std::string("expected a list, got ") + core::KindName(v.kind()));
    }
    const auto& list = *v.AsList();
    // The count is checked before reserving, so an oversized list costs no allocation here. An
    // empty list and repeated numbers pass.
    if (list.Count() > maxCount) {
        Bad(key, "holds more than " + std::to_string(maxCount) + " entries");
    }
    std::vector<int32_t> out;
    out.reserve(list.Count());
    for (const core::Value& item : list) {
        if (item.kind() != core::ValueKind::Int32 || item.AsInt32() < min) {
            Bad(key, "entries must be 32-bit integers of at least " + std::to_string(min));
        }
        out.push_back(item.AsInt32());
    }
    return out;
}

void CommandContext::Push(std::string key, core::Value value) {
    sections_.emplace_back(std::move(key), std::move(value));
}

void CommandContext::PushTo(int32_t accountId, std::string key, core::Value value) {
    others_.emplace_back(accountId, PushedSection(std::move(key), std::move(value)));
}

std::vector<PushedSection> CommandContext::TakeSections() {
    if (pushPlayer_ && player_) {
        // player_ dates from before the handler ran, so the record is read again to show the
        // handler's changes. An account no longer found adds no section.
        if (auto fresh = storage_.players().Find(player_->id)) {
            sections_.emplace_back("player", wire::PlayerSection(storage_, rules_, *fresh, now_));
        }
        pushPlayer_ = false;
    }
    return std::move(sections_);
}

}  // namespace server
