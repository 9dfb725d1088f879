#pragma once

#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "match/api/GameConstants.h"
#include "match/session/GoColliderIndexed.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

// What a jungle camp's vision area (tagged "JUNGLE_VISION") offers the vision colliders that
// reach it: the list of the objects that see it. The camp's own component implements it; a
// vision collider finds it on the area's object.
class VisionSeenArea {
public:
    virtual ~VisionSeenArea() = default;
    virtual void AddObjectWhoSeesThis(engine::GameObject* seer) = 0;
    virtual void RemoveObjectWhoSeesThis(engine::GameObject* seer) = 0;
};

// A circle through which one side sees: a trigger circle on a child "pref_VisionCollider" of
// the piece that sees (hero, tower, portal, core), or one that a spell or event places. It
// counts each opposing hero whose visibility object (tagged "HERO_VISION") it overlaps, and
// tells a camp's vision area that it sees it. Vision is never recorded: both clients derive it
// from the pieces' positions. Repeated entries and exits change nothing.
class VisionCollider : public GoColliderIndexed {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;

    // The side that sees through this circle. A scene that leaves it NEUTRAL lets the circle
    // take the side of the piece that carries it before the first frame.
    PLAYER_ID owner = PLAYER_ID::NEUTRAL;

    void Start() override;
    // Switched off with its carrier (a fallen or deactivated structure, a removed area): it
    // sees nothing any more, and the physics tells a leaving trigger nothing.
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    // The object's rectangle becomes 2.6 times the circle's radius each way (no circle: no
    // change).
    void InitRectTransform();
    // For circles placed by spells: radius, side, then the rectangle; the circle moves to its
    // side's vision layer.
    void InitDynamicInstatiatedVisionCollider(float radius, PLAYER_ID _owner);

    // The hero's recompute names the object itself: an entry of a hero visibility object not yet
    // listed (no side test: the layers only let opposing circles be found), an exit of a listed
    // one.
    virtual void OnSimulateTriggerEnter(engine::GameObject* other);
    virtual void OnSimulateTriggerExit(engine::GameObject* other);

    // Releases every hero and camp area the circle sees; called before its carrier is switched
    // off or removed, and before the circle alone is (a hero's death).
    void ToDoBeforeDesactivation();

    const std::vector<engine::Ref<engine::GameObject>>& heroesVisibleByThisCollider() const {
        return heroesVisible_;
    }
    const std::vector<engine::Ref<engine::GameObject>>& junglesVisibleByThisCollider() const {
        return junglesVisible_;
    }

    static void Register();

private:
    void Enter(engine::GameObject* other, bool checkSide);
    void Exit(engine::GameObject* other, bool checkSide);
    // The object whose sight this circle is: its parent (itself without one).
    engine::GameObject* Seer() const;
    void UseSideLayer();

    std::vector<engine::Ref<engine::GameObject>> heroesVisible_;
    std::vector<engine::Ref<engine::GameObject>> junglesVisible_;
};
