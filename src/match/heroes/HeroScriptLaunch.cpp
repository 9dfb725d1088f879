// A hero's move: its start when the body speeds up, the per-step and per-frame tracking, the
// stop when it slows down, and the end-of-move routine three physics steps later.

#include <cmath>

#include "app/pools/Prefabs_Container.h"
#include "engine/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/MissingPiece.h"
#include "match/heroes/HeroAbilitiesHost.h"
#include "match/heroes/HeroControlHost.h"
#include "match/heroes/HeroRestHost.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/HeroScriptContext.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/Game.h"
#include "match/session/MatchTutorialHooks.h"
#include "ui/effects/RotateOnMove.h"

namespace {
constexpr const char* kRollingSound = "AudioS RollingBall";
// The layer every cast of the hero leaves out.
constexpr int32_t kAlwaysIgnoredLayer = 17;
}  // namespace

void HeroScript::FixedUpdate() {
    engine::Rigidbody2D* rb = RigidbodyHero();
    if (rb == nullptr) {
        return;
    }
    KeepInSimulationWhenPushed(*rb);
    const float sqrSpeed = rb->velocity().sqrMagnitude();
    speedAtStepStart_ = std::sqrt(sqrSpeed);
    if (sqrSpeed > kMovingSqrSpeed && !isMoving) {
        steppedAtMovingSpeed_ = true;
    }
    if (sqrSpeed == 0.0f) {
        isStatic = true;
    } else if (isStatic) {
        isStatic = false;
        // Never cancelled: a body that leaves rest again is still stopped when this one ends.
        StartCoroutine(StopBouncing(kStopBouncingDelay));
    }
    if (isMoving) {
        const core::Vector2 p = core::Vector2(transform()->position());
        distance += (p - previousPosition).magnitude();
        if (HeroAbilitiesHost* abilities = HeroAbilitiesHost::Required("a hero's step")) {
            abilities->OnMovement(*this, previousPosition, p);
        }
        previousPosition = p;
    }
}

void HeroScript::Update() {
    UpdateAllVisionCollisions();
    RefreshLocalScale(-1);
    if (IsFly()) {
        if (const HeroControlHost* control = HeroControlHost::Required("a flying hero's frame")) {
            engine::Transform* moving = control->MovingHeroContainer();
            if (moving != nullptr && transform()->parent() != moving) {
                transform()->SetParent(moving, true);
            }
        }
    }
    UpdateDisplay(engine::Time::deltaTime());
    UpdateMotion();
}

void HeroScript::UpdateMotion() {
    if (engine::Rigidbody2D* rb = RigidbodyHero()) {
        const float sqrSpeed = rb->velocity().sqrMagnitude();
        // A hero launched into what it rests against is stopped by the frame's first step: its
        // move still starts, so that it ends, and what the launch set off (a contact's tap
        // event) ends with it.
        if ((sqrSpeed > kMovingSqrSpeed || steppedAtMovingSpeed_) && !isMoving) {
            set_isMoving(true);
        }
        steppedAtMovingSpeed_ = false;
        if (sqrSpeed <= kMovingSqrSpeed) {
            rb->SetVelocity({0.0f, 0.0f});
            if (isMoving) {
                StopMovement();
            }
        }
        if (isMoving) {
            const core::Vector2 v = rb->velocity();
            lastFrameSpeed = {v.x, v.y, 0.0f};
        }
    }
    if (HeroAbilitiesHost* abilities = HeroAbilitiesHost::Required("a hero's frame")) {
        abilities->OnSpellsUpdate(*this);
    }
    if (timerRecall != -1.0f) {
        timerRecall -= engine::Time::deltaTime();
    }
}

void HeroScript::KeepInSimulationWhenPushed(engine::Rigidbody2D& rb) {
    // A hero waiting out the other side's turn rests as a kinematic body, and kinematic bodies
    // pass through the arena's walls. Pushed there by a spell or a zone, it joins the simulation
    // (until the next turn sets the sides again) so that the walls hold it; in a turn played
    // back from its samples, or held in place, the samples or the hold place it and the speed is
    // dropped.
    if (rb.bodyType() != engine::RigidbodyType2D::Kinematic ||
        rb.velocity().sqrMagnitude() == 0.0f) {
        return;
    }
    const GameConstants::GAME_MODE mode = heroctx::Mode();
    const bool playedBack = mode == GameConstants::GAME_MODE::REPLAY ||
                            (mode == GameConstants::GAME_MODE::PVP && !heroctx::IsLocalTurn());
    if (playedBack ||
        engine::HasFlag(rb.constraints(), engine::RigidbodyConstraints2D::FreezeAll)) {
        rb.SetVelocity({0.0f, 0.0f});
        return;
    }
    rb.SetBodyType(engine::RigidbodyType2D::Dynamic);
}

void HeroScript::set_isMoving(bool b) {
    UpdateVisionCollisions();
    PlayAnim = true;
    if (b == isMoving || (ForceIsMovingTrue && !b)) {
        return;
    }
    isMoving = b;
    if (engine::GameObject* trail = _trailFluidEffect.get()) {
        trail->SetActive(b);
    }
    if (b) {
        StartMove();
    } else {
        EndMove();
    }
}

void HeroScript::StartMove() {
    if (!heroctx::IsRecording()) {
        // Only a recorded move may run; the next frame ends this one.
        if (engine::Rigidbody2D* rb = RigidbodyHero()) {
            rb->SetVelocity({0.0f, 0.0f});
        }
        return;
    }
    HeroControlHost* control = HeroControlHost::Required("a hero's move");
    if (control != nullptr && heroctx::IsLocalTurn()) {
        control->HeroesLeaveRest();
    }
    heroctx::PlaySound(kRollingSound);
    previousPosition = core::Vector2(transform()->position());
    if (HeroAbilitiesHost* abilities = HeroAbilitiesHost::Required("a hero's move")) {
        abilities->OnMove(*this);
    }
    isRiverAffected = true;
}

void HeroScript::EndMove() {
    lastVelocity = {};
    lastAcceleration = {};
    lastFrameSpeed = {};
    if (MatchTutorialHooks* tutorial = MatchTutorialHooks::Hub()) {
        tutorial->OnHeroEndMove();
    }
    RefreshLocalScale(-1);
    nextHitCriticalMultiplier = 0;
    currentSpeedLostModifierLevel = 1;
    heroctx::StopSound(kRollingSound);
    const bool localTurn = heroctx::IsLocalTurn();
    if (localTurn || (heroctx::Mode() == GameConstants::GAME_MODE::AI && !localTurn)) {
        if (playing && heroAlterationMgr.HasSpecialAlterationID(ALTERATION_TYPES::ALT_ITEM_BOOT)) {
            heroAlterationMgr.RemoveAlterationSpecialByID(ALTERATION_TYPES::ALT_ITEM_BOOT);
        }
        // A hero off the board (a dispersion's ring holds it) has no end of move to wait out,
        // and no routine may start on it.
        if (gameObject()->activeInHierarchy()) {
            StartCoroutine(waitBeforeDesactivateHero());
        }
    }
    if (engine::Transform* spikes = engine::FindPiece(
            transform(), "Animated_Graphics_Container/Animated_Graphics/CircleSpikes")) {
        if (auto* rotate = spikes->gameObject()->GetComponent<RotateOnMove>()) {
            rotate->SetEnabled(false);
        }
    }
}

void HeroScript::StopMovement() {
    if (engine::Rigidbody2D* rb = RigidbodyHero()) {
        rb->SetVelocity({0.0f, 0.0f});
        rb->SetAngularVelocity(0.0f);
    }
    set_isMoving(false);
    if (HeroControlHost* control = HeroControlHost::Required("a hero's stop")) {
        control->OnHeroStopMoving(*this);
    }
}

void HeroScript::OnHeroPlay() {
    ++movesPlayed;
    if (Analytics_Manager* analytics = Analytics_Manager::instance.get()) {
        analytics->SetAnalyticsHeroes(uniqueID, "move", 1);
    }
    playing = true;
    firstMove = false;
}

engine::Routine HeroScript::StopBouncing(float delay) {
    co_await engine::WaitForSeconds(delay);
    if (engine::Rigidbody2D* rb = RigidbodyHero()) {
        rb->SetVelocity({0.0f, 0.0f});
    }
}

engine::Routine HeroScript::HideTrailSlidersAfterDelay(
    float _delay, engine::Ref<engine::GameObject> _trailToHide,
    engine::Ref<SliderObstacle> _sliderObstacle) {
    co_await engine::WaitForSeconds(_delay);
    if (engine::GameObject* trail = _trailToHide.get()) {
        if (Prefabs_Container* pool = Prefabs_Container::Instance().get()) {
            pool->ReleaseGO(Prefabs_Container::PREFAB_TRAIL_SLIDERS, trail);
        }
    }
    // The slider's own hold on the hero is cleared by the slider when it lets go.
    (void)_sliderObstacle;
}

engine::Routine HeroScript::WaterDeviation_Particles() {
    co_await engine::NextFrame{};
}

int32_t HeroScript::GetLayerMaskAccordingToHeroLayer() const {
    const int32_t heroLayer = gameObject()->layer();
    uint32_t mask = 1u << kAlwaysIgnoredLayer;
    for (int32_t layer = 0; layer < 32; ++layer) {
        if (!engine::LayerMask::LayerToName(layer).empty() &&
            engine::Physics2D::GetIgnoreLayerCollision(heroLayer, layer)) {
            mask |= 1u << static_cast<uint32_t>(layer);
        }
    }
    return static_cast<int32_t>(~mask);
}

engine::Routine HeroScript::waitBeforeDesactivateHero() {
    for (int32_t i = 0; i < kEndOfMoveDelaySteps; ++i) {
        co_await engine::WaitForFixedUpdate{};
    }
    const int32_t wholeDistance = static_cast<int32_t>(distance);
    if (heroctx::Mode() == GameConstants::GAME_MODE::PVP && Game::instance != nullptr) {
        platform::SocketObject stat;
        stat.PutBool("is_owner", GetOwner() == heroctx::LocalSide());
        stat.PutInt("hero_id", heroID);
        stat.PutInt("distance", wholeDistance - last_distance_sent);
        stat.PutInt("tower_hit", tower_hit - last_tower_hit_sent);
        Game::instance->SendRequestToServer(GameConstants::RQ_HERO_STAT, stat);
    }
    isActivated = false;
    last_tower_hit_sent = tower_hit;
    last_distance_sent = wholeDistance;
    if (HeroAbilitiesHost* abilities = HeroAbilitiesHost::Required("a hero's end of move")) {
        abilities->OnEndMove(*this);
    }
    if (heroAlterationMgr.HasSpecialAlterationID(ALTERATION_TYPES::ALT_JUNGLE_DOT)) {
        OnJungleDot_Damage();
    }
    HeroControlHost* control = HeroControlHost::Required("a hero's end of move");
    if (control == nullptr || !control->HasPlayerControl()) {
        co_return;
    }
    if (HeroRestHost* rest = HeroRestHost::Required("a hero's end of move")) {
        rest->CheckAllHeroesInactive("HeroScript - waitBeforeDesactivateHero", false);
    }
    isRiverAffected = false;
    const bool localTurn = heroctx::IsLocalTurn();
    if (owner == heroctx::LocalSide() ||
        (heroctx::Mode() == GameConstants::GAME_MODE::AI && !localTurn)) {
        CheckNextMove();
        if (heroctx::TurnSide() == owner) {
            if (!control->CheckRemainingAction()) {
                if (Round_Manager* rounds = heroctx::Rounds()) {
                    rounds->Btn_EndTurn();
                }
            }
        }
    }
}
