// What a person reads in the shipped match without pressing anything: the buildings' and camps'
// names (upright for either viewer), the clock's seconds, a tower's shot on its way, the powers'
// names, a bought power's tick and the round beside its number in the powers panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/texts/QGText.h"
#include "data/EntityItemDatas.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "match/arena/CoreScript.h"
#include "match/arena/Jungle.h"
#include "match/arena/TowerScript.h"
#include "match/arena/TowerShot.h"
#include "match/control/PlayerControl.h"
#include "match/control/Player_UI.h"
#include "match/control/hud/HudFixture.h"
#include "match/control/hud/ItemInfo_Manager.h"
#include "match/control/hud/SubMenuPanel.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Round_Manager.h"
#include "platform/socket/wire/SocketObject.h"

namespace hudtest {
namespace {

class ShippedHudReadabilityTest : public HudFixture {
protected:
    // The name label of a building or camp and its text key.
    static std::string NameKey(const engine::Component& structure) {
        engine::Transform* name = structure.transform()->Find("NameAnchor/Name");
        if (name == nullptr || name->gameObject()->GetComponent<engine::Text>() == nullptr) {
            return "(no name label)";
        }
        const auto* key = name->gameObject()->GetComponent<QGText>();
        return key != nullptr ? key->keyText : "(no text key)";
    }
    static float Upright(const engine::Component& structure) {
        const engine::Transform* anchor = structure.transform()->Find("NameAnchor");
        return anchor != nullptr ? std::fmod(anchor->eulerAngles().z + 360.0f, 360.0f) : -1.0f;
    }
};

TEST_F(ShippedHudReadabilityTest, EveryBuildingAndCampCarriesItsNameUprightForTheViewer) {
    StartArena();
    std::vector<engine::Component*> structures;
    for (TowerScript* tower : engine::FindObjectsOfType<TowerScript>(true)) {
        EXPECT_EQ(NameKey(*tower), tower->IsPortal() ? "_LBL_PORTAL" : "_LBL_TOWER")
            << tower->gameObject()->name();
        structures.push_back(tower);
    }
    for (CoreScript* core : engine::FindObjectsOfType<CoreScript>(true)) {
        EXPECT_EQ(NameKey(*core), "_LBL_CORE") << core->gameObject()->name();
        structures.push_back(core);
    }
    for (Jungle* camp : engine::FindObjectsOfType<Jungle>(true)) {
        EXPECT_EQ(NameKey(*camp), "_LBL_JUNGLE_CAMP") << camp->gameObject()->name();
        structures.push_back(camp);
    }
    // Eight towers and portals, two cores, six camps.
    ASSERT_EQ(structures.size(), 16u);
    // The labels turn with the camera: side 2's viewer sees the arena half a turn round.
    for (PLAYER_ID viewer : {PLAYER_ID::PLAYER_2, PLAYER_ID::PLAYER_1}) {
        control().player_owner = viewer;
        Frames(1);
        for (const engine::Component* s : structures) {
            EXPECT_NEAR(Upright(*s), viewer == PLAYER_ID::PLAYER_2 ? 180.0f : 0.0f, 0.01f)
                << s->gameObject()->name();
        }
    }
}

TEST_F(ShippedHudReadabilityTest, TheClockShowsTheSecondsLeftAndTurnsRedInTheLastFive) {
    StartArena();
    Player_UI& ui = *rounds().Players_UI;
    ASSERT_NE(ui.text_Timer.get(), nullptr);
    rounds().isStarted = true;
    rounds().isPlaying = true;
    const struct {
        float left;
        const char* shown;
        bool red;
    } cases[] = {{20.5f, "21 s", false}, {4.5f, "5 s", true}, {12.2f, "13 s", false}};
    for (const auto& c : cases) {
        rounds().TimerTurn = c.left;
        Frames(1);
        EXPECT_EQ(ui.text_Timer->text(), c.shown) << c.left;
        EXPECT_EQ(ui.text_Timer->color.g < 0.5f, c.red) << c.left;
        EXPECT_TRUE(ui.text_Timer->gameObject()->activeInHierarchy());
    }
}

TEST_F(ShippedHudReadabilityTest, APowerShowsItsNameAndABoughtOneAGreenTick) {
    EntityItemDatas::instance().AddValue(
        "201", core::Value::Table({{"id", 201},
                                   {"name", "Chain Lightning"},
                                   {"league_id", 1},
                                   {"released", 1},
                                   {"rarity", 1},
                                   {"client_id", 3},
                                   {"cost", 20},
                                   {"image_name", "chain"},
                                   {"tiers", core::Value::List({core::Value::Table(
                                                 {{"tier", 1},
                                                  {"number_required", 1},
                                                  {"cost", 10},
                                                  {"extras", R"({"args":[["damage",30]]})"},
                                                  {"description", "t"}})})}}));
    ItemInfo_Manager::instance().Fill(
        ItemInfo_Manager::DecksOf(
            platform::SocketObject::FromJson(R"({"player1":{"items":[{"id":201,"tier":1}]},)"
                                             R"("player2":{"items":[]}})"),
            "match"),
        ItemInfo_Manager::WholeCards::Ignored);
    powers.Add(PLAYER_ID::PLAYER_1, 3, 20);
    StartArena();
    // Every button of the three rows has its name label; an empty one shows none.
    for (const auto* row :
         {&shop().itemsByCost, &shop().opponentItemsByCost, &shop().opponentLocalItemsByCost}) {
        for (const auto& button : *row) {
            ASSERT_TRUE(button && button->textName) << button->gameObject()->name();
        }
    }
    EXPECT_EQ(item(1).textName->text(), "Chain Lightning");
    EXPECT_TRUE(item(1).textName->gameObject()->activeSelf());
    EXPECT_FALSE(item(0).textName->gameObject()->activeSelf());
    // Bought in the opponent's turn: the tick, a picture and not a bare square.
    GiveTurn(PLAYER_ID::PLAYER_2);
    SetGold(100);
    item(1).OnClick();
    engine::Transform* mark = item(1).transform()->Find("CheckMark");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->gameObject()->activeSelf());
    const auto* tick = mark->gameObject()->GetComponent<engine::Image>();
    ASSERT_NE(tick, nullptr);
    ASSERT_NE(tick->sprite, nullptr);
    ASSERT_NE(tick->sprite->texture(), nullptr);
    EXPECT_NE(tick->sprite->texture()->name().find("check_mark"), std::string::npos)
        << tick->sprite->texture()->name();
}

TEST_F(ShippedHudReadabilityTest, ThePanelsRoundNumberStandsBesideItsCaption) {
    StartArena();
    engine::Text* counter = shop().txtTurnCounter.get();
    ASSERT_NE(counter, nullptr);
    engine::Transform* caption = counter->transform()->Find("Caption");
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(caption->gameObject()->GetComponent<engine::Text>(), nullptr);
    const auto* key = caption->gameObject()->GetComponent<QGText>();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->keyText, "_LBL_ROUND");
    EXPECT_EQ(caption->gameObject()->GetComponent<engine::Text>()->text(), "Round");
}

// A tower's shot is seen: the shipped cannon ball is a ball in the arena that flies from the
// tower to the struck hero, and goes back to its pool on arrival.
TEST_F(ShippedHudReadabilityTest, ATowersCannonBallFliesVisiblyToTheHeroItStrikes) {
    StartArena();
    TowerScript* tower = nullptr;
    for (TowerScript* t : control().PlayerTowersList(PLAYER_ID::PLAYER_2)) {
        if (!t->IsPortal()) {
            tower = t;
        }
    }
    ASSERT_NE(tower, nullptr);
    HeroScript& target = hero(0);
    tower->SpawnBullet(target.gameObject());
    Tower_Bullet* ball = nullptr;
    for (Tower_Bullet* b : engine::FindObjectsOfType<Tower_Bullet>()) {
        if (b->IsFlying()) {
            ball = b;
        }
    }
    ASSERT_NE(ball, nullptr) << "no flying cannon ball";
    const auto* picture = ball->GetComponentInChildren<engine::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture->sprite, nullptr);
    const core::Vector3 from = ball->transform()->position();
    const core::Vector3 to = target.transform()->position();
    Advance(ball->ANIM_DURATION / 2.0f);
    const core::Vector3 half = ball->transform()->position();
    EXPECT_LT((half - to).magnitude(), (from - to).magnitude() * 0.75f);
    Advance(ball->ANIM_DURATION);
    EXPECT_FALSE(ball->IsFlying());
}

// The gold button swells to its pulse's greatest size over the HUD without reaching the Items
// button above it, nor the End turn button below it: each stays whole and pressable.
TEST_F(ShippedHudReadabilityTest, TheGoldButtonsPulseStaysClearOfItemsAndEndTurn) {
    StartArena();
    auto* gold = dynamic_cast<engine::RectTransform*>(ui.Find(kShopButton)->transform());
    auto* items =
        dynamic_cast<engine::RectTransform*>(ui.Find("HUD/ItemShop/ButtonItems")->transform());
    auto* endTurn = dynamic_cast<engine::RectTransform*>(ui.Find(kEndTurn)->transform());
    ASSERT_NE(gold, nullptr);
    ASSERT_NE(items, nullptr);
    ASSERT_NE(endTurn, nullptr);
    shop().SetButtonShopPulsing(true);
    float widest = 0.0f;
    for (int step = 0; step < 20; ++step) {
        Advance(0.02);
        engine::Canvas::ForceUpdateCanvases();
        widest = std::max(widest, gold->sizeDelta().x);
        const core::Rect swollen = engine::RectTransformUtility::ScreenRect(*gold);
        for (engine::RectTransform* other : {items, endTurn}) {
            EXPECT_FALSE(swollen.Overlaps(engine::RectTransformUtility::ScreenRect(*other)))
                << other->gameObject()->name() << " at width " << gold->sizeDelta().x;
        }
    }
    // The pulse ran through its greatest size.
    EXPECT_GT(widest, SubMenuPanel::kShopButtonPulseSize - 10.0f);
}

}  // namespace
}  // namespace hudtest
