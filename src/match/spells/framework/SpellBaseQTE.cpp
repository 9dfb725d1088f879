// The quick-time event of a tap spell: the spell image at the owner, the tap circle with its
// line, the slowed time, the drain of an unanswered event and the disruption flash.
#include <string>

#include "app/pools/Particles_Manager.h"
#include "app/pools/Prefabs_Container.h"
#include "app/pools/QGSoundManager.h"
#include "data/GDDefines.h"
#include "engine/Prelude.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Image.h"
#include "match/api/GameConstants.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/MatchTutorialHooks.h"
#include "match/session/Round_Manager.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/spells/framework/QTE_Success.h"
#include "match/spells/framework/SpellBase.h"
#include "ui/effects/ObjectFollower.h"

namespace {

constexpr const char* kQteSound = "AudioS QTE";
constexpr const char* kCircleLayer = "GameCanvas/GameCanvasContent/CanvasLayer5";
constexpr const char* kHeroSpellEffect =
    "Animated_Graphics_Container/Animated_Graphics/SpellEffect";
constexpr const char* kHeroQteGlowing =
    "Animated_Graphics_Container/Animated_Graphics/HP_Bar_Feedback/QTE_Glowing";
// The line from the owner to the circle is drawn behind the canvas content.
constexpr float kLineDepth = -20.0f;

// Gives null when the path is not in the scene, in which case callers leave the object under its
// present parent.
engine::Transform* SceneObject(const char* path) {
    engine::GameObject* found = engine::GameObject::Find(path);
    return found != nullptr ? found->transform() : nullptr;
}

void SetSquare(engine::GameObject* object, float side) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(object->transform())) {
        rect->SetSizeDelta({side, side});
    }
}

// Pooled objects come back with the components they gained earlier, so an existing follower is
// redirected rather than a second one added.
void Follow(engine::GameObject* follower, engine::GameObject* followed) {
    auto* component = follower->GetComponent<ObjectFollower>();
    if (component == nullptr) {
        component = follower->AddComponent<ObjectFollower>();
    }
    component->goToFollow = followed;
}

void PlaySound(bool play) {
    if (QGSoundManager* sounds = QGSoundManager::instance().get()) {
        if (play) {
            sounds->Play(kQteSound);
        } else {
            sounds->Stop(kQteSound);
        }
    }
}

void PlayState(engine::GameObject* object, const char* state) {
    if (auto* animator = object->GetComponent<engine::Animator>()) {
        animator->Play(state, -1, 0.0f);
    }
}

}  // namespace

// Returns true only when the event was put on screen. False does not always mean that nothing
// happened: in the computer's turn the spell still becomes the current one and counts as
// activated.
bool SpellBase::ShowQTE(engine::GameObject* _targetQTEFeedback) {
    PlayerControl* control = PlayerControl::Instance();
    if (!CanActivate() || control == nullptr || control->isBeginningTurn) {
        return false;
    }
    // Leftovers of an earlier event would make FadeOutQTE return at once, and an unanswered event
    // would then never drain.
    isQTE_Succeeded = false;
    isQTEFade_Launched = false;
    // Claiming the slot makes CanActivate fail for the other spells until a forced hide frees it.
    control->SetCurrentSpell(this);
    isActivated = true;
    // Against the computer, during its turn, the computer decides through the same tap path.
    if (GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::AI &&
        !control->IsPlayerTurn()) {
        // Leaves before the slowdown, the sound and the pooled objects, so there is nothing to
        // undo but the slot and the flags. This flag tells HideQTE to do so.
        qteWithoutImage = true;
        return false;
    }
    HeroScript* owner = heroOwner.get();
    // CanActivate has already ruled out a null owner.
    const core::Vector3 at = owner->transform()->position();
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    if (pool != nullptr && prefImageName >= 0) {
        if (engine::GameObject* image = pool->GetGO(prefImageName, at, core::Quaternion{})) {
            if (engine::Transform* anchor = owner->transform()->Find("Static_Effects")) {
                image->transform()->SetParent(anchor, false);
            }
            image->transform()->SetLocalPosition({});
            image->transform()->SetLocalRotation(core::Quaternion{});
            // HideQTE takes this reference as the sign that a shown event needs undoing. A spell
            // that shows its event to the player therefore needs a valid prefImageName, as the
            // normal time scale comes back on that path.
            prefQTE = image;
        }
    }
    engine::Time::SetTimeScale(GDDefines::GetFloat("SPELL_QTE_TIMESCALE"));
    // Counts down by the frame time in OnUpdate, so it is in scaled seconds: at a scale of 0.5, a
    // minimum of 0.2 would last 0.4 real seconds.
    lockQteTimer = GDDefines::GetFloat("QTE_SPELL_MINIMAL_TIME");
    const float side = static_cast<float>(GDDefines::GetInt("QTE_SIZE"));

    engine::GameObject* circle =
        pool != nullptr ? pool->GetGO(Prefabs_Container::PREFAB_GLOWING_QTE, at, core::Quaternion{})
                        : nullptr;
    if (circle != nullptr) {
        if (engine::Transform* layer = SceneObject(kCircleLayer)) {
            circle->transform()->SetParent(layer, false);
        }
        circle->transform()->SetLocalPosition({});
        circle->transform()->SetLocalRotation(core::Quaternion{});
        PlayState(circle, "RotateCircle");
        if (auto* image = circle->GetComponent<engine::Image>()) {
            image->color = core::Color::white();
            // A pooled circle may have been drained before, so it starts full and white.
            image->SetFillAmount(1.0f);
        }
        SetSquare(circle, side);
        prefGlowingQTE = circle;
    }
    // The circle may be null here; DrawLine then skips drawing.
    SetLine(owner->gameObject(), circle);
    QTELine = true;

    // The circle stays with the owner unless a marker could be placed on a target, in which case
    // it moves to that target and the line spans the two.
    engine::GameObject* followed = owner->gameObject();
    if (_targetQTEFeedback != nullptr && prefQteFeedbackKey != -1 && pool != nullptr) {
        engine::GameObject* marker = pool->GetGO(
            prefQteFeedbackKey, _targetQTEFeedback->transform()->position(), core::Quaternion{});
        if (marker != nullptr) {
            marker->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
            SetSquare(marker, side);
            engine::Transform* parent = _targetQTEFeedback->transform();
            // On a hero the marker goes under the spell effect node when there is one; any other
            // target carries it directly. The parent is set with the world position kept, so the
            // marker stays where it was created.
            if (_targetQTEFeedback->GetComponent<HeroScript>() != nullptr) {
                if (engine::Transform* effect = parent->Find(kHeroSpellEffect)) {
                    parent = effect;
                }
            }
            marker->transform()->SetParent(parent, true);
            if (auto* image = marker->GetComponent<engine::Image>()) {
                image->SetEnabled(false);
            }
            goQteFeedback = marker;
            followed = _targetQTEFeedback;
        }
        if (circle != nullptr) {
            if (engine::Transform* finger = circle->transform()->Find("TapFinger")) {
                finger->gameObject()->SetActive(false);
            }
        }
    }
    // Done last, once it is settled whether the owner or the target is followed.
    if (circle != nullptr) {
        Follow(circle, followed);
    }
    PlaySound(true);
    if (MatchTutorialHooks* tutorial = MatchTutorialHooks::InTutorial()) {
        tutorial->OnQTEShow(this);
    }
    return true;
}

// Replaces whatever event is showing with this one, but only while the owner's player is on turn.
// The result is that of ShowQTE, so the old event can be gone even when this returns false.
bool SpellBase::Force_ShowQTE(engine::GameObject* _targetQTEFeedback) {
    HeroScript* owner = heroOwner.get();
    const Round_Manager* rounds = Round_Manager::Instance();
    PlayerControl* control = PlayerControl::Instance();
    if (owner == nullptr || rounds == nullptr || control == nullptr ||
        owner->GetOwner() != rounds->player_turn) {
        return false;
    }
    if (SpellBase* current = control->GetCurrentSpell()) {
        // Both calls are needed: the forced hide frees the slot and restores time, while the tap
        // circle and its drain are ended only by the release.
        current->HideQTE(true);
        current->ReleaseQTEFeeback();
        // The hide may have cleared the activation of this same hero, and CanActivate would then
        // refuse the new event.
        owner->isActivated = true;
    }
    return ShowQTE(_targetQTEFeedback);
}

void SpellBase::ShowBrokenQTE(HeroScript* hero) {
    if (hero == nullptr) {
        return;
    }
    // Removed ahead of the early returns below, so the break is used up even if no flash can be
    // shown. It is taken from the hero passed in, while the flash appears at this spell's owner.
    hero->heroAlterationMgr.RemoveAlterationSpecialByID(
        GameConstants::ALTERATION_TYPES::ALT_QTE_BREAK);
    if (Analytics_Manager* analytics = Analytics_Manager::instance.get()) {
        analytics->SetAnalyticsSceneObjects(hero->GetOwner(), "maraudeur_qte_block", 1, false);
    }
    HeroScript* owner = heroOwner.get();
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    if (owner == nullptr || pool == nullptr) {
        return;
    }
    engine::GameObject* flash = pool->GetGO(Prefabs_Container::PREFAB_QTE_DISRUPTION,
                                            owner->transform()->position(), core::Quaternion{});
    if (flash == nullptr) {
        return;
    }
    Follow(flash, owner->gameObject());
    if (engine::Transform* layer = SceneObject(kCircleLayer)) {
        flash->transform()->SetParent(layer, true);
    }
    auto* blink = flash->GetComponent<QTE_Success>();
    if (blink == nullptr) {
        blink = flash->AddComponent<QTE_Success>();
    }
    // The flash does nothing until it is initialised. Passing true gives the red tint and sends it
    // back to the disruption pool it was taken from.
    blink->InitQTESuccess(this, true);
}

void SpellBase::SetLine(engine::GameObject* source, engine::GameObject* destination) {
    LineSource = source;
    LineDestination = destination;
}

// Unforced, it only starts the drain and returns false; the drain itself calls back with force
// when it ends. Forced, it ends the event now and returns true only if a spell image was showing.
// The tap circle is left for ReleaseQTEFeeback in either case.
bool SpellBase::HideQTE(bool _forceHide) {
    PlaySound(false);
    if (!_forceHide) {
        float duration = GDDefines::GetFloat("QTE_SPELL_FADEOUT_TIME");
        // Adds what is left of the minimal time, so the event cannot vanish too early: a fade of
        // 0.5 with 0.2 left drains over 0.7.
        if (lockQteTimer > 0.0f) {
            duration += lockQteTimer;
        }
        FadeOutQTE(duration);
        return false;
    }
    HeroScript* owner = heroOwner.get();
    if (owner != nullptr) {
        if (engine::Transform* glow = owner->transform()->Find(kHeroQteGlowing)) {
            if (Particles_Manager* particles = Particles_Manager::Instance().get()) {
                particles->ReleaseParticle(Particles_Manager::PARTICLE_QTE_GLOWING,
                                           glow->gameObject());
            }
        }
    }
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    // Handled ahead of the image test, so a marker is returned even if no image was obtained.
    // Clearing the reference keeps a repeated hide from releasing it twice.
    if (engine::GameObject* marker = goQteFeedback.get();
        marker != nullptr && prefQteFeedbackKey != -1) {
        if (pool != nullptr) {
            pool->ReleaseGO(prefQteFeedbackKey, marker);
        }
        goQteFeedback = nullptr;
    }
    engine::GameObject* image = prefQTE.get();
    // Without an image either nothing is showing, so repeated hides end here, or the event belongs
    // to the computer's turn.
    if (image == nullptr) {
        if (qteWithoutImage) {
            // The computer's event, untapped (or tapped: the cast sets the flag again).
            qteWithoutImage = false;
            isActivated = false;
            if (PlayerControl* control = PlayerControl::Instance()) {
                // Another spell may hold the slot by now, and its claim must survive.
                if (control->GetCurrentSpell() == this) {
                    control->SetCurrentSpell(nullptr);
                }
                control->CheckAllHeroesInactive("HideQTE", false);
            }
        }
        return false;
    }
    engine::Time::SetTimeScale(1.0f);
    QTELine = false;
    if (owner != nullptr) {
        // A harpoon keeps pulling its owner after the event: the move goes on.
        HeroSpellsManager* spells = owner->GetSpellMgr();
        owner->isActivated = spells != nullptr &&
                             spells->HasSpell(HeroSpellsManager::SPELL_HARPOON) && owner->isMoving;
    }
    PlayerControl* control = PlayerControl::Instance();
    if (control != nullptr) {
        control->SetCurrentSpell(nullptr);
    }
    if (pool != nullptr) {
        pool->ReleaseGO(prefImageName, image);
    }
    // Reopens CanActivate and sends any further forced hide down the short path above.
    prefQTE = nullptr;
    lockQteTimer = 0.0f;
    // Lowered before the check, which would otherwise run with this spell still active.
    // OnExecution raises it again after the hide when the spell is cast.
    isActivated = false;
    qteWithoutImage = false;
    if (control != nullptr) {
        control->CheckAllHeroesInactive("HideQTE", false);
    }
    return true;
}

void SpellBase::FadeOutQTE(float _fadeDuration) {
    // A second drain would overwrite the handle of the first, which could then no longer be
    // stopped. A succeeded event needs no drain.
    if (isQTE_Succeeded || isQTEFade_Launched) {
        return;
    }
    isQTEFade_Launched = true;
    if (engine::GameObject* circle = prefGlowingQTE.get()) {
        PlayState(circle, "NoAnim");
    }
    HeroScript* owner = heroOwner.get();
    // The coroutine runs on the hero, so the hero has to be active in the scene.
    if (owner != nullptr && owner->gameObject()->activeInHierarchy()) {
        drain_ = owner->StartCoroutine(FillOutQteFeedbackImage(_fadeDuration));
        return;
    }
    // No hero to run the drain on: the event ends at once, as an empty drain would.
    HideQTE(true);
    ReleaseQTEFeeback();
}

// Empties the circle over the given time, then closes the event as unanswered.
engine::Routine SpellBase::FillOutQteFeedbackImage(float duration) {
    float elapsed = 0.0f;
    while (true) {
        // Looked up anew on each pass, since the circle can be released between frames. A missing
        // circle or image ends the drain early, and a duration of zero or less does so before the
        // division.
        engine::GameObject* circle = prefGlowingQTE.get();
        engine::Image* image = circle != nullptr ? circle->GetComponent<engine::Image>() : nullptr;
        if (image == nullptr || duration <= 0.0f || elapsed > duration) {
            break;
        }
        // With a duration of 0.7, the circle is half full at 0.35.
        image->SetFillAmount(1.0f - elapsed / duration);
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
    }
    // This routine ends here: the release below must not stop it while it runs.
    drain_ = {};
    // Must come before the hide, which clears isActivated. The test keeps the tutorial from
    // hearing of a failure when the event has already ended.
    if (MatchTutorialHooks* tutorial = MatchTutorialHooks::InTutorial();
        tutorial != nullptr && isActivated) {
        tutorial->OnQTEFailed(this);
    }
    HideQTE(true);
    ReleaseQTEFeeback();
}

// Gives the tap circle back and stops the drain. It can be called with nothing showing, as
// OnBeginTurn does, and then merely resets the flags.
void SpellBase::ReleaseQTEFeeback() {
    if (engine::GameObject* circle = prefGlowingQTE.get()) {
        circle->SetActive(false);
        if (auto* image = circle->GetComponent<engine::Image>()) {
            // The circle is restored to full, white and enabled before it returns to the pool, so
            // its next user does not inherit a drained one.
            image->color = core::Color::white();
            image->SetEnabled(true);
            image->SetFillAmount(1.0f);
        }
        if (Prefabs_Container* pool = Prefabs_Container::Instance().get()) {
            pool->ReleaseGO(Prefabs_Container::PREFAB_GLOWING_QTE, circle);
        }
        prefGlowingQTE = nullptr;
    }
    // Lowered even without a circle, so that the next event can fade again.
    isQTEFade_Launched = false;
    isQTE_Succeeded = false;
    if (HeroScript* owner = heroOwner.get()) {
        owner->StopCoroutine(drain_);
    }
    drain_ = {};
}

void SpellBase::DecrementLockQteTimer() {
    if (lockQteTimer > 0.0f) {
        lockQteTimer -= engine::Time::deltaTime();
        // Stops at zero: with 0.01 left and a frame of 0.016, the timer becomes 0 and not -0.006.
        if (lockQteTimer < 0.0f) {
            lockQteTimer = 0.0f;
        }
    }
}

void SpellBase::OnUpdate() {
    DecrementLockQteTimer();
    // QTELine is raised by ShowQTE and lowered by a forced hide that finds an image, so the line
    // follows both ends each frame in between.
    if (QTELine) {
        DrawLine(LineSource.get(), LineDestination.get());
    }
}

void SpellBase::DrawLine(engine::GameObject* objectOne, engine::GameObject* objectTwo) {
    engine::GameObject* circle = prefGlowingQTE.get();
    // The renderer sits on the tap circle itself, so there is no line without a circle.
    auto* line = circle != nullptr ? circle->GetComponent<engine::LineRenderer>() : nullptr;
    if (line == nullptr || objectOne == nullptr || objectTwo == nullptr) {
        return;
    }
    const core::Vector3 a = objectOne->transform()->position();
    const core::Vector3 b = objectTwo->transform()->position();
    line->SetPositionCount(2);
    // Only x and y come from the objects; the depth is fixed, so their own z cannot bring the line
    // in front of the canvas content.
    line->SetPosition(0, {a.x, a.y, kLineDepth});
    line->SetPosition(1, {b.x, b.y, kLineDepth});
}
