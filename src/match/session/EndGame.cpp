#include "match/session/EndGame.h"

#include "app/texts/TextManager.h"
#include "core/Statics.h"
#include "data/PlayerReward.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "match/api/GameConstants.h"
#include "match/control/PlayerControl.h"

engine::Ref<EndGame> EndGame::instance;

namespace {
using PLAYER_ID = GameConstants::PLAYER_ID;

[[maybe_unused]] const bool kResetRegistered = [] {
    core::Statics::Register("EndGame::instance", [] { EndGame::instance.reset(); });
    return true;
}();

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.get()) {
        go->SetActive(shown);
    }
}
}  // namespace

void EndGame::OnDestroy() {
    if (instance == this) {
        instance.reset();
    }
}

void EndGame::Init(bool won, bool opponentLeave, bool draw) {
    (void)opponentLeave;
    doYouWinTheGame = won;
    gameObject()->SetActive(true);
    instance = this;
    isOpen = true;
    SetShown(buttonQuit, false);
    if (won) {
        resultText = TextManager::Tr("_IN_GAME_POPUP_VICTORY_TXT", "VICTORY");
    } else if (draw) {
        resultText = "DRAW";
    } else {
        resultText = TextManager::Tr("_IN_GAME_POPUP_DEFEAT_TXT", "DEFEAT");
    }
    const PlayerControl* control = PlayerControl::Instance();
    const bool local1 = control == nullptr || control->player_owner == PLAYER_ID::PLAYER_1;
    if (engine::Text* banner =
            (local1 ? endGameBannerTextPlayer1 : endGameBannerTextPlayer2).get()) {
        banner->SetText(resultText);
    }
    SetShown(local1 ? endGameBannerPlayer1 : endGameBannerPlayer2, true);
    StartCoroutine(ButtonFallback());
}

void EndGame::SetRewards(std::shared_ptr<PlayerReward> given) {
    rewards = std::move(given);
    rewardCount = rewards ? static_cast<int32_t>(rewards->GetRewards().Count()) : 0;
    SetShown(rewardsPanel, rewardCount > 0 || GameConstants::IS_CHALLENGE);
}

void EndGame::ShowButton() {
    if (gameObject()->activeInHierarchy()) {
        StartCoroutine(ActivateButtonNextFrame());
    } else {
        SetShown(buttonOK, true);
    }
}

bool EndGame::IsButtonShown() const {
    const engine::GameObject* button = buttonOK.get();
    return button != nullptr && button->activeSelf();
}

engine::Routine EndGame::ActivateButtonNextFrame() {
    SetShown(buttonOK, true);
    co_await engine::NextFrame();
}

engine::Routine EndGame::ButtonFallback() {
    co_await engine::WaitForSeconds(kButtonFallbackSeconds);
    if (!IsButtonShown()) {
        SetShown(buttonOK, true);
    }
}

void EndGame::OnClickOK() {
    if (GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::REPLAY) {
        OnClickQuit();
        return;
    }
    SetShown(buttonOK, false);
    SetShown(panel, true);
    SetShown(endGameBannerPlayer1, false);
    SetShown(endGameBannerPlayer2, false);
    SetShown(buttonQuit, true);
}

void EndGame::OnClickQuit() {
    isOpen = false;
    engine::SceneManager::LoadScene("MainMenu", engine::LoadSceneMode::Single);
}

void EndGame::Register() {
    engine::ComponentRegistry::Register<EndGame>("EndGame")
        .Member("endGameBannerTextPlayer1", &EndGame::endGameBannerTextPlayer1)
        .Member("endGameBannerTextPlayer2", &EndGame::endGameBannerTextPlayer2)
        .Member("endGameBannerPlayer1", &EndGame::endGameBannerPlayer1)
        .Member("endGameBannerPlayer2", &EndGame::endGameBannerPlayer2)
        .Member("buttonOK", &EndGame::buttonOK)
        .Member("buttonQuit", &EndGame::buttonQuit)
        .Member("panel", &EndGame::panel)
        .Member("rewardsPanel", &EndGame::rewardsPanel);
}
