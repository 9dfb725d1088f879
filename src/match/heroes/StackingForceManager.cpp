/*
 * Sums the pushes that struck heroes could not take during a turn, draws each sum as an arrow, and
 * later releases them one hero at a time. Collisions fill two lists: the sums, whose entries stay
 * and are zeroed once spent, and the release order, which is emptied after each release. Update
 * derives the arrows from the sums alone, so zeroing a sum is enough to remove its arrow. The
 * release is a coroutine spread over many frames; IsProcessingStackedForces closes the store to
 * new pushes while it runs and opens the listener for the rest checks it waits on.
 */
#include "match/heroes/StackingForceManager.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "core/Quaternion.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "match/heroes/HeroRestHost.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"

namespace {
constexpr const char* kLog = "heroes";
constexpr const char* kReleaseLabel = "ProcessingStackedForces on one hero";
constexpr float kArrowWidth = 512.0f;
constexpr float kForcePerUnitOfLength = 100.0f;
}  // namespace

engine::Ref<StackingForceManager> StackingForceManager::_instance;

// A force of (300, 400) has magnitude 500, so the image becomes 5 high and the arrow's up axis
// turns to (0.6, 0.8). A zero force has no direction and falls back to straight up.
void ForceArrow::SetForce(core::Vector2 force) {
    _force = force;
    if (engine::RectTransform* image = _graphicArrow.get()) {
        image->SetSizeDelta({kArrowWidth, force.magnitude() / kForcePerUnitOfLength});
    }
    // Facing along the view axis, up along the force: a turn about z.
    const core::Vector2 up = force.sqrMagnitude() > 0.0f ? force.normalized() : core::Vector2::up();
    transform()->SetRotation(
        core::Quaternion::FromToRotation({0.0f, 1.0f, 0.0f}, {up.x, up.y, 0.0f}));
}

void ForceArrow::Register() {
    engine::ComponentRegistry::Register<ForceArrow>("ForceArrow")
        .Member("_graphicArrow", &ForceArrow::_graphicArrow);
}

void StackingForceManager::Awake() {
    _instance = engine::Ref<StackingForceManager>(this);
}

void StackingForceManager::Start() {
    if (HeroRestHost* host = HeroRestHost::Required("StackingForceManager")) {
        // The control that was subscribed to is remembered, so that OnDestroy unsubscribes from
        // that same one.
        listenedControl_ =
            host->ListenRestChecks({this, &StackingForceManager::OnCheckAllHeroesInactive});
    }
}

void StackingForceManager::OnDestroy() {
    if (engine::Behaviour* control = listenedControl_.get()) {
        if (HeroRestHost* host = HeroRestHost::Required("StackingForceManager")) {
            host->StopListeningRestChecks(*control,
                                          {this, &StackingForceManager::OnCheckAllHeroesInactive});
        }
    }
    listenedControl_.reset();
    // Another manager's Awake may have taken over the static reference since; only the current
    // holder clears it.
    if (_instance.get() == this) {
        _instance.reset();
    }
}

StackingForceManager::Stored* StackingForceManager::Find(const HeroScript* hero) {
    for (Stored& entry : _stackedHeroesForces) {
        if (entry.hero.get() == hero) {
            return &entry;
        }
    }
    return nullptr;
}

const StackingForceManager::Stored* StackingForceManager::Find(const HeroScript* hero) const {
    return const_cast<StackingForceManager*>(this)->Find(hero);
}

void StackingForceManager::OnHeroCollideOpponentHero(HeroScript* source, HeroScript* target,
                                                     const engine::Collision2D& collision) {
    (void)source;
    // Pushes that arise during a release are real motion of heroes already set dynamic, so storing
    // them as well would apply them twice.
    if (IsProcessingStackedForces || target == nullptr || collision.contactCount() == 0) {
        return;
    }
    const engine::ContactPoint2D& contact = collision.GetContact(0);
    // With a contact normal of (1, 0) and a normal impulse of 5, the stored push is (-5, 0). A
    // second strike worth (0, 3) makes the sum (-5, 3), and strikes from opposite sides can cancel
    // out.
    const core::Vector2 impulse = contact.normal * -contact.normalImpulse;
    if (Stored* entry = Find(target)) {
        entry->force = entry->force + impulse;
    } else {
        _stackedHeroesForces.push_back({engine::Ref<HeroScript>(target), impulse});
    }
    // The order is checked apart from the sums, because a hero keeps its entry there after a
    // release or a death while its place in the order is gone. A hero already listed keeps the
    // place of its first strike.
    const bool listed = std::any_of(
        _releaseStackedForcesOrderingList.begin(), _releaseStackedForcesOrderingList.end(),
        [target](const engine::Ref<HeroScript>& hero) { return hero.get() == target; });
    if (!listed) {
        _releaseStackedForcesOrderingList.emplace_back(target);
    }
}

void StackingForceManager::OnHeroDie(HeroScript* hero) {
    if (Stored* entry = Find(hero)) {
        // The entry is zeroed rather than erased: a running release then skips this hero, and
        // Update finds the zero and takes the arrow away. A later strike reuses the entry and
        // lists the hero anew, at the end.
        entry->force = core::Vector2::zero();
    }
    std::erase_if(_releaseStackedForcesOrderingList,
                  [hero](const engine::Ref<HeroScript>& listed) { return listed.get() == hero; });
}

bool StackingForceManager::HasStackingForceToProcess() const {
    return std::any_of(_stackedHeroesForces.begin(), _stackedHeroesForces.end(),
                       [](const Stored& entry) { return entry.force.sqrMagnitude() > 0.0f; });
}

void StackingForceManager::ProcessStackedForces() {
    // The flag is raised inside the routine, and a second routine beside the first would walk the
    // same order and share the one AllHeroesInactive flag.
    if (!IsProcessingStackedForces) {
        StartCoroutine(RoutineProcessStackedForces());
    }
}

void StackingForceManager::OnCheckAllHeroesInactive(bool allHeroesInactives) {
    if (!IsProcessingStackedForces) {
        return;
    }
    core::Log::Info(kLog,
                    std::string("All heroes are inactives while processing stacked forces : ") +
                        (allHeroesInactives ? "True" : "False"));
    AllHeroesInactive = allHeroesInactives;
}

engine::Routine StackingForceManager::RoutineProcessStackedForces() {
    // Raised before anything moves, so that collisions caused by the release are not stored and
    // rest checks begin to be heard.
    IsProcessingStackedForces = true;
    const Round_Manager* rounds = Round_Manager::instance.get();
    if (HeroRestHost* host = HeroRestHost::Required("StackingForceManager")) {
        for (const engine::Ref<HeroScript>& hero : host->BoardHeroes()) {
            engine::Rigidbody2D* body = hero ? hero->RigidbodyHero() : nullptr;
            if (body == nullptr) {
                continue;
            }
            // The roles of the turn are swapped: the playing side becomes kinematic and the struck
            // side dynamic, since an impulse does not move a kinematic body. Without a round
            // manager, all the heroes become dynamic.
            const bool playing = rounds != nullptr && hero->GetOwner() == rounds->player_turn;
            body->SetBodyType(playing ? engine::RigidbodyType2D::Kinematic
                                      : engine::RigidbodyType2D::Dynamic);
            body->SetVelocity(core::Vector2::zero());
        }
    }
    // A copy: a hero dying during a release leaves the list (its push is zeroed, so it is
    // skipped), which must not shift the next hero past the walk.
    const std::vector<engine::Ref<HeroScript>> order = _releaseStackedForcesOrderingList;
    for (const engine::Ref<HeroScript>& listed : order) {
        HeroScript* hero = listed.get();
        Stored* entry = Find(hero);
        // Skips heroes that are gone, heroes that died earlier in this release, and pushes that
        // cancelled out to zero. Written as a negated comparison, the test also skips a force that
        // is not a number.
        if (hero == nullptr || entry == nullptr || !(entry->force.sqrMagnitude() > 0.0f)) {
            continue;
        }
        core::Log::Info(kLog, "processing stacked force on " + hero->gameObject()->name());
        // Cleared before the push, otherwise the rest reported for the previous hero would end
        // this hero's wait at once.
        AllHeroesInactive = false;
        Network_Synchronizator* sync = Network_Synchronizator::Instance();
        if (sync != nullptr) {
            sync->Start_Sampler(kReleaseLabel);
        }
        if (engine::CircleCollider2D* circle = hero->circleCollider()) {
            circle->SetEnabled(true);
        }
        if (engine::Rigidbody2D* body = hero->RigidbodyHero()) {
            body->AddForce(entry->force, engine::ForceMode2D::Impulse);
        }
        // Spent as soon as it is applied, so the arrow disappears at the next Update while the
        // hero is still sliding.
        entry->force = core::Vector2::zero();
        hero->isMoving = true;
        // The board is still only once every hero has had its frame: a hero pushed in the
        // step that stopped the released one starts moving in its own update, after a check
        // that found it at rest. Stopping the recording on that check left its slide out of
        // the move (the other side and a replay kept it where the last sample had it).
        for (;;) {
            // Waits for a reported rest, gives each hero one more frame, then asks the host
            // directly. If something moves after all, the loop starts over; if the host has gone,
            // the wait ends, so the routine cannot hang on it.
            while (!AllHeroesInactive) {
                co_await engine::NextFrame{};
            }
            co_await engine::NextFrame{};
            HeroRestHost* host = HeroRestHost::Required("StackingForceManager");
            if (host == nullptr || host->CheckAllHeroesInactive(kReleaseLabel, true)) {
                break;
            }
        }
        // Fetched again because many frames may have passed since the sampler was started, and the
        // synchronizer may no longer exist.
        if (Network_Synchronizator* still = Network_Synchronizator::Instance()) {
            still->EndMove(Network_Synchronizator::MoveEnd::StoredPushesReleased, kReleaseLabel);
        }
    }
    // The order is dropped only after the whole walk, and the flag falls last, so strikes of the
    // next turn start a fresh order.
    _releaseStackedForcesOrderingList.clear();
    IsProcessingStackedForces = false;
}

void StackingForceManager::Update() {
    for (const Stored& entry : _stackedHeroesForces) {
        HeroScript* hero = entry.hero.get();
        auto drawn = std::find_if(_stackedHeroForcesArrows.begin(), _stackedHeroForcesArrows.end(),
                                  [&](const Drawn& d) { return d.hero.get() == hero; });
        // An arrow exists only while its hero lives and its sum is above zero. It is made on the
        // first frame that needs one, then redrawn and moved onto the hero each frame.
        if (hero != nullptr && entry.force.magnitude() > 0.0f) {
            if (drawn == _stackedHeroForcesArrows.end()) {
                if (forceArrowTemplate.empty()) {
                    continue;
                }
                engine::GameObject* made =
                    engine::Instantiate(forceArrowTemplate, _graphicForceArrowContainer.get());
                ForceArrow* arrow = made != nullptr ? made->GetComponent<ForceArrow>() : nullptr;
                if (arrow == nullptr) {
                    continue;
                }
                _stackedHeroForcesArrows.push_back({entry.hero, engine::Ref<ForceArrow>(arrow)});
                // The push_back may have moved the vector's storage, so the iterator is taken
                // afresh from the end.
                drawn = std::prev(_stackedHeroForcesArrows.end());
            }
            if (ForceArrow* arrow = drawn->arrow.get()) {
                arrow->SetForce(entry.force);
                arrow->transform()->SetPosition(hero->transform()->position());
            }
        } else if (drawn != _stackedHeroForcesArrows.end()) {
            if (ForceArrow* arrow = drawn->arrow.get()) {
                engine::Object::Destroy(arrow->gameObject());
            }
            // Erasing here does not disturb the loop, which walks the sums and looks the arrow up
            // again for each entry.
            _stackedHeroForcesArrows.erase(drawn);
        }
    }
}

core::Vector2 StackingForceManager::StoredForce(const HeroScript* hero) const {
    const Stored* entry = Find(hero);
    return entry == nullptr ? core::Vector2::zero() : entry->force;
}

// Keeps one element per listed hero, so a hero whose reference has emptied appears as null.
std::vector<HeroScript*> StackingForceManager::ReleaseOrder() const {
    std::vector<HeroScript*> order;
    for (const engine::Ref<HeroScript>& hero : _releaseStackedForcesOrderingList) {
        order.push_back(hero.get());
    }
    return order;
}

ForceArrow* StackingForceManager::ArrowOf(const HeroScript* hero) const {
    for (const Drawn& drawn : _stackedHeroForcesArrows) {
        if (drawn.hero.get() == hero) {
            return drawn.arrow.get();
        }
    }
    return nullptr;
}

void StackingForceManager::Register() {
    engine::ComponentRegistry::Register<StackingForceManager>("StackingForceManager")
        .Member("forceArrowTemplate", &StackingForceManager::forceArrowTemplate)
        .Member("_graphicForceArrowContainer", &StackingForceManager::_graphicForceArrowContainer);
}
