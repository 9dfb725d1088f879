/*
 * Runs the arena's obstacles, from a hero's hit to the change of a destroyed state for the next
 * one in its stack. A live hit comes in through OnHitByHero, directly or from a slide part, is
 * recorded, and is then applied by OnHitByHeroReplay, which the drill and the octopus use
 * directly. At zero HP the stack starts SwitchRoutine, which fades one state out and the other in;
 * terraforming uses the same routine to bring the first state back. isSpawning links the two
 * sides: the stack sets it before the switch and clears it after the fade, and the hit code reads
 * it.
 */
#include "match/arena/Obstacle.h"

#include <algorithm>

#include "app/pools/Particles_Manager.h"
#include "core/Statics.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/Bush.h"
#include "match/arena/Jungle.h"
#include "match/arena/Octupus_Manager.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroArrow.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/Resources_Manager.h"
#include "match/sync/Network_Synchronizator.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

// The current registry, or null. The reset is registered once, at first use, however many
// containers come and go afterwards.
ObstaclesContainer*& TheContainer() {
    static ObstaclesContainer* container = [] {
        core::Statics::Register("ObstaclesContainer::Instance", [] { TheContainer() = nullptr; });
        return nullptr;
    }();
    return container;
}

// The factor is not clamped, so a t above 1 runs past b; callers keep it in range themselves.
core::Vector3 Lerp(const core::Vector3& a, const core::Vector3& b, float t) {
    return a + (b - a) * t;
}

// Every image of the state's direct children but a bush's tap area gets that alpha.
void SetStateAlpha(engine::Transform* state, float alpha) {
    for (int32_t i = 0; i < state->childCount(); ++i) {
        engine::Transform* child = state->GetChild(i);
        if (child->gameObject()->name() == "BushTapDetector") {
            continue;
        }
        if (auto* picture = child->gameObject()->GetComponent<engine::Image>()) {
            core::Color c = picture->color;
            c.a = alpha;
            picture->color = c;
        }
    }
}

// Looks at direct children only, the same level at which SwitchRoutine turns the shakes on.
void StopShakes(engine::Transform* state) {
    for (int32_t i = 0; i < state->childCount(); ++i) {
        if (auto* shake = state->GetChild(i)->gameObject()->GetComponent<ObstacleShake>()) {
            shake->StopShaking();
        }
    }
}

// A rock raised where heroes stand puts them just outside it, straight away from its centre,
// on every client alike (a hero left inside a solid rock would never come to rest).
void MoveHeroesOutOf(engine::GameObject& rock) {
    const auto* circle = rock.GetComponent<engine::CircleCollider2D>();
    const PlayerControl* control = PlayerControl::Instance();
    if (circle == nullptr || control == nullptr) {
        return;
    }
    const core::Vector3 c3 = rock.transform()->position();
    const core::Vector2 centre(c3);
    for (const auto& hero : control->globalHeroesScriptList) {
        engine::Rigidbody2D* body = hero ? hero->RigidbodyHero() : nullptr;
        if (body == nullptr || !hero->gameObject()->activeInHierarchy()) {
            continue;
        }
        // The extra unit leaves a gap between the two circles. With a rock of radius 50 and a hero
        // of radius 30 the reach is 81, so a hero 60 to the right of the centre ends up 81 to the
        // right, and one already 81 away stays put.
        const float reach = circle->radius() + hero->ColliderRadius() + 1.0f;
        const core::Vector2 away = body->position() - centre;
        if (away.magnitude() >= reach) {
            continue;
        }
        // A hero exactly on the centre has no direction to leave by. A fixed one, towards negative
        // y, avoids normalizing a zero vector and gives the same result on every client.
        const core::Vector2 direction =
            away.magnitude() > 0.0f ? away.normalized() : core::Vector2{0.0f, -1.0f};
        const core::Vector2 to = centre + direction * reach;
        // Body and transform are set together so that neither keeps the old place; the transform's
        // own z is preserved.
        body->SetPosition(to);
        hero->transform()->SetPosition({to.x, to.y, hero->transform()->position().z});
    }
}

// The bushes among the state's grandchildren let their heroes go before the state leaves.
void EmptyBushes(engine::Transform* state) {
    for (int32_t i = 0; i < state->childCount(); ++i) {
        engine::Transform* child = state->GetChild(i);
        for (int32_t j = 0; j < child->childCount(); ++j) {
            if (auto* bush = child->GetChild(j)->gameObject()->GetComponent<Bush>()) {
                bush->ToDoBeforeDesactivation(false);
            }
        }
    }
}

// The bush that the state's obstacle carries.
void SetCarriedBushShown(engine::GameObject* state, bool shown) {
    const auto* obstacle = state != nullptr ? state->GetComponent<CollidableObstacle>() : nullptr;
    if (obstacle != nullptr) {
        ui::SetShown(obstacle->bushChild, shown);
    }
}

// The bush that a tap area among the state's children stands for.
void SetTapDetectorBushShown(engine::Transform* state, bool shown) {
    engine::Transform* detector = state->Find("BushTapDetector");
    const auto* tap =
        detector != nullptr ? detector->gameObject()->GetComponent<BushTapDetector>() : nullptr;
    if (tap != nullptr) {
        ui::SetShown(tap->targetBush, shown);
    }
}

// The state can be destroyed between two frames, so the reference is tested again after each wait.
// Alpha follows the elapsed share of kFadeTime: halfway through a fade from 1 to 0 it is 0.5.
engine::Routine Fade(engine::Ref<engine::GameObject> state, float from, float to) {
    float elapsed = 0.0f;
    while (elapsed <= ObstaclesParent::kFadeTime) {
        if (!state) {
            co_return;
        }
        SetStateAlpha(state->transform(),
                      from + (to - from) * (elapsed / ObstaclesParent::kFadeTime));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    // The last frame of the loop usually falls short of the full time, so the end value is written
    // once more exactly.
    if (state) {
        SetStateAlpha(state->transform(), to);
    }
}

}  // namespace

// --- Obstacle ---

void CollidableObstacle::Start() {
    Init();
}

// Runs its body once. Both Start and ResetHP call it, so an obstacle may be reset before its
// Start, and that later Start then changes nothing.
void CollidableObstacle::Init() {
    if (isInit) {
        return;
    }
    safe_IsDestroyed = false;
    HP = kMaxHP;
    SetColliders(true);
    if (engine::Transform* parent = transform()->parent()) {
        obstaclesParentScript =
            engine::Ref<ObstaclesParent>(parent->gameObject()->GetComponent<ObstaclesParent>());
    }
    if (engine::Transform* child = transform()->Find("Image")) {
        if (auto* picture = child->gameObject()->GetComponent<engine::Image>()) {
            imgObstacle = engine::Ref<engine::Image>(picture);
        }
    }
    ShowDamagePicture();
    isInit = true;
}

void CollidableObstacle::SetColliders(bool enabled) {
    for (engine::Collider2D* c : gameObject()->GetComponentsInChildren<engine::Collider2D>(true)) {
        c->SetEnabled(enabled);
    }
}

// The pictures are ordered by hits taken: slot 0 at full HP, slot 1 after the first hit. When the
// list has no picture for the slot, the current one stays.
void CollidableObstacle::ShowDamagePicture() {
    const int32_t slot = kMaxHP - HP;
    if (imgObstacle && slot >= 0 && slot < static_cast<int32_t>(array_imagesObstacle.size())) {
        imgObstacle->sprite = array_imagesObstacle[static_cast<size_t>(slot)];
    }
}

void CollidableObstacle::OnHitByHero(HeroScript* heroSrc, core::Vector2 collisionPosition) {
    if (heroSrc == nullptr) {
        return;
    }
    Network_Synchronizator* sync = Network_Synchronizator::Instance();
    // A hero sliding on this obstacle does not damage it by touching it, except while the state is
    // still fading in. Without an active sampler the hit is dropped altogether: no vials, no
    // record, no loss of HP.
    const bool riding = heroTakingSlider && heroTakingSlider->uniqueID == heroSrc->uniqueID;
    if ((riding && !isSpawning) || sync == nullptr || !sync->isSamplerActive) {
        return;
    }
    // Tested before the HP falls, so the hit that takes it from 1 to 0 still pays and a hit on a
    // spent obstacle does not. Only heroes of the local side earn vials here.
    if (HP > 0 && heroSrc->owner == ArenaSession::LocalSide()) {
        const int32_t vials = Jungle::DefineInt("NB_FIOLES_ON_HIT_OBSTACLES");
        Resources_Manager* resources = Resources_Manager::instance.get();
        const GameFunctionsController* features = GameFunctionsController::instance.get();
        // Without a features controller, resources count as active.
        const bool active = features == nullptr || features->IsResourceActives();
        if (resources != nullptr && active) {
            const core::Vector2 direction = (kVialsAim - collisionPosition).normalized();
            // The vials head for the gold counter when its position is known and otherwise for the
            // same fixed point that gives their direction.
            core::Vector2 counter = kVialsAim;
            if (resources->goldsCollectePosition) {
                const core::Vector3 p = resources->goldsCollectePosition->position();
                counter = core::Vector2(p);
            }
            for (int32_t i = 0; i < vials; ++i) {
                // Each vial credits its gold at once; without a vial item the gold still
                // counts as the item's would.
                if (resources->InstantiateResourceOnMapFromBush(GameConstants::RESOURCE_GOLD,
                                                                direction, collisionPosition,
                                                                counter, false) == nullptr) {
                    Analytics_Manager::AddResource("gold_bush", 1);
                    resources->AddGold(false);
                }
            }
        }
    }
    // Recorded before it is applied, so the synchronizer is handed the obstacle with the HP it had
    // before this hit. The replay function records nothing, which keeps replayed hits from being
    // recorded a second time.
    sync->AddCollisionInfo_Sampler(this, heroSrc, collisionPosition,
                                   MoveRecordFormat::CollisionType::HERO_OBSTACLE);
    OnHitByHeroReplay(heroSrc, collisionPosition);
}

// Applies one hit without paying vials or recording it. The hero may be null, as for the octopus,
// and the rumble is then shown to everybody.
void CollidableObstacle::OnHitByHeroReplay(HeroScript* heroSrc, core::Vector2 collisionPosition) {
    --HP;
    // An opposing hero's hit raises the rumble only while that hero can be seen; otherwise the
    // effect would give away where the hero is.
    if (heroSrc == nullptr || heroSrc->owner == ArenaSession::LocalSide() ||
        heroSrc->isVisibleByOpponent()) {
        ArenaSession::SpawnEffect(Particles_Manager::PARTICLE_RUMBLE_HIT,
                                  {collisionPosition.x, collisionPosition.y, 0.0f});
    }
    if (HP > 0) {
        ShowDamagePicture();
        return;
    }
    // HP goes on falling below zero if more hits arrive. A hit at HP 1 gives 0 and starts the
    // switch; the next gives -1 and stops here, so the stack switches once for each destruction.
    if (safe_IsDestroyed) {
        return;
    }
    // A bush standing elsewhere is emptied now; one under the obstacle goes with its state.
    if (Bush* bush = bushChild.get()) {
        // The obstacle is the grandparent of a bush that stands under it, which is the depth at
        // which EmptyBushes searches. Such a bush is left to SwitchRoutine.
        const engine::Transform* group = bush->transform()->parent();
        const engine::Transform* container = group != nullptr ? group->parent() : nullptr;
        if (container == nullptr || container->gameObject() != gameObject()) {
            bush->ToDoBeforeDesactivation(true);
        }
    }
    if (ObstaclesParent* stack = obstaclesParentScript.get()) {
        stack->OnSwitchObstacle(gameObject());
    }
    safe_IsDestroyed = true;
    SetHighlightsDestroyed(true);
}

// Gathers the obstacle's own highlight and those of its slide parts, since any of them may have
// lifted the picture out of the obstacle.
void CollidableObstacle::SetHighlightsDestroyed(bool destroyed) {
    std::vector<ObstacleHighlightBase*> highlights;
    if (auto* own = gameObject()->GetComponent<ObstacleHighLight>()) {
        highlights.push_back(own);
    }
    for (int32_t i = 0; i < transform()->childCount(); ++i) {
        if (auto* slide = transform()->GetChild(i)->gameObject()->GetComponent<SliderObstacle>()) {
            highlights.push_back(slide);
        }
    }
    for (ObstacleHighlightBase* highlight : highlights) {
        // The picture has to be back under the obstacle before the fade, which only reaches the
        // state's children. The flag set next keeps an arrow from lifting it again.
        if (destroyed) {
            highlight->HeroArrowDesactivated_CallBack();
        }
        highlight->isBeingDestroyed = destroyed;
    }
}

void CollidableObstacle::OnHitByOctopusArrival(float timeToWait) {
    StartCoroutine(OctopusHit(timeToWait));
}

// The hit comes from no hero, so it pays nothing and is not recorded. The rumble appears at the
// picture when there is one, because the picture may lie away from the obstacle's own position.
engine::Routine CollidableObstacle::OctopusHit(float timeToWait) {
    co_await engine::WaitForSeconds(timeToWait);
    core::Vector3 at = transform()->position();
    if (imgObstacle) {
        at = imgObstacle->transform()->position();
    }
    OnHitByHeroReplay(nullptr, core::Vector2(at));
}

// Destroys the obstacle at once by applying as many hits as it has HP left. The colliders go first
// so that nothing more runs into it, and they stay off until ResetHP.
void CollidableObstacle::Drill(HeroScript* heroOwner, core::Vector2 colPosition) {
    SetColliders(false);
    // Counts on a copy, because each replayed hit lowers HP itself. With HP 3 there are three
    // hits, and the last one starts the switch; with HP at zero or below there are none.
    for (int32_t hits = HP; hits > 0; --hits) {
        OnHitByHeroReplay(heroOwner, colPosition);
    }
}

// Init comes first so that the picture is found before it is set. On an obstacle already
// initialized it returns at once, and the lines after it do the whole reset, including lifting the
// block on the highlights.
void CollidableObstacle::ResetHP() {
    Init();
    HP = kMaxHP;
    ShowDamagePicture();
    safe_IsDestroyed = false;
    SetColliders(true);
    SetHighlightsDestroyed(false);
}

void CollidableObstacle::SetDestructibleObstacle(bool destructible) {
    if (!isActiveAndEnabled()) {
        return;
    }
    isDestructible = destructible;
    // An arrow may have put the destructible sprite up, and that sprite has to give way to the one
    // for the current HP.
    if (!destructible) {
        ShowDamagePicture();
    }
}

void CollidableObstacle::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other != nullptr && other->CompareTag("HERO_ARROW") && isDestructible && imgObstacle &&
        spriteDestructibleObstacle) {
        imgObstacle->sprite = spriteDestructibleObstacle;
    }
}

// Entering alone is not enough: isDestructible may turn on while the arrow already lies over the
// obstacle, or a hit may put the damage picture back. The comparison skips the assignment when the
// sprite is already in place.
void CollidableObstacle::OnTriggerStay2D(engine::Collider2D* other) {
    if (other != nullptr && other->CompareTag("HERO_ARROW") && isDestructible && imgObstacle &&
        spriteDestructibleObstacle && imgObstacle->sprite != spriteDestructibleObstacle) {
        imgObstacle->sprite = spriteDestructibleObstacle;
    }
}

void CollidableObstacle::OnTriggerExit2D(engine::Collider2D* other) {
    // Does not ask for isDestructible: restoring the picture for the current HP is right in either
    // case.
    if (other != nullptr && other->CompareTag("HERO_ARROW")) {
        ShowDamagePicture();
    }
}

void CollidableObstacle::Register() {
    engine::ComponentRegistry::Register<CollidableObstacle>("CollidableObstacle")
        .Base<GoColliderIndexed>()
        .Member("HP", &CollidableObstacle::HP)
        .Member("imgObstacle", &CollidableObstacle::imgObstacle);
}

// --- Stack ---

void ObstaclesParent::OnSwitchObstacle(engine::GameObject* goObstacleToSwitch) {
    if (goObstacleToSwitch == nullptr) {
        return;
    }
    // The order of the stack's children is the order of its states, so the successor is the next
    // sibling. An object that is not a direct child is ignored.
    engine::Transform* stack = transform();
    int32_t index = -1;
    for (int32_t i = 0; i < stack->childCount(); ++i) {
        if (stack->GetChild(i)->gameObject() == goObstacleToSwitch) {
            index = i;
        }
    }
    if (index < 0) {
        return;
    }
    engine::Ref<engine::GameObject> oldState(goObstacleToSwitch);
    engine::Ref<engine::GameObject> newState;
    // The last state has no successor: newState stays empty and the routine only fades the old one
    // out.
    if (index + 1 < stack->childCount()) {
        engine::Transform* next = stack->GetChild(index + 1);
        // The booster is shared by the states and moves on before the old one is deactivated, or
        // it would disappear with it.
        if (multiStateBooster) {
            multiStateBooster->transform()->SetParent(next);
        }
        if (auto* obstacle = next->gameObject()->GetComponent<CollidableObstacle>()) {
            obstacle->isSpawning = true;
        }
        newState = engine::Ref<engine::GameObject>(next->gameObject());
    }
    // The routine deactivates the old state and lasts several frames, so it runs on a host that
    // does not depend on the obstacle being switched.
    if (engine::Behaviour* host = ArenaSession::LongLivedHost()) {
        host->StartCoroutine(SwitchRoutine(oldState, newState, false));
    }
}

// Goes back to the first state, whatever number of states lies between. The state that leaves is
// the one holding the terraforming trigger; a stack with fewer than two children has nothing to go
// back to.
void ObstaclesParent::OnSpellTerraformingExecution() {
    engine::Transform* stack = transform();
    if (stack->childCount() < 2) {
        return;
    }
    engine::Transform* first = stack->GetChild(0);
    if (multiStateBooster) {
        multiStateBooster->transform()->SetParent(first);
    }
    if (auto* obstacle = first->gameObject()->GetComponent<CollidableObstacle>()) {
        obstacle->isSpawning = true;
    }
    if (engine::Behaviour* host = ArenaSession::LongLivedHost()) {
        host->StartCoroutine(SwitchRoutine(goParentOfTerraformingTrigger,
                                           engine::Ref<engine::GameObject>(first->gameObject()),
                                           true));
    }
}

// Takes the old state out completely before the new one appears. Both references are tested again
// after the waits, since either object can be destroyed meanwhile; an old state missing at the
// start ends the routine without showing the new one.
engine::Routine ObstaclesParent::SwitchRoutine(engine::Ref<engine::GameObject> oldState,
                                               engine::Ref<engine::GameObject> newState,
                                               bool terraforming) {
    if (!oldState) {
        co_return;
    }
    EmptyBushes(oldState->transform());
    // Only a destroyed obstacle rumbles, sounds and shakes before it fades; terraforming goes
    // straight to the fade.
    if (!terraforming) {
        const core::Vector3 at = oldState->transform()->position();
        ArenaSession::SpawnEffect(Particles_Manager::PARTICLE_MAP_RUMBLE, at);
        ArenaSession::PlaySound("AudioS Bomb");
        engine::Transform* old = oldState->transform();
        for (int32_t i = 0; i < old->childCount(); ++i) {
            if (auto* shake = old->GetChild(i)->gameObject()->GetComponent<ObstacleShake>()) {
                shake->SetEnabled(true);
            }
        }
        co_await engine::WaitForSeconds(kRumbleWait);
    }
    co_await Fade(oldState, 1.0f, 0.0f);
    if (oldState) {
        oldState->SetActive(false);
        // The two directions mirror each other. Terraforming hides the bush that the leaving
        // state's tap area stands for and later shows the one the returning obstacle carries; an
        // ordinary switch hides the obstacle's bush and then shows that of the tap area.
        if (terraforming) {
            SetTapDetectorBushShown(oldState->transform(), false);
        } else {
            SetCarriedBushShown(oldState.get(), false);
        }
    }
    if (!newState) {
        co_return;
    }
    newState->SetActive(true);
    if (terraforming) {
        SetCarriedBushShown(newState.get(), true);
        // Follows the activation with no wait in between, so the heroes are out in the same frame
        // in which the rock appears.
        MoveHeroesOutOf(*newState);
    } else if (oldState) {
        SetTapDetectorBushShown(oldState->transform(), true);
    }
    // An ordinary switch leaves the shakes of the departing state enabled. Without this, a state
    // brought back by terraforming would still be shaking.
    StopShakes(newState->transform());
    co_await Fade(newState, 0.0f, 1.0f);
    if (newState) {
        if (auto* obstacle = newState->GetComponent<CollidableObstacle>()) {
            // Cleared only after the fade, so that until then OnHitByHero also accepts a hit from
            // the hero sliding on this obstacle.
            obstacle->isSpawning = false;
        }
    }
}

void ObstaclesParent::Register() {
    engine::ComponentRegistry::Register<ObstaclesParent>("ObstaclesParent")
        .Member("multiStateBooster", &ObstaclesParent::multiStateBooster)
        .Member("goParentOfTerraformingTrigger", &ObstaclesParent::goParentOfTerraformingTrigger);
}

// --- Shake ---

void ObstacleShake::Awake() {
    // It shakes only while its stack switches.
    SetEnabled(false);
}

void ObstacleShake::Start() {
    startPosition = transform()->localPosition();
}

// One cycle has four equal parts: out to minus kOffset, back, out to plus kOffset, back. At one
// and a half quarters the offset is half of minus kOffset, at two and a half it is half of
// kOffset.
core::Vector3 ObstacleShake::OffsetAt(float t) {
    const core::Vector3 zero{0.0f, 0.0f, 0.0f};
    const core::Vector3 left = kOffset * -1.0f;
    if (t < kQuarter) {
        return Lerp(zero, left, t / kQuarter);
    }
    if (t < 2.0f * kQuarter) {
        return Lerp(left, zero, (t - kQuarter) / kQuarter);
    }
    if (t < 3.0f * kQuarter) {
        return Lerp(zero, kOffset, (t - 2.0f * kQuarter) / kQuarter);
    }
    // The clamp holds the offset at zero for a t past the fourth quarter, where the plain Lerp
    // would overshoot.
    return Lerp(kOffset, zero, std::min((t - 3.0f * kQuarter) / kQuarter, 1.0f));
}

void ObstacleShake::Update() {
    transform()->SetLocalPosition(startPosition + OffsetAt(shakeTimer));
    shakeTimer += engine::Time::deltaTime();
    if (shakeTimer >= kCycle) {
        // Subtracting the cycle instead of setting zero carries the surplus of a long frame over,
        // which keeps the rhythm even.
        shakeTimer -= kCycle;
    }
}

void ObstacleShake::StopShaking() {
    SetEnabled(false);
    const core::Vector3 zero{0.0f, 0.0f, 0.0f};
    // A zero startPosition counts as not yet recorded, so a picture that has not shaken is not
    // pulled to its parent's origin.
    if (startPosition.x != zero.x || startPosition.y != zero.y || startPosition.z != zero.z) {
        transform()->SetLocalPosition(startPosition);
    }
}

void ObstacleShake::Register() {
    engine::ComponentRegistry::Register<ObstacleShake>("ObstacleShake");
}

// --- Aiming highlight ---

core::Color ObstacleHighlightBase::BlinkColor(float factor, bool towardsRed) {
    const core::Color white = core::Color::white();
    const core::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    return towardsRed ? core::Color::Lerp(white, red, factor)
                      : core::Color::Lerp(red, white, factor);
}

// The sibling index is remembered because the picture leaves its home while highlighted and must
// return to the same place in the drawing order.
void ObstacleHighlightBase::FindPicture() {
    engine::Transform* home = PictureHome();
    engine::Transform* picture = home != nullptr ? home->Find("Image") : nullptr;
    if (picture != nullptr) {
        imgTransform = engine::Ref<engine::Transform>(picture);
        image_startIndexInChildren = picture->GetSiblingIndex();
    }
}

void ObstacleHighlightBase::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other == nullptr || isBeingDestroyed || !other->CompareTag("HERO_ARROW")) {
        return;
    }
    const PlayerControl* control = PlayerControl::Instance();
    const HeroScript* selected = control != nullptr && control->goSelectedHero
                                     ? control->goSelectedHero->GetComponent<HeroScript>()
                                     : nullptr;
    const bool octopus = selected != nullptr && selected->heroAlterationMgr.HasSpecialAlterationID(
                                                    GameConstants::ALTERATION_TYPES::ALT_OCTOPUS);
    const GameFunctionsController* features = GameFunctionsController::instance.get();
    const bool hidden = features != nullptr && features->IsArrowHidden();
    // The blink is left out for a selected hero with the octopus alteration and while the arrow is
    // hidden, and a running one is not started twice. The arrow is told of the collider below in
    // all these cases.
    if (!colorVariationActive && !octopus && !hidden) {
        blink_ = StartCoroutine(ColorVariation());
        if (imgTransform) {
            // If that layer does not exist, the picture blinks where it is.
            if (engine::GameObject* layer = engine::GameObject::Find(
                    "GameCanvas/GameCanvasContent/CanvasLayer5/ObstaclesHighlighted")) {
                imgTransform->SetParent(layer->transform());
            }
        }
    }
    if (auto* arrow = other->GetComponentInParent<HeroArrow>(true)) {
        arrow->AddColliderToList(gameObject()->GetComponent<engine::Collider2D>());
    }
}

void ObstacleHighlightBase::OnTriggerExit2D(engine::Collider2D* other) {
    if (other == nullptr || !other->CompareTag("HERO_ARROW")) {
        return;
    }
    const PlayerControl* control = PlayerControl::Instance();
    const HeroScript* selected = control != nullptr && control->goSelectedHero
                                     ? control->goSelectedHero->GetComponent<HeroScript>()
                                     : nullptr;
    if (selected != nullptr && selected->heroAlterationMgr.HasSpecialAlterationID(
                                   GameConstants::ALTERATION_TYPES::ALT_OCTOPUS)) {
        return;
    }
    HeroArrowDesactivated_CallBack();
    if (auto* arrow = other->GetComponentInParent<HeroArrow>(true)) {
        arrow->RemoveColliderToList(gameObject()->GetComponent<engine::Collider2D>());
    }
}

// Ends the highlight, and may be called when none is running. The blink stops before the colour is
// set, so no later step can tint the picture again.
void ObstacleHighlightBase::HeroArrowDesactivated_CallBack() {
    colorVariationActive = false;
    StopAllCoroutines();
    blink_ = {};
    if (imgTransform) {
        if (auto* picture = imgTransform->gameObject()->GetComponent<engine::Image>()) {
            picture->color = core::Color::white();
        }
    }
    PutPictureBack();
}

void ObstacleHighlightBase::PutPictureBack() {
    engine::Transform* home = PictureHome();
    // The obstacle's own highlight and its slides share one picture, so another of them may
    // already have brought it home.
    if (!imgTransform || home == nullptr || imgTransform->parent() == home) {
        return;
    }
    // The parent has to come first: the index counts places among the children of home.
    imgTransform->SetParent(home);
    imgTransform->SetSiblingIndex(image_startIndexInChildren);
}

// Blinks until the flag falls or the coroutine is stopped. The factor climbs by kBlinkSpeed per
// second; at 1 it restarts from 0 in the other direction, and since one way ends on the colour
// where the other begins, there is no jump.
engine::Routine ObstacleHighlightBase::ColorVariation() {
    colorVariationActive = true;
    float factor = 0.0f;
    bool towardsRed = true;
    while (colorVariationActive) {
        if (imgTransform) {
            if (auto* picture = imgTransform->gameObject()->GetComponent<engine::Image>()) {
                picture->color = BlinkColor(factor, towardsRed);
            }
        }
        factor += kBlinkSpeed * engine::Time::deltaTime();
        if (factor >= 1.0f) {
            factor = 0.0f;
            towardsRed = !towardsRed;
        }
        co_await engine::NextFrame();
    }
}

engine::Transform* ObstacleHighLight::PictureHome() const {
    return transform();
}

void ObstacleHighLight::Register() {
    engine::ComponentRegistry::Register<ObstacleHighLight>("ObstacleHighLight");
}

// --- Slide parts ---

void SliderObstacle::Start() {
    if (engine::Transform* parent = transform()->parent()) {
        parent_CollidableObstacleScript = engine::Ref<CollidableObstacle>(
            parent->gameObject()->GetComponent<CollidableObstacle>());
    }
    FindPicture();
}

engine::Transform* SliderObstacle::PictureHome() const {
    // A slide highlights the whole obstacle: the picture is looked up beside the slide, not under
    // it.
    return transform()->parent();
}

// The slide has no HP of its own, so hits on different slides of an obstacle add up on that
// obstacle.
void SliderObstacle::OnHitByHero(HeroScript* heroSrc, core::Vector2 impactPosition) {
    if (CollidableObstacle* obstacle = parent_CollidableObstacleScript.get()) {
        obstacle->OnHitByHero(heroSrc, impactPosition);
    }
}

void SliderObstacle::Register() {
    engine::ComponentRegistry::Register<SliderObstacle>("SliderObstacle");
}

// --- Registry ---

ObstaclesContainer* ObstaclesContainer::Instance() {
    return TheContainer();
}

void ObstaclesContainer::Awake() {
    TheContainer() = this;
    // The octopus's arrival shakes the obstacles.
    Octupus_Manager::ObstaclesArrival() = [](float timeToWait) {
        if (ObstaclesContainer* container = Instance()) {
            container->HitByOctopusArrival(timeToWait);
        }
    };
}

void ObstaclesContainer::OnDestroy() {
    // A container that a later Awake has replaced must not clear its successor's pointer and
    // callback.
    if (TheContainer() == this) {
        TheContainer() = nullptr;
        Octupus_Manager::ObstaclesArrival() = nullptr;
    }
}

void ObstaclesContainer::HitByOctopusArrival(float timeToWait) {
    for (const engine::Ref<CollidableObstacle>& obstacle : obstacles_List) {
        // States of a stack that are not showing are inactive and get no hit. Each of the others
        // waits out timeToWait in its own coroutine.
        if (obstacle && obstacle->isActiveAndEnabled()) {
            obstacle->OnHitByOctopusArrival(timeToWait);
        }
    }
}

void ObstaclesContainer::Register() {
    engine::ComponentRegistry::Register<ObstaclesContainer>("ObstaclesContainer")
        .Member("jungleCamps_List", &ObstaclesContainer::jungleCamps_List)
        .Member("enabledFromTheBeginningJungleCamps_List",
                &ObstaclesContainer::enabledFromTheBeginningJungleCamps_List)
        .Member("obstacles_List", &ObstaclesContainer::obstacles_List);
}

// Collider and linked objects switch together, so what is seen matches what can be hit; empty
// references are passed over.
void ObstacleGroup::SetGroupEnabled(bool enabled) {
    if (collider) {
        collider->SetEnabled(enabled);
    }
    for (const engine::Ref<engine::GameObject>& link : links) {
        if (link) {
            link->SetActive(enabled);
        }
    }
}

void ObstacleGroup::Register() {
    engine::ComponentRegistry::Register<ObstacleGroup>("ObstacleGroup")
        .Member("links", &ObstacleGroup::links)
        .Member("collider", &ObstacleGroup::collider);
}
