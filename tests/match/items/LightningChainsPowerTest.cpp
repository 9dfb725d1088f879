// The lightning chains: one chain between every two living heroes of the side, gone with a
// hero's death or departure and back with its return; an opponent crossing a chain is hurt on
// the deciding client, and the other side's client and a replay viewer reach the same lives
// from the hero damage record and flash the same chain from the power's record.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/RawImage.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/items/PowerArena.h"
#include "match/items/powers/EChainLightning_Line.h"
#include "match/items/powers/Entity_LightningChains.h"
#include "match/session/Round_Manager.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using GAME_MODE = GameConstants::GAME_MODE;
using EntityManager = GamePlayEntity_Manager;

constexpr int32_t kDamage = 40;

class LightningChainsPowerTest : public matchtest::PowerFixture {
protected:
    void SetUp() override {
        PowerFixture::SetUp();
        Deck(PLAYER_ID::PLAYER_1, Card(EntityManager::ENTITY_CHAIN_LIGHTNING, 1,
                                       R"({"args":[["damage",)" + std::to_string(kDamage) + "]]}"));
    }
    // Side 1's heroes 0 and 1 side by side, 2 and 3 above, side 2's hero 4 below the
    // chain 0-1, the others out of the way: only that chain crosses the line x = 0 near y = 0.
    void PrepareClient() override {
        PowerFixture::PrepareClient();
        Place(0, -300, 0);
        Place(1, 300, 0);
        Place(2, -300, 300);
        Place(3, 300, 300);
        Place(4, 0, -400);
        Place(5, -900, -900);
        Place(6, 0, -900);
        Place(7, 900, -900);
    }
    void Place(int32_t id, float x, float y) {
        hero(id).transform()->SetPosition({x, y, 0.0f});
        hero(id).RigidbodyHero()->SetVelocity({0.0f, 0.0f});
    }
    Entity_LightningChains& Start() {
        rounds().player_turn = PLAYER_ID::PLAYER_2;
        manager().ActivateEntity(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_CHAIN_LIGHTNING, false);
        SwitchTo(PLAYER_ID::PLAYER_1);
        return *chains();
    }
    Entity_LightningChains* chains() const {
        return dynamic_cast<Entity_LightningChains*>(
            Power(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_CHAIN_LIGHTNING));
    }
    std::set<std::string> ChainNames() const {
        std::set<std::string> names;
        for (const auto& chain : chains()->dict_ActiveChains) {
            names.insert(chain.line->name());
        }
        return names;
    }
    std::string Name(int32_t a, int32_t b) const {
        return "ChainLightning_" + hero(a).gameObject()->name() + "_" +
               hero(b).gameObject()->name();
    }
    EChainLightning_Line* Line(int32_t a, int32_t b) const {
        for (const auto& chain : chains()->dict_ActiveChains) {
            if (chain.line->name() == Name(a, b)) {
                return EChainLightning_Line::Of(chain.line.get());
            }
        }
        return nullptr;
    }
};

TEST_F(LightningChainsPowerTest, FourHeroesGetSixChainsThatFollowDeathsAndReturns) {
    StartDecider();
    AddPool();
    Entity_LightningChains& power = Start();
    EXPECT_EQ(ChainNames(), (std::set<std::string>{Name(0, 1), Name(0, 2), Name(0, 3), Name(1, 2),
                                                   Name(1, 3), Name(2, 3)}));
    EXPECT_EQ(power.dict_ChainsByHero[&hero(0)].size(), 3u);
    // A second activation (its record played again) starts afresh: still six chains.
    power.OnActivation();
    EXPECT_EQ(power.dict_ActiveChains.size(), 6u);
    EXPECT_EQ(power.dict_ChainsByHero[&hero(0)].size(), 3u);
    // Placed between its heroes, invisible, its box shortened by a hero's reach.
    EChainLightning_Line* line = Line(0, 1);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->rect()->sizeDelta().x, 600.0f);
    EXPECT_EQ(line->box()->size().x, 550.0f);
    EXPECT_FALSE(line->image()->enabled());

    struct Case {
        const char* what;
        void (EntityManager::*gone)(HeroScript*);
        void (EntityManager::*back)(HeroScript*);
    };
    for (const Case c : {Case{"death", &EntityManager::OnDead, &EntityManager::OnHeroResurrection},
                         Case{"departure", &EntityManager::OnHeroGameObjectDesactivated,
                              &EntityManager::OnHeroGameObjectReactivated}}) {
        SCOPED_TRACE(c.what);
        (manager().*c.gone)(&hero(1));
        EXPECT_EQ(ChainNames(), (std::set<std::string>{Name(0, 2), Name(0, 3), Name(2, 3)}));
        EXPECT_TRUE(power.dict_ChainsByHero[&hero(1)].empty());
        EXPECT_EQ(power.dict_ChainsByHero[&hero(0)].size(), 2u);
        (manager().*c.back)(&hero(1));
        (manager().*c.back)(&hero(1));  // heard twice: still one chain a pair
        EXPECT_EQ(ChainNames(), (std::set<std::string>{Name(1, 0), Name(0, 2), Name(0, 3),
                                                       Name(1, 2), Name(1, 3), Name(2, 3)}));
    }
    // An opponent's death changes nothing; a dead hero is not joined again.
    manager().OnDead(&hero(4));
    EXPECT_EQ(power.dict_ActiveChains.size(), 6u);
    hero(3).set_deadNbRound(1);
    manager().OnDead(&hero(3));
    manager().OnHeroResurrection(&hero(2));
    EXPECT_EQ(power.dict_ActiveChains.size(), 3u);
}

TEST_F(LightningChainsPowerTest, AnOpponentCrossingIsHurtLiveAndTheWatchersReachTheSameLives) {
    StartDecider();
    AddPool();
    Start();
    const int32_t life = hero(4).HP();
    // Inside the first half second a crossing does nothing.
    Place(4, 0, 0);
    Frames(3);
    EXPECT_EQ(hero(4).HP(), life);
    Place(4, 0, -400);
    Frames(40);
    // An own hero crossing is not hurt.
    const int32_t ownLife = hero(2).HP();
    Place(2, 0, 0);
    Frames(3);
    EXPECT_EQ(hero(2).HP(), ownLife);
    Place(2, -300, 300);
    Frames(3);
    // The opponent crosses the chain 0-1 once it is ready.
    Place(4, 0, 0);
    Frames(3);
    EXPECT_EQ(hero(4).HP(), life - kDamage);
    EXPECT_TRUE(Line(0, 1)->image()->enabled());  // flashing
    Frames(60);
    EXPECT_FALSE(Line(0, 1)->image()->enabled());
    EXPECT_EQ(Line(0, 1)->rect()->sizeDelta().y, 100.0f);  // back at rest
    const auto moves = FinishMove();
    const auto records = Entities(moves);
    ASSERT_EQ(records.size(), 2u);  // the activation, one crossing
    ASSERT_NE(records[1].args, nullptr);
    EXPECT_EQ(*records[1].args->Find(Entity_LightningChains::kHero1Key),
              hero(0).gameObject()->name());
    EXPECT_EQ(*records[1].args->Find(Entity_LightningChains::kHero2Key),
              hero(1).gameObject()->name());
    const matchtest::ClientState live = matchtest::ReadClientState();

    for (GAME_MODE mode : {GAME_MODE::PVP, GAME_MODE::REPLAY}) {
        SCOPED_TRACE(mode == GAME_MODE::PVP ? "the other side" : "a replay viewer");
        StartWatcher(mode);
        AddPool();
        bool flashed = false;
        players.entity = [this, &flashed](const MoveRecordFormat::EntityInfo& r) {
            manager().EntityReplay(r.owner, r.idEntity, r.args.get());
            if (chains() != nullptr && Line(0, 1) != nullptr) {
                flashed = flashed || Line(0, 1)->image()->enabled();
            }
        };
        Replay(moves);
        EXPECT_TRUE(flashed);
        EXPECT_EQ(matchtest::ReadClientState(), live);
    }
}

TEST_F(LightningChainsPowerTest, ACrossingDoesNothingOutsideTheDecidersTurnOrAtATurnsStart) {
    StartDecider();
    AddPool();
    Start();
    Frames(40);
    const int32_t life = hero(4).HP();
    control().isBeginningTurn = true;
    Place(4, 0, 0);
    Frames(3);
    EXPECT_EQ(hero(4).HP(), life);
    Place(4, 0, -400);
    Frames(3);
    control().isBeginningTurn = false;
    rounds().player_turn = PLAYER_ID::PLAYER_2;
    Place(4, 0, 0);
    Frames(3);
    EXPECT_EQ(hero(4).HP(), life);
    EXPECT_FALSE(Line(0, 1)->image()->enabled());
    // A record naming no chain flashes nothing.
    RecordArgs args;
    args.Set(Entity_LightningChains::kHero1Key, hero(0).gameObject()->name());
    args.Set(Entity_LightningChains::kHero2Key, "nobody");
    manager().EntityReplay(1, EntityManager::ENTITY_CHAIN_LIGHTNING, &args);
    EXPECT_FALSE(Line(0, 1)->image()->enabled());
}

TEST(LightningChainsSwing, TheHeightPulsesAndIsBackAtRestByHalfASecond) {
    struct Case {
        float e;
        float height;
    };
    const float h = 30.0f;
    for (const Case c :
         {Case{0.0f, 30.0f}, Case{0.05f, 20.0f}, Case{0.1f, 10.0f}, Case{0.35f, 75.0f},
          Case{0.4f, 48.0f}, Case{0.5f, 30.0f}, Case{0.6f, 30.0f}}) {
        SCOPED_TRACE(c.e);
        EXPECT_NEAR(EChainLightning_Line::SwingHeight(h, c.e), c.height, 1e-3f);
    }
}

}  // namespace
