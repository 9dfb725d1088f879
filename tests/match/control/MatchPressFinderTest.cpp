// What a press on the shipped match scene reaches: the spawn points and camps (trigger colliders
// with press handlers), and the hero first when one stands on them; the triggers that only sense
// bodies never catch a press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "match/arena/CoreScript.h"
#include "match/arena/Jungle.h"
#include "match/arena/TowerScript.h"
#include "match/control/MatchPointer.h"
#include "match/control/SpwanScript.h"
#include "match/control/hud/ToolTips_Manager.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchArena.h"

namespace {

class MatchPressFinderTest : public matchtest::MatchFixture {
protected:
    // The scene object a press at that world point reaches first (null: none).
    static engine::GameObject* PressedAt(const core::Vector3& world) {
        const std::vector<engine::RaycastResult> hits =
            engine::EventSystem::RaycastScene(MatchPointer::WorldToScreen(world));
        return hits.empty() ? nullptr : hits.front().gameObject.get();
    }
    // The camps, up as they are once their first round has come (they start hidden).
    static std::vector<Jungle*> RaisedCamps() {
        std::vector<Jungle*> camps = engine::Object::FindObjectsOfType<Jungle>(true);
        for (Jungle* camp : camps) {
            camp->ShowCamp(true);
        }
        engine::Physics2D::SyncTransforms();
        return camps;
    }
};

TEST_F(MatchPressFinderTest, EverySpawnPointAndCampOfTheArenaTakesAPress) {
    LoadArena();
    const std::vector<SpwanScript*> spawns = engine::Object::FindObjectsOfType<SpwanScript>();
    const std::vector<Jungle*> camps = RaisedCamps();
    ASSERT_EQ(spawns.size(), 8u);
    ASSERT_EQ(camps.size(), 6u);
    for (const SpwanScript* spawn : spawns) {
        EXPECT_EQ(PressedAt(spawn->transform()->position()), spawn->gameObject())
            << spawn->gameObject()->name();
    }
    for (const Jungle* camp : camps) {
        EXPECT_EQ(PressedAt(camp->transform()->position()), camp->gameObject())
            << camp->gameObject()->name();
    }
}

TEST_F(MatchPressFinderTest, AHeroStandingOnASpawnPointIsPressedBeforeIt) {
    LoadArena();
    const std::vector<SpwanScript*> spawns = engine::Object::FindObjectsOfType<SpwanScript>();
    ASSERT_FALSE(spawns.empty());
    HeroScript& h = hero(0);
    const core::Vector3 at = spawns.front()->transform()->position();
    h.transform()->SetPosition({at.x, at.y, h.transform()->position().z});
    engine::Physics2D::SyncTransforms();
    EXPECT_EQ(PressedAt(at), h.gameObject());
}

TEST_F(MatchPressFinderTest, AHeroOverATowerAPortalOrACoreIsPressedBeforeIt) {
    LoadArena();
    // A hero passes over its own side's structures and rests there: a press on it aims it.
    std::vector<engine::GameObject*> structures;
    for (const TowerScript* tower : engine::Object::FindObjectsOfType<TowerScript>()) {
        structures.push_back(tower->gameObject());
    }
    for (const CoreScript* core : engine::Object::FindObjectsOfType<CoreScript>()) {
        structures.push_back(core->gameObject());
    }
    ASSERT_EQ(structures.size(), 10u);
    for (int32_t id : {0, 5}) {
        HeroScript& h = hero(id);
        const core::Vector3 start = h.transform()->position();
        for (const engine::GameObject* structure : structures) {
            for (const float dx : {0.0f, 12.0f}) {
                const core::Vector3 at =
                    structure->transform()->position() + core::Vector3(dx, 0, 0);
                h.transform()->SetPosition({at.x, at.y, h.transform()->position().z});
                engine::Physics2D::SyncTransforms();
                EXPECT_EQ(PressedAt(at), h.gameObject())
                    << "hero " << id << " over " << structure->name() << " +" << dx << " "
                    << (PressedAt(at) ? PressedAt(at)->name() : "");
            }
        }
        h.transform()->SetPosition(start);
    }
}

TEST_F(MatchPressFinderTest, TriggersWithoutAPressHandlerNeverCatchAPress) {
    LoadArena();
    // Vision ranges, shot ranges and hero visibility cover most of the arena: across it, every
    // object a press reaches is solid or handles presses, and every hero is pressed on itself.
    int reached = 0;
    for (float x = -650.0f; x <= 650.0f; x += 50.0f) {
        for (float y = -1050.0f; y <= 1050.0f; y += 50.0f) {
            for (const engine::RaycastResult& r :
                 engine::EventSystem::RaycastScene(MatchPointer::WorldToScreen({x, y, 0.0f}))) {
                const engine::GameObject* object = r.gameObject.get();
                ASSERT_NE(object, nullptr);
                bool solid = false;
                for (const engine::Collider2D* c : object->GetComponents<engine::Collider2D>()) {
                    solid = solid || !c->isTrigger();
                }
                bool handles = false;
                for (const engine::Behaviour* b : object->GetComponents<engine::Behaviour>()) {
                    handles = handles || b->HandlesPress();
                }
                EXPECT_TRUE(solid || handles) << object->name() << " at " << x << ", " << y;
                ++reached;
            }
        }
    }
    EXPECT_GT(reached, 0);
    for (int32_t id = 0; id < 8; ++id) {
        EXPECT_EQ(PressedAt(hero(id).transform()->position()), hero(id).gameObject()) << id;
    }
}

TEST_F(MatchPressFinderTest, PressingACampShowsItsTooltipUntilTheRelease) {
    LoadArena();
    // Tooltips show once the turns have begun (the opening's end starts them).
    rounds().InitPartTwo();
    for (int i = 0; i < 60 && !rounds().isPlaying; ++i) {
        Frames(1);
    }
    matchtest::RunUntilMoveSent();
    ASSERT_TRUE(rounds().isStarted);
    ASSERT_TRUE(ToolTips_Manager::instance);
    const std::vector<Jungle*> camps = RaisedCamps();
    ASSERT_FALSE(camps.empty());
    const core::Vector2 screen =
        MatchPointer::WorldToScreen(camps.front()->transform()->position());
    ToolTipJungle* view = ToolTips_Manager::instance->toolTipJungle.get();
    ASSERT_NE(view, nullptr);

    engine::Input::QueuePointerDown(engine::kMouseLeftId, screen);
    Frames(2);
    EXPECT_TRUE(view->gameObject()->activeInHierarchy());
    engine::Input::QueuePointerUp(engine::kMouseLeftId, screen);
    Frames(2);
    EXPECT_FALSE(view->gameObject()->activeInHierarchy());
}

}  // namespace
