/*
 * Remembers which colliders lie inside a circle around the aimed hero and which contacts were
 * reported for them, then replays the matching ones as collision-begin calls at launch. Trigger
 * callbacks fill and drain one collider list per category, AddCollisionStay fills a parallel set
 * of contact lists, and OnHeroMove needs a collider to be in both. The two maps share their keys
 * and are built together on first need, so a callback that arrives before Awake still finds its
 * list. A launch ends by emptying both, so nothing carries over to the next aim.
 */
#include "match/heroes/HeroArrowCloseCollisionDetector.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/heroes/HeroArrow.h"
#include "match/heroes/HeroArrowHost.h"
#include "match/heroes/HeroScript.h"

namespace {

// The categories with the tag that admits a collider, in the order of admission. Tentacles
// and obstacles are admitted by their tag alone until their arena classes exist.
struct Admission {
    const char* key;
    const char* tag;
    bool (*hasComponent)(const engine::GameObject&);
};

template <class T>
bool Has(const engine::GameObject& object) {
    return object.GetComponent<T>() != nullptr;
}

bool Always(const engine::GameObject&) {
    return true;
}

// Without a host the answer is no, so a collider with the tower tag then gets no category and is
// not listed.
bool IsTowerDefense(const engine::GameObject& object) {
    HeroArrowHost* host = HeroArrowHost::Required("HeroArrowCloseCollisionDetector");
    return host != nullptr && host->IsTowerDefense(object);
}

bool IsCoreDefense(const engine::GameObject& object) {
    HeroArrowHost* host = HeroArrowHost::Required("HeroArrowCloseCollisionDetector");
    return host != nullptr && host->IsCoreDefense(object);
}

constexpr Admission kAdmissions[] = {
    {HeroArrowCloseCollisionDetector::kHeroes, "HERO", &Has<HeroScript>},
    {HeroArrowCloseCollisionDetector::kTentacles, "TENTACLE", &Always},
    {HeroArrowCloseCollisionDetector::kTowers, "TOWER_DEFENSE", &IsTowerDefense},
    {HeroArrowCloseCollisionDetector::kCore, "CORE_DEFENSE", &IsCoreDefense},
    {HeroArrowCloseCollisionDetector::kObstacle, "OBSTACLE", &Always},
};

// The order in which the maps are built.
constexpr const char* kBuildOrder[] = {
    HeroArrowCloseCollisionDetector::kHeroes, HeroArrowCloseCollisionDetector::kTowers,
    HeroArrowCloseCollisionDetector::kTentacles, HeroArrowCloseCollisionDetector::kCore,
    HeroArrowCloseCollisionDetector::kObstacle};

// Tentacles are tracked but never turned into collisions at launch.
constexpr const char* kLaunchOrder[] = {
    HeroArrowCloseCollisionDetector::kHeroes, HeroArrowCloseCollisionDetector::kTowers,
    HeroArrowCloseCollisionDetector::kCore, HeroArrowCloseCollisionDetector::kObstacle};

// Linear search by key, returning a pointer into the container itself. The pointer holds as long
// as no category is added, and BuildCategories adds them just once.
template <class List>
auto* FindIn(List& lists, const std::string& key) {
    for (auto& entry : lists) {
        if (entry.first == key) {
            return &entry.second;
        }
    }
    // The cast gives null the same pointer type as the return above, which the deduced return type
    // requires. decltype does not evaluate front(), so an empty container is fine here.
    return static_cast<decltype(&lists.front().second)>(nullptr);
}

}  // namespace

void HeroArrowCloseCollisionDetector::Awake() {
    circle_ = engine::Ref<engine::CircleCollider2D>(
        gameObject()->GetComponent<engine::CircleCollider2D>());
    BuildCategories();
}

void HeroArrowCloseCollisionDetector::BuildCategories() {
    // Makes repeated calls harmless: existing lists keep their contents. Testing one map is enough
    // because the loop below fills both.
    if (!collidersInContact.empty()) {
        return;
    }
    for (const char* key : kBuildOrder) {
        collidersInContact.emplace_back(key, ColliderList{});
        dictCollisionStay2D.emplace_back(key, StayList{});
    }
}

void HeroArrowCloseCollisionDetector::Update() {
    HeroArrowHost* host = HeroArrowHost::Required("HeroArrowCloseCollisionDetector");
    const HeroScript* hero = host != nullptr ? host->SelectedHero() : nullptr;
    engine::Transform* arrow = transform()->parent();
    if (hero == nullptr || arrow == nullptr) {
        return;
    }
    const core::Vector3& arrowScale = arrow->localScale();
    const float parentScaleX = arrow->parent() != nullptr ? arrow->parent()->localScale().x : 1.0f;
    // Cancels the arrow's stretch along its length: at a y scale of 4 the child gets 0.25, for a
    // product of 1. A zero scale would divide by zero, so the previous value stays.
    if (arrowScale.y != 0.0f) {
        transform()->SetLocalScale({1.0f, 1.0f / arrowScale.y, 1.0f});
    }
    // The radius is set in local units, so the scales of the arrow and its parent are divided out.
    // With hero scale 2, collider radius 1, arrow scale 0.5 and parent scale 1, it becomes 2 * (1
    // + 1.5) / 0.5 = 10, which the arrow's scale brings back to 5. The reach is multiplied by the
    // hero's scale too.
    const float divisor = arrowScale.x * parentScaleX;
    if (engine::CircleCollider2D* circle = circle_.get(); circle != nullptr && divisor != 0.0f) {
        circle->SetRadius(hero->transform()->localScale().x * (hero->ColliderRadius() + kReach) /
                          divisor);
    }
}

const char* HeroArrowCloseCollisionDetector::CategoryOf(const engine::Collider2D& collider) {
    const engine::GameObject& object = *collider.gameObject();
    for (const Admission& admission : kAdmissions) {
        // The tag is tested first, so the host is asked just about objects that bear the matching
        // tag.
        if (object.CompareTag(admission.tag) && admission.hasComponent(object)) {
            return admission.key;
        }
    }
    return nullptr;
}

HeroArrowCloseCollisionDetector::ColliderList* HeroArrowCloseCollisionDetector::ContactsMutable(
    const std::string& key) {
    return FindIn(collidersInContact, key);
}

HeroArrowCloseCollisionDetector::StayList* HeroArrowCloseCollisionDetector::StaysMutable(
    const std::string& key) {
    return FindIn(dictCollisionStay2D, key);
}

const HeroArrowCloseCollisionDetector::ColliderList* HeroArrowCloseCollisionDetector::Contacts(
    const std::string& key) const {
    // Shares the one lookup; it modifies nothing, and the result goes out as const again.
    return const_cast<HeroArrowCloseCollisionDetector*>(this)->ContactsMutable(key);
}

const HeroArrowCloseCollisionDetector::StayList* HeroArrowCloseCollisionDetector::Stays(
    const std::string& key) const {
    return const_cast<HeroArrowCloseCollisionDetector*>(this)->StaysMutable(key);
}

void HeroArrowCloseCollisionDetector::OnTriggerEnter2D(engine::Collider2D* other) {
    const char* key = other != nullptr ? CategoryOf(*other) : nullptr;
    BuildCategories();
    // A null key must not reach the lookup, since building a std::string from a null pointer is
    // undefined.
    ColliderList* list = key != nullptr ? ContactsMutable(key) : nullptr;
    if (list == nullptr) {
        return;
    }
    // A repeated enter must not add a second entry: one exit removes a single entry, and a
    // leftover would be replayed at launch.
    const bool listed = std::any_of(list->begin(), list->end(),
                                    [other](const auto& held) { return held.get() == other; });
    if (!listed) {
        list->emplace_back(other);
    }
}

void HeroArrowCloseCollisionDetector::OnTriggerExit2D(engine::Collider2D* other) {
    if (other == nullptr) {
        return;
    }
    // By tag alone: a collider whose component went away still leaves.
    for (const Admission& admission : kAdmissions) {
        if (!other->gameObject()->CompareTag(admission.tag)) {
            continue;
        }
        if (ColliderList* list = ContactsMutable(admission.key)) {
            const auto at = std::find_if(list->begin(), list->end(),
                                         [other](const auto& held) { return held.get() == other; });
            if (at != list->end()) {
                // Erasing invalidates the iterators, so the search ends here. The stored contact
                // stays filed, but OnHeroMove ignores it while the collider is unlisted.
                list->erase(at);
                return;
            }
        }
    }
}

void HeroArrowCloseCollisionDetector::AddCollisionStay(const engine::Collision2D& collision) {
    engine::Collider2D* other = collision.collider();
    const char* key = other != nullptr ? CategoryOf(*other) : nullptr;
    BuildCategories();
    StayList* stays = key != nullptr ? StaysMutable(key) : nullptr;
    if (stays == nullptr) {
        return;
    }
    const bool filed = std::any_of(stays->begin(), stays->end(), [other](const auto& entry) {
        return entry.first.get() == other;
    });
    // The first contact filed for a collider is kept until the lists are cleared; later reports do
    // not replace it.
    if (!filed) {
        stays->emplace_back(engine::Ref<engine::Collider2D>(other), collision);
    }
}

void HeroArrowCloseCollisionDetector::OnHeroMove(HeroScript* heroToMove,
                                                 core::Vector2 arrowDirection) {
    // Creates the keys of kLaunchOrder if needed, so the lookups in the loop can be dereferenced
    // directly.
    BuildCategories();
    if (heroToMove != nullptr) {
        const core::Vector2 launch = arrowDirection.normalized();
        const core::Vector2 heroPosition = core::Vector2(heroToMove->transform()->position());
        for (const char* key : kLaunchOrder) {
            // Copies: the collision handling may change what the detector holds.
            const ColliderList contacts = *ContactsMutable(key);
            const StayList stays = *StaysMutable(key);
            for (const auto& held : contacts) {
                engine::Collider2D* collider = held.get();
                if (collider == nullptr) {
                    continue;
                }
                const auto stored = std::find_if(
                    stays.begin(), stays.end(),
                    [collider](const auto& entry) { return entry.first.get() == collider; });
                // Being inside the circle is not enough: a body that is near but has no reported
                // contact is skipped.
                if (stored == stays.end()) {
                    continue;
                }
                // The direction runs from the hero's position to the collider's own position, not
                // to the point of contact.
                const core::Vector2 towards =
                    (core::Vector2(collider->transform()->position()) - heroPosition).normalized();
                // With a launch along (1, 0) and the hero at the origin, a collider at (1, 3) is
                // about 71.6 degrees off and collides, while one at (-1, 3) is about 108.4 degrees
                // off and is left out.
                if (core::Vector2::Angle(launch, towards) <= kMaxLaunchAngle) {
                    engine::Collision2D contact = stored->second;
                    heroToMove->OnCollisionEnter2D(contact);
                }
            }
        }
    }
    // Runs even for a null hero, and after the loop, so whatever the collision handling filed
    // meanwhile is dropped as well.
    OnHeroArrowDesactivated();
}

// Empties the lists but keeps the category entries, so the keys are not built again.
void HeroArrowCloseCollisionDetector::OnHeroArrowDesactivated() {
    BuildCategories();
    for (auto& entry : collidersInContact) {
        entry.second.clear();
    }
    for (auto& entry : dictCollisionStay2D) {
        entry.second.clear();
    }
}

void HeroArrowCloseCollisionDetector::Register() {
    engine::ComponentRegistry::Register<HeroArrowCloseCollisionDetector>(
        "HeroArrowCloseCollisionDetector");
}
