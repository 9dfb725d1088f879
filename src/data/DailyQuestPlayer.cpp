#include "data/DailyQuestPlayer.h"

#include "data/PlayerData.h"
#include "tutorial/TutorialManager.h"

namespace dailyquestplayer {

bool IsTutorialFinished() {
    return TutorialManager::instance().IsOver();
}

int32_t Seniority() {
    const PlayerData* player = PlayerData::instance().get();
    return player != nullptr ? player->GetSeniority() : 0;
}

bool IsPlayerInGame() {
    const PlayerData* player = PlayerData::instance().get();
    return player != nullptr && player->isPlayerInGame;
}

}  // namespace dailyquestplayer
