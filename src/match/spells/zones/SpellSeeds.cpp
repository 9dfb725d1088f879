/*
 * Drops seeds behind a moving hero and settles what happens when a hero touches one. The distance
 * travelled triggers a drop; the new seed pops, is pinned and reports its final position, which is
 * recorded under the seed's id. A later contact is decided on one client, recorded with the same
 * id and played back on the others. SeedsSpawned holds the seeds in play, oldest first, while
 * SeedsWaitingToBeDispatched holds those whose position is not yet recorded; the spell stays in
 * progress until that second list is empty. Seeds are pooled, so their state is set anew at each
 * use.
 */
#include "match/spells/zones/SpellSeeds.h"

#include <algorithm>
#include <cmath>

#include "app/bus/Messenger.h"
#include "app/pools/Particles_Manager.h"
#include "app/pools/Prefabs_Container.h"
#include "app/pools/QGSoundManager.h"
#include "app/shell/GameManager.h"
#include "core/Random.h"
#include "data/GDDefines.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/MissingPiece.h"
#include "engine/ui/Image.h"
#include "match/arena/Obstacle.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/MatchEvents.h"
#include "match/session/Round_Manager.h"
#include "match/spells/common/ScenePlacement.h"
#include "match/spells/common/SpellObjectParts.h"
#include "match/spells/common/TriggerZone.h"
#include "match/spells/framework/SpellArgsReader.h"
#include "match/spells/framework/SpellMath.h"
#include "match/spells/support/SpellTurn.h"

// One counter for the seeds of all spells on this client, so two locally numbered seeds do not
// share an id. Replayed seeds take the recorded id instead.
int32_t SpellSeedBehaviour::currentID = 0;

namespace {

constexpr const char* kSeedsParent = "GameCanvas/GameCanvasContent/Elements/Elements_Top";

using ALT = GameConstants::ALTERATION_TYPES;
using Effects = HeroSpellsEffectManager;
using PLAYER_ID = GameConstants::PLAYER_ID;

// Falls back to player 1 without a PlayerControl. LocalSideOwnsTheTurn tests for the control
// itself, or this fallback could pass for a real match during player 1's turn.
PLAYER_ID LocalSide() {
    const PlayerControl* control = PlayerControl::Instance();
    return control == nullptr ? PLAYER_ID::PLAYER_1 : control->player_owner;
}

bool LocalSideOwnsTheTurn() {
    const Round_Manager* rounds = Round_Manager::Instance();
    return PlayerControl::Instance() != nullptr && rounds != nullptr &&
           LocalSide() == rounds->player_turn;
}

void Count(const HeroScript* caster, const char* key, int32_t value) {
    if (Analytics_Manager::instance && caster != nullptr) {
        Analytics_Manager::instance->SetAnalyticsGameSkills(caster->owner, key, value);
    }
}

// Null both for an object that is gone and for one without the component; the spawn methods use
// this to prune their list.
SpellSeedBehaviour* SeedOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<SpellSeedBehaviour>() : nullptr;
}

void SetImageSize(engine::Image* image, float size) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(image->transform())) {
        rect->SetSizeDelta({size, size});
    }
}

engine::Rigidbody2D* Body(const engine::GameObject* seed) {
    return seed->GetComponent<engine::Rigidbody2D>();
}

void SetAllHeroesLayer(engine::GameObject* seed) {
    const int32_t layer = engine::LayerMask::NameToLayer("ALL_HEROES");
    // With a negative layer number the seed keeps the layer it has.
    if (layer >= 0) {
        seed->SetLayer(layer);
    }
}

// Kinematic, frozen and at rest: the seed stays where it was placed.
void Pin(engine::GameObject* seed) {
    if (engine::Rigidbody2D* body = Body(seed)) {
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        body->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
        body->SetVelocity({0.0f, 0.0f});
    }
}

// The end of a seed's life, on the long-lived host: grey, then transparent, then gone.
engine::Routine FadeOut(engine::Ref<SpellSeedBehaviour> seed) {
    float elapsed = 0.0f;
    const core::Color white = core::Color::white();
    const core::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    const core::Color clear{0.5f, 0.5f, 0.5f, 0.0f};
    // The fade takes one second in two halves. At 0.25 s the colour is halfway from white to grey
    // (0.75), and at 0.75 s the alpha is 0.5. The seed and its image are looked up again in each
    // round because either may be gone after a frame's wait. A hidden seed has its image disabled,
    // so it skips the fade and is released at once.
    while (seed && seed->SeedImage() != nullptr && seed->SeedImage()->enabled() && elapsed < 1.0f) {
        engine::Image* image = seed->SeedImage();
        image->color = elapsed < 0.5f ? core::Color::Lerp(white, grey, 2.0f * elapsed)
                                      : core::Color::Lerp(grey, clear, 2.0f * (elapsed - 0.5f));
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    if (!seed) {
        co_return;
    }
    if (engine::Image* image = seed->SeedImage()) {
        image->SetEnabled(false);
        // The image goes back to the pool with the seed, so the faded colour must not stay on it.
        image->color = white;
    }
    // Released through the spell where there is one, so that the seed also leaves the spell's
    // lists.
    if (seed->spellOwner) {
        seed->spellOwner->DestroySeed(seed.get());
    } else {
        seed->ReleaseToPool();
    }
}

// A seed from the pool, with its body, circle and component added on first use.
SpellSeedBehaviour* TakeSeed(Prefabs_Container& pool, core::Vector3 at) {
    engine::GameObject* object = pool.GetGO(Prefabs_Container::PREFAB_SPELL_SEED_ENTITY, at, {});
    if (object == nullptr) {
        return nullptr;
    }
    // A seed that has been used before already carries its body and circle.
    if (auto* seed = object->GetComponent<SpellSeedBehaviour>()) {
        return seed;
    }
    object->AddComponent<engine::Rigidbody2D>();
    SpellObjectParts::EnsureCircle(*object, SpellSeedBehaviour::kSize * 0.5f, false);
    return object->AddComponent<SpellSeedBehaviour>();
}

}  // namespace

// --- the seed ---

engine::Image* SpellSeedBehaviour::SeedImage() const {
    return gameObject()->GetComponentInChildren<engine::Image>(true);
}

engine::Collider2D* SpellSeedBehaviour::SeedCollider() const {
    return gameObject()->GetComponent<engine::Collider2D>();
}

void SpellSeedBehaviour::Awake() {
    TriggerZone* zone = gameObject()->GetComponent<TriggerZone>();
    if (zone == nullptr) {
        zone = gameObject()->AddComponent<TriggerZone>();
    }
    zone->filter.tag = "HERO";
    zone->filter.ignoreWhileTurnBegins = true;
    // Set once; the owner and the active flag are read at the moment of contact, so a reused seed
    // follows its latest initialisation. Contacts before ActivateAfter has finished are ignored.
    zone->onEnter = [this](engine::Collider2D* other) {
        HeroScript* hero = TriggerZone::HeroOf(other);
        // Only the client deciding the turn takes a seed up; the others (and a replay, whose
        // heroes pass along their samples) play its record, or they would heal a hero that
        // touched no seed on the deciding client.
        if (isActive && hero != nullptr && spellOwner &&
            spellturn::DecidesFor(spellturn::TurnSide())) {
            spellOwner->OnSeedCollide(this, hero);
        }
    };
}

void SpellSeedBehaviour::Listen(bool on) {
    // Both OnEnable and CommonInit ask for the listener. Without this test a seed would be
    // registered twice and count each switch of turn double.
    if (on == listening_) {
        return;
    }
    if (on) {
        Messenger::AddListener(MatchEvents::ON_START_SWITCH_TURN, this,
                               &SpellSeedBehaviour::OnSwitchTurn);
    } else {
        Messenger::RemoveListener(MatchEvents::ON_START_SWITCH_TURN, this,
                                  &SpellSeedBehaviour::OnSwitchTurn);
    }
    listening_ = on;
}

void SpellSeedBehaviour::OnEnable() {
    // A new id for each use, so a record about an earlier use of the same pooled object does not
    // match this one.
    seedID = currentID++;
    // One listener while in play: a parked seed hears nothing, so it never fades or hands
    // itself back from the pool.
    Listen(true);
}

void SpellSeedBehaviour::OnDisable() {
    Listen(false);
}

void SpellSeedBehaviour::CommonInit(SpellSeeds* _spellOwner, PLAYER_ID _owner, bool _isVisible) {
    spellOwner = _spellOwner;
    owner = _owner;
    // Reset before ActivateAfter starts, as a reused seed must go through its waiting time again.
    isActive = false;
    released_ = false;
    roundCounter = 0;
    startRoundCounter = 0;
    Listen(gameObject()->activeInHierarchy());
    if (engine::Image* image = SeedImage()) {
        image->color = core::Color::white();
        // RemoveAfterContact leaves the image enlarged and half transparent; size and colour are
        // restored here.
        SetImageSize(image, kSize);
        image->SetEnabled(_isVisible);
        Prefabs_Container* pool = Prefabs_Container::Instance().get();
        if (pool != nullptr) {
            image->sprite = _owner == PLAYER_ID::PLAYER_1 ? pool->sprite_SpellSeedRed
                                                          : pool->sprite_SpellSeedBlue;
            if (image->sprite == nullptr) {
                engine::WarnMissingPiece(pool->gameObject(), _owner == PLAYER_ID::PLAYER_1
                                                                 ? "sprite_SpellSeedRed"
                                                                 : "sprite_SpellSeedBlue");
            }
        }
    }
    if (_isVisible) {
        if (QGSoundManager* sounds = QGSoundManager::instance().get()) {
            sounds->PlayOneShot("AudioS Plop");
        }
    }
    // A seed that starts hidden is a trap from the beginning. A visible one can become a trap
    // later, in OnSwitchTurn.
    isRedirectingOpponents = !_isVisible;
    // The caller places the seed under its parent first, so this tells whether it is really in
    // play.
    if (gameObject()->activeInHierarchy()) {
        StartCoroutine(ActivateAfter(2.0f));
    }
}

void SpellSeedBehaviour::InitSeed(SpellSeeds* _spellOwner, PLAYER_ID _owner, bool _isVisible,
                                  core::Vector3 _initialPos, core::Vector3 _targetPos) {
    (void)_initialPos;
    transform()->SetPosition(_targetPos);
    if (engine::Rigidbody2D* body = Body(gameObject())) {
        // The body stays out of the simulation until ActivateAfter switches it on, and the
        // collider is solid until the pop in Update has ended and makes it a trigger.
        body->SetSimulated(false);
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        body->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
        body->SetVelocity({0.0f, 0.0f});
    }
    if (engine::Collider2D* collider = SeedCollider()) {
        collider->SetEnabled(true);
        collider->SetIsTrigger(false);
    }
    // Zero starts the pop in Update, which ends in reporting the position.
    timeToPop = 0.0f;
    CommonInit(_spellOwner, _owner, _isVisible);
}

void SpellSeedBehaviour::InitSeedReplay(SpellSeeds* _spellOwner, PLAYER_ID _owner, bool _isVisible,
                                        core::Vector3 _targetPos) {
    // The recorded position is a local one, so the seed must already be under the same parent as
    // on the recording client.
    transform()->SetLocalPosition(_targetPos);
    Pin(gameObject());
    if (engine::Collider2D* collider = SeedCollider()) {
        collider->SetEnabled(true);
        collider->SetIsTrigger(true);
    }
    // A negative time skips the pop. That matters beyond the picture, because the end of the pop
    // would report the position again.
    timeToPop = -1.0f;
    CommonInit(_spellOwner, _owner, _isVisible);
}

void SpellSeedBehaviour::RevealSeed() {
    if (engine::Image* image = SeedImage()) {
        image->SetEnabled(true);
    }
    // Not final on the opposing client: once enough switches have passed, OnSwitchTurn makes a
    // shown seed a trap again.
    isRedirectingOpponents = false;
}

void SpellSeedBehaviour::Update() {
    if (timeToPop < 0.0f) {
        return;
    }
    if (timeToPop <= delayToProgress) {
        // Half a sine wave over the delay: the scale is 1 at the start, 1.5 halfway and back to 1
        // at the end.
        const float t = std::min(timeToPop / delayToProgress, 1.0f);
        const float s = 1.0f + 0.5f * std::sin(t * 3.14159265f);
        transform()->SetLocalScale({s, s, s});
        timeToPop += engine::Time::deltaTime();
        return;
    }
    // Set negative first, so the steps below run once for each use.
    timeToPop = -1.0f;
    Pin(gameObject());
    if (engine::Collider2D* collider = SeedCollider()) {
        collider->SetIsTrigger(true);
    }
    SetAllHeroesLayer(gameObject());
    // The last step of the pop rarely lands exactly on its end, so the scale is set back to 1
    // outright.
    transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (spellOwner) {
        // Read after pinning, when the seed no longer moves. The local position is what
        // InitSeedReplay expects.
        const core::Vector3 local = transform()->localPosition();
        spellOwner->DispatchSeedPosition(this, core::Vector2(local));
    }
}

engine::Routine SpellSeedBehaviour::ActivateAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    SetAllHeroesLayer(gameObject());
    // From here on the physics can report contacts, and isActive below lets the trigger act on
    // them.
    if (engine::Rigidbody2D* body = Body(gameObject())) {
        body->SetSimulated(true);
    }
    isActive = true;
}

void SpellSeedBehaviour::OnSwitchTurn(int32_t _roundCounter) {
    ++roundCounter;
    // Zero stands for no switch heard yet; the first number heard becomes the start of the seed's
    // life. With a duration of 4 and a first switch numbered 7, the seed ends at the first switch
    // numbered 11 or more, if it is active by then.
    if (startRoundCounter == 0) {
        startRoundCounter = _roundCounter;
    }
    if (!isActive || !gameObject()->activeSelf()) {
        return;
    }
    engine::Image* image = SeedImage();
    // Applies where the seed belongs to the other side and is shown. A hidden seed already
    // redirects.
    if (owner != LocalSide() && image != nullptr && image->enabled() &&
        roundCounter >= kSwitchesBeforeTrap) {
        isRedirectingOpponents = true;
    }
    if (_roundCounter >= startRoundCounter + GDDefines::GetInt("SPELL_SEEDS_DURATION")) {
        // Once: the fade ends in the seed's release.
        isActive = false;
        GameManager* host = GameManager::_instance.get();
        // The fade needs a running host; without one the seed is released at once, without a fade.
        if (host != nullptr && host->gameObject()->activeInHierarchy()) {
            host->StartCoroutine(FadeOut(engine::Ref<SpellSeedBehaviour>(this)));
        } else if (spellOwner) {
            spellOwner->DestroySeed(this);
        }
    }
}

engine::Routine SpellSeedBehaviour::RemoveAfterContact(bool heroLocalOrSeen) {
    engine::Image* image = SeedImage();
    if (image != nullptr) {
        // A hidden seed is shown as it vanishes if it is the local side's own or if the hero that
        // touched it is local or visible. Otherwise the contact stays unseen.
        if (owner == LocalSide() || heroLocalOrSeen) {
            image->SetEnabled(true);
        }
        image->color.a = 120.0f / 255.0f;
    }
    if (engine::Collider2D* collider = SeedCollider()) {
        // Switched off at once, so no other hero can touch the seed during the second in which it
        // grows and vanishes.
        collider->SetEnabled(false);
    }
    float elapsed = 0.0f;
    while (elapsed < 1.0f) {
        if (image != nullptr) {
            SetImageSize(image, kSize + (kRemovedSize - kSize) * elapsed);
        }
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    isActive = false;
    // Goes straight to the pool: both collision methods have already taken the seed off the list
    // of spawned ones.
    ReleaseToPool();
}

void SpellSeedBehaviour::ReleaseToPool() {
    isActive = false;
    // A fade and a contact can both end in a release, and a second one would hand the same object
    // to the pool twice. CommonInit clears the flag for the next use.
    if (released_) {
        return;
    }
    released_ = true;
    if (Prefabs_Container* pool = Prefabs_Container::Instance().get()) {
        pool->ReleaseGO(Prefabs_Container::PREFAB_SPELL_SEED_ENTITY, gameObject());
    } else {
        gameObject()->SetActive(false);
    }
}

void SpellSeedBehaviour::Register() {
    engine::ComponentRegistry::Register<SpellSeedBehaviour>("SpellSeedBehaviour");
}

// --- the spell ---

SpellSeeds::SpellSeeds(int32_t _id, HeroScript* _heroOwner) : SpellBase(_id, _heroOwner) {
    prefImageName = Prefabs_Container::PREFAB_SPELL_SEED;
}

std::vector<SpellSeedBehaviour*> SpellSeeds::Seeds() const {
    std::vector<SpellSeedBehaviour*> out;
    for (const auto& object : SeedsSpawned) {
        if (SpellSeedBehaviour* seed = SeedOf(object)) {
            out.push_back(seed);
        }
    }
    return out;
}

void SpellSeeds::Forget(std::vector<engine::Ref<engine::GameObject>>& list,
                        engine::GameObject* seed) {
    std::erase_if(list, [&](const engine::Ref<engine::GameObject>& o) { return o.get() == seed; });
}

void SpellSeeds::OnMovement(core::Vector2 _previousPosition, core::Vector2 _currentPosition) {
    HeroScript* caster = heroOwner.get();
    if (caster != nullptr) {
        const core::Vector2 zero{0.0f, 0.0f};
        // The zero vector stands for no reference point yet, so the first position becomes the
        // reference and drops nothing.
        if ((_previousDropPosition - zero).sqrMagnitude() < 1e-10f) {
            _previousDropPosition = _currentPosition;
        }
        // Measured in a straight line from the last drop, not along the path. With a drop distance
        // of 100 and a reference at x = 10, x = 100 is 90 away and drops nothing, while x = 115 is
        // 105 away, drops a seed and becomes the new reference. One call drops at most one seed,
        // however long the step.
        if ((_currentPosition - _previousDropPosition).magnitude() > caster->dropDistance) {
            // Set before the call, as OnExecution reads the drop's position from this member.
            _collisionPosition = {_currentPosition.x, _currentPosition.y, 0.0f};
            _previousDropPosition = _currentPosition;
            OnExecution(nullptr, nullptr);
        }
    }
    SpellBase::OnMovement(_previousPosition, _currentPosition);
}

void SpellSeeds::OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) {
    if (!LocalSideOwnsTheTurn()) {
        return;
    }
    // A target or arguments mean a seed contact from OnSeedCollide, which has nothing left to wait
    // for and finishes at once. With neither, the call is a drop.
    if (target != nullptr || spellArgs != nullptr) {
        SpellBase::OnExecution(target, spellArgs);
        FinishSpell();
        return;
    }
    SpawnSeeds({0.0f, 0.0f}, _collisionPosition);
    Count(heroOwner.get(), "seeds_passive", 0);
    // In progress until the drop's position is recorded.
    SpellBase::OnExecution(nullptr, nullptr);
}

void SpellSeeds::OnCollide(const engine::Collision2D& _col, bool breakQTE) {
    SpellBase::OnCollide(_col, breakQTE);
    HeroScript* caster = heroOwner.get();
    engine::GameObject* other = _col.gameObject();
    if (caster == nullptr || other == nullptr ||
        !(other->CompareTag("OBSTACLE") || other->CompareTag("BORDERS")) ||
        caster->heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_OCTOPUS)) {
        return;
    }
    // The base version is called on purpose: this class's own OnExecution would take the two nulls
    // for a drop and spawn a seed.
    SpellBase::OnExecution(nullptr, nullptr);
    // The contact's record carries nothing: finish at once, unless a drop still waits for
    // its position record (that record finishes the spell).
    if (SeedsWaitingToBeDispatched.empty()) {
        FinishSpell();
    }
}

bool SpellSeeds::CanSpellBeTriggered(HeroScript* heroHit, GoColliderIndexed* obstacleHit,
                                     GoColliderIndexed* jungleHit, GoColliderIndexed* bushHit) {
    (void)heroHit;
    (void)jungleHit;
    (void)bushHit;
    const auto* obstacle = dynamic_cast<CollidableObstacle*>(obstacleHit);
    // Only a predicted obstacle counts, and one with hit points must have some left. Types other
    // than CollidableObstacle pass without that test.
    return obstacleHit != nullptr &&
           SpellBase::CanSpellBeTriggered(nullptr, obstacleHit, nullptr, nullptr) &&
           (obstacle == nullptr || obstacle->GetHP() > 0);
}

void SpellSeeds::SpawnSeeds(core::Vector2 _previousVelocity, core::Vector3 collisionPosition) {
    (void)_previousVelocity;
    HeroScript* caster = heroOwner.get();
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    if (caster == nullptr || pool == nullptr) {
        return;
    }
    OnPassiveSpellActivation();
    // Objects that are gone are removed before counting, or they would push living seeds out.
    std::erase_if(SeedsSpawned, [](const auto& o) { return SeedOf(o) == nullptr; });
    const int32_t n = static_cast<int32_t>(SeedsSpawned.size());
    const int32_t N = caster->dropNumber;
    SpellSeedBehaviour* seed = TakeSeed(*pool, collisionPosition);
    engine::GameObject* object = seed == nullptr ? nullptr : seed->gameObject();
    if (seed == nullptr) {
        return;
    }
    // The parent comes before InitSeed, which starts its timer only on a seed active in the
    // hierarchy. Both lists are filled because DispatchSeedPosition ignores a seed missing from
    // either.
    PlaceUnder(*object, kSeedsParent);
    SeedsSpawned.emplace_back(object);
    SeedsWaitingToBeDispatched.emplace_back(object);
    seed->InitSeed(this, caster->owner, true, collisionPosition, collisionPosition);
    // DestroySeed shortens the list, so the indices run downwards: removing entry 1 leaves entry 0
    // in place, while going upwards would skip seeds.
    for (int32_t i = n + 1 - N; i >= 0 && n + 2 - N > 0; --i) {
        if (i < static_cast<int32_t>(SeedsSpawned.size())) {
            DestroySeed(SeedOf(SeedsSpawned[static_cast<size_t>(i)]));
        }
    }
}

void SpellSeeds::SpawnSeeds_Replay(int32_t _seedID, core::Vector3 _seedPos) {
    HeroScript* caster = heroOwner.get();
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    if (caster == nullptr || pool == nullptr) {
        return;
    }
    std::erase_if(SeedsSpawned, [](const auto& o) { return SeedOf(o) == nullptr; });
    const int32_t n = static_cast<int32_t>(SeedsSpawned.size());
    const int32_t N = caster->dropNumber;
    SpellSeedBehaviour* seed = TakeSeed(*pool, _seedPos);
    engine::GameObject* object = seed == nullptr ? nullptr : seed->gameObject();
    if (seed == nullptr) {
        return;
    }
    PlaceUnder(*object, kSeedsParent);
    // Set after the seed is taken, because enabling it has given it a local id. Contact records
    // refer to the recorded one.
    seed->seedID = _seedID;
    // While the caster is not visible here the seed starts hidden and, with that, as a trap.
    seed->InitSeedReplay(this, caster->owner, caster->CheckVisivility(), _seedPos);
    SeedsSpawned.emplace_back(object);
    // Runs downwards as in SpawnSeeds. With N = 3 and 3 seeds already there, i starts at 0: the
    // oldest goes and 3 remain with the new one.
    for (int32_t i = n - N; i >= 0 && n + 1 - N > 0; --i) {
        if (i < static_cast<int32_t>(SeedsSpawned.size())) {
            DestroySeed(SeedOf(SeedsSpawned[static_cast<size_t>(i)]));
        }
    }
}

void SpellSeeds::DispatchSeedPosition(SpellSeedBehaviour* seed, core::Vector2 seedPosition) {
    engine::GameObject* object = seed == nullptr ? nullptr : seed->gameObject();
    const auto listed = [&](const auto& list) {
        return std::any_of(list.begin(), list.end(), [&](const engine::Ref<engine::GameObject>& o) {
            return o.get() == object;
        });
    };
    // A seed pushed out or taken up before its pop ended is missing from a list, and its position
    // is not recorded.
    if (object == nullptr || !listed(SeedsWaitingToBeDispatched) || !listed(SeedsSpawned)) {
        return;
    }
    auto args = std::make_shared<RecordArgs>();
    args->SetInt("seedID", seed->seedID);
    args->Set("seedX", SpellArgsReader::FloatText(seedPosition.x));
    args->Set("seedY", SpellArgsReader::FloatText(seedPosition.y));
    DispatchSpell(nullptr, args);
    Forget(SeedsWaitingToBeDispatched, object);
    // With two drops waiting, the first record leaves one entry and the second finishes the spell.
    if (SeedsWaitingToBeDispatched.empty()) {
        FinishSpell();
    }
}

SpellSeedBehaviour* SpellSeeds::GetSeedWithID(int32_t _seedID) const {
    for (SpellSeedBehaviour* seed : Seeds()) {
        if (seed->seedID == _seedID) {
            return seed;
        }
    }
    // An unknown id gives null, which OnSeedCollideReplay ignores.
    return nullptr;
}

void SpellSeeds::DestroySeed(SpellSeedBehaviour* _goSeed) {
    if (_goSeed == nullptr) {
        return;
    }
    _goSeed->ReleaseToPool();
    Forget(SeedsSpawned, _goSeed->gameObject());
    // A seed pushed out before its position was recorded will never be: it must not keep the
    // spell (and the move) waiting for that record.
    const size_t waiting = SeedsWaitingToBeDispatched.size();
    Forget(SeedsWaitingToBeDispatched, _goSeed->gameObject());
    // Finishes only if this very call emptied the list; removing a seed whose position was
    // recorded long ago must not finish the spell again.
    if (waiting != SeedsWaitingToBeDispatched.size() && SeedsWaitingToBeDispatched.empty()) {
        FinishSpell();
    }
}

void SpellSeeds::GiveAttackBonus(HeroScript& ally) {
    HeroScript* caster = heroOwner.get();
    // Based on the caster's attack, not the ally's, and rounded half to even: a ratio of 0.25, an
    // attack of 30 and a base of 5 give 12.5, which becomes 12. The caster must exist; both
    // callers test for it.
    const int32_t bonus =
        SpellMath::RoundHalfEven(GDDefines::GetFloat("SPELL_SEEDS_RATIO_ATTACK") *
                                     static_cast<float>(caster->get_heroAttack(false)) +
                                 static_cast<float>(GDDefines::GetInt("SPELL_SEEDS_BASE_ATTACK")));
    const auto existing =
        ally.spellEffectMgr.GetSpellEffects(Effects::SPELL_EFFECT_SEED_ATTACK_BUFF);
    // A hero has one buff whose value grows: a second seed worth 12 raises 12 to 24 instead of
    // adding another effect.
    if (!existing.empty() && existing.front()->alterationCaractLinked) {
        const auto& linked = existing.front()->alterationCaractLinked;
        ally.heroAlterationMgr.UpdateAlterationCaract(linked,
                                                      linked->value + static_cast<float>(bonus));
    } else {
        auto alteration =
            ally.heroAlterationMgr.AddAlterationCaract("heroAttack", static_cast<float>(bonus), -1);
        ally.spellEffectMgr.AddSpellEffect(this, Effects::SPELL_EFFECT_SEED_ATTACK_BUFF, -1, -1,
                                           nullptr, nullptr, alteration);
    }
    Count(caster, "seeds_attack", bonus);
}

void SpellSeeds::OnSeedCollide(SpellSeedBehaviour* seed, HeroScript* hero) {
    HeroScript* caster = heroOwner.get();
    if (seed == nullptr || hero == nullptr || caster == nullptr) {
        return;
    }
    auto args = std::make_shared<RecordArgs>();
    args->SetInt("seedID", seed->seedID);
    // Recorded before the sides are compared, so even the caster's own contact leaves a record;
    // the replay makes the same comparison and ignores it.
    OnExecution(hero, args);
    const bool seen = hero->owner == LocalSide() || hero->isVisibleByOpponent();
    if (hero->owner == seed->owner) {
        // The caster passes over its own seeds. Returning here leaves the seed active and in the
        // list.
        if (hero->uniqueID == caster->uniqueID) {
            return;
        }
        Count(caster, "seeds_allied", 0);
        // The ratio's part is cut off, not rounded: a base of 10, a ratio of 0.25 and 50 hit
        // points give 10 + 12 = 22.
        const int32_t heal = GDDefines::GetInt("SPELL_SEEDS_BASE_HEAL") +
                             static_cast<int32_t>(GDDefines::GetFloat("SPELL_SEEDS_RATIO_HEAL") *
                                                  static_cast<float>(caster->get_baseHP()));
        Count(caster, "seeds_heal", heal);
        hero->HealHero(heal, false, false);
        GiveAttackBonus(*hero);
        seed->StartCoroutine(seed->RemoveAfterContact(seen));
        hero->RefreshDisplayInfos();
    } else if (seed->isRedirectingOpponents) {
        Count(caster, "seeds_invisible", 0);
        if (Particles_Manager* particles = Particles_Manager::Instance().get()) {
            particles->SpawnParticle(Particles_Manager::PARTICLE_SEED_EXPLOSION,
                                     seed->transform()->position());
        }
        seed->StartCoroutine(seed->RemoveAfterContact(seen));
        engine::Rigidbody2D* body = hero->RigidbodyHero();
        // A hero with the boot keeps its velocity, but the seed is used up all the same.
        if (!hero->heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_ITEM_BOOT) &&
            body != nullptr) {
            core::Random& random = core::Random::Shared();
            const float degrees = random.Range(0.0f, 90.0f);
            const float sign = random.Range(0, 2) == 0 ? -1.0f : 1.0f;
            const float a = sign * degrees * 3.14159265f / 180.0f;
            const core::Vector2 v = body->velocity();
            const core::Vector2 turned{v.x * std::cos(a) - v.y * std::sin(a),
                                       v.x * std::sin(a) + v.y * std::cos(a)};
            // The velocity is turned by up to 90 degrees to either side and then reversed, so the
            // hero is thrown back and not onwards. With a velocity of (10, 0) and a multiplier of
            // 0.5, an angle of 0 gives (-15, 0) and one of +90 gives (0, -15).
            body->SetVelocity(turned *
                              -(1.0f + GDDefines::GetFloat("SPELL_SEED_SPEED_MULTIPLIER")));
        }
    } else {
        Count(caster, "seeds_visible", 0);
        seed->StartCoroutine(seed->RemoveAfterContact(seen));
    }
    // Forgotten as soon as it is touched, while the vanishing still runs, so it no longer counts
    // towards the drop number and its id is no longer found.
    Forget(SeedsSpawned, seed->gameObject());
}

void SpellSeeds::OnSeedCollideReplay(SpellSeedBehaviour* seed, HeroScript* hero) {
    HeroScript* caster = heroOwner.get();
    // A contact whose seed is not known here has no effect at all, not even the attack bonus.
    if (seed == nullptr) {
        return;
    }
    const bool seen =
        hero != nullptr && (hero->owner == LocalSide() || hero->isVisibleByOpponent());
    if (hero != nullptr && caster != nullptr && hero->owner == seed->owner) {
        if (hero->uniqueID == caster->uniqueID) {
            return;
        }
        // Gives the bonus but neither heals nor changes a velocity; those steps belong to the
        // deciding client in OnSeedCollide.
        GiveAttackBonus(*hero);
        seed->StartCoroutine(seed->RemoveAfterContact(seen));
        hero->RefreshDisplayInfos();
    } else {
        if (hero != nullptr) {
            if (Particles_Manager* particles = Particles_Manager::Instance().get()) {
                particles->SpawnParticle(Particles_Manager::PARTICLE_SEED_EXPLOSION,
                                         seed->transform()->position());
            }
        }
        // Also reached without a hero: the seed was used up on the deciding client and must go
        // here too.
        seed->StartCoroutine(seed->RemoveAfterContact(seen));
    }
    Forget(SeedsSpawned, seed->gameObject());
}

void SpellSeeds::OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) {
    if (spellArgs == nullptr) {
        return;
    }
    if (goTarget == nullptr) {
        const auto id = SpellArgsReader::ReadInt(spellArgs, "seedID");
        const auto x = SpellArgsReader::ReadFloat(spellArgs, "seedX");
        const auto y = SpellArgsReader::ReadFloat(spellArgs, "seedY");
        // A record without a target counts as a drop only if the id and both coordinates can be
        // read; otherwise it is ignored.
        if (id && x && y) {
            Count(heroOwner.get(), "seeds_passive", 0);
            SpawnSeeds_Replay(*id, {*x, *y, 0.0f});
        }
        return;
    }
    if (const auto id = SpellArgsReader::ReadInt(spellArgs, "seedID")) {
        OnSeedCollideReplay(GetSeedWithID(*id), dynamic_cast<HeroScript*>(goTarget));
    }
}
