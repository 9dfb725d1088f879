/*
 * Turns trigger events into new hero velocities and pulsing pictures. A zone reads the entering
 * hero's velocity once, runs its tests, then applies repositioning, multiplier and flat bonus in
 * that order; sound, pulse and slider trail follow only when the tests have passed. A redirector
 * works in two stages: an edge flags itself and broadcasts the entry, and a listening redirector
 * looks for a second flagged edge of the same type. The aiming arrow takes another path: the
 * handlers update the arrow's own lists, and the flag scaleVariationActive keeps the pulse
 * routines running.
 */
#include "match/arena/RedirectingCollider.h"

#include <algorithm>
#include <exception>

#include "app/bus/Messenger.h"
#include "app/pools/Particles_Manager.h"
#include "app/pools/Prefabs_Container.h"
#include "app/pools/QGSoundManager.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/MissingPiece.h"
#include "engine/ui/Image.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/BoostBumper.h"
#include "match/arena/Obstacle.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroArrow.h"
#include "match/heroes/HeroRespawn_Checker.h"
#include "match/heroes/HeroScript.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/MatchDefines.h"
#include "match/session/MatchEvents.h"
#include "match/session/Round_Manager.h"

namespace {

// The tag is read on the collider itself, the script among its parents, so a tagged child collider
// leads to its hero. Null covers a missing collider, another tag and a missing script alike.
HeroScript* HeroOf(engine::Collider2D* other) {
    if (other == nullptr || !other->CompareTag("HERO")) {
        return nullptr;
    }
    return other->GetComponentInParent<HeroScript>();
}

// Without a controller the arrow counts as shown.
bool ArrowHidden() {
    const GameFunctionsController* features = GameFunctionsController::instance.get();
    return features != nullptr && features->IsArrowHidden();
}

// A selected hero exists and is not an octopus: the arrow pulses only for him.
bool SelectedHeroMayAim() {
    const PlayerControl* control = PlayerControl::Instance();
    const HeroScript* selected = control != nullptr ? control->SelectedHero() : nullptr;
    return selected != nullptr && !selected->heroAlterationMgr.HasSpecialAlterationID(
                                      GameConstants::ALTERATION_TYPES::ALT_OCTOPUS);
}

// A dynamic body with all its constraints frozen is held in place, so the body type alone does not
// settle the question.
bool InSimulation(const engine::Rigidbody2D& body) {
    return body.bodyType() == engine::RigidbodyType2D::Dynamic &&
           !engine::HasFlag(body.constraints(), engine::RigidbodyConstraints2D::FreezeAll);
}

// Null while there is no player control or it holds no arrow; callers have to test it.
HeroArrow* Arrow() {
    const PlayerControl* control = PlayerControl::Instance();
    return control != nullptr ? control->goHeroArrow.get() : nullptr;
}

// With an amplitude of 300 the cap is 300 x 6 = 1800 units per second.
float SpeedCap() {
    return MatchDefines::Float("MOVE_MAX_AMPLITUDE", 300.0f) *
           GenericRedirectingCollider::kMaxAmplitudes;
}

void PlaySound(const char* name) {
    if (QGSoundManager* sounds = QGSoundManager::instance().get()) {
        sounds->PlayOneShot(name);
    }
}

// The effect under the aiming arrow; none while the effects cannot be shown.
engine::GameObject* SpawnFeedback(const core::Vector3& position) {
    Particles_Manager* particles = Particles_Manager::instance.get();
    if (particles == nullptr) {
        return nullptr;
    }
    // A failed spawn becomes null: the effect is decoration, and an exception let through would
    // cut short the trigger handler that asked for it.
    try {
        return particles->SpawnParticle(Particles_Manager::PARTICLE_BUMPER_FEEDBACK, position);
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

// --- GenericRedirectingCollider ---

core::Vector3 GenericRedirectingCollider::Up(const engine::Ref<engine::Transform>& t) const {
    // A missing child falls back to the zone's own up direction. The mirroring is applied here
    // because Start reverses refVector too; AcceptsFunnel compares the two and needs both turned
    // the same way.
    const core::Vector3 up = t ? t->up() : transform()->up();
    return isNegativeParentScale ? -up : up;
}

void GenericRedirectingCollider::Start() {
    // References that are already set are kept, and only empty ones are looked up by name. This
    // has to come before CheckGraphics and the computation of refVector, which read them.
    if (!Funel1) {
        Funel1 = transform()->Find("Funel1");
    }
    if (!Funel2) {
        Funel2 = transform()->Find("Funel2");
    }
    if (!RepositioningPoint) {
        RepositioningPoint = transform()->Find("RepositioningPoint");
    }
    if (!picture) {
        picture = transform()->Find("Picture");
    }
    if (!picture && showGraphicsCollider && useScaleFeedback) {
        engine::WarnMissingPiece(gameObject(), "child \"Picture\" (the zone's picture)");
    }
    CheckGraphics();
    const core::Vector3 u1 = Funel1 ? Funel1->up() : core::Vector3{};
    const core::Vector3 u2 = Funel2 ? Funel2->up() : core::Vector3{};
    // Points away from the opening between the funnels: up directions (1, 0) and (0, 1) give (-1,
    // -1). AcceptsFunnel measures its angles from here.
    refVector = -(u1 + u2);
    if (isNegativeParentScale) {
        refVector = -refVector;
    }
    if (picture) {
        // The size at rest is taken before a pulse is started. SetSize multiplies it, so a value
        // read in the middle of a pulse would change the picture's size for good.
        Width_Height_Image = picture->localScale();
    }
    const Round_Manager* rounds = Round_Manager::instance.get();
    // From the second round on the zone starts with its collider off and waits for the push-back
    // checker; while the counter is 1 it works at once.
    if (showGraphicsCollider && useScaleFeedback && rounds != nullptr && rounds->roundCounter > 1) {
        StartCoroutine(PushBackBeforeActivating());
    }
    if (GetComponent<BoostBumper>() != nullptr) {
        // The configured bonus replaces the member's value, which serves as the fallback.
        speedFlatBonus = MatchDefines::Float("BOOSTER_SPEED_LEVEL_1", speedFlatBonus);
    }
}

// Only the drawing components are switched, not their objects, so hidden funnels and a hidden
// repositioning point still supply directions and positions.
void GenericRedirectingCollider::CheckGraphics() {
    const auto show = [](const engine::Ref<engine::Transform>& t, bool shown) {
        if (t) {
            if (auto* image = t->gameObject()->GetComponent<engine::Image>()) {
                image->SetEnabled(shown);
            }
        }
    };
    show(Funel1, showGraphicsFunels);
    show(Funel2, showGraphicsFunels);
    show(RepositioningPoint, showGraphicsRepositioningPoint);
    if (picture) {
        engine::GameObject* shown = picture->gameObject();
        if (auto* image = shown->GetComponent<engine::Image>()) {
            image->SetEnabled(showGraphicsCollider);
        }
        if (auto* sprite = shown->GetComponent<engine::SpriteRenderer>()) {
            sprite->SetEnabled(showGraphicsCollider);
        }
    }
}

// Accepts a hero who comes from the wedge between the two up directions, which is why the velocity
// is negated. With ups (1, 0) and (0, 1), refVector is (-1, -1), a1 and a2 are 135 degrees and
// between is 90, so a must be at least 135. A hero flying along (-1, -1) gives a = 180 and passes;
// one flying along (1, 0) gives 45 and is refused.
bool GenericRedirectingCollider::AcceptsFunnel(core::Vector2 velocity) const {
    const core::Vector2 ref = core::Vector2(refVector);
    const core::Vector2 u1 = core::Vector2(Up(Funel1));
    const core::Vector2 u2 = core::Vector2(Up(Funel2));
    const float a = core::Vector2::Angle(ref, -velocity);
    const float a1 = core::Vector2::Angle(ref, u1);
    const float a2 = core::Vector2::Angle(ref, u2);
    const float between = core::Vector2::Angle(u1, u2);
    return (a >= a1 && a <= a1 + between) || (a >= a2 && a <= a2 + between);
}

bool GenericRedirectingCollider::RedirectHero(HeroScript& hero) {
    engine::Rigidbody2D* body = hero.RigidbodyHero();
    // A hero out of the simulation (the waiting side's, one held in place, one played back
    // from its samples) is moved by its placement only: given a speed, its kinematic body would
    // sail on through the arena's walls, which meet dynamic bodies only.
    if (body == nullptr || !InSimulation(*body)) {
        return false;
    }
    // The entry velocity is kept, since the steps below overwrite the body's velocity but compute
    // their speeds from this one.
    const core::Vector2 v = body->velocity();
    // The minimum itself is not enough: with 150 required, a hero at exactly 150 is left alone.
    if (useMinimumVelocityRequired && v.magnitude() <= minimumVelocityRequired) {
        return false;
    }
    if (useFunel && !AcceptsFunnel(v)) {
        return false;
    }
    const core::Vector2 pointUp =
        core::Vector2(RepositioningPoint ? RepositioningPoint->up() : transform()->up());
    // Only the direction changes here: a hero entering at (300, 400) leaves at speed 500 along the
    // point's up direction. Without a point he stays where he is and takes the zone's up
    // direction.
    if (useRepositioning) {
        if (RepositioningPoint) {
            body->SetPosition(core::Vector2(RepositioningPoint->position()));
        }
        core::Vector2 out = pointUp * v.magnitude();
        if (isNegativeParentScale) {
            out = -out;
        }
        body->SetVelocity(out);
    }
    if (useSpeedMultiplier) {
        // The cap shortens the vector and keeps its direction: (600, 0) times 4 is 2400 long and
        // becomes (1800, 0) under a cap of 1800.
        const core::Vector2 w = v * speedMultiplier;
        body->SetVelocity(w.normalized() * std::min(w.magnitude(), SpeedCap()));
    }
    if (useSpeedFlatBonus) {
        // With a bonus of 200 and a cap of 1800, an entry at 500 leaves at 700 and one at 1700
        // leaves at 1800, not 1900.
        const float s = std::min(v.magnitude() + speedFlatBonus, SpeedCap());
        const core::Vector2 current = body->velocity();
        // The direction is read from the body, not from v, so that a repositioning done above
        // survives. A body at rest has no direction to normalise, and the up direction stands in.
        const core::Vector2 direction =
            current.magnitude() > 0.0f ? current.normalized() : pointUp.normalized();
        body->SetVelocity(direction * s);
    }
    const char* sound = "AudioS Slider";
    // The boost sound goes with the pulse; a zone without a pulse keeps the slider sound.
    if (useScaleFeedback && showGraphicsCollider) {
        StartCoroutine(ScaleVariation_OnCollide());
        sound = "AudioS Boost";
    }
    if (useSoundFeedback) {
        PlaySound(sound);
    }
    if (heroRotationSpikesRate > 0.0f) {
        GiveSliderTrail(hero);
    }
    return true;
}

void GenericRedirectingCollider::GiveSliderTrail(HeroScript& hero) {
    // A slider on an obstacle holds the hero for the trail's time: the hero's bounces off that
    // obstacle meanwhile do not damage it. The hold ends on both clients, trail or not.
    engine::Transform* parent = transform()->parent();
    if (auto* obstacle = parent != nullptr
                             ? parent->gameObject()->GetComponent<CollidableObstacle>()
                             : nullptr) {
        obstacle->heroTakingSlider = engine::Ref<HeroScript>(&hero);
        // The lambda captures nothing and takes both references as parameters: parameters are
        // copied into the coroutine's frame, while captures would sit in a temporary closure that
        // is gone when the wait ends.
        obstacle->StartCoroutine([](engine::Ref<CollidableObstacle> held,
                                    engine::Ref<HeroScript> rider) -> engine::Routine {
            co_await engine::WaitForSeconds(kSliderTrailTime);
            // The obstacle may be gone after the wait, or another hero may have taken the slider.
            // If A enters at 0 s and B at 0.3 s, A's timer finds B at 0.5 s and leaves the hold to
            // B's own timer.
            if (held && held->heroTakingSlider.get() == rider.get()) {
                held->heroTakingSlider = {};
            }
        }(engine::Ref<CollidableObstacle>(obstacle), engine::Ref<HeroScript>(&hero)));
    }
    Prefabs_Container* pools = Prefabs_Container::instance.get();
    engine::Transform* effects =
        hero.transform()->Find("Animated_Graphics_Container/Animated_Graphics/SpellEffect");
    // The trail appears only on the client whose turn it is. The hold above has to stay ahead of
    // this return, or the other client would not get it.
    if (pools == nullptr || effects == nullptr || !ArenaSession::IsLocalTurn()) {
        return;
    }
    engine::GameObject* trail =
        pools->GetGO(Prefabs_Container::PREFAB_TRAIL_SLIDERS, hero.transform()->position(),
                     core::Quaternion::identity());
    if (trail == nullptr) {
        return;
    }
    trail->SetName("TrailSliders");
    // Hung under the hero's effect node, the trail follows him; the routine that hides it runs on
    // the hero, not on the zone.
    trail->transform()->SetParent(effects);
    hero.StartCoroutine(hero.HideTrailSlidersAfterDelay(kSliderTrailTime, trail, nullptr));
}

void GenericRedirectingCollider::OnTriggerEnter2D(engine::Collider2D* other) {
    // A hero is handled first and whatever the arrow's state, so a passage works while nobody
    // aims.
    if (HeroScript* hero = HeroOf(other)) {
        RedirectHero(*hero);
        return;
    }
    if (other == nullptr) {
        return;
    }
    // A pulse already running fails this test, so a further arrow entry does not start a second
    // routine on the same picture.
    const bool pulses =
        useScaleFeedback && showGraphicsCollider && !scaleVariationActive && SelectedHeroMayAim();
    HeroArrow* arrow = Arrow();
    if (pulses && arrow != nullptr && other->CompareTag("HERO_ARROW") && !ArrowHidden()) {
        arrow->AddBoosterToList(gameObject());
        if (auto* own = GetComponent<engine::Collider2D>()) {
            arrow->AddColliderToList(own);
        }
        StartCoroutine(ScaleVariation_HeroArrow());
        // An effect still held is kept, so a zone has at most one at a time.
        if (!particleBumper) {
            particleBumper = SpawnFeedback(transform()->position());
        }
        return;
    }
    if (pulses && arrow != nullptr && other->CompareTag("INFORMATION_LINE")) {
        if (auto* own = GetComponent<engine::Collider2D>()) {
            arrow->AddColliderToInformationList(own);
        }
    }
}

void GenericRedirectingCollider::OnTriggerExit2D(engine::Collider2D* other) {
    HeroArrow* arrow = Arrow();
    if (other == nullptr || arrow == nullptr || !scaleVariationActive) {
        return;
    }
    auto* own = GetComponent<engine::Collider2D>();
    if (other->CompareTag("HERO_ARROW")) {
        arrow->RemoveBoosterFromList(gameObject());
        if (own != nullptr) {
            arrow->RemoveColliderToList(own);
        }
        // Clearing the flag ends the routine only when it next resumes, so the size is put back
        // here without waiting for that frame.
        scaleVariationActive = false;
        SetSize(1.0f);
        if (particleBumper) {
            particleBumper->SetActive(false);
            // The reference is dropped along with the effect, so the next arrow entry asks for a
            // new one.
            particleBumper.reset();
        }
    } else if (other->CompareTag("INFORMATION_LINE") && own != nullptr) {
        arrow->RemoveColliderFromInformationList(own);
    }
}

// Ends the pulse the way an arrow exit does, but leaves the arrow's lists untouched.
void GenericRedirectingCollider::HeroArrowDesactivated_CallBack() {
    scaleVariationActive = false;
    SetSize(1.0f);
    if (particleBumper) {
        particleBumper->SetActive(false);
        particleBumper.reset();
    }
}

// Counterpart of PushBackBeforeActivating, which switches the collider off.
void GenericRedirectingCollider::ActivateCollider() {
    if (auto* own = GetComponent<engine::Collider2D>()) {
        own->SetEnabled(true);
    }
}

// The factor is relative to the size at rest, so 1 restores the picture whatever scale it was
// given.
void GenericRedirectingCollider::SetSize(float factor) {
    if (picture) {
        picture->SetLocalScale(Width_Height_Image * factor);
    }
}

// Runs until scaleVariationActive is cleared. The picture grows from 1 to 3 times its size while t
// goes from 0 to 1, then shrinks back; at a scaleVariationSpeed of 4 each direction takes about a
// quarter of a second.
engine::Routine GenericRedirectingCollider::ScaleVariation_HeroArrow() {
    scaleVariationActive = true;
    float t = 0.0f;
    bool growing = true;
    while (scaleVariationActive) {
        SetSize(growing ? 1.0f + 2.0f * t : 3.0f - 2.0f * t);
        if (t < 1.0f) {
            t += engine::Time::deltaTime() * scaleVariationSpeed;
        } else {
            t = 0.0f;
            growing = !growing;
        }
        co_await engine::NextFrame();
    }
    SetSize(1.0f);
}

// One growth to 3 times the size and one return, each about 1/15 s long. Clamping t keeps a long
// frame from overshooting: a t of 1.4 still gives 3 on the way up and exactly 1 at the end. The
// routine leaves scaleVariationActive alone, so a hero's passage does not count as an arrow pulse.
engine::Routine GenericRedirectingCollider::ScaleVariation_OnCollide() {
    float t = 0.0f;
    bool growing = true;
    for (;;) {
        SetSize(growing ? 1.0f + 2.0f * std::min(t, 1.0f) : 3.0f - 2.0f * std::min(t, 1.0f));
        if (t < 1.0f) {
            t += engine::Time::deltaTime() * kCollideScaleRate;
        } else if (growing) {
            t = 0.0f;
            growing = false;
        } else {
            break;
        }
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
}

engine::Routine GenericRedirectingCollider::PushBackBeforeActivating() {
    // With the collider off the zone redirects nobody until the checker reports back through
    // OnRespawnCheckerDone.
    if (auto* own = GetComponent<engine::Collider2D>()) {
        own->SetEnabled(false);
    }
    engine::GameObject* checkerObject = engine::GameObject::Create("RedirectRespawn_Checker");
    checkerObject->transform()->SetPosition(transform()->position());
    auto* checker = checkerObject->AddComponent<HeroRespawn_Checker>();
    checker->InitRespawnChecker(GameConstants::PLAYER_ID::NEUTRAL, gameObject(),
                                static_cast<float>(MatchDefines::Int("PUSHBACK_JUNGLE", 0)),
                                transform()->position());
    co_await engine::NextFrame();
}

// Registers the settings only; the child references, refVector and the size at rest are worked out
// in Start.
void GenericRedirectingCollider::Register() {
    using G = GenericRedirectingCollider;
    engine::ComponentRegistry::Register<G>("GenericRedirectingCollider")
        .Member("useFunel", &G::useFunel)
        .Member("useRepositioning", &G::useRepositioning)
        .Member("showGraphicsCollider", &G::showGraphicsCollider)
        .Member("showGraphicsFunels", &G::showGraphicsFunels)
        .Member("showGraphicsRepositioningPoint", &G::showGraphicsRepositioningPoint)
        .Member("isNegativeParentScale", &G::isNegativeParentScale)
        .Member("useSpeedMultiplier", &G::useSpeedMultiplier)
        .Member("speedMultiplier", &G::speedMultiplier)
        .Member("useSpeedFlatBonus", &G::useSpeedFlatBonus)
        .Member("speedFlatBonus", &G::speedFlatBonus)
        .Member("useMinimumVelocityRequired", &G::useMinimumVelocityRequired)
        .Member("minimumVelocityRequired", &G::minimumVelocityRequired)
        .Member("useScaleFeedback", &G::useScaleFeedback)
        .Member("scaleVariationSpeed", &G::scaleVariationSpeed)
        .Member("useSoundFeedback", &G::useSoundFeedback)
        .Member("heroRotationSpikesRate", &G::heroRotationSpikesRate);
}

// --- RedirectingColliderEdge ---

RedirectingCollider* RedirectingColliderEdge::Parent() const {
    // An edge finds its redirector only as its direct child; deeper in the hierarchy it would get
    // null and its arrow contacts would start no pulse.
    engine::Transform* parent = transform()->parent();
    return parent != nullptr ? parent->gameObject()->GetComponent<RedirectingCollider>() : nullptr;
}

void RedirectingColliderEdge::set_isCollidingArrow(bool value) {
    if (ArrowHidden()) {
        return;
    }
    isCollidingArrow_ = value;
    // Only the false case asks for a new check here; OnTriggerEnter2D sets the field itself and
    // makes its own call.
    if (!value) {
        if (RedirectingCollider* parent = Parent()) {
            parent->CheckScaleVariation(this);
        }
    }
}

void RedirectingColliderEdge::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other == nullptr) {
        return;
    }
    if (HeroScript* hero = HeroOf(other)) {
        // The flag is set before the broadcast because a redirection clears the edges' flags; set
        // afterwards, it would outlive the redirection it caused.
        isCollidingHero = true;
        Messenger::Broadcast(MatchEvents::ON_ENTER_EDGE, this, hero->gameObject());
        return;
    }
    HeroArrow* arrow = Arrow();
    auto* own = GetComponent<engine::Collider2D>();
    if (other->CompareTag("HERO_ARROW") && arrow != nullptr) {
        if (own != nullptr) {
            arrow->AddColliderToList(own);
        }
        // The flag has to be set before the check, which reads it to tell an arrival from a
        // departure.
        isCollidingArrow_ = true;
        if (RedirectingCollider* parent = Parent()) {
            parent->CheckScaleVariation(this);
        }
    } else if (other->CompareTag("INFORMATION_LINE") && arrow != nullptr && own != nullptr &&
               SelectedHeroMayAim()) {
        arrow->AddColliderToInformationList(own);
    }
}

void RedirectingColliderEdge::OnTriggerExit2D(engine::Collider2D* other) {
    if (other == nullptr) {
        return;
    }
    if (HeroOf(other) != nullptr) {
        // An edge counts only while the hero touches it, so one he left before reaching the next
        // takes no part in a redirection.
        isCollidingHero = false;
        return;
    }
    HeroArrow* arrow = Arrow();
    auto* own = GetComponent<engine::Collider2D>();
    if (other->CompareTag("HERO_ARROW")) {
        if (arrow != nullptr && own != nullptr) {
            arrow->RemoveColliderToList(own);
        }
        set_isCollidingArrow(false);
    } else if (other->CompareTag("INFORMATION_LINE") && arrow != nullptr && own != nullptr) {
        arrow->RemoveColliderFromInformationList(own);
    }
}

void RedirectingColliderEdge::Register() {
    using E = RedirectingColliderEdge;
    engine::ComponentRegistry::Register<E>("RedirectingColliderEdge").Member("type", &E::type);
}

// --- RedirectingCollider ---

void RedirectingCollider::Start() {
    edges.clear();
    // A child without the edge component leaves an empty reference in its slot. The positions
    // matter to CheckScaleVariation, so the slot is kept and users of the list test each entry.
    for (int32_t i = 0; i < 4 && i < transform()->childCount(); ++i) {
        edges.emplace_back(
            transform()->GetChild(i)->gameObject()->GetComponent<RedirectingColliderEdge>());
    }
    if (!picture) {
        picture = transform()->Find("Picture");
    }
    if (!picture) {
        engine::WarnMissingPiece(gameObject(), "child \"Picture\" (the redirector's picture)");
    }
    // The flag keeps a repeated Start from listening twice, which would handle each entry twice.
    if (!subscribed_) {
        Messenger::AddListener(MatchEvents::ON_ENTER_EDGE, this, &RedirectingCollider::OnEnterEdge);
        subscribed_ = true;
    }
}

void RedirectingCollider::OnDestroy() {
    // The listener is removed with the object, so the bus does not call into a destroyed
    // redirector.
    if (subscribed_) {
        Messenger::RemoveListener(MatchEvents::ON_ENTER_EDGE, this,
                                  &RedirectingCollider::OnEnterEdge);
        subscribed_ = false;
    }
}

// Callers rule out a null edge first, because an empty slot in the list would match it.
bool RedirectingCollider::OwnsEdge(const RedirectingColliderEdge* edge) const {
    return std::any_of(edges.begin(), edges.end(),
                       [edge](const auto& own) { return own.get() == edge; });
}

void RedirectingCollider::OnEnterEdge(RedirectingColliderEdge* edge, engine::GameObject* entering) {
    if (edge == nullptr || entering == nullptr) {
        return;
    }
    if (entering->CompareTag("HERO")) {
        HeroScript* hero = entering->GetComponent<HeroScript>();
        if (hero == nullptr) {
            return;
        }
        // A redirection clears every edge's flag, so at most the first match redirects.
        for (const auto& own : edges) {
            // The entered edge is skipped, since its own flag is already set and would match
            // itself. A hero still on one horizontal edge who enters the other is redirected;
            // entering a vertical edge instead does nothing unless the other vertical one is
            // touched too.
            if (own && own.get() != edge && own->isCollidingHero && own->type == edge->type) {
                RedirectHero(*hero);
            }
        }
    } else if (entering->CompareTag("HERO_ARROW") && OwnsEdge(edge)) {
        CheckScaleVariation(edge);
    }
}

void RedirectingCollider::RedirectHero(HeroScript& hero) {
    if (engine::Rigidbody2D* body = hero.RigidbodyHero()) {
        const float speed = body->velocity().magnitude();
        // The entry direction is dropped and only the speed is kept: 400 on entry with a
        // bonus_speed of 500 leaves at 900 along the up direction.
        body->SetVelocity(core::Vector2(transform()->up()) * (bonus_speed + speed));
    }
    // Without this clearing, the next edge the hero crosses on his way out could pair with an old
    // flag and redirect him again.
    for (const auto& own : edges) {
        if (own) {
            own->isCollidingHero = false;
        }
    }
    StartCoroutine(ScaleVariation_OnCollide());
}

// Handles both arrival and departure of the arrow, told apart by the edge's own flag. Edges of
// other redirectors are ignored.
void RedirectingCollider::CheckScaleVariation(RedirectingColliderEdge* edge) {
    if (edge == nullptr || !OwnsEdge(edge)) {
        return;
    }
    const auto touches = [this](size_t i) {
        return i < edges.size() && edges[i] && edges[i]->isCollidingArrow();
    };
    if (!edge->isCollidingArrow()) {
        // The pulse goes on while a full pair is still touched. Pairs are taken by position here,
        // 0 with 1 and 2 with 3, but by type below, so the first two children have to share one
        // type and the next two the other.
        if ((touches(0) && touches(1)) || (touches(2) && touches(3))) {
            return;
        }
        scaleVariationActive = false;
        SetSize(1.0f);
        return;
    }
    // An arrival starts the pulse only if another edge of the same type is touched as well; a
    // single touched edge is not enough.
    for (const auto& own : edges) {
        if (own && own.get() != edge && own->isCollidingArrow() && own->type == edge->type &&
            !scaleVariationActive) {
            StartCoroutine(ScaleVariation_HeroArrow());
        }
    }
}

// Swings the picture between 1 and 2 times its size until CheckScaleVariation clears the flag. At
// a ScaleVariationSpeed of 8 each direction takes about 1/8 s. The size is not reset at the end,
// as CheckScaleVariation has already done it.
engine::Routine RedirectingCollider::ScaleVariation_HeroArrow() {
    scaleVariationActive = true;
    float t = 0.0f;
    bool growing = true;
    while (scaleVariationActive) {
        SetSize(growing ? 1.0f + t : 2.0f - t);
        t += engine::Time::deltaTime() * ScaleVariationSpeed;
        // The reset comes before the next SetSize, so t stays below 1 there and the factor stays
        // between 1 and 2.
        if (t >= 1.0f) {
            t = 0.0f;
            growing = !growing;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine RedirectingCollider::ScaleVariation_OnCollide() {
    for (float t = 0.0f; t < 2.0f; t += engine::Time::deltaTime() * 15.0f) {
        SetSize(t < 1.0f ? 1.0f + t : 3.0f - t);
        co_await engine::NextFrame();
    }
    // The loop seldom stops exactly at rest: after a last step at t = 1.75 the picture would stay
    // at 1.25.
    SetSize(1.0f);
}

void RedirectingCollider::SetSize(float factor) {
    if (picture) {
        // The factor is the scale itself, so this picture is expected to rest at 1; depth is left
        // at 1.
        picture->SetLocalScale({factor, factor, 1.0f});
    }
}

void RedirectingCollider::Register() {
    using R = RedirectingCollider;
    // The edges are not registered, as Start rebuilds them from the children.
    engine::ComponentRegistry::Register<R>("RedirectingCollider")
        .Member("bonus_speed", &R::bonus_speed)
        .Member("ScaleVariationSpeed", &R::ScaleVariationSpeed);
}
