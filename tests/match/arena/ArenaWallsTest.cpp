// The walls of the shipped arena (assets/scenes/Game.json) hold every hero in, whatever moves
// it: the strongest flick the game allows into each wall and each corner, and a push on a hero
// of the waiting side, whose body rests as a kinematic one that walls alone would not stop.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/PhysicsComponents.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchArena.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

// The inner faces of the borders: walls 100 units thick centred on x = +-650 and y = +-1050.
constexpr float kInnerX = 600.0f;
constexpr float kInnerY = 1000.0f;

struct Throw {
    const char* name;
    float x;  // where the hero starts
    float y;
    float angle;  // the drag's direction, degrees counter-clockwise from +x
};

// Into each wall and each corner from a point near it, so that the hero meets the wall at its
// full launch speed.
constexpr Throw kThrows[] = {
    {"left", -420.0f, 0.0f, 180.0f},           {"right", 420.0f, 0.0f, 0.0f},
    {"bottom", 0.0f, -820.0f, 270.0f},         {"top", 0.0f, 820.0f, 90.0f},
    {"bottom left", -420.0f, -820.0f, 225.0f}, {"bottom right", 420.0f, -820.0f, 315.0f},
    {"top left", -420.0f, 820.0f, 135.0f},     {"top right", 420.0f, 820.0f, 45.0f},
};

class ArenaWallsTest : public matchtest::MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        matchtest::RosterRow fastest;
        fastest.base_speed = HeroScript::kMaxSpeed;
        // Nobody dies of the knocks: the walls are what is looked at.
        fastest.base_HP = 1000000;
        fastest.current_hp = 1000000;
        matchtest::SetRoster(fastest);
        // One device: this client simulates both sides' turns.
        GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::LOCAL;
        LoadArena();
        StartTurn();
    }

    // A fresh turn of side 1, its start-of-turn record closed: every hero of side 1 may be
    // launched, side 2's wait as kinematic bodies.
    void StartTurn() {
        rounds().OnSwitchTurn(PLAYER_ID::PLAYER_1, 0.0f, 0, -1);
        for (int i = 0; i < 60 && !rounds().isPlaying; ++i) {
            Frames(1);
        }
        ASSERT_TRUE(rounds().isPlaying);
        matchtest::RunUntilMoveSent();
    }

    // Moves the hero to (x, y) at rest.
    void Place(HeroScript& h, float x, float y) {
        h.transform()->SetPosition({x, y, h.transform()->position().z});
        if (engine::Rigidbody2D* body = h.RigidbodyHero()) {
            body->SetVelocity({0.0f, 0.0f});
        }
        Frames(1);
    }

    // Runs `seconds` of frames; false (and a failure) at the first one where a living hero
    // stands beyond a wall's inner face.
    bool ExpectAllInside(float seconds, const std::string& what) {
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int f = 0; f < frames; ++f) {
            Frames(1);
            for (const auto& h : control().globalHeroesScriptList) {
                if (!h || !h->gameObject()->activeInHierarchy()) {
                    continue;
                }
                const core::Vector3 p = h->transform()->position();
                if (std::abs(p.x) > kInnerX || std::abs(p.y) > kInnerY) {
                    ADD_FAILURE() << what << ": hero " << h->GetIndex() << " at (" << p.x << ", "
                                  << p.y << ") after " << f + 1 << " frames";
                    return false;
                }
            }
        }
        return true;
    }
};

TEST_F(ArenaWallsTest, TheStrongestFlickIntoEveryWallAndCornerStaysInside) {
    for (const Throw& t : kThrows) {
        StartTurn();
        HeroScript& h = hero(0);
        Place(h, t.x, t.y);
        // Past the longest drag: the launch is clamped to its maximum.
        ASSERT_TRUE(matchtest::ScriptedLaunch(0, t.angle, 450.0f)) << t.name;
        ExpectAllInside(4.0f, t.name);
    }
}

TEST_F(ArenaWallsTest, AWaitingHeroPushedIntoEveryWallAndCornerStaysInside) {
    // Side 2's heroes wait out side 1's turn as kinematic bodies. A spell's push, a booster or
    // a zone gives one of them a speed (here the fastest launch's, kept up for a second as a
    // zone under it keeps it up).
    const float fastest = HeroScript::kMaxSpeed * 300.0f;
    for (const Throw& t : kThrows) {
        StartTurn();
        HeroScript& h = hero(4);
        Place(h, t.x, t.y);
        ASSERT_TRUE(h.RigidbodyHero()->isKinematic()) << t.name;
        const float radians = t.angle * 3.14159265f / 180.0f;
        const core::Vector2 push{fastest * std::cos(radians), fastest * std::sin(radians)};
        bool inside = true;
        for (int f = 0; f < 60 && inside; ++f) {
            h.RigidbodyHero()->SetVelocity(push);
            inside = ExpectAllInside(1.0f / 60.0f, t.name);
        }
        if (inside) {
            ExpectAllInside(2.0f, t.name);
        }
    }
}

}  // namespace
