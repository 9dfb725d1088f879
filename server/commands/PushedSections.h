#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Value.h"
#include "server/gateway/CommandContext.h"

namespace server {

// The sections a command may push to the player on its reply, each in the form the client's
// reply-key listeners read. Attach them from a handler:
//
//   PushedSections push(c);
//   push.LevelUps(xpBefore, xpAfter);
//   push.ChestList();
//
// A section goes on the caller's reply; To(accountId) queues the same sections for another
// account's next reply instead. Pushing a key twice on one reply keeps the last value.
class PushedSections {
public:
    struct Reward {
        int32_t score = 0;
        int32_t softCurrency = 0;
        int32_t hardCurrency = 0;
        int32_t xp = 0;
        std::string title;  // empty: the client's default title
        std::string msg;
    };
    struct Notification {
        std::string key;
        int32_t time = 0;  // seconds from now
        std::string message;
        std::string title;  // empty: sent without a title
    };

    explicit PushedSections(CommandContext& context) : c_(context) {}
    // The same sections for another account, queued for its next reply.
    PushedSections& To(int32_t accountId);

    // "player": the record as it stands when the command ends (the caller's only).
    void Player();
    // "levelup": one entry {"level", "next_xp", "previous_xp"} per level gained from xpBefore
    // to xpAfter; nothing when no level was gained.
    void LevelUps(int32_t xpBefore, int32_t xpAfter);
    // "rewards": {"score", "softCurrency", "hardCurrency", "xp", "title", "msg"} with the kinds
    // that are not zero. The client applies it to its own figures: record the same amounts.
    void Rewards(const Reward& reward);
    // "notifications": local reminders to schedule; "notifications_cancel": their keys.
    void Notifications(const std::vector<Notification>& notifications);
    void CancelNotifications(const std::vector<std::string>& keys);
    // "chests_datas": the account's chest list as the store holds it now.
    void ChestList();
    // "open_chest_reward": what an opened chest revealed (a table).
    void OpenChestReward(const core::Value& content);
    // "progress_quest", "success_quest": lists of quest entries (the client fills in their
    // names and pictures from its own quest list).
    void ProgressQuest(const core::Value& quests);
    void SuccessQuest(const core::Value& quests);

private:
    void Attach(const char* key, core::Value value);

    CommandContext& c_;
    int32_t target_ = 0;  // 0: the caller
};

}  // namespace server
