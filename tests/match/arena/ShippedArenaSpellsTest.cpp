// The map-object spells and lucky day in the shipped game: a local match of the shipped scene
// and content, side 1 played here. One of its heroes is put before the object its spell needs
// and launched at it; a shown quick-time event is tapped; the spell's effect and its records
// are then read from the arena and from the move sent.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/arena/Bush.h"
#include "match/arena/Jungle.h"
#include "match/arena/Obstacle.h"
#include "match/control/PlayerControl.h"
#include "match/control/ScriptedInput.h"
#include "match/control/SpwanScript.h"
#include "match/heroes/HeroScript.h"
#include "match/session/LocalMatch.h"
#include "match/session/Round_Manager.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/spells/map_objects/SpellTerraforming.h"
#include "match/support/MatchArena.h"
#include "match/sync/NetSync_SampleAndSend.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

// Catalogue ids of the heroes that carry the spells.
constexpr int32_t kClover = 112;
constexpr int32_t kSylva = 115;
constexpr int32_t kBanner = 121;
constexpr int32_t kEmber = 122;

class ShippedArenaSpellsTest : public matchtest::MatchFixture {
protected:
    struct Shot {
        uint32_t seed;        // a rotation that puts the hero on side 1
        int32_t heroID;       // the catalogue id of the hero launched
        int32_t fromRound;    // the first round the shot may be played in
        core::Vector2 from;   // where the hero is put
        core::Vector2 at;     // what it is launched at
        float amplitude;
        std::function<void()> stage;  // before the launch (other heroes put out of the way)
    };

    // Plays the local match until side 1's turn of `fromRound` or later, makes the shot, taps
    // the quick-time events it shows, and stops once that move is sent. True when the shot was
    // made; `spellRecords` gets the spell ids of the spell records that move carried.
    bool Play(const Shot& shot) {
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
        collisions_.assign(sampler->arrayCollisionInfo.begin(),
                           sampler->arrayCollisionInfo.begin() +
                               sampler->currentCollisionInfo_Index);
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
    ASSERT_TRUE(Play({1, kEmber, 1, {220.0f, -480.0f}, {300.0f, -380.0f}, 160.0f, nullptr}));
    engine::GameObject* rock = engine::GameObject::Find("Obstacle_Terraform_South");
    ASSERT_NE(rock, nullptr);
    EXPECT_TRUE(rock->activeSelf());
    EXPECT_EQ(rock->GetComponent<CollidableObstacle>()->GetHP(), CollidableObstacle::kMaxHP);
    EXPECT_GE(SpellRecords(HeroSpellsManager::SPELL_TERRAFORMING), 1);
}

}  // namespace
