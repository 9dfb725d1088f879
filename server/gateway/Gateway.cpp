/*
 * Finds a command by name, checks the request, runs the handler and turns its result or exception
 * into a CommandOutcome. Execute tests the registry, the argument kinds and the client version
 * first, and only then takes the storage lock, looks up the account and opens the transaction
 * around the handler. The storage mutex stays held from the account lookup until the pushes are
 * queued, while the version rule has a mutex of its own because it is read before that lock. The
 * registry has none, so registration must be finished before other threads execute commands.
 */
#include "server/gateway/Gateway.h"

#include <mutex>

#include "core/Log.h"

namespace server {

Gateway::Gateway(Storage& storage, const GameRules& rules, std::function<int32_t()> clock)
    : storage_(storage), rules_(rules), clock_(std::move(clock)) {}

void Gateway::Register(std::string_view target, std::string_view method, CommandHandler handler,
                       CommandSpec spec) {
    // Registering the same name again replaces the earlier entry. "TextManager" and "addText" give
    // the key "TextManager_addText", joined the same way as in Execute.
    commands_[std::string(target) + "_" + std::string(method)] = Entry{std::move(handler), spec};
}

bool Gateway::Has(std::string_view target, std::string_view method) const {
    return commands_.find(std::string(target) + "_" + std::string(method)) != commands_.end();
}

bool Gateway::TakesValue(std::string_view target, std::string_view method) const {
    const auto it = commands_.find(std::string(target) + "_" + std::string(method));
    return it != commands_.end() && it->second.spec.takesValue;
}

std::vector<std::string> Gateway::Commands() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : commands_) {
        names.push_back(name);
    }
    return names;
}

Reply Gateway::Fail(const CommandSpec& spec, const std::string& message, bool refusal) const {
    // The plain form has one shape for both cases, so refusal matters only to the envelope form.
    if (spec.form == ReplyForm::Plain) {
        return Reply::Plain(
            std::make_shared<core::Table>(core::Table{{"success", false}, {"error", message}}));
    }
    return refusal ? Reply::Refused({message}) : Reply::Failure(message);
}

// No record and an empty error means a caller without an account, which some commands accept; no
// record with error set means a malformed token, which ends the request. The caller must therefore
// test error first.
std::optional<PlayerRecord> Gateway::Identify(const core::Table& args, std::string& error) {
    const core::Value* id = args.Find("device_id");
    if (!id || id->IsNull()) {
        return std::nullopt;
    }
    if (!id->IsText()) {
        error = "Bad argument \"device_id\": expected a text";
        return std::nullopt;
    }
    const std::string& token = id->AsText();
    if (token.size() > kMaxTokenLength) {
        error = "Bad argument \"device_id\": too long";
        return std::nullopt;
    }
    if (token.empty() || token == "-1") {
        return std::nullopt;
    }
    return storage_.players().FindByToken(token);
}

void Gateway::SetVersionError(std::optional<VersionRule> rule) {
    std::lock_guard lock(versionMutex_);
    versionRule_ = std::move(rule);
}

std::optional<Gateway::VersionRule> Gateway::versionError() const {
    std::lock_guard lock(versionMutex_);
    return versionRule_;
}

core::Value Gateway::VersionErrorFor(const core::Table& args) const {
    const std::optional<VersionRule> rule = versionError();
    if (!rule) {
        return {};
    }
    const core::Value* version = args.Find("version");
    // With minimumVersion 5, a client sending 5 goes on, while one sending 4 or no version gets
    // the section.
    if (version && version->kind() == core::ValueKind::Int32 &&
        version->AsInt32() >= rule->minimumVersion) {
        return {};
    }
    core::Value section = core::Value::Table({{"msg", rule->msg}});
    if (!rule->url.empty()) {
        section.AsTable()->Set("url", rule->url);
    }
    return section;
}

CommandOutcome Gateway::Execute(const CommandRequest& request) {
    const std::string name = request.target + "_" + request.method;
    CommandOutcome outcome;
    auto it = commands_.find(name);
    if (it == commands_.end()) {
        core::Log::Warning("server", "gateway: unknown command " + name);
        // Without an entry there is no reply form to follow, so the answer is a general error.
        outcome.reply = Reply::Error(reply_code::kUnknownCommand, "Unknown command " + name);
        return outcome;
    }
    const Entry& entry = it->second;
    const core::Table& args = *request.args;

    // The fields every command carries; their kinds are checked before anything else.
    if (const core::Value* v = args.Find("version");
        v && !v->IsNull() && v->kind() != core::ValueKind::Int32) {
        outcome.reply =
            Fail(entry.spec, "Bad argument \"version\": expected a 32-bit integer", false);
        return outcome;
    }
    if (const core::Value* v = args.Find("device"); v && !v->IsNull() && !v->IsText()) {
        outcome.reply = Fail(entry.spec, "Bad argument \"device\": expected a text", false);
        return outcome;
    }
    // An outdated client is told to update before any command of it runs.
    if (core::Value section = VersionErrorFor(args); !section.IsNull()) {
        outcome.sections.emplace_back("versionError", std::move(section));
        outcome.reply = Fail(entry.spec, "This version of the game is outdated", true);
        return outcome;
    }

    std::lock_guard lock(storage_.database().mutex());
    try {
        std::string identityError;
        std::optional<PlayerRecord> player = Identify(args, identityError);
        if (!identityError.empty()) {
            outcome.reply = Fail(entry.spec, identityError, false);
            return outcome;
        }
        if (!player && entry.spec.needsAccount) {
            outcome.reply = Fail(entry.spec, "Unknown device: log in first", false);
            return outcome;
        }
        // Must come before player is moved into the context below. The id stays set when the
        // handler then fails.
        outcome.accountId = player ? player->id : 0;

        // Declared outside the inner try, so it is still open when a refusal is caught; leaving
        // the scope without Commit drops the handler's writes.
        Transaction tx(storage_.database());
        CommandContext context(args, storage_, rules_, clock_(), std::move(player));
        try {
            outcome.reply = entry.handler(context);
            // Taken before the commit, because building the player section reads storage and may
            // throw, which then still undoes the command.
            outcome.sections = context.TakeSections();
            tx.Commit();
            // Other accounts' sections are queued only after the commit, so none of them hears of
            // a change that was undone.
            for (auto& [account, section] : context.TakeOtherSections()) {
                pushes_.Queue(account, section.first, section.second);
            }
        } catch (const CommandRefusal& refusal) {
            outcome.reply = Fail(entry.spec, refusal.what(), true);
        } catch (const CommandError& error) {
            outcome.reply = Fail(entry.spec, error.what(), false);
        }
    } catch (const StorageUnwritable& e) {
        // Said as it is: the client stops retrying what only a freed disk mends.
        core::Log::Error("server", "gateway: " + name + " failed: " + e.what());
        outcome.reply = Reply::Error(reply_code::kInsufficientStorage,
                                     "The server cannot store its data: the disk is full or "
                                     "cannot be written");
        // The commit can fail after the sections were taken, and they would then describe changes
        // that were not stored.
        outcome.sections.clear();
    } catch (const std::exception& e) {
        // A fault of the server, not of the request: logged with the command, never the args.
        core::Log::Error("server", "gateway: " + name + " failed: " + e.what());
        outcome.reply = Reply::Error(reply_code::kInternal, "Internal server error");
        outcome.sections.clear();
    }
    return outcome;
}

}  // namespace server
