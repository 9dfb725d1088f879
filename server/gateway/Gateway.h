#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "server/gateway/CommandContext.h"
#include "server/gateway/PushBoard.h"
#include "server/gateway/Reply.h"
#include "server/rules/GameRules.h"
#include "server/storage/Storage.h"

namespace server {

// The form in which a command's failures are answered.
enum class ReplyForm {
    Envelope,  // typed commands: {"error": text} for a bad request, "errors" for a refusal
    Plain,     // raw commands: {"success": false, "error": text}
};

struct CommandSpec {
    ReplyForm form = ReplyForm::Envelope;
    bool needsAccount = true;  // refused before the handler runs when the device has no account
    // The framework's calls send one value (a record, a number) rather than a table; such a
    // value reaches the handler under the argument "value".
    bool takesValue = false;
};

using CommandHandler = std::function<Reply(CommandContext&)>;

// One command as the web layer hands it over: the "t" and "m" of the form and the decoded
// argument table.
struct CommandRequest {
    std::string target;
    std::string method;
    core::TablePtr args;  // never null
};

// What a command produced, ready for the wire.
struct CommandOutcome {
    Reply reply = Reply::Plain(nullptr);
    std::vector<PushedSection> sections;
    int32_t accountId = 0;  // the calling account, 0 when none
};

// The command registry and dispatcher. Commands are named "Class_method" after the form's "t"
// and "m". Every command runs under the storage lock inside one transaction: a command that
// fails or is refused leaves nothing behind. Execute never throws.
class Gateway {
public:
    Gateway(Storage& storage, const GameRules& rules, std::function<int32_t()> clock);

    void Register(std::string_view target, std::string_view method, CommandHandler handler,
                  CommandSpec spec = {});
    bool Has(std::string_view target, std::string_view method) const;
    // Whether the command takes a single value that is not a table (CommandSpec::takesValue).
    bool TakesValue(std::string_view target, std::string_view method) const;
    std::vector<std::string> Commands() const;

    CommandOutcome Execute(const CommandRequest& request);

    PushBoard& pushes() { return pushes_; }
    const GameRules& rules() const { return rules_; }

    // The outdated-client switch. While set, a command that sends no "version" or one below
    // minimumVersion is refused before it runs, and its reply carries the section
    // "versionError" {"msg", "url" (only when not empty)}. Thread-safe.
    struct VersionRule {
        int32_t minimumVersion = 0;
        std::string msg;
        std::string url;
    };
    void SetVersionError(std::optional<VersionRule> rule);
    std::optional<VersionRule> versionError() const;

    // The largest device token accepted in "device_id".
    static constexpr size_t kMaxTokenLength = 256;

private:
    struct Entry {
        CommandHandler handler;
        CommandSpec spec;
    };

    Reply Fail(const CommandSpec& spec, const std::string& message, bool refusal) const;
    std::optional<PlayerRecord> Identify(const core::Table& args, std::string& error);
    // The "versionError" section for these arguments, or null when the client may go on.
    core::Value VersionErrorFor(const core::Table& args) const;

    Storage& storage_;
    const GameRules& rules_;
    std::function<int32_t()> clock_;
    std::map<std::string, Entry, std::less<>> commands_;
    PushBoard pushes_;
    mutable std::mutex versionMutex_;
    std::optional<VersionRule> versionRule_;
};

}  // namespace server
