// The recall of a selected hero to one of his side's spawn points: a timed jump that the move
// sampler carries to the other client, cancelled by a drag, a press on the hero or the end of
// the turn.
#include "app/pools/Particles_Manager.h"
#include "app/pools/Prefabs_Container.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "match/control/ControlHost.h"
#include "match/control/PlayerControl.h"
#include "match/control/SpwanScript.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/feedback/HeroTeleportFeedback.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

// Runs one recall at a time through shared state: LaunchRecall stores the target spawn point in
// spwanCurrent and the hero in goSpwanerHero, then starts a timed coroutine. When the wait ends,
// ValidRecall moves the hero and finishes through CancelRecall, which is also the way out when the
// recall is aborted. A set spwanCurrent means a recall is pending: it blocks a second launch,
// keeps FeedbackRecall from showing the spawn markers, and is what CancelRecall tests before it
// does anything.
constexpr const char* kHeroGraphics = "Animated_Graphics_Container/Animated_Graphics";
constexpr const char* kProjectiles = "GameCanvas/GameCanvasContent/Elements/Projectiles_Container";

// Without a round manager the answer is 0, which the callers read as no time left: LaunchRecall
// refuses any time of zero or more.
float TurnTimeLeft() {
    const Round_Manager* rounds = Round_Manager::instance.get();
    return rounds != nullptr ? rounds->TimerTurn : 0.0f;
}

SpwanScript* SpawnOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<SpwanScript>() : nullptr;
}

// The spawn point that a feedback object's parent carries.
SpwanScript* ParentSpawn(const engine::Ref<engine::GameObject>& feedback) {
    if (!feedback || feedback->transform()->parent() == nullptr) {
        return nullptr;
    }
    return feedback->transform()->parent()->gameObject()->GetComponent<SpwanScript>();
}

// The image belongs to the feedback's parent, so switching it leaves the active state of the
// feedback object itself alone.
void SetParentImage(const engine::Ref<engine::GameObject>& feedback, bool enabled) {
    if (!feedback || feedback->transform()->parent() == nullptr) {
        return;
    }
    if (auto* image =
            feedback->transform()->parent()->gameObject()->GetComponent<engine::Image>()) {
        image->SetEnabled(enabled);
    }
}

// Feedback objects come from a pool, so scale, colour and gauge are set on each take instead of
// relying on what the object last held. Returns null when there is no pool or it yields nothing.
engine::GameObject* TakeFeedback(const core::Vector3& position, engine::Transform* parent,
                                 const core::Color& colour, float time) {
    Prefabs_Container* pools = Prefabs_Container::instance.get();
    if (pools == nullptr) {
        return nullptr;
    }
    engine::GameObject* feedback = pools->GetGO(Prefabs_Container::PREFAB_TELEPORT_FEEDBACK,
                                                position, core::Quaternion::identity());
    if (feedback == nullptr) {
        return nullptr;
    }
    if (parent != nullptr) {
        feedback->transform()->SetParent(parent);
    }
    // Set after the parenting, so that the local scale is 1 under the final parent.
    feedback->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (auto* image = feedback->GetComponent<engine::Image>()) {
        image->color = colour;
    }
    if (auto* gauge = feedback->GetComponent<HeroTeleportFeedback>()) {
        gauge->InitFeedback(time);
    }
    return feedback;
}

// Clears the caller's reference even when there is no pool, so a second call for the same feedback
// does nothing.
void ReleaseFeedback(engine::Ref<engine::GameObject>& feedback) {
    if (Prefabs_Container* pools = Prefabs_Container::instance.get();
        pools != nullptr && feedback) {
        pools->ReleaseGO(Prefabs_Container::PREFAB_TELEPORT_FEEDBACK, feedback.get());
    }
    feedback.reset();
}

}  // namespace

void PlayerControl::LaunchRecall(engine::GameObject* target, const std::string& analytics_field,
                                 float time) {
    HeroScript* hero = SelectedHero();
    if (spwanCurrent || target == nullptr || hero == nullptr) {
        return;
    }
    // -1 is the marker for the default duration; another value is used as given.
    if (time == -1.0f) {
        time = recallTime();
    }
    // The recall has to end strictly before the turn does: with 3 seconds left a 3-second recall
    // is refused and a 2.9-second one starts.
    if (time >= TurnTimeLeft()) {
        return;
    }
    spwanCurrent = target;
    goSpwanerHero = hero->gameObject();
    if (HeroArrow* arrow = goHeroArrow.get()) {
        arrow->ToDoBeforeDesactivation();
    }
    HideArrow();
    hero->LaunchRecall(time);
    // The handle is kept so that CancelRecall can stop the wait before the jump happens.
    recallRoutine_ = StartCoroutine(ValidRecallAfter(time));

    const core::Vector3 at = target->transform()->position();
    for (const auto* shown : {&recallParticle, &panel_TimerRecall}) {
        if (engine::GameObject* object = shown->get()) {
            object->transform()->SetPosition(at);
            object->SetActive(true);
        }
    }
    const core::Color colour = player_owner == PLAYER_ID::PLAYER_1 ? GameConstants::PLAYER_1_COLOR
                                                                   : GameConstants::PLAYER_2_COLOR;
    engine::Transform* graphics = hero->transform()->Find(kHeroGraphics);
    teleportFeedback_hero = TakeFeedback(hero->transform()->position(), graphics, colour, time);
    // Centres the feedback on the hero's graphics. Without that child it has no parent and stays
    // at the world position it was taken with.
    if (teleportFeedback_hero && graphics != nullptr) {
        teleportFeedback_hero->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    engine::GameObject* projectiles = engine::GameObject::Find(kProjectiles);
    teleportFeedback_spawner =
        TakeFeedback(at, projectiles != nullptr ? projectiles->transform() : nullptr, colour, time);
    if (Analytics_Manager* analytics = Analytics_Manager::instance.get()) {
        analytics->SetAnalyticsGameRound(player_owner, analytics_field, 1);
    }
    // The recall goes on through goSpwanerHero, so it no longer needs the selection, and another
    // hero can be selected during the wait.
    goSelectedHero.reset();
}

engine::Routine PlayerControl::ValidRecallAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Cleared before ValidRecall, which ends in CancelRecall: with the handle still set,
    // CancelRecall would stop the very coroutine it is running in.
    recallRoutine_ = {};
    ValidRecall();
}

void PlayerControl::ValidRecall() {
    // Both components are looked up again because the objects may have gone during the wait. In
    // that case the recall is cleaned up before a sampler starts or a hero moves.
    SpwanScript* spawn = SpawnOf(spwanCurrent);
    HeroScript* hero = goSpwanerHero ? goSpwanerHero->GetComponent<HeroScript>() : nullptr;
    if (spawn == nullptr || hero == nullptr) {
        CancelRecall();
        return;
    }
    // Started ahead of the effects and ReinitHero, so that the jump itself falls within the
    // recorded move.
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
        sync->Start_Sampler("ValidRecall");
    }
    const core::Vector3 at = spawn->transform()->position();
    // Only x and y of the spawn point count for the hero: a spawn at (4, 2, -1) puts him at (4, 2,
    // 0).
    const core::Vector3 p{at.x, at.y, 0.0f};
    ControlHost* host = ControlHost::Required("a recall");
    if (host != nullptr) {
        // Has to come before ReinitHero, while the hero's position is still the point he leaves.
        host->SpawnEffect(Particles_Manager::PARTICLE_WARP, hero->transform()->position());
        host->SpawnEffect(Particles_Manager::PARTICLE_WARP, at);
    }
    hero->ReinitHero(p, false);
    if (!spawn->isBaseSpawner) {
        if (Analytics_Manager* analytics = Analytics_Manager::instance.get()) {
            analytics->SetAnalyticsGameSkills(hero->owner, spawn->analytics_field, 0);
        }
    }
    if (host != nullptr) {
        host->OnHeroRecall(*hero, spawn->gameObject());
    }
    // The launch dropped the selection, but the player may have picked the same hero again during
    // the wait; he is then deselected after the jump. Another selected hero stays selected.
    if (const HeroScript* selected = SelectedHero();
        selected != nullptr && selected->uniqueID == hero->uniqueID) {
        DeselectHero(true, false, false);
    }
    CancelRecall();
}

// Shared ending of a completed and an aborted recall. With no recall pending it returns at once,
// so repeated calls do no harm.
void PlayerControl::CancelRecall() {
    if (!spwanCurrent) {
        return;
    }
    // Empty when the call comes from the finished wait, set when the recall is cut short.
    if (recallRoutine_) {
        StopCoroutine(recallRoutine_);
    }
    recallRoutine_ = {};
    for (const auto& feedback :
         player_owner == PLAYER_ID::PLAYER_1 ? player1Spwaners : player2Spwaners) {
        SetParentImage(feedback, true);
    }
    for (const auto& feedback : jungleSpawners) {
        if (const SpwanScript* spawn = ParentSpawn(feedback);
            spawn != nullptr && spawn->owner == player_owner) {
            SetParentImage(feedback, true);
        }
    }
    ReleaseFeedback(teleportFeedback_hero);
    ReleaseFeedback(teleportFeedback_spawner);
    // The hero is reached through goSpwanerHero, so this must run before the references are reset
    // below.
    if (HeroScript* hero = goSpwanerHero ? goSpwanerHero->GetComponent<HeroScript>() : nullptr) {
        hero->CancelRecall();
    }
    if (SpwanScript* spawn = SpawnOf(spawnTarget)) {
        spawn->SetState(SpwanScript::IDLE);
    }
    for (const auto* shown : {&recallParticle, &panel_TimerRecall}) {
        if (engine::GameObject* object = shown->get()) {
            object->SetActive(false);
        }
    }
    // Resetting spwanCurrent comes last, once the clean-up is done, and lets LaunchRecall accept a
    // new target.
    spwanCurrent.reset();
    goSpwanerHero.reset();
    spawnTarget.reset();
}

// Markers show only if asked for, with no recall pending and more than HERO_BACK_TIMER left in the
// turn; otherwise the same loops hide them.
void PlayerControl::FeedbackRecall(bool showFeedbackRecall, bool showFeedbackLocked) {
    (void)showFeedbackLocked;
    const bool visible = showFeedbackRecall && !spwanCurrent &&
                         GDDefines::GetFloat("HERO_BACK_TIMER") < TurnTimeLeft();
    const HeroScript* selected = SelectedHero();
    // The side's own spawn points follow the selected hero's owner, or the local player when
    // nobody is selected. The jungle ones below are always matched against player_owner.
    const PLAYER_ID side = selected != nullptr ? selected->owner : player_owner;
    for (const auto& feedback : side == PLAYER_ID::PLAYER_1 ? player1Spwaners : player2Spwaners) {
        if (feedback) {
            feedback->SetActive(visible);
        }
    }
    for (const auto& feedback : jungleSpawners) {
        // ParentSpawn returns null for an empty feedback, so a non-null spawn also proves that
        // feedback can be dereferenced.
        if (const SpwanScript* spawn = ParentSpawn(feedback);
            spawn != nullptr && spawn->owner == player_owner) {
            feedback->SetActive(visible);
        }
    }
}

// Returning false also hides the markers; returning true shows nothing by itself. Time left equal
// to the timer already counts as too late, as in LaunchRecall.
bool PlayerControl::CheckFeedbackRecall() {
    if (GDDefines::GetFloat("HERO_BACK_TIMER") >= TurnTimeLeft()) {
        FeedbackRecall(false, false);
        return false;
    }
    return true;
}
