#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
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
    // The sides' names: the player's own on the local side, the opponent's on the other.
    engine::Ref<engine::Text> playerName1;
    engine::Ref<engine::Text> playerName2;
    engine::Ref<engine::GameObject> buttonOK;
    engine::Ref<engine::GameObject> buttonQuit;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> rewardsPanel;
    // One reward view (a label under it shows the amount).
    engine::Ref<engine::GameObject> prefReward;
    engine::Ref<engine::GameObject> chestWin;
    engine::Ref<engine::GameObject> chestWinFail;
    engine::Ref<engine::GameObject> starTemplate;
    engine::Ref<engine::GameObject> starContainer_winPanel;
    engine::Ref<engine::GameObject> starContainer_losePanel;
    engine::Ref<engine::GameObject> panelWin;
    engine::Ref<engine::GameObject> panelLose;
    // The line-ups: one slot per hero of each side, filled up with empty slots.
    engine::Ref<engine::GameObject> playerEntitiesList1;
    engine::Ref<engine::GameObject> playerEntitiesList2;
    engine::Ref<engine::GameObject> slotTemplate;
    static constexpr int32_t kLineUpSlots = 8;
    // The win lights, the team names and flags of each side.
    engine::Ref<engine::GameObject> winLightPlayer1;
    engine::Ref<engine::GameObject> winLightPlayer2;
    engine::Ref<engine::Text> playerTeamName1;
    engine::Ref<engine::Text> playerTeamName2;
    engine::Ref<engine::Image> playerTeamFlag1;
    engine::Ref<engine::Image> playerTeamFlag2;
    // The reward view's side banners.
    engine::Ref<engine::GameObject> bannerPanelWinPlayer1;
    engine::Ref<engine::GameObject> bannerPanelWinPlayer2;
    engine::Ref<engine::GameObject> bannerPanelLosePlayer1;
    engine::Ref<engine::GameObject> bannerPanelLosePlayer2;
    engine::Ref<engine::GameObject> txtSurrender;
    engine::Ref<engine::GameObject> txtChallengeMode;
    // The match HUD and the sharing controls, hidden behind the reward view.
    engine::Ref<engine::GameObject> gameCanvas;
    engine::Ref<engine::GameObject> buttonShare;
    engine::Ref<engine::GameObject> txtActiveRecordGame;
    engine::Ref<engine::GameObject> nativeShareButton;
    engine::Ref<engine::GameObject> buttonRecordedVideos;

    bool doYouWinTheGame = false;
    bool isOpen = false;
    std::string resultText;
    std::shared_ptr<PlayerReward> rewards;
    int32_t rewardCount = 0;
    std::vector<engine::Ref<engine::GameObject>> rewardList;
    int32_t animRewardIndex = 0;
    bool chestWinShowing = false;
    // The chest shown (0 none) and the stars made, for what the screen went through.
    int32_t chestShown = 0;
    int32_t starsShown = 0;
    // The player's level-up pop-up, installed by the screens above the match; without one the
    // sequence goes straight on.
    std::function<void(std::function<void()> onClose)> showLevelUpPopup;

    void OnDestroy() override;
    // OnClickOK and OnClickQuit, by name for the scene's buttons.
    const engine::MethodTable& Methods() const override;

    void Init(bool doYouWinTheGame, bool opponentLeave, bool draw);
    void SetRewards(std::shared_ptr<PlayerReward> rewards);
    void ShowButton();
    bool IsButtonShown() const;
    void OnClickOK();
    void OnClickQuit();
    void ShowReward();
    void OnClosePopup();

    static void Register();

private:
    engine::Routine ActivateButtonNextFrame();
    engine::Routine ButtonFallback();
    engine::Routine CallAfter(float seconds, void (EndGame::*next)());
    void FinishRewards();
    void ShowNames(bool localIsPlayer1);
    void ShowTeams(bool localIsPlayer1);
    void ShowChest(const engine::Ref<engine::GameObject>& view, int32_t chest);
    void ShowPlayersEntities();
};
