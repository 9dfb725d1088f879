#include "match/arena/VisionCollider.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/feedback/HeroSmallFeedback.h"
#include "match/session/MatchLayers.h"

namespace {

using GORef = engine::Ref<engine::GameObject>;

// Compares object addresses. This test is what turns a repeated entry or an exit without an entry
// into a no-op.
bool Listed(const std::vector<GORef>& list, const engine::GameObject* object) {
    return std::any_of(list.begin(), list.end(),
                       [object](const GORef& held) { return held.get() == object; });
}

void Unlist(std::vector<GORef>& list, const engine::GameObject* object) {
    std::erase_if(list, [object](const GORef& held) { return held.get() == object; });
}

// The hero a visibility object stands for; none when it has no hero.
HeroScript* HeroOf(engine::GameObject* visibility) {
    HeroVisibility* marker =
        visibility != nullptr ? visibility->GetComponent<HeroVisibility>() : nullptr;
    return marker != nullptr ? marker->heroOwner.get() : nullptr;
}

VisionSeenArea* AreaOf(engine::GameObject* object) {
    return object != nullptr ? object->GetComponent<VisionSeenArea>() : nullptr;
}

}  // namespace

void VisionCollider::Start() {
    heroesVisible_.clear();
    junglesVisible_.clear();
    // A side set beforehand is kept. Otherwise the parent is searched for a hero, then a tower,
    // then a core, and the first found gives its side; with none the owner stays NEUTRAL and the
    // layer is left alone.
    if (owner == PLAYER_ID::NEUTRAL) {
        if (engine::Transform* parent = transform()->parent()) {
            engine::GameObject* carrier = parent->gameObject();
            if (const auto* hero = carrier->GetComponent<HeroScript>()) {
                owner = hero->owner;
            } else if (const auto* tower = carrier->GetComponent<TowerScript>()) {
                owner = tower->owner;
            } else if (const auto* core = carrier->GetComponent<CoreScript>()) {
                owner = core->owner;
            }
        }
    }
    if (owner != PLAYER_ID::NEUTRAL) {
        UseSideLayer();
    }
}

void VisionCollider::OnDisable() {
    ToDoBeforeDesactivation();
}

void VisionCollider::UseSideLayer() {
    gameObject()->SetLayer(MatchLayers::VisionLayer(static_cast<int32_t>(owner)));
}

engine::GameObject* VisionCollider::Seer() const {
    engine::Transform* parent = transform()->parent();
    return parent != nullptr ? parent->gameObject() : gameObject();
}

void VisionCollider::InitRectTransform() {
    const auto* circle = gameObject()->GetComponent<engine::CircleCollider2D>();
    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    if (circle != nullptr && rect != nullptr) {
        // A radius of 5 gives a rectangle of 13 by 13. The radius is read once, so a later change
        // of it needs another call.
        const float side = 2.6f * circle->radius();
        rect->SetSizeDelta({side, side});
    }
}

void VisionCollider::InitDynamicInstatiatedVisionCollider(float radius, PLAYER_ID _owner) {
    if (auto* circle = gameObject()->GetComponent<engine::CircleCollider2D>()) {
        circle->SetRadius(radius);
    }
    owner = _owner;
    if (owner != PLAYER_ID::NEUTRAL) {
        UseSideLayer();
    }
    // Comes last because the rectangle is sized from the radius set above.
    InitRectTransform();
}

void VisionCollider::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other != nullptr) {
        Enter(other->gameObject(), true);
    }
}

void VisionCollider::OnTriggerExit2D(engine::Collider2D* other) {
    if (other != nullptr) {
        Exit(other->gameObject(), true);
    }
}

void VisionCollider::OnSimulateTriggerEnter(engine::GameObject* other) {
    Enter(other, false);
}

void VisionCollider::OnSimulateTriggerExit(engine::GameObject* other) {
    Exit(other, false);
}

void VisionCollider::Enter(engine::GameObject* other, bool checkSide) {
    if (other == nullptr) {
        return;
    }
    if (other->CompareTag("HERO_VISION")) {
        HeroScript* hero = HeroOf(other);
        // A hero turned away here is not listed, so its later exit finds no entry and cannot lower
        // a count that was never raised.
        if (hero == nullptr || (checkSide && hero->GetOwner() == owner) ||
            Listed(heroesVisible_, other)) {
            return;
        }
        hero->Increment_NumberOfColliders();
        heroesVisible_.emplace_back(other);
        hero->AddVisionColliderWhoSeesThis(Seer());
        return;
    }
    if (other->CompareTag("JUNGLE_VISION") && !Listed(junglesVisible_, other)) {
        if (VisionSeenArea* area = AreaOf(other)) {
            area->AddObjectWhoSeesThis(gameObject());
        }
        junglesVisible_.emplace_back(other);
    }
}

void VisionCollider::Exit(engine::GameObject* other, bool checkSide) {
    if (other == nullptr) {
        return;
    }
    if (other->CompareTag("HERO_VISION")) {
        HeroScript* hero = HeroOf(other);
        if (hero == nullptr || (checkSide && hero->GetOwner() == owner) ||
            !Listed(heroesVisible_, other)) {
            return;
        }
        hero->Decrement_NumberOfColliders();
        Unlist(heroesVisible_, other);
        hero->RemoveVisionColliderWhoSeesThis(Seer());
        return;
    }
    if (other->CompareTag("JUNGLE_VISION") && Listed(junglesVisible_, other)) {
        if (VisionSeenArea* area = AreaOf(other)) {
            area->RemoveObjectWhoSeesThis(gameObject());
        }
        Unlist(junglesVisible_, other);
    }
}

void VisionCollider::ToDoBeforeDesactivation() {
    // The list is taken out and emptied before any hero is told, so a call that comes back here
    // during the release finds nothing to release twice. It also leaves OnDisable nothing to do
    // after an explicit call.
    const std::vector<GORef> heroes = std::move(heroesVisible_);
    heroesVisible_.clear();
    for (const GORef& visibility : heroes) {
        if (HeroScript* hero = HeroOf(visibility.get())) {
            hero->Decrement_NumberOfColliders();
            hero->RemoveVisionColliderWhoSeesThis(Seer());
        }
    }
    const std::vector<GORef> areas = std::move(junglesVisible_);
    junglesVisible_.clear();
    for (const GORef& area : areas) {
        if (VisionSeenArea* seen = AreaOf(area.get())) {
            seen->RemoveObjectWhoSeesThis(gameObject());
        }
    }
}

void VisionCollider::Register() {
    engine::ComponentRegistry::Register<VisionCollider>("VisionCollider")
        .Base<GoColliderIndexed>()
        .Member("owner", &VisionCollider::owner);
}
