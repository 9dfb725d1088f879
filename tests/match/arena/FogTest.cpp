// The fog: its camera's clearing, its plane's set-up, and what showing it does for the local
// viewer (hidden opponents online, the opponent's revealers on one device).
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "match/arena/CoreScript.h"
#include "match/arena/Fog.h"
#include "match/arena/TowerScript.h"
#include "match/arena/VisionArena.h"
#include "match/arena/VisionCollider.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Round_Manager.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using Clear = engine::CameraClearFlags;

class FogTest : public matchtest::VisionFixture {
protected:
    // The piece must have a child called FOGRevealer, since the result of Find is used unchecked.
    // activeSelf reads the child's own switch, whatever the state of its parents.
    static bool Revealing(engine::GameObject* piece) {
        return piece->transform()->Find("FOGRevealer")->gameObject()->activeSelf();
    }
};

struct ClearCase {
    const char* name;
    bool noClearAfterStart;
    bool persistent;
    Clear afterAFrame;
};

// Clearing only the depth keeps the colours drawn in earlier frames, which is how the picture
// persists. The last row shows that NoClearAfterStart wins over persistent and leaves the colour
// clearing on.
const ClearCase kClearCases[] = {
    {"persistent", false, true, Clear::Depth},
    {"not persistent", false, false, Clear::SolidColor},
    {"no clear after start", true, true, Clear::SolidColor},
};

TEST_F(FogTest, TheFogCameraClearsToTheFogColourThenKeepsItsPictureWhenPersistent) {
    for (const ClearCase& c : kClearCases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* object = engine::GameObject::Create("FogCamera");
        auto* camera = object->AddComponent<engine::Camera>();
        auto* clear = object->AddComponent<FogClear>();
        clear->NoClearAfterStart = c.noClearAfterStart;
        clear->persistent = c.persistent;
        // Start and LateUpdate are called by hand with no frame in between, so the flags can be
        // read after each of them.
        clear->Start();
        EXPECT_EQ(camera->clearFlags, Clear::SolidColor);
        EXPECT_EQ(camera->backgroundColor, (core::Color{1.0f, 1.0f, 1.0f, 0.25f}));
        clear->LateUpdate();
        EXPECT_EQ(camera->clearFlags, c.afterAFrame);
        // Destroyed at once, so that no earlier case's camera is left in the scene for the next
        // one.
        engine::Object::DestroyImmediate(object);
    }
}

TEST_F(FogTest, TheArenasFogShowsOnOneDeviceWithTheOpponentsRevealers) {
    GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::LOCAL;
    StartVision(PLAYER_ID::PLAYER_1, false);
    engine::GameObject* fog = rounds().fog.get();
    ASSERT_NE(fog, nullptr);
    EXPECT_FALSE(fog->activeSelf());
    // The argument sets isFogActive and not whether the fog object shows: with false the object
    // still appears, and the flag that hides opponents stays off.
    rounds().ActiveFog(false);
    EXPECT_TRUE(fog->activeSelf());
    EXPECT_FALSE(rounds().isFogActive);
    // Heroes 4 to 7 are side 2's, the opponents of the viewer. Their revealers are forced on, and
    // hero 0 on the viewer's own side needs no forcing.
    for (int32_t id = 4; id < 8; ++id) {
        EXPECT_TRUE(hero(id).forceRevealer);
        EXPECT_TRUE(Revealing(hero(id).gameObject()));
    }
    EXPECT_TRUE(Revealing(tower("Tower_P2_Bottom").gameObject()));
    EXPECT_TRUE(Revealing(core(PLAYER_ID::PLAYER_2).gameObject()));
    EXPECT_FALSE(hero(0).forceRevealer);

    // The plane sets the fog camera up one frame after it starts.
    auto* camera =
        fog->transform()->Find("FogCamera")->gameObject()->GetComponent<engine::Camera>();
    auto* plane =
        fog->transform()->Find("FogPlane")->gameObject()->GetComponent<engine::SpriteRenderer>();
    // The first frame starts the plane and the second lets it set the camera up, so one frame
    // would be too few.
    Frames(1);
    Frames(1);
    EXPECT_FLOAT_EQ(camera->aspect(), FogPlane::kAspect);
    EXPECT_EQ(plane->sortingOrder, FogPlane::kSortingOrder);
    EXPECT_EQ(camera->clearFlags, Clear::Depth);
}

TEST_F(FogTest, OnlineTheFogHidesTheOpponentsUnseenHeroes) {
    StartVision(PLAYER_ID::PLAYER_1, false);
    for (int32_t id = 4; id < 8; ++id) {
        ASSERT_TRUE(Shown(hero(id)));
    }
    // Side 1's flag sees hero 5 before the fog comes on. The fog must respect sightings already
    // made, so hero 5 stays shown while hero 4, seen by nobody, disappears.
    Seer("Flag", PLAYER_ID::PLAYER_1).OnSimulateTriggerEnter(Visibility(hero(5)));
    rounds().ActiveFog(true);
    EXPECT_TRUE(rounds().isFogActive);
    EXPECT_FALSE(Shown(hero(4)));
    EXPECT_TRUE(Shown(hero(5)));
    EXPECT_TRUE(Shown(hero(0)));
    // Online the opponents' revealers stay unforced, unlike on one device; forcing them would show
    // the viewer what the other side sees.
    EXPECT_FALSE(hero(4).forceRevealer);
}

}  // namespace
