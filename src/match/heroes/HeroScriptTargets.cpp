// What the hero sees within its vision range and aims at: the heroes and buildings in range,
// the targets a shooter marks along its aim (friends for a healer, opponents and enemy
// buildings otherwise), and the resting contacts the aiming arrow is told of.
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Sprite.h"
#include "engine/scene/MissingPiece.h"
#include "engine/ui/Image.h"
#include "match/heroes/HeroArrow.h"
#include "match/heroes/HeroArrowCloseCollisionDetector.h"
#include "match/heroes/HeroContactHost.h"
#include "match/heroes/HeroControlHost.h"
#include "match/heroes/HeroScript.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

using GORef = engine::Ref<engine::GameObject>;

// Keeps two lists of objects around the hero: one from a circle query for vision, one from a
// capsule query along the aim. The colliders of some structures sit two levels below the object
// that counts, so both queries swap those for their grandparent. The aim query then goes straight
// on to one of two filters, chosen by the weapon, which empties AllTargets, refills it and has the
// marker picture set. Aiming contacts take a separate way, to the arrow's detector.
bool TagHas(const engine::GameObject& object, std::string_view part) {
    return object.tag().find(part) != std::string::npos;
}

// Null when the object has fewer than two levels above it; both queries then leave the collider
// out.
engine::GameObject* Grandparent(engine::GameObject& object) {
    engine::Transform* parent = object.transform()->parent();
    engine::Transform* grand = parent != nullptr ? parent->parent() : nullptr;
    return grand != nullptr ? grand->gameObject() : nullptr;
}

int32_t LayersMask(std::initializer_list<const char*> names) {
    int32_t mask = 0;
    for (const char* name : names) {
        const int32_t layer = engine::LayerMask::NameToLayer(name);
        // A name without a layer yields a negative number, and shifting by that would be
        // undefined. Layers 8 and 10 give 256 + 1024 = 1280.
        if (layer >= 0) {
            mask |= 1 << layer;
        }
    }
    return mask;
}

}  // namespace

void HeroScript::UpdateAllVisionCollisions() {
    if (visionRadius <= 0.0f) {
        AllCollidersObjects.clear();
        return;
    }
    // Worked out at the first call that gets this far and shared by all heroes from then on.
    static const int32_t kVisionLayers =
        LayersMask({"PLAYER1_HERO", "PLAYER2_HERO", "PLAYER1_FLY", "PLAYER2_FLY",
                    "PLAYER1_BUILDINGS", "PLAYER2_BUILDINGS"});
    // Kept from call to call (the loop below queries nothing), so that a frame's eight queries
    // allocate nothing.
    static std::vector<engine::Collider2D*> seen;
    engine::Physics2D::OverlapCircleAll(core::Vector2(transform()->position()), visionRadius, seen,
                                        kVisionLayers, engine::QueryTriggers::Collide);
    // Written over in place: from frame to frame a hero mostly sees what it saw, and a handle
    // that already names the object is left as it is.
    size_t count = 0;
    for (engine::Collider2D* collider : seen) {
        engine::GameObject* object = collider->gameObject();
        const bool structure =
            TagHas(*object, "TOWER") || TagHas(*object, "BASE") || TagHas(*object, "CORE");
        engine::GameObject* kept = structure ? Grandparent(*object) : object;
        if (kept == nullptr) {
            continue;
        }
        // count is the next slot to fill and moves on only for kept objects, so the list has no
        // holes. With A, B, C from the last call and A, C seen now, slot 0 stays, slot 1 changes
        // from B to C and the resize below drops the third. An object seen through two colliders
        // takes two slots.
        if (count == AllCollidersObjects.size()) {
            AllCollidersObjects.emplace_back(kept);
        } else if (AllCollidersObjects[count].get() != kept) {
            AllCollidersObjects[count] = engine::Ref<engine::GameObject>(kept);
        }
        ++count;
    }
    AllCollidersObjects.resize(count);
}

void HeroScript::UpdateAllVisionCapsuleCollision(core::Vector2 point, core::Vector2 size,
                                                 engine::CapsuleDirection2D direction,
                                                 float angle) {
    AllArrowCollidersObjects.clear();
    const bool sword = FireballWeapon == "Sword" || FireballWeapon == "MultiSword";
    int32_t mask =
        LayersMask({"PLAYER1_HERO", "PLAYER2_HERO", "PLAYER1_BUILDINGS", "PLAYER2_BUILDINGS"});
    // A sword's aim passes over the fly layers; the other weapons, healing ones included, also
    // find objects there.
    if (!sword) {
        mask |= LayersMask({"PLAYER1_FLY", "PLAYER2_FLY"});
    }
    for (engine::Collider2D* collider : engine::Physics2D::OverlapCapsuleAll(
             point, size, direction, angle, mask, engine::QueryTriggers::Collide)) {
        engine::GameObject* object = collider->gameObject();
        engine::GameObject* kept = nullptr;
        if (TagHas(*object, "TOWER")) {
            kept = Grandparent(*object);
        } else if (TagHas(*object, "BASE") || TagHas(*object, "HERO")) {
            kept = object;
        }
        if (kept != nullptr) {
            AllArrowCollidersObjects.emplace_back(kept);
        }
    }
    if (FireballWeapon == "Health" || FireballWeapon == "MultiHealth") {
        FilterCollisionWithFriends(AllArrowCollidersObjects, AllTargets);
    } else {
        FilterCollisionWithShootable(AllArrowCollidersObjects, AllTargets);
    }
}

namespace {

// An empty handle has no marker to hide and is skipped, yet the list is cleared whole, ready for
// refilling.
void HideTargets(std::vector<GORef>& targets) {
    for (const GORef& target : targets) {
        if (target) {
            ui::SetChildShown(target->transform(), "Target", false);
        }
    }
    targets.clear();
}

// The limit is on objects looked at, not on targets found: "Sword" with 3 objects examines the
// first only, and if that one does not qualify nothing is marked. "MultiSword" examines all 3, and
// up to 100 of a longer list.
size_t ExaminedCount(const std::string& weapon, size_t available) {
    const size_t limit = weapon.find("Multi") != std::string::npos ? 100 : 1;
    return std::min(limit, available);
}

}  // namespace

// AllCollided must not be the same list as Targets, because the old targets are cleared before the
// collided objects are read. The hero's own object is refused, so a healer does not mark itself.
void HeroScript::FilterCollisionWithFriends(const std::vector<GORef>& AllCollided,
                                            std::vector<GORef>& Targets) {
    HideTargets(Targets);
    for (size_t i = 0; i < ExaminedCount(FireballWeapon, AllCollided.size()); ++i) {
        engine::GameObject* object = AllCollided[i].get();
        const HeroScript* other = object != nullptr ? object->GetComponent<HeroScript>() : nullptr;
        if (other != nullptr && object->CompareTag("HERO") && other != this &&
            other->GetOwner() == GetOwner()) {
            Targets.emplace_back(object);
            ui::SetChildShown(object->transform(), "Target", true);
        }
    }
    // Comes after the refill because SetTargetsColor walks AllTargets, the list the aim query
    // passes in as Targets.
    SetTargetsColor(targetGreen);
}

void HeroScript::FilterCollisionWithShootable(const std::vector<GORef>& AllCollided,
                                              std::vector<GORef>& Targets) {
    using Structure = HeroContactHost::Structure;
    const HeroContactHost* arena = HeroContactHost::Required("a shooter's targets");
    HideTargets(Targets);
    for (size_t i = 0; i < ExaminedCount(FireballWeapon, AllCollided.size()); ++i) {
        engine::GameObject* object = AllCollided[i].get();
        if (object == nullptr) {
            continue;
        }
        const HeroScript* other = object->GetComponent<HeroScript>();
        // Without an arena both structure sides stay empty, so only opposing heroes can become
        // targets.
        const std::optional<PLAYER_ID> tower =
            arena != nullptr ? arena->StructureSideOn(Structure::Tower, *object) : std::nullopt;
        const std::optional<PLAYER_ID> core =
            arena != nullptr ? arena->StructureSideOn(Structure::Core, *object) : std::nullopt;
        if (other != nullptr && object->CompareTag("HERO") && other->GetOwner() != GetOwner()) {
            Targets.emplace_back(object);
            ui::SetChildShown(object->transform(), "Target", true);
        } else if (tower && *tower != GetOwner()) {
            Targets.emplace_back(object);
            ui::SetChildShown(object->transform(), "Target", true);
        } else if (core && *core != GetOwner()) {
            Targets.emplace_back(object);
            ui::SetChildShown(object->transform(), "Targeted", true);
        }
    }
    SetTargetsColor(targetRed);
}

void HeroScript::SetTargetsColor(const std::shared_ptr<engine::Sprite>& TargetColor) {
    if (TargetColor == nullptr) {
        engine::WarnMissingPiece(gameObject(), "target marker picture (targetRed, targetGreen)");
    }
    // An empty handle, or a target without a "Target" child that carries an Image, is passed over.
    for (const GORef& target : AllTargets) {
        engine::Transform* marker = target ? target->transform()->Find("Target") : nullptr;
        engine::Image* image =
            marker != nullptr ? marker->gameObject()->GetComponent<engine::Image>() : nullptr;
        if (image != nullptr) {
            image->sprite = TargetColor;
        }
    }
}

// The contact goes through only while there is an aiming arrow and that arrow has a detector;
// otherwise it is dropped.
void HeroScript::FileAimingContact(const engine::Collision2D& collision) {
    const HeroControlHost* control = HeroControlHost::Required("a hero's aiming contact");
    HeroArrow* arrow = control != nullptr ? control->AimingArrow() : nullptr;
    if (HeroArrowCloseCollisionDetector* detector =
            arrow != nullptr ? arrow->closeCollisionDetector() : nullptr) {
        detector->AddCollisionStay(collision);
    }
}
