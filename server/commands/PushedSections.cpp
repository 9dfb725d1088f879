/*
 * Builds the named sections of a reply as core Values and hands them to the command context. Apart
 * from Player, each section builder ends in Attach, which reads target_ to choose between the
 * caller's own reply and another account's queue. To sets that target, and it stays set for later
 * calls on the same object, so the order of calls decides who receives what.
 */
#include "server/commands/PushedSections.h"

#include <stdexcept>

#include "server/commands/DataLoaderCommands.h"

namespace server {

using core::Value;

// Zero and negative ids are rejected because target_ uses 0 for the caller: letting one through
// would send another account's sections to the caller instead.
PushedSections& PushedSections::To(int32_t accountId) {
    if (accountId <= 0) {
        throw std::invalid_argument("PushedSections: no account " + std::to_string(accountId));
    }
    target_ = accountId;
    return *this;
}

void PushedSections::Attach(const char* key, Value value) {
    // Naming the caller through To is the same as naming nobody. With a caller of id 7, To(7)
    // still pushes on the current reply, while To(9) queues. Without a player on the context, a
    // set target is queued.
    if (target_ > 0 && (!c_.HasPlayer() || target_ != c_.playerId())) {
        c_.PushTo(target_, key, std::move(value));
    } else {
        c_.Push(key, std::move(value));
    }
}

void PushedSections::Player() {
    // PushPlayer takes no account, so a foreign target would otherwise be ignored and the caller
    // would get the section.
    if (target_ > 0 && (!c_.HasPlayer() || target_ != c_.playerId())) {
        throw std::logic_error("PushedSections: the player section goes to the caller only");
    }
    c_.PushPlayer();
}

void PushedSections::LevelUps(int32_t xpBefore, int32_t xpAfter) {
    LevelInfo level = c_.rules().Level(xpBefore);
    const int32_t reached = c_.rules().Level(xpAfter).level;
    if (reached <= level.level) {
        return;
    }
    Value entries = Value::List();
    // Each step asks for the level at the current one's nextXp, which must give a higher level for
    // the loop to end. If levels start at 0, 100 and 250 xp, going from 50 to 260 adds the entries
    // for 100 and 250, also when both are passed at once.
    while (level.level < reached) {
        level = c_.rules().Level(level.nextXp);
        entries.AsList()->Add(Value::Table({{"level", level.level},
                                            {"next_xp", level.nextXp},
                                            {"previous_xp", level.previousXp}}));
    }
    Attach("levelup", std::move(entries));
}

void PushedSections::Rewards(const Reward& reward) {
    Value section = Value::Table();
    const std::pair<const char*, int32_t> amounts[] = {{"score", reward.score},
                                                       {"softCurrency", reward.softCurrency},
                                                       {"hardCurrency", reward.hardCurrency},
                                                       {"xp", reward.xp}};
    for (const auto& [key, amount] : amounts) {
        // Only zero is left out; a negative amount is sent as it is.
        if (amount != 0) {
            section.AsTable()->Set(key, amount);
        }
    }
    if (!reward.title.empty()) {
        section.AsTable()->Set("title", reward.title);
    }
    if (!reward.msg.empty()) {
        section.AsTable()->Set("msg", reward.msg);
    }
    Attach("rewards", std::move(section));
}

void PushedSections::Notifications(const std::vector<Notification>& notifications) {
    Value list = Value::List();
    for (const Notification& n : notifications) {
        Value entry = Value::Table({{"key", n.key}, {"time", n.time}, {"message", n.message}});
        if (!n.title.empty()) {
            entry.AsTable()->Set("title", n.title);
        }
        list.AsList()->Add(std::move(entry));
    }
    Attach("notifications", std::move(list));
}

void PushedSections::CancelNotifications(const std::vector<std::string>& keys) {
    Value list = Value::List();
    for (const std::string& key : keys) {
        list.AsList()->Add(key);
    }
    Attach("notifications_cancel", std::move(list));
}

void PushedSections::ChestList() {
    // The list is read for the account that will receive it, so To must come before this call.
    const int32_t account = target_ > 0 ? target_ : c_.playerId();
    Attach("chests_datas", startup::Chests(c_.store(), account, c_.now()));
}

void PushedSections::OpenChestReward(const Value& content) {
    if (!content.IsTable()) {
        throw std::invalid_argument("PushedSections: a chest's content is a table");
    }
    Attach("open_chest_reward", content);
}

void PushedSections::ProgressQuest(const Value& quests) {
    if (!quests.IsList()) {
        throw std::invalid_argument("PushedSections: progressed quests are a list");
    }
    Attach("progress_quest", quests);
}

void PushedSections::SuccessQuest(const Value& quests) {
    if (!quests.IsList()) {
        throw std::invalid_argument("PushedSections: completed quests are a list");
    }
    Attach("success_quest", quests);
}

}  // namespace server
