#include "match/heroes/HeroArrow.h"

#include <algorithm>
#include <cmath>

#include "core/Mathf.h"
#include "engine/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "match/heroes/HeroArrowCloseCollisionDetector.h"
#include "match/heroes/HeroArrowHost.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/HeroVisionHooks.h"
#include "match/session/GameFunctionsController.h"
#include "ui/effects/FixScale.h"

namespace {

// Layer 17 is never part of a hero's cast.
constexpr int32_t kNeverCastLayer = 17;

// Null is ignored and an item is held at most once, so repeated enter reports are undone by a
// single leave report.
template <class T>
void AddOnce(std::vector<engine::Ref<T>>& list, T* item) {
    if (item == nullptr) {
        return;
    }
    const bool listed = std::any_of(list.begin(), list.end(), [item](const engine::Ref<T>& held) {
        return held.get() == item;
    });
    if (!listed) {
        list.emplace_back(item);
    }
}

template <class T>
void RemoveOnce(std::vector<engine::Ref<T>>& list, T* item) {
    const auto at = std::find_if(list.begin(), list.end(),
                                 [item](const engine::Ref<T>& held) { return held.get() == item; });
    if (at != list.end()) {
        list.erase(at);
    }
}

// Puts a child of the arrow back onto the arrow's axis, keeping its distance along it.
void OntoAxis(engine::Transform& child) {
    const core::Vector3 local = child.localPosition();
    child.SetLocalPosition({0.0f, local.y, 0.0f});
}

}  // namespace

// Finds the parts once, by child name. A missing child, or one without the wanted component,
// leaves its reference empty, and the methods that use it skip that step.
void HeroArrow::Awake() {
    if (engine::Transform* borders = transformArrowBorders.get()) {
        bodyRect_ =
            engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(borders));
        if (engine::Transform* fill = borders->Find("MoveSpeedIndicator")) {
            moveSpeedIndicator_ = engine::Ref<engine::GameObject>(fill->gameObject());
            speedIndicatorRect_ =
                engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(fill));
        }
    }
    if (engine::Transform* gauge = transform()->Find("SpeedIndicator")) {
        speedIndicator_ = engine::Ref<engine::GameObject>(gauge->gameObject());
        speedIndicatorFixScale_ =
            engine::Ref<FixScale>(gauge->gameObject()->GetComponent<FixScale>());
    }
    if (engine::Transform* detector = transform()->Find("CloseCollisionDetector")) {
        detector_ = engine::Ref<HeroArrowCloseCollisionDetector>(
            detector->gameObject()->GetComponent<HeroArrowCloseCollisionDetector>());
    }
    if (!arrowBoxCollider) {
        arrowBoxCollider =
            engine::Ref<engine::BoxCollider2D>(gameObject()->GetComponent<engine::BoxCollider2D>());
    }
}

// LayoutBody rewrites the borders' scale from this record every frame, so it must be taken before
// that starts; otherwise a scale already divided would be divided again.
void HeroArrow::Start() {
    if (const engine::Transform* borders = transformArrowBorders.get()) {
        startBordersLocalScale = borders->localScale();
    }
}

HeroArrowCloseCollisionDetector* HeroArrow::closeCollisionDetector() const {
    return detector_.get();
}

core::Vector2 HeroArrow::Position2D() const {
    return core::Vector2(transform()->position());
}

// Gives the image of the fill under the borders, not that of the arrow's SpeedIndicator child. The
// search by name covers a call made before Awake has cached the fill.
engine::Image* HeroArrow::SpeedIndicator() const {
    engine::GameObject* fill = moveSpeedIndicator_.get();
    if (fill == nullptr) {
        if (engine::Transform* borders = transformArrowBorders.get()) {
            if (engine::Transform* found = borders->Find("MoveSpeedIndicator")) {
                fill = found->gameObject();
            }
        }
    }
    return fill == nullptr ? nullptr : fill->GetComponent<engine::Image>();
}

void HeroArrow::LateUpdate() {
    HeroArrowHost* host = HeroArrowHost::Required("HeroArrow");
    HeroScript* hero = host != nullptr ? host->SelectedHero() : nullptr;
    if (hero == nullptr) {
        return;
    }
    // The order matters: LayoutBody works with the body length PlaceProjection set in an earlier
    // frame, Predict must renew hitMiddle before PlaceProjection reads it, and FeedShooterVision
    // needs both the box and the circle in place.
    LayoutBody();
    Predict(*hero);
    PlaceProjection();
    FeedShooterVision(*hero);
}

void HeroArrow::LayoutBody() {
    const core::Vector3& scale = transform()->localScale();
    if (engine::Transform* borders = transformArrowBorders.get();
        borders != nullptr && scale.y != 0.0f) {
        // Cancels the arrow's stretch: at an arrow scale of 2 and a start scale of 1 the borders
        // get 0.5, so their visible length depends on the size PlaceProjection sets.
        borders->SetLocalScale(
            {startBordersLocalScale.x, startBordersLocalScale.y / scale.y, 1.0f});
    }
    if (engine::GameObject* fill = moveSpeedIndicator_.get()) {
        fill->transform()->SetLocalScale({1.1f, 1.0f, 1.0f});
    }
    // The projection circle's picture keeps its own size however the arrow is stretched.
    if (engine::Transform* circle = transformHeroProjection.get();
        circle != nullptr && scale.x != 0.0f && scale.y != 0.0f) {
        if (engine::Transform* picture = circle->Find("Projection_Picture")) {
            picture->SetLocalScale({1.0f / scale.x, 1.0f / scale.y, 1.0f});
        }
    }
    if (FixScale* fixed = speedIndicatorFixScale_.get()) {
        fixed->fixedScaleX = scale.x;
    }
    engine::BoxCollider2D* box = arrowBoxCollider.get();
    const engine::RectTransform* body = bodyRect_.get();
    if (box != nullptr && body != nullptr) {
        // Uses the borders' scale set just above, so the height is in the arrow's own units. Half
        // of it as offset starts the box at the arrow's origin: height 100 gets offset 50 and
        // spans 0 to 100.
        const float height = std::min(kMaxBoxHeight, body->sizeDelta().y * body->localScale().y);
        box->SetSize({box->size().x, height});
        box->SetOffset({0.0f, height / 2.0f});
    }
}

int32_t HeroArrow::HeroCastMask(const HeroScript& hero) {
    return MaskOfLayersMeeting(hero.gameObject()->layer()) & ~(1 << kNeverCastLayer);
}

// Sweeps the hero's own circle along the arrow to find what it would meet. The reach is the
// distance to the arrow's head times the multiplier, or 0 without a head.
void HeroArrow::Predict(HeroScript& hero) {
    const int32_t mask = HeroCastMask(hero);
    float length = 0.0f;
    if (const engine::Transform* head = arrowHeadDummy.get()) {
        length = core::Vector3::Distance(transform()->position(), head->position()) *
                 EnemyArrowLengthMultiplier;
    }
    // The circle's front is one radius ahead of its centre, so the sweep is shortened by that
    // much: a length of 5 with radius 0.5 sweeps 4.5. An arrow shorter than the radius gives 0,
    // not a negative distance.
    const float radius = hero.ColliderRadius() * hero.transform()->localScale().x;
    const core::Vector2 direction = core::Vector2(transform()->up()).normalized();
    // Triggers are left out: the hero's own vision and visibility circles would come first.
    const std::vector<engine::RaycastHit2D> hits = engine::Physics2D::CircleCastAll(
        core::Vector2(hero.transform()->position()), radius, direction,
        std::max(length - radius, 0.0f), mask, engine::QueryTriggers::Ignore);
    const std::vector<PotentialCollision> candidates =
        BuildPotentialCollisions(Position2D(), radius, nullptr, &hits);
    // Replaced at each prediction; with no valid candidate it holds no collider, which
    // PlaceProjection reads as no contact.
    hitMiddle = SelectRaycastHit_CloseAndValid(candidates, direction);
}

// Joins overlaps and cast hits into one list, overlaps first; either source may be null. The order
// within each is kept, and it decides which candidate the selection meets first.
std::vector<HeroArrow::PotentialCollision> HeroArrow::BuildPotentialCollisions(
    core::Vector2 referencePosition, float referenceRadius,
    const std::vector<engine::Collider2D*>* overlapingColliders,
    const std::vector<engine::RaycastHit2D>* castHits) {
    std::vector<PotentialCollision> out;
    if (overlapingColliders != nullptr) {
        for (engine::Collider2D* collider : *overlapingColliders) {
            if (collider == nullptr) {
                continue;
            }
            // An overlap brings no contact point, so one is put on the reference circle facing the
            // collider's position: from the origin with radius 1, a collider at (3, 4) gives (0.6,
            // 0.8).
            const core::Vector2 towards =
                (core::Vector2(collider->transform()->position()) - referencePosition).normalized();
            out.emplace_back(referencePosition + towards * referenceRadius, collider,
                             referenceRadius);
        }
    }
    if (castHits != nullptr) {
        for (const engine::RaycastHit2D& hit : *castHits) {
            out.emplace_back(hit.point, hit.collider.get(), hit.distance);
        }
    }
    return out;
}

// Returns the first candidate that passes, without comparing distances, so the result depends on
// the order of the list.
HeroArrow::PotentialCollision HeroArrow::SelectRaycastHit_CloseAndValid(
    const std::vector<PotentialCollision>& potentialCollisions, core::Vector2 direction) const {
    HeroArrowHost* host = HeroArrowHost::Required("HeroArrow");
    const HeroScript* selected = host != nullptr ? host->SelectedHero() : nullptr;
    const core::Vector2 origin = Position2D();
    for (const PotentialCollision& candidate : potentialCollisions) {
        engine::Collider2D* collider = candidate.Collider.get();
        if (collider == nullptr) {
            continue;
        }
        const core::Vector2 towards = (candidate.Point - origin).normalized();
        if (core::Vector2::Angle(direction, towards) > kMaxContactAngle) {
            continue;
        }
        if (!collider->gameObject()->CompareTag("HERO")) {
            return candidate;
        }
        const HeroScript* touched = collider->gameObject()->GetComponent<HeroScript>();
        if (touched == nullptr) {
            return candidate;
        }
        // Teammates stop the arrow like obstacles, with no visibility check. The selected hero
        // itself is passed over, since the sweep starts at its own position.
        if (selected != nullptr && touched->GetOwner() == selected->GetOwner()) {
            if (touched != selected) {
                return candidate;
            }
            continue;
        }
        // An enemy the local player cannot see is looked through.
        if (touched->CheckVisivility()) {
            return candidate;
        }
    }
    return PotentialCollision{};
}

// Ends the arrow at a target when there is one, the first live booster going before a cast
// contact, and at its head otherwise. Without a target the circle stays where it was and the speed
// fill is hidden.
void HeroArrow::PlaceProjection() {
    engine::Transform* circle = transformHeroProjection.get();
    engine::RectTransform* body = bodyRect_.get();
    const float arrowScaleY = transform()->localScale().y;
    const float startY = startBordersLocalScale.y == 0.0f ? 1.0f : startBordersLocalScale.y;
    engine::GameObject* booster = nullptr;
    for (const auto& listed : listBoostersColliding) {
        if ((booster = listed.get()) != nullptr) {
            break;
        }
    }
    const bool hasContact = hitMiddle.Collider.get() != nullptr;
    if (circle != nullptr && (booster != nullptr || hasContact)) {
        const core::Vector3 target =
            booster != nullptr
                ? booster->transform()->position()
                : core::Vector3{hitMiddle.Point.x, hitMiddle.Point.y, circle->position().z};
        // The world position is set first, then the sideways part is removed in local space; the
        // body length below is read from the y that remains.
        circle->SetPosition(target);
        OntoAxis(*circle);
        const float circleScaleY = circle->localScale().y == 0.0f ? 1.0f : circle->localScale().y;
        if (body != nullptr) {
            // Turns the circle's local y into the borders' units: 100 at arrow scale 2, circle
            // scale 1 and start scale 1 gives 200, with the minimum height as floor.
            body->SetSizeDelta(
                {kBodyWidth, std::max(kBodyMinHeight, circle->localPosition().y *
                                                          (arrowScaleY / circleScaleY) / startY)});
        }
        if (engine::GameObject* fill = moveSpeedIndicator_.get()) {
            fill->SetActive(true);
        }
        return;
    }
    if (engine::GameObject* fill = moveSpeedIndicator_.get()) {
        fill->SetActive(false);
    }
    if (body != nullptr) {
        const float tipY = arrowHeadDummy ? arrowHeadDummy->localPosition().y : 0.0f;
        body->SetSizeDelta({kBodyWidth, std::max(kBodyMinHeight, tipY * arrowScaleY / startY)});
    }
}

void HeroArrow::FeedShooterVision(HeroScript& hero) {
    if (!hero.isaShooter) {
        return;
    }
    const engine::BoxCollider2D* box = arrowBoxCollider.get();
    const core::Vector2 offset = box != nullptr ? box->offset() : core::Vector2::zero();
    const core::Vector2 centre =
        core::Vector2(transform()->TransformPoint({offset.x, offset.y, 0.0f}));
    hero.arrowCenter = centre;
    const core::Vector2 heroPosition = core::Vector2(hero.transform()->position());
    const float d = core::Vector2::Distance(centre, heroPosition);
    const float v = hero.visionRadius;
    const core::Vector2 towards = centre - heroPosition;
    // The quarter turn lays a vertical capsule along the arrow: aiming right gives 0 + 90 = 90.
    // Aiming down and left gives -135 + 90 = -45, wrapped to 315.
    float angle = std::atan2(towards.y, towards.x) * core::Mathf::Rad2Deg + 90.0f;
    if (angle < 0.0f) {
        angle += 360.0f;
    }
    core::Vector2 capsuleCentre = centre;
    // Reaches past the hero by v at one end and equally far at the other. With v = 3 and d = 5 the
    // capsule is 3 by 16, so 8 each way from the centre, 5 of them back to the hero.
    core::Vector2 size{v, 2.0f * d + 2.0f * v};
    // A weapon without "Multi" in its name gets an area as wide as it is high, placed at the light
    // when there is one.
    if (hero.FireballWeapon.find("Multi") == std::string::npos) {
        capsuleCentre = Light ? core::Vector2(Light->position()) : centre;
        size = {v, v};
    }
    if (const engine::Transform* circle = transformHeroProjection.get()) {
        // An offset from the hero, not a point in the world, taken from the circle as
        // PlaceProjection left it this frame.
        hero.destination = core::Vector2(circle->position()) - heroPosition;
    }
    hero.UpdateAllVisionCapsuleCollision(capsuleCentre, size, engine::CapsuleDirection2D::Vertical,
                                         angle);
}

// The flag is set even when the routine already runs, so one about to stop goes on instead of a
// second being started. An inactive object starts no routine.
void HeroArrow::LaunchHeroArrow_ShakeProjectionCircle() {
    isShakingCoroutineMustBeRunning = true;
    if (!isShakingCoroutineRunning && gameObject()->activeInHierarchy()) {
        shake_ = StartCoroutine(ShakingHeroProjectionCircle());
    }
}

void HeroArrow::SetIndicatorSize(core::Vector2 size) {
    if (engine::RectTransform* rect = speedIndicatorRect_.get()) {
        rect->SetSizeDelta(size);
        if (engine::RectTransform* head = headArrowPosition.get()) {
            head->SetSizeDelta(size);
        }
    }
}

// elapsed is the share done of one growth or shrinking; at a rate of 2 each takes half a second.
// At the end the two sizes swap and the share restarts at 0, so the size doesn't jump.
engine::Routine HeroArrow::ShakingHeroProjectionCircle() {
    bool growing = true;
    float elapsed = 0.0f;
    isShakingCoroutineRunning = true;
    while (isShakingCoroutineMustBeRunning) {
        const core::Vector2 from = growing ? kIndicatorSize : kIndicatorShakenSize;
        const core::Vector2 to = growing ? kIndicatorShakenSize : kIndicatorSize;
        SetIndicatorSize(core::Vector2::Lerp(from, to, elapsed));
        if (elapsed < 1.0f) {
            elapsed += engine::Time::deltaTime() * kShakeRate;
        } else {
            elapsed = 0.0f;
            growing = !growing;
        }
        co_await engine::NextFrame{};
    }
    SetIndicatorSize(kIndicatorSize);
    isShakingCoroutineRunning = false;
}

void HeroArrow::UpdateArrowImage(int32_t nbMove) {
    engine::RectTransform* body = bodyRect_.get();
    engine::Image* image =
        body != nullptr ? body->gameObject()->GetComponent<engine::Image>() : nullptr;
    if (image != nullptr) {
        image->sprite = nbMove < 2 ? imgSingleMoveArrow : imgMultipleMoveArrow;
    }
}

void HeroArrow::ChangeProjectionCircleColor(bool isAmplitudeMax) {
    engine::Transform* projection = transform()->Find("Hero_Projection");
    engine::Image* image =
        projection != nullptr ? projection->gameObject()->GetComponent<engine::Image>() : nullptr;
    if (image != nullptr) {
        image->color = isAmplitudeMax ? core::Color::red() : core::Color::white();
    }
}

void HeroArrow::AddColliderToList(engine::Collider2D* col) {
    AddOnce(collidersInContact, col);
}
void HeroArrow::RemoveColliderToList(engine::Collider2D* col) {
    RemoveOnce(collidersInContact, col);
}
void HeroArrow::AddColliderToInformationList(engine::Collider2D* col) {
    AddOnce(collidersInContactWithIndicationLine, col);
}
void HeroArrow::RemoveColliderFromInformationList(engine::Collider2D* col) {
    RemoveOnce(collidersInContactWithIndicationLine, col);
}
void HeroArrow::AddTriggerToList(engine::GameObject* obj) {
    AddOnce(listOtherTriggersColliding, obj);
}
void HeroArrow::RemoveTriggerFromList(engine::GameObject* obj) {
    RemoveOnce(listOtherTriggersColliding, obj);
}
// The collider may sit on a child of the arrow, so the arrow is looked for up the parents. A
// hidden arrow lists nothing; without the controller it counts as not hidden.
void HeroArrow::TriggerEnteredByArrow(engine::Collider2D& other, engine::GameObject* trigger) {
    const GameFunctionsController* features = GameFunctionsController::instance.get();
    if (other.CompareTag("HERO_ARROW") && (features == nullptr || !features->IsArrowHidden())) {
        if (auto* arrow = other.GetComponentInParent<HeroArrow>(true)) {
            arrow->AddTriggerToList(trigger);
        }
    }
}
// Leaves out the hidden check: a trigger listed before the arrow was hidden must still come off
// the list.
void HeroArrow::TriggerLeftByArrow(engine::Collider2D* other, engine::GameObject* trigger) {
    if (other != nullptr && other->CompareTag("HERO_ARROW")) {
        if (auto* arrow = other->GetComponentInParent<HeroArrow>(true)) {
            arrow->RemoveTriggerFromList(trigger);
        }
    }
}
void HeroArrow::AddBoosterToList(engine::GameObject* obj) {
    AddOnce(listBoostersColliding, obj);
}
void HeroArrow::RemoveBoosterFromList(engine::GameObject* obj) {
    RemoveOnce(listBoostersColliding, obj);
}

void HeroArrow::ToDoBeforeDesactivation() {
    // The obstacles' highlights, the redirecting zones and the redirector edges the box touches
    // stop; the sliders are told by their own components once they exist. Then the lists are
    // emptied.
    for (const engine::Ref<engine::Collider2D>& held : collidersInContact) {
        engine::Collider2D* touched = held.get();
        if (touched == nullptr) {
            continue;
        }
        if (HeroArrowHost* host = HeroArrowHost::Required("HeroArrow")) {
            host->ArrowLeft(*touched->gameObject());
        }
    }
    // Emptied only after the host has heard of the live contacts, as this list is what names them.
    collidersInContact.clear();
    collidersInContactWithIndicationLine.clear();
    listBoostersColliding.clear();
    listOtherTriggersColliding.clear();
    if (isShakingCoroutineRunning) {
        StopCoroutine(shake_);
    }
    // A routine stopped from outside never reaches its own closing lines, so flags and size are
    // reset here. Left set, the running flag would keep LaunchHeroArrow_ShakeProjectionCircle from
    // starting another.
    isShakingCoroutineRunning = false;
    isShakingCoroutineMustBeRunning = false;
    SetIndicatorSize(kIndicatorSize);
    if (engine::GameObject* gauge = speedIndicator_.get()) {
        gauge->SetActive(false);
    }
    if (engine::Image* indicator = SpeedIndicator()) {
        indicator->SetFillAmount(0.0f);
    }
    if (HeroArrowCloseCollisionDetector* detector = detector_.get()) {
        detector->OnHeroArrowDesactivated();
    }
}

// Registers fields under their names. The references with a trailing underscore are not among
// them, because Awake or the start of the shaking sets them.
void HeroArrow::Register() {
    engine::ComponentRegistry::Register<HeroArrow>("HeroArrow")
        .Member("arrowHeadDummy", &HeroArrow::arrowHeadDummy)
        .Member("transformArrowBorders", &HeroArrow::transformArrowBorders)
        .Member("transformHeroProjection", &HeroArrow::transformHeroProjection)
        .Member("Light", &HeroArrow::Light)
        .Member("indicationLine", &HeroArrow::indicationLine)
        .Member("headArrowPosition", &HeroArrow::headArrowPosition)
        .Member("imgSingleMoveArrow", &HeroArrow::imgSingleMoveArrow)
        .Member("imgMultipleMoveArrow", &HeroArrow::imgMultipleMoveArrow)
        .Member("EnemyArrowLengthMultiplier", &HeroArrow::EnemyArrowLengthMultiplier)
        .Member("arrowBoxCollider", &HeroArrow::arrowBoxCollider);
}
