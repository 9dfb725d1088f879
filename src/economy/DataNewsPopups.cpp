/*
 * Turns events raised by the quest, league and player data into pop-ups. Each handler takes the
 * arguments of one event and passes them on to a pop-up's static Show function, keeping no state
 * of its own. ListenToDataNews does the wiring and has to run before the first event that should
 * be seen, since a handler only hears what is raised after it was added.
 */
#include "economy/DataNewsPopups.h"

#include <string>

#include "app/bus/Callback.h"
#include "app/texts/TextManager.h"
#include "core/Event.h"
#include "core/Value.h"
#include "data/DailyQuestDatas.h"
#include "data/LeagueDatas.h"
#include "data/PlayerData.h"
#include "data/PlayerReward.h"
#include "economy/PopupChestOpenning.h"
#include "economy/PopupCurrency.h"
#include "economy/PopupDailyQuest.h"
#include "economy/PopupLeagueProcess.h"
#include "economy/PopupRewards.h"

namespace {

// There is no default case, so a news value without a case here opens nothing; a new enumerator
// needs its own case.
void ShowQuests(DailyQuestDatas::News news, const core::Value& datas) {
    switch (news) {
        case DailyQuestDatas::News::Menu:
            PopupDailyQuest::ShowMenu(datas, {}, {}, false);
            return;
        case DailyQuestDatas::News::Progress:
            PopupDailyQuest::ShowProgress(datas, {}, {}, false);
            return;
        case DailyQuestDatas::News::Success:
            PopupDailyQuest::ShowSuccess(datas, {}, {}, false);
            return;
    }
}

void ShowLeagueReport(const core::Value& report, const Callback<>& closeAction) {
    PopupLeagueProcess::Show(report, closeAction, false);
}

void ShowSeasonChest(int32_t chestType) {
    PopupChestOpenning::Show(chestType, {}, {}, false);
}

void OfferMissingGold(int32_t missing, int32_t source, const Callback<>& afterPurchase) {
    PopupCurrency::Show(TextManager::Tr("_NOT_ENOUGH_SOFT", "Not enough gold!"),
                        TextManager::Tr("_BUY_MISSING_SOFT", "Buy the missing gold"), missing, 0,
                        source, afterPurchase, {}, true);
}

// Closed only by its buttons.
void ShowRewards(const std::string& title, const std::string& message, const PlayerReward& reward) {
    // Show may return null, so the flag is changed only on a pop-up that exists.
    if (PopupRewards* popup = PopupRewards::Show(title, message, reward, {}, false)) {
        popup->backgroundCanClose = false;
    }
}

// The listener is a plain function pointer, so a callback rebuilt from the same function can be
// found by Contains. A capturing lambda would not convert to this parameter.
template <class... Args>
void ListenOnce(core::Event<Args...>& event, void (*listener)(Args...)) {
    const core::Callback<Args...> callback(listener);
    if (!event.Contains(callback)) {
        event.AddListener(callback);
    }
}

}  // namespace

void ListenToDataNews() {
    ListenOnce(DailyQuestDatas::instance().onNews, &ShowQuests);
    ListenOnce(LeagueDatas::instance().onReport, &ShowLeagueReport);
    ListenOnce(LeagueDatas::instance().onSeasonChest, &ShowSeasonChest);
    ListenOnce(PlayerData::news().goldLacking, &OfferMissingGold);
    ListenOnce(PlayerData::news().rewards, &ShowRewards);
}
