/*
 * Tracks which colliders are inside a spell's area and reports entries and exits through
 * callbacks. Physics events pass the zone's state, the duplicate check and the filter before they
 * change members_. Switching off, disabling and a direct call all empty the list through
 * ReleaseMembers, so each member's exit is reported from one place.
 */
#include "match/spells/common/TriggerZone.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"

namespace {

// Both sides of a comparison go through here with the same field, so a recorded owner is not
// compared with a current side.
GameConstants::PLAYER_ID SideOf(const HeroScript& hero, TriggerZone::SideField field) {
    return field == TriggerZone::SideField::Owner ? hero.owner : hero.GetOwner();
}

}  // namespace

HeroScript* TriggerZone::HeroOf(const engine::Collider2D* collider) {
    if (collider == nullptr || collider->gameObject() == nullptr) {
        return nullptr;
    }
    return collider->gameObject()->GetComponent<HeroScript>();
}

bool TriggerZone::Filter::Accepts(const engine::Collider2D* other) const {
    if (other == nullptr) {
        return false;
    }
    if (ignoreWhileTurnBegins) {
        const PlayerControl* control = PlayerControl::Instance();
        if (control != nullptr && control->isBeginningTurn) {
            return false;
        }
    }
    if (!tag.empty() && !other->CompareTag(tag)) {
        return false;
    }
    // Without a side or life rule no HeroScript is needed, so colliders that are not heroes can
    // pass; beyond this point they are refused.
    if (side == SideRule::Any && !aliveOnly) {
        return true;
    }
    const HeroScript* hero = HeroOf(other);
    if (hero == nullptr) {
        return false;
    }
    if (aliveOnly && hero->deadNbRound > 0) {
        return false;
    }
    if (side != SideRule::Any) {
        // The handle is tested at each call, so a reference hero that is gone falls back to
        // referenceSide.
        const PLAYER_ID reference =
            referenceHero ? SideOf(*referenceHero, sideField) : referenceSide;
        const bool same = SideOf(*hero, sideField) == reference;
        // Same needs equal sides and Opposite needs different ones. With Opposite and equal sides,
        // same is true and the right-hand test false, so they differ and the collider is refused.
        if (same != (side == SideRule::Same)) {
            return false;
        }
    }
    return true;
}

std::vector<engine::Collider2D*> TriggerZone::Members() const {
    std::vector<engine::Collider2D*> out;
    out.reserve(members_.size());
    for (const auto& member : members_) {
        if (member) {
            out.push_back(member.get());
        }
    }
    return out;
}

bool TriggerZone::Contains(const engine::Collider2D* collider) const {
    return collider != nullptr && std::any_of(members_.begin(), members_.end(),
                                              [&](const engine::Ref<engine::Collider2D>& m) {
                                                  return m.get() == collider;
                                              });
}

void TriggerZone::SetZoneActive(bool active) {
    // Members leave before the flag and the colliders change, so exit handlers still see
    // zoneActive() as true.
    if (!active) {
        ReleaseMembers();
    }
    zoneActive_ = active;
    if (gameObject() == nullptr) {
        return;
    }
    for (engine::Collider2D* collider : gameObject()->GetComponents<engine::Collider2D>()) {
        // Solid colliders on the object keep their state; only the trigger ones belong to the
        // zone.
        if (collider->isTrigger()) {
            collider->SetEnabled(active);
        }
    }
}

void TriggerZone::ReleaseMembers() {
    // Taken first: an exit handler may touch the zone (even re-enter it).
    std::vector<engine::Ref<engine::Collider2D>> leaving;
    // The swap leaves members_ empty before the first handler runs, so MemberCount() already reads
    // 0 there, and a collider entered by a handler stays in the new list.
    leaving.swap(members_);
    for (const auto& member : leaving) {
        if (member && onExit) {
            onExit(member.get());
        }
    }
}

void TriggerZone::OnTriggerEnter2D(engine::Collider2D* other) {
    // Physics callbacks reach disabled behaviours too: a zone switched off takes nobody.
    if (!zoneActive_ || !isActiveAndEnabled() || Contains(other) || !filter.Accepts(other)) {
        return;
    }
    // Listed before onEnter, so the handler already finds the collider among the members.
    members_.emplace_back(other);
    if (onEnter) {
        onEnter(other);
    }
}

void TriggerZone::OnTriggerExit2D(engine::Collider2D* other) {
    const auto it =
        std::find_if(members_.begin(), members_.end(),
                     [&](const engine::Ref<engine::Collider2D>& m) { return m.get() == other; });
    // A collider refused on entry, or already released, is not found here and gets no second
    // onExit.
    if (it == members_.end()) {
        return;
    }
    // Erased before the callback, which then sees the zone without this collider.
    members_.erase(it);
    if (onExit) {
        onExit(other);
    }
}

void TriggerZone::OnDisable() {
    ReleaseMembers();
}

void TriggerZone::Register() {
    engine::ComponentRegistry::Register<TriggerZone>("TriggerZone");
}
