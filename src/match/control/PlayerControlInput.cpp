// Input, aiming and launch: the per-frame pointer step, the arrow while the button is held,
// and MoveHero, the one launch of the game (the computer player calls it too).
#include <algorithm>
#include <cmath>
#include <string>

#include "app/pools/Particles_Manager.h"
#include "app/pools/Prefabs_Container.h"
#include "app/services/QGAnalytics.h"
#include "data/GDDefines.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "match/control/MatchPointer.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/Damage_Popup.h"
#include "match/heroes/HeroArrow.h"
#include "match/heroes/HeroArrowCloseCollisionDetector.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/feedback/HeroSmallFeedback.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/slots/Player_Items.h"
#include "match/session/Round_Manager.h"
#include "match/spells/framework/SpellBase.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/tutorial/TutorialGame.h"
#include "ui/effects/FluidLayer.h"
#include "ui/effects/RotateOnMove.h"
#include "ui/effects/ShowHeroSpeed.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

// Turns a pointer drag into a hero launch. InputStep stores the scaled press point in
// inputStartPosition, calls Aim while the primary button is held and Release once it goes up.
// Release hands the drag to MoveHeroByMouse, MoveHeroToPosition and finally MoveHero, which sets
// the body's velocity. Aim and MoveHeroToPosition both measure the drag from inputStartPosition
// through the same amplitude curve. MoveHero refuses an unforced launch unless the arrow is
// active, so Aim has to show the arrow before a release can launch.
constexpr const char* kLaunchGraphics = "Animated_Graphics_Container/Animated_Graphics/";
constexpr float kTrailLifetime = 1.5f;
constexpr float kDegreesPerRadian = 57.29578f;

// Looks the name up below the hero's animated graphics and gives null when that child is absent,
// so each caller tests the result before using it.
engine::GameObject* LaunchChild(HeroScript& hero, const char* name) {
    engine::Transform* found = hero.transform()->Find(std::string(kLaunchGraphics) + name);
    return found != nullptr ? found->gameObject() : nullptr;
}

// The trail a launch on the local side's turn leaves, under the hero's spell effects until the
// pool takes it back.
engine::Routine ReleaseTrailAfter(float delay, int32_t category,
                                  engine::Ref<engine::GameObject> trail) {
    co_await engine::WaitForSeconds(delay);
    // Trail and pool are both looked up after the wait, and the release is skipped if either is
    // gone. The category has to be the one the trail was drawn with.
    if (engine::GameObject* go = trail.get()) {
        if (Prefabs_Container* pool = Prefabs_Container::Instance().get()) {
            pool->ReleaseGO(category, go);
        }
    }
}

// A launched hero that never gets under way (held in place, standing as a statue: its speed is
// taken at the next step) ends no motion, so nothing would ask whether its move is over and the
// watchdog forced it closed with nothing busy. Once the launch had its steps to start, a hero
// still at rest leaves the move to the end-of-motion check.
engine::Routine CloseLaunchThatNeverMoved(engine::Ref<HeroScript> hero) {
    // Counts physics steps first and then waits for one rendered frame, so isMoving is read only
    // after the launch velocity has had time to act.
    for (int32_t i = 0; i < HeroScript::kEndOfMoveDelaySteps; ++i) {
        co_await engine::WaitForFixedUpdate{};
    }
    co_await engine::NextFrame{};
    // The reference is resolved after the waits, because the hero may have disappeared in the
    // meantime.
    HeroScript* launched = hero.get();
    PlayerControl* control = PlayerControl::Instance();
    if (launched != nullptr && control != nullptr && !launched->isMoving) {
        control->CheckAllHeroesInactive("MoveHero - never under way", false);
    }
}

// The launch's looks: the dash where it starts, the ring of spikes spinning with the hero (not
// for the computer player), the speed read-out following it, its damage numbers gone, the face
// back from its idle animation.
void ShowLaunch(HeroScript& hero, core::Vector2 direction, bool isAI) {
    const core::Vector3 at = hero.transform()->position();
    if (Particles_Manager* particles = Particles_Manager::Instance().get()) {
        if (engine::GameObject* dash =
                particles->SpawnParticle(Particles_Manager::PARTICLE_HERO_DASH, at)) {
            // atan2 gives radians and the rotation takes degrees: a launch along (0, 1) gives
            // 1.5708 * 57.29578, about 90 degrees, and one along (1, 0) gives 0.
            dash->transform()->SetEulerAngles(
                {0.0f, 0.0f, std::atan2(direction.y, direction.x) * kDegreesPerRadian});
        }
    }
    if (!isAI) {
        if (engine::GameObject* spikes = LaunchChild(hero, "CircleSpikes")) {
            if (auto* spin = spikes->GetComponent<RotateOnMove>()) {
                spin->SetEnabled(true);
            }
        }
    }
    if (ShowHeroSpeed::AnyExists()) {
        if (auto* speed = engine::FindObjectOfType<ShowHeroSpeed>()) {
            speed->heroFocused = hero.gameObject();
        }
    }
    // Damage numbers are siblings of the hero, so they are searched for among the children of its
    // parent.
    if (engine::Transform* parent = hero.transform()->parent()) {
        std::vector<Damage_Popup*> popups;
        for (int32_t i = 0; i < parent->childCount(); ++i) {
            engine::GameObject* child = parent->GetChild(i)->gameObject();
            if (child->name() == "DamagePopup") {
                if (auto* popup = child->GetComponent<Damage_Popup>()) {
                    popups.push_back(popup);
                }
            }
        }
        // Popups are gathered first and removed afterwards, so a removal that changes the parent's
        // children cannot upset the index loop above.
        for (Damage_Popup* popup : popups) {
            popup->RemovePopup();
        }
    }
    if (engine::GameObject* face = LaunchChild(hero, "Hero_Image")) {
        if (auto* animator = face->GetComponent<engine::Animator>()) {
            animator->Play("NoAnim", 1, 0.0f);
        }
    }
}

constexpr int kPrimary = 0;
constexpr int kSecondary = 1;

// The upper bound of a drag and the divisor in Aim, ArrowScale_Calculation and MoveHeroToPosition,
// so the configured value has to stay above zero.
float MaxAmplitude() {
    return GDDefines::GetFloat("MOVE_MAX_AMPLITUDE");
}

bool IsAIMode() {
    return GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::AI;
}

// Switches on the image component only; an inactive circle object is not activated by this.
void EnableHeroCircle(HeroScript& hero) {
    if (engine::GameObject* circle = hero.goHeroCircle.get()) {
        if (auto* image = circle->GetComponent<engine::Image>()) {
            image->SetEnabled(true);
        }
    }
}
}  // namespace

// Without a canvas the result is a world point. Scaled and Unscaled return their input unchanged
// in that case, so the callers need no separate path.
core::Vector2 PlayerControl::PointerCanvasLocal() const {
    const core::Vector3 mouse = engine::Input::mousePosition();
    const core::Vector2 screen(mouse);
    if (engine::RectTransform* canvas = canvasRect.get()) {
        return MatchPointer::ScreenToLocal(*canvas, screen);
    }
    return MatchPointer::ScreenToWorld(screen);
}

core::Vector2 PlayerControl::Scaled(core::Vector2 canvasLocal) const {
    const engine::RectTransform* canvas = canvasRect.get();
    if (canvas == nullptr) {
        return canvasLocal;
    }
    const core::Vector3& scale = canvas->localScale();
    return {canvasLocal.x * scale.x, canvasLocal.y * scale.y};
}

// Inverse of Scaled: (100, 50) at a scale of 0.5 becomes (200, 100). An axis with zero scale
// yields 0 instead of a division by zero.
core::Vector2 PlayerControl::Unscaled(core::Vector2 scaled) const {
    const engine::RectTransform* canvas = canvasRect.get();
    if (canvas == nullptr) {
        return scaled;
    }
    const core::Vector3& scale = canvas->localScale();
    return {scale.x == 0.0f ? 0.0f : scaled.x / scale.x,
            scale.y == 0.0f ? 0.0f : scaled.y / scale.y};
}

float PlayerControl::ComputeHeroMove(float amplitude, float heroSpeed) const {
    (void)heroSpeed;  // the selected hero's speed always counts
    const HeroScript* hero = SelectedHero();
    return hero == nullptr ? 0.0f : hero->get_speed() * amplitude;
}

// Aim passes the launch speed here, not the raw drag. The hero's own vertical scale divides the
// result, so a hero scaled to 2 gets half the arrow scale that a hero scaled to 1 gets at the same
// speed.
float PlayerControl::ArrowScale_Calculation(float amplitude) const {
    const HeroScript* hero = SelectedHero();
    const float scaleY = hero == nullptr ? 1.0f : hero->transform()->localScale().y;
    const float value =
        amplitude / MaxAmplitude() * kArrowLengthFactor / (scaleY * kArrowLengthDivisor);
    return std::clamp(value, 0.0f, 10000.0f);
}

void PlayerControl::AddFluidImpulse(const HeroScript& hero, core::Vector2 velocity) {
    FluidLayer* layer = _fluidLayer.get();
    const float strength = velocity.magnitude();
    // The zero-strength exit also protects the division by strength that normalises the velocity
    // below.
    if (layer == nullptr || _prefabFluidImpulsion.empty() || strength <= 0.0f) {
        return;
    }
    engine::GameObject* impulse = engine::Instantiate(_prefabFluidImpulsion);
    if (impulse == nullptr) {
        return;
    }
    core::Vector2 along = velocity / strength;
    if (player_owner == PLAYER_ID::PLAYER_1) {
        along = along * -1.0f;
    }
    impulse->transform()->SetPosition(hero.transform()->position());
    impulse->transform()->SetRotation(core::Quaternion::FromToRotation(
        core::Vector3::forward(), core::Vector3{along.x, along.y, 0.0f}));
    // The prefab's own speed is multiplied, not replaced: a launch velocity of 150 gives 1.5 times
    // the prefab speed, one of 50 gives half.
    if (auto* fluid = impulse->GetComponent<HeroMoveFluidInpulse>()) {
        if (FluidVelocityEmitter* effector = fluid->VelocityEffector()) {
            effector->speed *= strength / 100.0f;
        }
    }
    layer->AddFluid(impulse, true);
}

// MoveHero reads the arrow's active flag as its sign that an aim is in progress, so hiding the
// arrow also blocks unforced launches until Aim shows it again.
void PlayerControl::HideArrow() {
    if (HeroArrow* arrow = goHeroArrow.get()) {
        arrow->gameObject()->SetActive(false);
    }
    if (engine::Text* label = textHeroArrowCount.get()) {
        label->gameObject()->SetActive(false);
    }
}

void PlayerControl::InputStep() {
    if (isBeginningTurn) {
        return;
    }
    const Round_Manager* rounds = Round_Manager::instance.get();
    // Once the turn's time is up the selection is dropped and the step ends, so a button release
    // in this same step launches nothing.
    if (rounds != nullptr && rounds->TimerTurn <= 0.0f) {
        DeselectHero(true, true, false);
        return;
    }
    for (const auto& hero :
         IsPlayerTurn() ? playerHeroesScriptList() : opponentHeroesScriptList()) {
        if (hero) {
            hero->UpdateAnim();
        }
    }
    // The secondary button cancels the aim. The circle is restored before DeselectHero, while the
    // selection can still be read. The step ends here even when nothing is cancelled, as on the
    // computer player's turn.
    if (engine::Input::GetMouseButtonDown(kSecondary) && goSelectedHero) {
        if (!IsAIMode() || IsPlayerTurn()) {
            if (HeroScript* selected = SelectedHero()) {
                EnableHeroCircle(*selected);
            }
            DeselectHero(true, true, false);
            if (HeroArrow* arrow = goHeroArrow.get()) {
                arrow->gameObject()->SetActive(false);
            }
        }
        return;
    }
    screenLocalPosition = PointerCanvasLocal();
    if (engine::Input::GetMouseButtonDown(kPrimary)) {
        // The start is stored in scaled units because Aim and MoveHeroToPosition subtract it from
        // scaled points.
        inputStartPosition = Scaled(screenLocalPosition);
        if (currentSpell) {
            isClickedCurrentSpell = true;
        }
    }
    const HeroScript* selected = SelectedHero();
    // The limit on moved heroes is tested here and not in Release. A hero beyond it gets no arrow
    // from Aim, and MoveHero then turns the unforced launch down.
    if (engine::Input::GetMouseButton(kPrimary) && rounds != nullptr &&
        rounds->player_turn == player_owner && selected != nullptr && selected->canBeActivated &&
        numberOfHeroesMovedThisRound < GDDefines::GetInt("NUMBER_MOVABLE_HEROES_PER_ROUND")) {
        Aim();
    }
    if (engine::Input::GetMouseButtonUp(kPrimary)) {
        Release();
    }
    // Tested after Release, which may have dropped the selection.
    if (goSelectedHero) {
        CheckFeedbackRecall();
    }
}

// Needs a selected hero, which InputStep checks before the call; hero is used without a test. The
// arrow may be missing, and then the drawing is skipped while the drag handling still runs.
void PlayerControl::Aim() {
    HeroScript* hero = SelectedHero();
    HeroArrow* arrow = goHeroArrow.get();
    screenLocalPosition = PointerCanvasLocal();
    const core::Vector2 current = Scaled(screenLocalPosition);
    const core::Vector2 d = current - inputStartPosition;
    // Kept unclamped at first, because both the cancel distance and the overshoot test need the
    // true drag length.
    float u = d.magnitude();
    const float maxAmplitude = MaxAmplitude();

    // Past this distance the gesture counts as a drag and no longer as a press on the hero, so the
    // hero's press is ended and a recall begun on this same hero is cancelled.
    if (u >= kDragCancelDistance) {
        hero->OnPointerUp();
        if (goSpwanerHero && goSpwanerHero == goSelectedHero) {
            CancelRecall();
        }
    }
    engine::Image* indicator = arrow != nullptr ? arrow->SpeedIndicator() : nullptr;
    // Pulling beyond the maximum only changes the looks; the clamp below keeps the launch from
    // getting stronger.
    if (u > maxAmplitude) {
        if (indicator != nullptr) {
            indicator->color = core::Color::red();
        }
        if (arrow != nullptr) {
            arrow->LaunchHeroArrow_ShakeProjectionCircle();
        }
    } else {
        if (indicator != nullptr) {
            indicator->color = ARROW_YELLOW_COLOR;
        }
        if (arrow != nullptr) {
            arrow->isShakingCoroutineMustBeRunning = false;
        }
    }
    u = std::clamp(u, 0.0f, maxAmplitude);
    // The curve scales the clamped drag. With a maximum of 100, a drag of 50 and a curve value of
    // 0.8, a is 40; a hero speed of 3 then gives v = 120.
    const float a = u * MoveAmplitudeRatioCurve.Evaluate(u / maxAmplitude);
    const float v = ComputeHeroMove(a);
    if (indicator != nullptr) {
        // The hero's speed cancels out, so the fill shows the share of the maximum amplitude: 120
        // / (100 * 3) = 0.4.
        indicator->SetFillAmount(std::clamp(v / (maxAmplitude * hero->get_speed()), 0.0f, 1.0f));
    }
    if (arrow == nullptr) {
        return;
    }
    engine::Transform* arrowTransform = arrow->transform();
    arrow->mousePosition = screenLocalPosition;
    const core::Vector3 up{0.0f, 1.0f, 0.0f};
    core::Quaternion rotation = core::Quaternion::FromToRotation(up, {d.x, d.y, 0.0f});
    arrowTransform->SetRotation(rotation);
    // Width follows the hero's collider and length follows the launch speed. The minimum length
    // keeps a weak pull from shrinking the arrow to nothing.
    arrowTransform->SetLocalScale({hero->ColliderRadius() * kArrowWidthPerRadius,
                                   std::max(ArrowScale_Calculation(v), kArrowMinLength), 0.0f});

    const core::Vector3 heroPosition = hero->transform()->position();
    const core::Vector2 heroPoint(heroPosition);
    float s = v;
    // Compares squared distances, so the constant is a squared length too. Zeroing s affects only
    // where the arrow points; its length was already set from v.
    if ((heroPoint - current).sqrMagnitude() < kNearHeroSqrDistance) {
        s = 0.0f;
    }
    core::Vector2 display = d;
    // Below launch speed the drag vector is too short to give a useful heading, so the arrow
    // points from the hero to the pointer.
    if (s < GDDefines::GetFloat("HERO_MIN_VELOCITY")) {
        display = current - heroPoint;
        rotation = core::Quaternion::FromToRotation(up, {display.x, display.y, 0.0f});
        arrowTransform->SetRotation(rotation);
    }

    arrowTransform->SetPosition(heroPosition);
    // This activation is what later lets MoveHero accept the release.
    arrow->gameObject()->SetActive(true);
    const int32_t count = hero->GetCountMove();
    arrow->UpdateArrowImage(count);
    if (engine::Text* label = textHeroArrowCount.get()) {
        label->gameObject()->SetActive(true);
        label->SetText("x" + std::to_string(count));
        core::Vector3 anchor = heroPosition;
        if (indicator != nullptr) {
            anchor = indicator->transform()->position();
        }
        // The label sits behind the anchor, against the arrow's heading: with display (0, 5) it
        // lies kCountLabelOffset below the anchor.
        const core::Vector2 back = display.normalized() * kCountLabelOffset;
        label->transform()->SetPosition({anchor.x - back.x, anchor.y - back.y, 0.0f});
        label->transform()->SetRotation(rotation);
    }
}

void PlayerControl::Release() {
    if (TutorialGame* tutorial = TutorialGame::InTutorial()) {
        tutorial->OnPointerUp();
    }
    // On the computer player's turn the release goes no further, though the tutorial has already
    // heard it.
    if (IsAIMode() && !IsPlayerTurn()) {
        return;
    }
    const Round_Manager* rounds = Round_Manager::instance.get();
    bool moved = false;
    const HeroScript* selected = SelectedHero();
    if (rounds != nullptr && rounds->player_turn == player_owner && selected != nullptr &&
        selected->canBeActivated) {
        moved = MoveHeroByMouse();
    }
    bool spellExecuted = false;
    // One release does one thing: a spell runs only if no hero was launched by it.
    if (currentSpell && currentSpell->prefGlowingQTE && !moved) {
        spellExecuted = ExecuteActiveSpell();
    }
    // The selection is read again because a successful launch calls DeselectHero.
    if (HeroScript* still = SelectedHero()) {
        still->isActivated = true;
    }
    // An executed spell or a focused hero keeps the selection for this release. The other branch
    // clears the focus, so the focus by itself does not hold the selection at the next release.
    if (!spellExecuted && !goHeroFocused) {
        DeselectHero(false, true, false);
    } else {
        goHeroFocused.reset();
    }
    if (moved && GameConstants::isTutorial) {
        QGAnalytics::LogActivity("Tuto_MoveHero", core::Value());
    }
    if (engine::Image* range = lastRange.get()) {
        range->SetEnabled(false);
        lastRange.reset();
    }
}

bool PlayerControl::MoveHeroByMouse() {
    return MoveHeroToPosition(PointerCanvasLocal());
}

// Takes a canvas-local point and needs inputStartPosition from the press. It repeats the amplitude
// steps of Aim so that the launch matches the speed the indicator showed.
bool PlayerControl::MoveHeroToPosition(core::Vector2 localPosition) {
    const core::Vector2 current = Scaled(localPosition);
    const core::Vector2 d = current - inputStartPosition;
    const float maxAmplitude = MaxAmplitude();
    const float u = std::clamp(d.magnitude(), 0.0f, maxAmplitude);
    const float a = u * MoveAmplitudeRatioCurve.Evaluate(u / maxAmplitude);
    // The test is on speed while the value passed on is the amplitude. A weak release passes 0,
    // which makes the speed in MoveHero 0 as well.
    const float amplitude = ComputeHeroMove(a) < kWeakReleaseSpeed ? 0.0f : a;
    return MoveHero(goSelectedHero.get(), d, amplitude, false, false);
}

// Returns true only if the hero was given its launch. False covers a missing hero, an arrow that
// is not shown on an unforced call, and a speed that is too low.
bool PlayerControl::MoveHero(engine::GameObject* heroObject, core::Vector2 direction,
                             float amplitude, bool isAI, bool force) {
    if (heroObject == nullptr) {
        return false;
    }
    HeroScript* hero = heroObject->GetComponent<HeroScript>();
    if (hero == nullptr) {
        return false;
    }
    // Only the amplitude sets the strength: direction (3, 4) becomes (0.6, 0.8), and with
    // amplitude 50 and hero speed 2 the velocity is (60, 80).
    direction = direction.normalized();
    // The limit is applied again here because callers other than the pointer path pass their own
    // amplitude.
    amplitude = std::clamp(amplitude, 0.0f, MaxAmplitude());

    if (IsPlayerTurn()) {
        const int32_t category = player_owner == GameConstants::PLAYER_ID::PLAYER_1
                                     ? Prefabs_Container::PARTICLE_HERO_RED_TRAIL
                                     : Prefabs_Container::PARTICLE_HERO_BLUE_TRAIL;
        Prefabs_Container* pool = Prefabs_Container::Instance().get();
        if (engine::GameObject* trail = pool != nullptr
                                            ? pool->GetGO(category, hero->transform()->position(),
                                                          core::Quaternion::Identity())
                                            : nullptr) {
            trail->SetName("TrailHero");
            if (engine::GameObject* effects = LaunchChild(*hero, "SpellEffect")) {
                trail->transform()->SetParent(effects->transform(), true);
            }
            hero->StartCoroutine(ReleaseTrailAfter(kTrailLifetime, category, trail));
        }
    }
    HeroArrow* arrow = goHeroArrow.get();
    // Read before HideArrow, which clears the flag. A forced launch passes without an arrow.
    const bool arrowActive = arrow != nullptr && arrow->gameObject()->activeSelf();
    if (!arrowActive && !force) {
        return false;
    }
    HideArrow();

    // The launch speed is the launched hero's (ComputeHeroMove reads the selection, which the
    // computer player's launch may not have set).
    const float v = hero->get_speed() * amplitude;
    // The comparison is strict, so a speed exactly at the minimum does not launch.
    if (v > GDDefines::GetFloat("HERO_MIN_VELOCITY")) {
        if (TutorialGame* tutorial = TutorialGame::Hub()) {
            tutorial->OnHeroBeginMove();
        }
        // v is already fixed at this point, so a speed change made by the items, the powers or the
        // hero's own handler does not alter this launch.
        if (Player_Items* items = Player_Items::get_Instance()) {
            items->OnHeroPlay(hero);
        }
        if (GamePlayEntity_Manager* powers = GamePlayEntity_Manager::instance.get()) {
            powers->OnHeroPlay(hero);
        }
        hero->OnHeroPlay();
        hero->hasBeenMovedByPlayer = true;
        ShowLaunch(*hero, direction, isAI);

        const core::Vector2 velocity = direction * v;
        AddFluidImpulse(*hero, velocity);
        if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
            // Recording starts before the body gets its velocity. The launch is written as a
            // record with no second hero and with the velocity the body is about to receive.
            sync->Start_Sampler("MoveHero");
            sync->AddCollisionInfo_Sampler(hero, nullptr, velocity,
                                           Network_Synchronizator::CollisionType::SELECTED_HERO);
        }
        // What already rests against the hero raises no new contact once it moves.
        if (HeroArrowCloseCollisionDetector* detector =
                arrow != nullptr && !force ? arrow->closeCollisionDetector() : nullptr) {
            detector->OnHeroMove(hero, direction);
        }
        if (!isAI) {
            EnableHeroCircle(*hero);
        }
        if (engine::Rigidbody2D* body = hero->RigidbodyHero()) {
            body->SetVelocity(velocity);
        }
        const float bonus = GDDefines::GetFloat("TELEPORT_SPEED_BONUS");
        // The bonus is taken off after v was computed, so this launch keeps its speed. A speed
        // alteration smaller than the bonus is left alone.
        if (hero->heroAlterationMgr.GetCaractAlterationsValue("speed") >= bonus) {
            hero->heroAlterationMgr.RemoveCaractValue("speed", bonus);
        }
        hero->isActivated = true;
        DeselectHero(false, true, false);
        areAllHeroesImmobile = false;
        HideStats();
        for (const auto& other : playerHeroesScriptList()) {
            if (other && other.get() != SelectedHero()) {
                other->SetColor(true);
            }
        }
        // InputStep and Release both require this flag, so the hero can be neither aimed nor
        // released again until it is set back.
        hero->canBeActivated = false;
        StartCoroutine(CloseLaunchThatNeverMoved(engine::Ref<HeroScript>(hero)));
        return true;
    }

    // Reached when the pull was too weak: the arrow is already hidden, and its scale and the
    // target images of both sides are put back to rest.
    hero->PlayAnim = true;
    if (arrow != nullptr) {
        arrow->ToDoBeforeDesactivation();
        arrow->transform()->SetLocalScale(kRestingArrowScale);
    }
    for (const auto* list : {&playerHeroesScriptList(), &opponentHeroesScriptList()}) {
        for (const auto& other : *list) {
            if (other && other->targetImage) {
                ui::SetShown(other->targetImage->gameObject(), false);
            }
        }
    }
    // False lets Release go on to a pending spell.
    return false;
}
