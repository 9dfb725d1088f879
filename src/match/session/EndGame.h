#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}
class PlayerReward;

// The end-of-match screen inside the match scene: the result banner, then on OK the rewards
// one by one and the quit button back to the lobby.
class EndGame : public engine::Behaviour {
public:
    static constexpr float ANIM_REWARD_DURATION = 0.75f;
    // OK comes at the latest this long after the screen opens, whatever happens to the
    // match's web report, so that the screen never holds the player.
    static constexpr float kButtonFallbackSeconds = 10.0f;
    static engine::Ref<EndGame> instance;

    engine::Ref<engine::Text> endGameBannerTextPlayer1;
    engine::Ref<engine::Text> endGameBannerTextPlayer2;
    engine::Ref<engine::GameObject> endGameBannerPlayer1;
    engine::Ref<engine::GameObject> endGameBannerPlayer2;
    engine::Ref<engine::GameObject> buttonOK;
    engine::Ref<engine::GameObject> buttonQuit;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> rewardsPanel;

    bool doYouWinTheGame = false;
    bool isOpen = false;
    std::string resultText;
    std::shared_ptr<PlayerReward> rewards;
    int32_t rewardCount = 0;

    void OnDestroy() override;

    void Init(bool doYouWinTheGame, bool opponentLeave, bool draw);
    void SetRewards(std::shared_ptr<PlayerReward> rewards);
    void ShowButton();
    bool IsButtonShown() const;
    void OnClickOK();
    void OnClickQuit();

    static void Register();

private:
    engine::Routine ActivateButtonNextFrame();
    engine::Routine ButtonFallback();
};
