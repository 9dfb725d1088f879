// The surrender pop-up of a core's press and of the back key, and the end of a replayed match,
// on the shipped arena and its shipped HUDs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "match/arena/CoreScript.h"
#include "match/control/MatchPointer.h"
#include "match/control/hud/Menu_Manager.h"
#include "match/heroes/HeroScript.h"
#include "match/replays/ReplayUI.h"
#include "match/session/Base_Manager.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchArena.h"
#include "match/support/MatchDefines.h"
#include "match/support/WindowSizes.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using GAME_MODE = GameConstants::GAME_MODE;

class SurrenderAndReplayEndTest : public matchtest::MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        LoadArena();
        matchtest::SetDefine("SURREND_MINIMUM_ROUND", "number", "3");
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        MatchFixture::TearDown();
    }
    Base_Manager& base() const { return *Base_Manager::instance; }
    CoreDefense& OwnCoreDefense() const {
        return *base().goPlayer1_Base->GetComponentInChildren<CoreDefense>(true);
    }
    engine::GameObject& OwnPopup() const { return *Menu_Manager::instance->surrendPopUp[0]; }
    // The replay HUD lives only in a scene loaded for a replay.
    void LoadReplayArena() {
        GameConstants::GAME_MODE_CURRENT = GAME_MODE::REPLAY;
        LoadArena();
    }
};

TEST_F(SurrenderAndReplayEndTest, TheCoresPopupOpensByModeAndRoundAndASecondPressClosesIt) {
    // The match starts with the core's surrender off; a tutorial step turns it on.
    OwnCoreDefense().ShowSurrendPopup();
    EXPECT_FALSE(OwnPopup().activeSelf());
    GameFunctionsController::instance->SetCoreSurrenderPopupActives(true);
    const struct {
        GAME_MODE mode;
        int32_t round;
        bool opens;
    } cases[] = {{GAME_MODE::PVP, 2, false},
                 {GAME_MODE::PVP, 3, true},
                 {GAME_MODE::LOCAL, 1, true},
                 {GAME_MODE::AI, 5, true},
                 {GAME_MODE::REPLAY, 5, false}};
    for (const auto& k : cases) {
        GameConstants::GAME_MODE_CURRENT = k.mode;
        rounds().roundCounter = k.round;
        OwnPopup().SetActive(false);
        OwnCoreDefense().ShowSurrendPopup();
        EXPECT_EQ(OwnPopup().activeSelf(), k.opens) << static_cast<int>(k.mode) << " " << k.round;
        OwnCoreDefense().ShowSurrendPopup();
        EXPECT_FALSE(OwnPopup().activeSelf());
    }
    // The other side's core never opens the local player's pop-up, nor its own.
    GameConstants::GAME_MODE_CURRENT = GAME_MODE::PVP;
    base().goPlayer2_Base->GetComponentInChildren<CoreDefense>(true)->ShowSurrendPopup();
    EXPECT_FALSE(OwnPopup().activeSelf());
    EXPECT_FALSE(Menu_Manager::instance->surrendPopUp[1]->activeSelf());
    // Nor does anything once the match has ended.
    base().gameIsEnd = true;
    OwnCoreDefense().ShowSurrendPopup();
    EXPECT_FALSE(OwnPopup().activeSelf());
}

TEST_F(SurrenderAndReplayEndTest, TheBackKeyTogglesTheOwnPopupOnceTheTurnsHaveStarted) {
    // Whatever the core's switch says: the back key is the player's way out in every match.
    ASSERT_FALSE(GameFunctionsController::instance->CanShowCoreSurrenderPopup());
    rounds().roundCounter = 4;
    rounds().isStarted = false;
    base().OnBackKey();
    EXPECT_FALSE(OwnPopup().activeSelf());
    rounds().isStarted = true;
    base().OnBackKey();
    EXPECT_TRUE(OwnPopup().activeSelf());
    // Its button gives the match up.
    auto* give =
        OwnPopup().transform()->Find("Btn_Surrender")->gameObject()->GetComponent<engine::Button>();
    ASSERT_NE(give, nullptr);
    give->Press();
    EXPECT_TRUE(base().gameIsEnd);
    EXPECT_FALSE(OwnPopup().activeSelf());
}

// The headless match's players press through the same input: a press of theirs that reached
// their own core opened the pop-up, and the hero they press next stands under its button. The
// match goes on, the pop-up closed.
TEST_F(SurrenderAndReplayEndTest, AScriptedPressNeverLandsOnTheOpenPopupsButton) {
    GameConstants::GAME_MODE_CURRENT = GAME_MODE::PVP;
    rounds().roundCounter = 4;
    rounds().isStarted = true;
    OwnCoreDefense().ToggleSurrenderPopup();
    ASSERT_TRUE(OwnPopup().activeSelf());
    auto* give =
        OwnPopup().transform()->Find("Btn_Surrender")->gameObject()->GetComponent<engine::Button>();
    ASSERT_NE(give, nullptr);
    const core::Vector2 onButton =
        engine::RectTransformUtility::ScreenCenter(*give->rectTransform());
    const core::Vector2 under = MatchPointer::ScreenToWorld(onButton);
    HeroScript& pressed = hero(0);
    pressed.transform()->SetPosition({under.x, under.y, pressed.transform()->position().z});
    // A drag too short to launch: the release comes where the press did.
    matchtest::ScriptedLaunch(0, 0.0f, 2.0f);
    EXPECT_FALSE(base().gameIsEnd);
    for (const auto& request : game_->requests) {
        EXPECT_NE(request.name, GameConstants::RQ_SURRENDER);
    }
    EXPECT_FALSE(OwnPopup().activeSelf());
}

TEST_F(SurrenderAndReplayEndTest, InAReplayTheBackKeyAsksToLeave) {
    LoadReplayArena();
    int asked = 0;
    ReplayUI::instance->confirm = [&](const std::string&, const std::string&, const std::string&,
                                      const std::string&, std::function<void()>,
                                      std::function<void()>) { ++asked; };
    base().OnBackKey();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(SurrenderAndReplayEndTest, AReplaysEndShowsItsPanelSixRealSecondsLater) {
    LoadReplayArena();
    engine::Time::SetTimeScale(4.0f);
    base().EndGame(PLAYER_ID::PLAYER_1, false, false, false, false);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(ReplayUI::instance->uiEnabled);
    // The losing core fell with the end.
    EXPECT_TRUE(base().goPlayer2_Base->GetComponent<CoreScript>()->IsDestroyed());
    EndGameReplay* panel = EndGameReplay::_instance.get();
    ASSERT_NE(panel, nullptr);
    Advance(5.5);
    EXPECT_FALSE(panel->visibleObject->activeInHierarchy());
    Advance(1.0);
    EXPECT_TRUE(panel->visibleObject->activeInHierarchy());
    // Its buttons are the scene's: leave goes through the replay HUD to the lobby.
    int lobby = 0;
    ReplayUI::instance->loadLobby = [&] { ++lobby; };
    panel->visibleObject->transform()
        ->Find("Leave")
        ->gameObject()
        ->GetComponent<engine::Button>()
        ->Press();
    EXPECT_EQ(lobby, 1);
}

TEST_F(SurrenderAndReplayEndTest, TheReplayHudsControlsAreTheScenesAndLiveOnlyInReplays) {
    LoadReplayArena();
    ReplayUI& ui = *ReplayUI::instance;
    ASSERT_TRUE(ui.player1Info && ui.player2Info && ui.player1Golds && ui.player2Golds);
    ui.player2Info->SetPlayer(7, "Bob", 900);
    EXPECT_EQ(ui.player2Info->nicknameText->text(), "Bob");
    EXPECT_EQ(ui.player2Info->scoreText->text(), "900");
    engine::Transform* hud = ui.replayIgUI->transform();
    hud->Find("Speed/x2")->gameObject()->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);
    hud->Find("Watch/Fog")->gameObject()->GetComponent<engine::Toggle>()->SetIsOn(true);
    EXPECT_TRUE(ui.fogEnabled);
    hud->Find("Watch/Both")->gameObject()->GetComponent<engine::Toggle>()->SetIsOn(false);
    hud->Find("Watch/Both")->gameObject()->GetComponent<engine::Toggle>()->SetIsOn(true);
    EXPECT_FALSE(ui.fogEnabled);
    // Outside replays the HUD switches itself off.
    GameConstants::GAME_MODE_CURRENT = GAME_MODE::PVP;
    Frames(1);
    EXPECT_FALSE(ui.gameObject()->activeSelf());
}

// The replay's HUD and its end panel in small, tall and full-size windows: each name, score,
// item and control stays inside the window, clear of the others and of the match HUD's buttons
// that show in a replay, and scales with the window as the match HUD does.
TEST_F(SurrenderAndReplayEndTest, TheReplaysHudAndEndPanelFitEveryWindow) {
    LoadReplayArena();
    Frames(1);
    ReplayUI& ui = *ReplayUI::instance;
    ASSERT_TRUE(ui.replayIgUI && ui.replayIgUI->activeInHierarchy());
    ui.player1Info->SetPlayer(3, "Alice", 1200);
    ui.player2Info->SetPlayer(7, "Bob", 900);
    engine::GameObject& replayHud = *ui.replayIgUI;
    engine::GameObject* matchHud = engine::GameObject::Find("HUD");
    ASSERT_NE(matchHud, nullptr);
    std::vector<engine::RectTransform*> hud;
    for (const char* side : {"Player1", "Player2"}) {
        for (const char* part :
             {"", "/Nickname", "/Score", "/Gold", "/Item1", "/Item2", "/Item3", "/Item4"}) {
            hud.push_back(matchtest::PieceAt(replayHud, std::string(side) + part));
        }
    }
    for (const char* control : {"Watch/Both", "Watch/Side1", "Watch/Side2", "Watch/Fog", "Speed/x1",
                                "Speed/x2", "Speed/x4", "Leave"}) {
        hud.push_back(matchtest::PieceAt(replayHud, control));
    }
    std::vector<engine::RectTransform*> beside;
    for (const char* path : {"TopBar", "MenuButton", "SubMenuPanel/ButtonShop",
                             "ItemShop/ButtonItems", "Players_UI/Btn_EndTurn"}) {
        beside.push_back(matchtest::PieceAt(*matchHud, path));
    }
    matchtest::AtEachWindowSize([&](matchtest::WindowSize size) {
        SCOPED_TRACE("the replay's HUD");
        matchtest::ExpectInsideApartAndScaled(hud, size);
        for (engine::RectTransform* piece : hud) {
            const core::Rect r = engine::RectTransformUtility::ScreenRect(*piece);
            for (engine::RectTransform* other : beside) {
                if (other != nullptr && other->gameObject()->activeInHierarchy()) {
                    EXPECT_FALSE(r.Overlaps(engine::RectTransformUtility::ScreenRect(*other)))
                        << piece->gameObject()->name() << " covers the HUD's "
                        << other->gameObject()->name();
                }
            }
        }
    });

    base().EndGame(PLAYER_ID::PLAYER_1, false, false, false, false);
    Advance(6.5);
    EndGameReplay* end = EndGameReplay::_instance.get();
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(end->visibleObject->activeInHierarchy());
    std::vector<engine::RectTransform*> panel;
    for (const char* part :
         {"Title", "Nickname1", "Result1", "Nickname2", "Result2", "Rewatch", "Leave"}) {
        panel.push_back(matchtest::PieceAt(*end->visibleObject, part));
    }
    matchtest::AtEachWindowSize([&](matchtest::WindowSize size) {
        SCOPED_TRACE("the replay's end panel");
        matchtest::ExpectInsideApartAndScaled(panel, size);
    });
}

TEST_F(SurrenderAndReplayEndTest, ALeaveDestroysTheLeaversCoreAndShowsTheEndEffect) {
    base().EndGame(PLAYER_ID::PLAYER_1, true, false, false, false);
    EXPECT_TRUE(base().goPlayer2_Base->GetComponent<CoreScript>()->IsDestroyed());
    EXPECT_FALSE(base().goPlayer2_Base->activeSelf());
    EXPECT_FALSE(base().goPlayer1_Base->GetComponent<CoreScript>()->IsDestroyed());
}

}  // namespace
