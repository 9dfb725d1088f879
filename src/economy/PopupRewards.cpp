/*
 * Turns a PlayerReward into a pop-up: each kind and amount becomes a translated line, and the
 * lines follow the message in the text of the alert it builds on.
 */
#include "economy/PopupRewards.h"

#include "app/texts/TextManager.h"
#include "economy/EconomyPopupBuilder.h"

namespace {

// The default case serves experience, and also gives its text to a kind without a case of its own.
std::string RewardLine(int32_t kind, int32_t amount) {
    switch (kind) {
        case PlayerReward::REWARD_SCORE:
            return TextManager::Tr("_POPUP_REWARD_SCORE", "Trophies: {0}", amount);
        case PlayerReward::REWARD_SOFT_CURRENCY:
            return TextManager::Tr("_POPUP_REWARD_SOFT", "Gold: {0}", amount);
        case PlayerReward::REWARD_HARD_CURRENCY:
            return TextManager::Tr("_POPUP_REWARD_HARD", "Gems: {0}", amount);
        default:
            return TextManager::Tr("_POPUP_REWARD_XP", "Experience: {0}", amount);
    }
}

}  // namespace

PopupRewards* PopupRewards::Show(const std::string& title, const std::string& message,
                                 const PlayerReward& reward, Action confirmCallback, bool force) {
    auto* popup = economy::BuildPopup<PopupRewards>("Popup Rewards");
    popup->reward = reward;
    std::string text = message;
    for (const auto& [kind, amount] : reward.GetRewards()) {
        popup->rewardLines.push_back(RewardLine(kind, amount));
        // The line break goes in just when some text stands before it: with an empty message the
        // first reward line starts the text, without a blank line above.
        text += (text.empty() ? "" : "\n") + popup->rewardLines.back();
    }
    popup->SetTitle(title);
    popup->SetMessage(text);
    popup->SetConfirmCallback(std::move(confirmCallback));
    popup->backgroundCanClose = true;
    popup->forced = force;
    // Qualified because the static Show of this class hides the inherited one that puts the pop-up
    // on screen.
    popup->Popup::Show();
    return popup;
}
