// The match HUD bar: the names and flags by mode and side, the pulse and the pop-ins.
#include "match/control/Player_UI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/control/PlayerControl.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchArena.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

// Offers two ways to get a bar: the tests of single behaviours build a small one with Build, those
// of the real scene take the one that the round manager holds after loading.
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
        // Not handed to the bar like the labels above: the bar has to find it by this name, so
        // renaming it would leave the timer field null.
        text("Text_Timer");
        ui_->btn_EndTurn = engine::GameObject::CreateUI("EndTurn", bar->transform());
    }
    // Reads the object's own flag, so an inactive parent makes no difference to the answer.
    static bool Shown(const engine::Component* c) { return c->gameObject()->activeSelf(); }
    Player_UI* ui_ = nullptr;
};

TEST_F(Player_UITest, OnlineAsSideTwoTheOpponentsBareNameShowsOnSideOne) {
    // The side and the nickname are in place before the arena loads. With side 2 as the local one,
    // the opponent is side 1, and the name belongs in the first label.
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
    // A second call on the same bar must undo the first: the flag it had hidden is shown again and
    // the label is written anew.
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
    // The flag is static and outlives the test, so it is lowered as soon as the bar has read it;
    // otherwise later tests would run as tutorials.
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
    // The elapsed time is written by hand and Update called directly, so no frames have to be
    // timed. At 0.1 and at 0.3 seconds the scale is the same 1.5, as in a pulse that rises and
    // falls evenly around its middle at 0.2.
    ui_->_nextTurnButtonPulsingDurationInSeconds = 0.1f;
    ui_->Update();
    EXPECT_NEAR(ui_->btn_EndTurn->transform()->localScale().x, 1.5f, 1e-5f);
    EXPECT_EQ(ui_->btn_EndTurn->transform()->localScale().z, 1.0f);
    ui_->_nextTurnButtonPulsingDurationInSeconds = 0.3f;
    ui_->Update();
    EXPECT_NEAR(ui_->btn_EndTurn->transform()->localScale().x, 1.5f, 1e-5f);
    ui_->_nextTurnButtonPulsingDurationInSeconds = 0.399f;
    ui_->Update();
    // The elapsed time has to stay within the pulse length after an update and not run on past it.
    EXPECT_LT(ui_->_nextTurnButtonPulsingDurationInSeconds, 0.4f);
}

TEST_F(Player_UITest, AnItemPopInShowsItsStateAndHidesAgain) {
    LoadArena();
    Build();
    // This pop-in has only the two state pictures and no ImageItem child, so the call must also
    // work without that part.
    engine::GameObject* item = engine::GameObject::CreateUI("ItemPlayer");
    engine::GameObject* on = engine::GameObject::CreateUI("ImageActivated", item->transform());
    engine::GameObject* off = engine::GameObject::CreateUI("ImageExpired", item->transform());
    item->SetActive(false);
    ui_->itemPlayer = item;
    // An item number of -1 leaves the pop-in hidden. It was switched off above so that a wrong
    // showing would be noticed.
    ui_->ShowItemInfo(true, true, -1);
    EXPECT_FALSE(item->activeSelf());
    // The first argument picks the local or the opposing pop-in, the second which of the two
    // pictures is on.
    ui_->ShowItemInfo(true, true, 12);
    EXPECT_TRUE(item->activeSelf());
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    // No call hides the pop-in; it goes away by itself within this time.
    Advance(1.6);
    EXPECT_FALSE(item->activeSelf());
}

// The bar of the shipped match scene: every field the bar works with is there (the timers' labels
// and the sub-menu found by name at its start), each pop-in with the three parts it switches.
TEST_F(Player_UITest, TheShippedBarCarriesEveryFieldItWorksWith) {
    LoadArena();
    Player_UI* ui = rounds().Players_UI.get();
    ASSERT_NE(ui, nullptr);
    EXPECT_NE(ui->text_bonusTimer.get(), nullptr);
    EXPECT_NE(ui->btn_EndTurn.get(), nullptr);
    EXPECT_NE(ui->text_Timer.get(), nullptr);
    EXPECT_NE(ui->text_OpponentTimer.get(), nullptr);
    EXPECT_NE(ui->subMenu.get(), nullptr);
    EXPECT_NE(ui->btn_shop.get(), nullptr);
    EXPECT_NE(ui->player1PseudoAndTeamName.get(), nullptr);
    EXPECT_NE(ui->player2PseudoAndTeamName.get(), nullptr);
    EXPECT_NE(ui->player1TeamFlag.get(), nullptr);
    EXPECT_NE(ui->player2TeamFlag.get(), nullptr);
    EXPECT_NE(ui->bonusCounterText.get(), nullptr);
    EXPECT_NE(ui->bonusCounterGraphic.get(), nullptr);
    // The list holds pointers, so the loop looks at the bar's own fields and copies no reference.
    for (const engine::Ref<engine::GameObject>* popIn : {&ui->itemPlayer, &ui->itemOpp}) {
        ASSERT_NE(popIn->get(), nullptr);
        EXPECT_FALSE((*popIn)->activeSelf());
        // The parts are looked up by name, so a renamed child in the scene would compile and only
        // show up here.
        for (const char* part : {"ImageActivated", "ImageExpired", "ImageItem"}) {
            EXPECT_NE((*popIn)->transform()->Find(part), nullptr) << part;
        }
    }
    // The hints show on their call and go again.
    ui->ShowShopInfo();
    EXPECT_TRUE(ui->btn_shop->activeSelf());
    ui->ShowItemInfo(false, false, 3);
    EXPECT_TRUE(ui->itemOpp->activeSelf());
    EXPECT_TRUE(ui->itemOpp->transform()->Find("ImageExpired")->gameObject()->activeSelf());
    EXPECT_FALSE(ui->itemOpp->transform()->Find("ImageActivated")->gameObject()->activeSelf());
    // One wait covers both the shop hint and the item pop-in, which run side by side.
    Advance(2.1);
    EXPECT_FALSE(ui->btn_shop->activeSelf());
    EXPECT_FALSE(ui->itemOpp->activeSelf());
}

// Perceived lightness, 0 (black) to 1 (white).
float Lightness(core::Color c) {
    // The weights add up to 1, so white gives 1 and black 0. Green counts most: pure green gives
    // 0.587 and pure blue only 0.114.
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// Every label of the shipped HUD stands out from what it is drawn on: the nearest picture
// under it, or the arena's dark ground where it has none (white letters on white boxes would
// say nothing).
TEST_F(Player_UITest, EveryLabelOfTheShippedHudStandsOutFromItsBackground) {
    LoadArena();
    Player_UI* ui = rounds().Players_UI.get();
    ASSERT_NE(ui, nullptr);
    engine::Transform* hud = ui->transform()->parent();
    ASSERT_NE(hud, nullptr);
    // The walk starts at the bar's parent, so labels beside the bar are covered too. It uses a
    // stack of its own instead of recursion and also reaches inactive children.
    std::vector<engine::Transform*> pending{hud};
    int labels = 0;
    while (!pending.empty()) {
        engine::Transform* t = pending.back();
        pending.pop_back();
        for (int32_t i = 0; i < t->childCount(); ++i) {
            pending.push_back(t->GetChild(i));
        }
        const auto* text = t->gameObject()->GetComponent<engine::Text>();
        if (text == nullptr) {
            continue;
        }
        ++labels;
        float ground = 0.2f;  // the arena's ground
        // The search goes from the label's parent upwards and stops at the first picture more than
        // half opaque. Fainter ones are passed over because what lies behind them shows through.
        for (engine::Transform* up = t->parent(); up != nullptr; up = up->parent()) {
            const auto* image = up->gameObject()->GetComponent<engine::Image>();
            if (image != nullptr && image->color.a > 0.5f) {
                ground = Lightness(image->color);
                break;
            }
        }
        const std::string path = t->parent()->gameObject()->name() + "/" + t->gameObject()->name();
        // The difference counts in both directions, as a label may be lighter or darker than its
        // ground. White on the bare arena differs by 0.8 and passes; a grey of 0.4 differs by 0.2
        // and fails.
        EXPECT_GE(std::abs(Lightness(text->color) - ground), 0.3f) << path;
    }
    // Without this floor, a walk that found no labels would pass with nothing checked.
    EXPECT_GT(labels, 40);
}

}  // namespace
