#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Value.h"
#include "server/gateway/Reply.h"
#include "server/rules/GameRules.h"
#include "server/storage/Storage.h"

namespace server {

// A request the command cannot take: a missing or ill-typed argument, an argument out of range,
// no account behind the device. Answered with the command's failure form.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A well-formed request that the game's rules refuse (not enough gold, not a member, ...).
// Answered with the error listed in the command's reply; nothing the command did is kept.
class CommandRefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Refuse(const std::string& reason);

// How a text argument may look.
struct TextRule {
    size_t minBytes = 0;
    size_t maxBytes = 256;
    bool multiline = false;  // line breaks and tabs allowed; other control characters never are
};

// Everything one command sees: its arguments with typed, checked readers, the calling account,
// the store, the rules and the server's clock. Handlers run one at a time, inside a transaction.
class CommandContext {
public:
    CommandContext(const core::Table& args, Storage& storage, const GameRules& rules, int32_t now,
                   std::optional<PlayerRecord> player);

    const core::Table& args() const { return args_; }
    Storage& store() { return storage_; }
    const GameRules& rules() const { return rules_; }
    int32_t now() const { return now_; }

    bool HasPlayer() const { return player_.has_value(); }
    // The calling account; a CommandError when the device has none.
    const PlayerRecord& player() const;
    int32_t playerId() const { return player().id; }

    // Argument readers: each throws CommandError naming the argument when it is missing, of
    // another kind or out of range. Integers must arrive as 32-bit integers.
    int32_t Int(const char* key, int32_t min = std::numeric_limits<int32_t>::min(),
                int32_t max = std::numeric_limits<int32_t>::max()) const;
    int32_t Id(const char* key) const { return Int(key, 1); }
    bool Bool(const char* key) const;
    std::string Text(const char* key, const TextRule& rule = {}) const;
    std::vector<int32_t> IntList(const char* key, size_t maxCount, int32_t min = 1) const;

    // Sections to push on this reply. PushPlayer adds the caller's "player" section as it stands
    // when the command ends.
    void Push(std::string key, core::Value value);
    void PushPlayer() { pushPlayer_ = true; }
    // Queues a section for another account's next reply.
    void PushTo(int32_t accountId, std::string key, core::Value value);

    // Called by the gateway once the handler has returned.
    std::vector<PushedSection> TakeSections();
    std::vector<std::pair<int32_t, PushedSection>> TakeOtherSections() {
        return std::move(others_);
    }

private:
    const core::Value& Need(const char* key) const;
    [[noreturn]] void Bad(const char* key, const std::string& why) const;

    const core::Table& args_;
    Storage& storage_;
    const GameRules& rules_;
    int32_t now_;
    std::optional<PlayerRecord> player_;
    std::vector<PushedSection> sections_;
    std::vector<std::pair<int32_t, PushedSection>> others_;
    bool pushPlayer_ = false;
};

}  // namespace server
