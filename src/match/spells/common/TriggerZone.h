#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "match/api/GameConstants.h"

namespace engine {
class Collider2D;
}

class HeroScript;

// A spell's area over the trigger colliders of its object: it keeps the colliders inside that
// pass its filter, each once, and calls onEnter / onExit as they come and go. The physics step
// tells a trigger's partners when it leaves the world but not the trigger itself, so the zone
// hands every member its exit when it is switched off (SetZoneActive(false), the behaviour
// disabled or the object deactivated); a member that leaves the world exits as usual.
// A collider refused on entry (filter, zone off) is not a member and gets no exit.
class TriggerZone : public engine::Behaviour {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;

    // Which side of a hero the filter compares: the recorded `owner`, or the current side
    // `GetOwner` (the other one while the hero is spored).
    enum class SideField { Owner, GetOwner };
    enum class SideRule { Any, Same, Opposite };

    struct Filter {
        // Empty: any tag.
        std::string tag;
        // Same / Opposite need a HeroScript on the collider's object; the side compared is
        // sideField of the hero against referenceHero's same field, or referenceSide when no
        // reference hero is set (or it is gone).
        SideRule side = SideRule::Any;
        SideField sideField = SideField::GetOwner;
        PLAYER_ID referenceSide = PLAYER_ID::PLAYER_1;
        engine::Ref<HeroScript> referenceHero;
        // Refuse a hero that is dead (deadNbRound above 0); needs a HeroScript.
        bool aliveOnly = false;
        // Refuse everything while the player control settles the start of a turn.
        bool ignoreWhileTurnBegins = false;

        bool Accepts(const engine::Collider2D* other) const;
    };

    Filter filter;
    std::function<void(engine::Collider2D*)> onEnter;
    std::function<void(engine::Collider2D*)> onExit;

    // The hero on a collider's object, or null.
    static HeroScript* HeroOf(const engine::Collider2D* collider);

    // The colliders inside, in order of entry (gone ones are left out).
    std::vector<engine::Collider2D*> Members() const;
    bool Contains(const engine::Collider2D* collider) const;
    int32_t MemberCount() const { return static_cast<int32_t>(Members().size()); }

    // Switches the trigger colliders of the object on or off; off, every member exits first.
    void SetZoneActive(bool active);
    bool zoneActive() const { return zoneActive_; }
    // Every member exits (onExit, in order of entry) and the zone is empty.
    void ReleaseMembers();
    // Forgets every member without its exit (an owner that undoes what the members got itself).
    void ForgetMembers() { members_.clear(); }

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    void OnDisable() override;

    static void Register();

private:
    std::vector<engine::Ref<engine::Collider2D>> members_;
    bool zoneActive_ = true;
};
