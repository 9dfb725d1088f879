/*
 * Answers the quest code's questions from PlayerData and TutorialProgress; without player data,
 * seniority is 0 and no match counts as running.
 */
#include "data/DailyQuestPlayer.h"

#include "data/PlayerData.h"
#include "data/TutorialProgress.h"

namespace dailyquestplayer {

bool IsTutorialFinished() {
    return TutorialProgress::IsOver();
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
