// The bare bush spots that a spell grows into a side's bush, and the bushes' notice to the
// heroes' spells.
#include <algorithm>
#include <vector>

#include "core/InstalledSlot.h"
#include "core/Statics.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "match/arena/ArenaHost.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/Bush.h"
#include "match/heroes/HeroArrow.h"
#include "match/heroes/HeroScript.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

// Current and Install must use the same key, or an installed object would not be found.
constexpr const char* kSpellsSlot = "BushSpells::installed";

// The list of living spots, filled by Awake and emptied by OnDestroy. Its initializer runs once,
// on the first call, and registers the clearing callback; that callback calls Spots again, so it
// may only run after the initialization has finished.
std::vector<SpellGrowForest_Trigger*>& Spots() {
    static std::vector<SpellGrowForest_Trigger*> spots = [] {
        core::Statics::Register("SpellGrowForest_Trigger::spots", [] { Spots().clear(); });
        return std::vector<SpellGrowForest_Trigger*>();
    }();
    return spots;
}

}  // namespace

void SpellGrowForest_Trigger::Awake() {
    Spots().push_back(this);
    // A spot with an owner from the start appears fully grown, without the Rise animation; a
    // neutral one hides its bush until ActiveBush is called.
    if (startOwner != PLAYER_ID::NEUTRAL) {
        Grow(startOwner);
    } else if (engine::Collider2D* bush = polygonCollider.get()) {
        bush->gameObject()->SetActive(false);
    }
    if (!HasGrown()) {
        ui::SetShown(firefliesGameObject, false);
    }
}

void SpellGrowForest_Trigger::OnDestroy() {
    // Without this, All would keep handing out a pointer to a destroyed spot.
    std::erase(Spots(), this);
}

const std::vector<SpellGrowForest_Trigger*>& SpellGrowForest_Trigger::All() {
    return Spots();
}

// Null when the collider reference is empty or its object carries no Bush, so callers have to
// check.
Bush* SpellGrowForest_Trigger::GrownBush() const {
    const engine::Collider2D* bush = polygonCollider.get();
    return bush != nullptr ? bush->gameObject()->GetComponent<Bush>() : nullptr;
}

// The immediate part of growing, shared by Awake and ActiveBush: it sets the owner and shows the
// objects but leaves scale and colour alone.
void SpellGrowForest_Trigger::Grow(PLAYER_ID side) {
    owner_ = side;
    if (engine::Collider2D* bush = polygonCollider.get()) {
        bush->gameObject()->SetActive(true);
    }
    ui::SetShown(firefliesGameObject, true);
}

void SpellGrowForest_Trigger::ActiveBush(PLAYER_ID side) {
    if (HasGrown() || side == PLAYER_ID::NEUTRAL) {
        return;
    }
    Grow(side);
    // The animation runs on the long-lived host instead of this spot, so it is handed a Ref that
    // can be tested once the spot is gone. Without a host the bush simply appears with no
    // animation.
    if (engine::Behaviour* host = ArenaSession::LongLivedHost()) {
        host->StartCoroutine(Rise(engine::Ref<SpellGrowForest_Trigger>(this)));
    }
}

engine::Routine SpellGrowForest_Trigger::Rise(engine::Ref<SpellGrowForest_Trigger> spot) {
    if (!spot) {
        co_return;
    }
    // A negative scale mirrors the spot on all three axes; the animation then runs from 0 to -1
    // instead of 0 to 1.
    const float sign = spot->isScaleNegative ? -1.0f : 1.0f;
    const core::Vector3 target{sign, sign, sign};
    const Bush* bush = spot->GrownBush();
    engine::Image* picture = bush != nullptr ? bush->bushImage.get() : nullptr;
    // The owner was set by Grow before this routine started; every side other than PLAYER_2 gets
    // the first player's colour.
    core::Color colour = spot->owner_ == PLAYER_ID::PLAYER_2 ? GameConstants::PLAYER_2_COLOR
                                                             : GameConstants::PLAYER_1_COLOR;
    float timer = 0.0f;
    while (spot && timer < kGrowTime) {
        timer += engine::Time::deltaTime();
        // The last frame usually overshoots kGrowTime, and the clamp keeps scale and alpha from
        // passing their full values.
        const float t = std::clamp(timer / kGrowTime, 0.0f, 1.0f);
        spot->transform()->SetLocalScale(target * t);
        if (picture != nullptr) {
            colour.a = t;
            picture->color = colour;
        }
        co_await engine::NextFrame();
    }
    // The spot may have vanished during a wait, hence the new test. Setting the target outright
    // also gives the full scale if the loop never ran.
    if (spot) {
        spot->transform()->SetLocalScale(target);
    }
    if (picture != nullptr) {
        colour.a = 1.0f;
        picture->color = colour;
    }
}

void SpellGrowForest_Trigger::SetBushCanGrow(bool canGrow) {
    engine::Image* marker = imgBushCanGrow.get();
    if (!gameObject()->activeInHierarchy() || marker == nullptr) {
        return;
    }
    // A grown spot never shows the marker, even when asked to, so a request with canGrow true can
    // also turn it off.
    const bool visible = canGrow && !HasGrown();
    // Repeated calls with the same answer stop here, which keeps the animator trigger from being
    // fired again each time.
    if (marker->enabled() == visible) {
        return;
    }
    marker->SetEnabled(visible);
    if (auto* animator = gameObject()->GetComponent<engine::Animator>()) {
        animator->SetTrigger(visible ? "spellGrowForestBushCanGrow" : "spellGrowForestBushFadeOut");
    }
}

void SpellGrowForest_Trigger::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other == nullptr) {
        return;
    }
    if (other->CompareTag("HERO")) {
        engine::Rigidbody2D* body = other->attachedRigidbody();
        engine::GameObject* object = body != nullptr ? body->gameObject() : other->gameObject();
        const HeroScript* hero = object->GetComponent<HeroScript>();
        if (hero != nullptr) {
            if (ArenaHost* host = ArenaHost::Required("SpellGrowForest_Trigger")) {
                host->OnGrowForestTriggerEnter(*hero,
                                               gameObject()->GetComponent<engine::Collider2D>());
            }
        }
        // Anything tagged "HERO" ends here, even without a HeroScript or a host, and is not passed
        // on as an arrow.
        return;
    }
    HeroArrow::TriggerEnteredByArrow(*other, gameObject());
}

void SpellGrowForest_Trigger::OnTriggerExit2D(engine::Collider2D* other) {
    // Unlike the entry above, the exit is not filtered by tag, so colliders of heroes are passed
    // on too.
    HeroArrow::TriggerLeftByArrow(other, gameObject());
}

void SpellGrowForest_Trigger::Register() {
    engine::ComponentRegistry::Register<SpellGrowForest_Trigger>("SpellGrowForest_Trigger")
        .Member("polygonCollider", &SpellGrowForest_Trigger::polygonCollider)
        .Member("startOwner", &SpellGrowForest_Trigger::startOwner)
        .Member("imgBushCanGrow", &SpellGrowForest_Trigger::imgBushCanGrow)
        .Member("isScaleNegative", &SpellGrowForest_Trigger::isScaleNegative)
        .Member("firefliesGameObject", &SpellGrowForest_Trigger::firefliesGameObject);
}

// --- the spells' notice ---

void NoBushSpells::OnBushEnter(HeroScript&, Bush&) {}

// Callers get a usable object in either case: with nothing installed they reach a shared one whose
// OnBushEnter does nothing.
BushSpells& BushSpells::Current() {
    static NoBushSpells none;
    BushSpells* installed = core::InstalledSlot<BushSpells>(kSpellsSlot);
    return installed != nullptr ? *installed : none;
}

void BushSpells::Install(BushSpells* spells) {
    // Only the pointer is stored, so the installed object must outlive its time in the slot;
    // installing null brings back the one that does nothing.
    core::InstalledSlot<BushSpells>(kSpellsSlot) = spells;
}
