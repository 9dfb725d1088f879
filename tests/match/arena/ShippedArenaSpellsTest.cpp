// The map-object spells and lucky day in the shipped game: a local match of the shipped scene
// and content, side 1 played here. One of its heroes is put before the object its spell needs
// and launched at it; a shown quick-time event is tapped; the spell's effect and its records
// are then read from the arena and from the move sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/arena/Bush.h"
#include "match/arena/Jungle.h"
#include "match/arena/Obstacle.h"
#include "match/arena/ShippedHeroes.h"
#include "match/control/PlayerControl.h"
#include "match/control/ScriptedInput.h"
#include "match/control/SpwanScript.h"
#include "match/heroes/HeroScript.h"
#include "match/modes/LocalMatch.h"
#include "match/session/Round_Manager.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/spells/map_objects/SpellTerraforming.h"
#include "match/support/MatchArena.h"
#include "match/sync/NetSync_SampleAndSend.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

class ShippedArenaSpellsTest : public matchtest::MatchFixture {
protected:
    struct Shot {
        uint32_t seed;       // a rotation that puts the hero on side 1
        int32_t heroID;      // the catalogue id of the hero launched
        int32_t fromRound;   // the first round the shot may be played in
        core::Vector2 from;  // where the hero is put
        core::Vector2 at;    // what it is launched at
        float amplitude;
        std::function<void()> stage;  // before the launch
        // Chooses `from` and `at` when the turn comes; false: not this turn.
        std::function<bool(Shot&)> aim;
    };

    // Plays the local match until side 1's turn of `fromRound` or later, makes the shot, taps
    // the quick-time events it shows, and stops once that move is sent. True when the shot was
    // made; `spellRecords` gets the spell ids of the spell records that move carried.
    bool Play(Shot shot) {
        game_.reset();
        core::Log::ExpectMessage(core::LogLevel::Warning, "no picture cache to show");
        MatchEntry::HeadlessMatchOptions options;
        options.seed = shot.seed;
        options.rotateRosters = true;
        options.personPlayer1 = true;
        options.maxGameSeconds = 900.0;
        bool launched = false;
        bool moving = false;
        options.afterFrame = [&]() -> bool {
            const Round_Manager* rounds = Round_Manager::instance.get();
            PlayerControl* control = PlayerControl::Instance();
            const Network_Synchronizator* sync = Network_Synchronizator::Instance();
            if (rounds == nullptr || control == nullptr || sync == nullptr) {
                return true;
            }
            if (launched) {
                if (sync->isSamplerActive) {
                    moving = true;
                    Snapshot(*sync);
                    if (control->currentSpell) {
                        control->isClickedCurrentSpell = true;
                        control->ExecuteActiveSpell();
                    }
                    return true;
                }
                return !moving;
            }
            if (!rounds->isPlaying || rounds->player_turn != PLAYER_ID::PLAYER_1 ||
                control->player_owner != PLAYER_ID::PLAYER_1 || control->isBeginningTurn ||
                sync->isSamplerActive || rounds->roundCounter < shot.fromRound) {
                return true;
            }
            HeroScript* hero = Hero(shot.heroID);
            if (hero == nullptr || hero->deadNbRound > 0 || !hero->canBeActivated) {
                return true;
            }
            if (shot.aim && !shot.aim(shot)) {
                return true;
            }
            if (shot.stage) {
                shot.stage();
            }
            Put(*hero, shot.from);
            const core::Vector2 d = shot.at - shot.from;
            const float angle = std::atan2(d.y, d.x) * 57.29578f;
            launched = ScriptedInput::ScriptedLaunch(hero->uniqueID, angle, shot.amplitude);
            return launched;
        };
        LocalMatch::Play(options, [](const std::string&) {});
        return launched && moving;
    }

    // A hero of the match by its catalogue id, side 1's first.
    static HeroScript* Hero(int32_t heroID, PLAYER_ID side = PLAYER_ID::PLAYER_1) {
        PlayerControl* control = PlayerControl::Instance();
        for (const auto& hero : control->globalHeroesScriptList) {
            if (hero && hero->heroID == heroID && hero->owner == side) {
                return hero.get();
            }
        }
        return nullptr;
    }

    // No hero but `target` lies within two heroes' reach of the way from `from` to `to`, and
    // nothing stands at `from`.
    static bool Clear(const PlayerControl& control, core::Vector2 from, core::Vector2 to,
                      const HeroScript* target, const HeroScript* mover) {
        const core::Vector2 way = to - from;
        for (const auto& hero : control.globalHeroesScriptList) {
            if (!hero || hero.get() == target || hero.get() == mover || hero->deadNbRound > 0) {
                continue;
            }
            const core::Vector3 p3 = hero->transform()->position();
            const core::Vector2 p{p3.x, p3.y};
            const float t = std::clamp(
                ((p - from).x * way.x + (p - from).y * way.y) / (way.x * way.x + way.y * way.y),
                0.0f, 1.0f);
            if ((from + way * t - p).magnitude() < 160.0f) {
                return false;
            }
        }
        return true;
    }

    static void Put(HeroScript& hero, core::Vector2 at) {
        hero.transform()->SetPosition({at.x, at.y, 0.0f});
        if (engine::Rigidbody2D* body = hero.RigidbodyHero()) {
            body->SetPosition(at);
            body->SetVelocity({0.0f, 0.0f});
        }
    }

    // The records of the shot's move so far.
    void Snapshot(const Network_Synchronizator& sync) {
        const NetSync_SampleAndSend* sampler = sync.netSync_SampleSend.get();
        if (sampler == nullptr) {
            return;
        }
        spells_.assign(sampler->arraySpellInfo.begin(),
                       sampler->arraySpellInfo.begin() + sampler->currentSpellInfo_Index);
        collisions_.assign(
            sampler->arrayCollisionInfo.begin(),
            sampler->arrayCollisionInfo.begin() + sampler->currentCollisionInfo_Index);
    }
    int32_t SpellRecords(int32_t spellId) const {
        int32_t n = 0;
        for (const auto& spell : spells_) {
            n += spell.idSpell == spellId ? 1 : 0;
        }
        return n;
    }

    std::vector<MoveRecordFormat::SpellInfo> spells_;
    std::vector<MoveRecordFormat::CollisionInfo> collisions_;
};

TEST_F(ShippedArenaSpellsTest, EmberRaisesTheRockOfATerraformingSpotOnTheTap) {
    // Seed 1 puts Zen, Gecko, Banner and Ember on side 1.
    ASSERT_TRUE(Play(
        {1, matchtest::kEmber, 1, {300.0f, -480.0f}, {410.0f, -410.0f}, 160.0f, nullptr, nullptr}));
    engine::GameObject* rock = engine::GameObject::Find("Obstacle_Terraform_South");
    ASSERT_NE(rock, nullptr);
    EXPECT_TRUE(rock->activeSelf());
    EXPECT_EQ(rock->GetComponent<CollidableObstacle>()->GetHP(), CollidableObstacle::kMaxHP);
    EXPECT_GE(SpellRecords(HeroSpellsManager::SPELL_TERRAFORMING), 1);
}

TEST_F(ShippedArenaSpellsTest, BannerMakesTheLinkedSpawnPointOfACampItsSidesOutpost) {
    // Seed 1 puts Banner on side 1; the camps stand from round 2.
    engine::GameObject* spawn = nullptr;
    ASSERT_TRUE(Play({1,
                      matchtest::kBanner,
                      2,
                      {-400.0f, -380.0f},
                      {-520.0f, -480.0f},
                      140.0f,
                      [&spawn] {
                          for (Jungle* camp : Jungle::GetAllJungles()) {
                              if (camp->gameObject()->name() == "Jungle_B_A") {
                                  spawn = camp->spawnPointLinked.get();
                              }
                          }
                      },
                      nullptr}));
    ASSERT_NE(spawn, nullptr);
    EXPECT_TRUE(spawn->activeSelf());
    const SpwanScript* point = spawn->GetComponent<SpwanScript>();
    ASSERT_NE(point, nullptr);
    EXPECT_TRUE(point->isActivated);
    EXPECT_EQ(point->owner, PLAYER_ID::PLAYER_1);
    ASSERT_TRUE(point->jungle);
    EXPECT_EQ(point->jungle->name(), "Jungle_B_A");
    EXPECT_GE(SpellRecords(HeroSpellsManager::SPELL_OUTPOST), 1);
}

TEST_F(ShippedArenaSpellsTest, SylvaGrowsABushOnABareSpotForHerSide) {
    // Seed 7 puts Kaboom, Kenji, Sylva and Vex on side 1.
    SpellGrowForest_Trigger* spot = nullptr;
    ASSERT_TRUE(Play({7,
                      matchtest::kSylva,
                      1,
                      {330.0f, -130.0f},
                      {460.0f, -160.0f},
                      150.0f,
                      [&spot] {
                          for (SpellGrowForest_Trigger* each : SpellGrowForest_Trigger::All()) {
                              if (each->gameObject()->name() == "Bush_Bare_South") {
                                  spot = each;
                              }
                          }
                          ASSERT_NE(spot, nullptr);
                          EXPECT_FALSE(spot->HasGrown());
                      },
                      nullptr}));
    ASSERT_NE(spot, nullptr);
    EXPECT_TRUE(spot->HasGrown());
    EXPECT_EQ(spot->player_owner(), PLAYER_ID::PLAYER_1);
    ASSERT_NE(spot->GrownBush(), nullptr);
    EXPECT_TRUE(spot->GrownBush()->gameObject()->activeInHierarchy());
    EXPECT_GE(SpellRecords(HeroSpellsManager::SPELL_GROW_FOREST), 1);
}

TEST_F(ShippedArenaSpellsTest, CloversEightBallHurtsTheHeroSheStruckWithHerTwoFaceSpell) {
    // Seed 2 puts Digger, Wraith, Brutus and Clover on side 1, Kaboom, Kenji, Sylva and Vex
    // on side 2. Clover is put below an opponent whose way from her is clear, and launched at
    // it.
    HeroScript* struck = nullptr;
    int32_t lifeBefore = 0;
    Shot shot{2, matchtest::kClover, 1, {}, {}, 200.0f, nullptr, nullptr};
    shot.aim = [&](Shot& s) {
        PlayerControl* control = PlayerControl::Instance();
        for (const auto& hero : control->globalHeroesScriptList) {
            if (!hero || hero->owner != PLAYER_ID::PLAYER_2 || hero->deadNbRound > 0 ||
                struck != nullptr) {
                continue;
            }
            const core::Vector3 p = hero->transform()->position();
            for (const float dy : {-200.0f, 200.0f}) {
                const core::Vector2 from{p.x, p.y + dy};
                if (struck == nullptr && std::abs(from.y) < 900.0f &&
                    Clear(*control, from, {p.x, p.y}, hero.get(), Hero(matchtest::kClover))) {
                    struck = hero.get();
                    s.from = from;
                    s.at = {p.x, p.y};
                }
            }
        }
        if (struck != nullptr) {
            lifeBefore = struck->HP();
        }
        return struck != nullptr;
    };
    ASSERT_TRUE(Play(shot));
    ASSERT_NE(struck, nullptr);
    HeroScript* clover = Hero(matchtest::kClover);
    ASSERT_NE(clover, nullptr);
    ASSERT_NE(clover->GetSpellMgr(), nullptr);
    EXPECT_NE(clover->GetSpellMgr()->GetSpellByID(HeroSpellsManager::SPELL_TWO_FACE), nullptr);
    ASSERT_EQ(SpellRecords(HeroSpellsManager::SPELL_LUCKY_DAY), 1);
    float tapped = 0.0f;
    for (const auto& spell : spells_) {
        if (spell.idSpell == HeroSpellsManager::SPELL_LUCKY_DAY) {
            EXPECT_EQ(spell.idTarget, struck->GetIndex());
            tapped = spell.timeOffset;
        }
    }
    // The 8-ball's hits come after the tap, from Clover.
    int32_t hits = 0;
    for (const auto& record : collisions_) {
        if (record.type == MoveRecordFormat::CollisionType::HERO_DAMAGE &&
            record.timeOffset >= tapped && record.idSrc == clover->GetIndex() &&
            record.idTarget == struck->GetIndex()) {
            ++hits;
        }
    }
    EXPECT_GE(hits, 1);
    EXPECT_LT(struck->HP(), lifeBefore);
}

}  // namespace
