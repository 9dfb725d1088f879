// The match HUD bar: the names and flags by mode and side, the pulse and the pop-ins.
#include "match/control/Player_UI.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/control/PlayerControl.h"
#include "match/support/MatchArena.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

class Player_UITest : public matchtest::MatchFixture {
protected:
    void Build() {
        engine::GameObject* bar = engine::GameObject::CreateUI("Players_UI");
        ui_ = bar->AddComponent<Player_UI>();
        auto text = [&](const char* name) {
            return engine::GameObject::CreateUI(name, bar->transform())
                ->AddComponent<engine::Text>();
        };
        auto image = [&](const char* name) {
            return engine::GameObject::CreateUI(name, bar->transform())
                ->AddComponent<engine::Image>();
        };
        ui_->player1PseudoAndTeamName = text("P1Name");
        ui_->player2PseudoAndTeamName = text("P2Name");
        ui_->player1TeamFlag = image("P1Flag");
        ui_->player2TeamFlag = image("P2Flag");
        text("Text_Timer");
        ui_->btn_EndTurn = engine::GameObject::CreateUI("EndTurn", bar->transform());
    }
    static bool Shown(const engine::Component* c) { return c->gameObject()->activeSelf(); }
    Player_UI* ui_ = nullptr;
};

TEST_F(Player_UITest, OnlineAsSideTwoTheOpponentsBareNameShowsOnSideOne) {
    game_->localPlayerID = PLAYER_ID::PLAYER_2;
    game_->oppNickname = "Rival";
    LoadArena();
    Build();
    ui_->Init_PlayerUI();
    EXPECT_EQ(ui_->player1PseudoAndTeamName->text(), "Rival");
    EXPECT_TRUE(Shown(ui_->player1PseudoAndTeamName.get()));
    EXPECT_FALSE(Shown(ui_->player1TeamFlag.get()));
    EXPECT_FALSE(Shown(ui_->player2PseudoAndTeamName.get()));
    EXPECT_FALSE(Shown(ui_->player2TeamFlag.get()));
    ASSERT_NE(ui_->text_Timer.get(), nullptr);
    // With a team, its name follows and the flag shows.
    game_->oppTeamName = "Owls";
    ui_->Init_PlayerUI();
    EXPECT_EQ(ui_->player1PseudoAndTeamName->text(), "Rival - Owls");
    EXPECT_TRUE(Shown(ui_->player1TeamFlag.get()));
}

TEST_F(Player_UITest, ATutorialMatchShowsTheBotsNameOnSideOneOnly) {
    GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::LOCAL;
    GameConstants::isTutorial = true;
    LoadArena();
    Build();
    ui_->Init_PlayerUI();
    GameConstants::isTutorial = false;
    EXPECT_EQ(ui_->player1PseudoAndTeamName->text(), "Destiny");
    EXPECT_TRUE(Shown(ui_->player1PseudoAndTeamName.get()));
    EXPECT_FALSE(Shown(ui_->player1TeamFlag.get()));
    EXPECT_FALSE(Shown(ui_->player2PseudoAndTeamName.get()));
}

TEST_F(Player_UITest, TheEndTurnButtonPulsesOverFourTenthsOfASecond) {
    LoadArena();
    Build();
    ui_->IsNextTurnButtonPulsing = true;
    ui_->_nextTurnButtonPulsingDurationInSeconds = 0.1f;
    ui_->Update();
    EXPECT_NEAR(ui_->btn_EndTurn->transform()->localScale().x, 1.5f, 1e-5f);
    EXPECT_EQ(ui_->btn_EndTurn->transform()->localScale().z, 1.0f);
    ui_->_nextTurnButtonPulsingDurationInSeconds = 0.3f;
    ui_->Update();
    EXPECT_NEAR(ui_->btn_EndTurn->transform()->localScale().x, 1.5f, 1e-5f);
    ui_->_nextTurnButtonPulsingDurationInSeconds = 0.399f;
    ui_->Update();
    EXPECT_LT(ui_->_nextTurnButtonPulsingDurationInSeconds, 0.4f);
}

TEST_F(Player_UITest, AnItemPopInShowsItsStateAndHidesAgain) {
    LoadArena();
    Build();
    engine::GameObject* item = engine::GameObject::CreateUI("ItemPlayer");
    engine::GameObject* on = engine::GameObject::CreateUI("ImageActivated", item->transform());
    engine::GameObject* off = engine::GameObject::CreateUI("ImageExpired", item->transform());
    item->SetActive(false);
    ui_->itemPlayer = item;
    ui_->ShowItemInfo(true, true, -1);
    EXPECT_FALSE(item->activeSelf());
    ui_->ShowItemInfo(true, true, 12);
    EXPECT_TRUE(item->activeSelf());
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    Advance(1.6);
    EXPECT_FALSE(item->activeSelf());
}

}  // namespace
