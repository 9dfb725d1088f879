// Vision: how many opposing vision colliders see the hero, when it is shown to or hidden from
// the local viewer (a player, or a replay viewer watching one side or both), what a bush
// changes and whether the hero counts as drawn (which decides the feedback shown on it).
#include <algorithm>
#include <string>

#include "core/Statics.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "match/heroes/HeroAbilitiesHost.h"
#include "match/heroes/HeroContactHost.h"
#include "match/heroes/HeroControlHost.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/HeroVisionHooks.h"
#include "match/session/Round_Manager.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

using GAME_MODE = GameConstants::GAME_MODE;
using GORef = engine::Ref<engine::GameObject>;

// Child paths looked up by string from the hero's transform, except kVisionCollider, which is
// looked up on the seer. A renamed object in the hierarchy gives no build error here.
constexpr const char* kVisionImage = "Vision_Image";
constexpr const char* kDeadImage = "DeadImageContainer";
constexpr const char* kShadow = "Shadow";
constexpr const char* kSpellEffect = "Animated_Graphics_Container/Animated_Graphics/SpellEffect";
constexpr const char* kCircleSpikes = "Animated_Graphics_Container/Animated_Graphics/CircleSpikes";
constexpr const char* kTextsStats = "Animated_Graphics_Container/Animated_Graphics/Texts_Stats";
constexpr const char* kDamagePopups = "Damage_Popups";
constexpr const char* kHeroVisibility = "Hero_Visibility";
constexpr const char* kVisionCollider = "pref_VisionCollider";
constexpr float kHideVisionImageDelay = 1.0f;

// The effects that keep a hero visible in bushes.
constexpr int32_t kBushVisionEffects[] = {
    HeroSpellsEffectManager::SPELL_EFFECT_CLIMBER, HeroSpellsEffectManager::SPELL_EFFECT_SPORE,
    HeroSpellsEffectManager::SPELL_EFFECT_FLAG,
    HeroSpellsEffectManager::SPELL_EFFECT_TERRITORY_OPPONENT_VISION_IN_BUSH};

bool IsMode(GAME_MODE mode) {
    return GameConstants::GAME_MODE_CURRENT == mode;
}

// With no Round_Manager the fog counts as off, so a hero that no collider sees is not hidden for
// that reason.
bool FogOn() {
    const Round_Manager* rounds = Round_Manager::instance.get();
    return rounds != nullptr && rounds->isFogActive;
}

// Without a control host the answer is false, so every hero is then treated as someone else's and
// can be hidden.
bool IsLocalPlayer(GameConstants::PLAYER_ID side) {
    const HeroControlHost* control = HeroControlHost::Required("a hero's vision");
    return control != nullptr && control->IsLocalPlayer(side);
}

template <class T>
void EnableComponent(T* component, bool enabled) {
    if (component != nullptr) {
        component->SetEnabled(enabled);
    }
}

bool Contains(const std::vector<GORef>& list, const engine::GameObject* object) {
    return std::any_of(list.begin(), list.end(),
                       [object](const GORef& held) { return held.get() == object; });
}

// The one shared holder of the replay filter. The second static exists only to register the reset
// once, on first use; the reset empties the filter, which puts IsWatchingPlayer back to its
// default.
HeroReplayView::Watching& WatchingSlot() {
    static HeroReplayView::Watching watching;
    static const bool registered = [] {
        core::Statics::Register("HeroReplayView", [] { WatchingSlot() = nullptr; });
        return true;
    }();
    (void)registered;
    return watching;
}

// Holds a Ref and resolves it after the wait, because the hero may be gone by the time the delay
// ends.
engine::Routine HideVisionImageLater(engine::Ref<HeroScript> hero) {
    co_await engine::WaitForSeconds(kHideVisionImageDelay);
    if (HeroScript* alive = hero.get()) {
        alive->HideVisionImage();
    }
}

// The side's items and the powers hear that the hero is shown or hidden.
void TellVisibility(HeroScript& hero, bool visible) {
    if (HeroAbilitiesHost* abilities = HeroAbilitiesHost::Required("a hero's visibility")) {
        abilities->OnHeroSetVisibility(hero, visible);
    }
}

}  // namespace

// Starts from all layers and clears the bit of each named layer that physics ignores against the
// given one; unnamed layers keep their bit. If layer 5 is ignored, 1 << 5 = 32 is taken out of the
// mask.
int32_t MaskOfLayersMeeting(int32_t layer) {
    int32_t mask = engine::Physics2D::kAllLayers;
    for (int32_t other = 0; other < engine::LayerMask::kLayerCount; ++other) {
        if (!engine::LayerMask::LayerToName(other).empty() &&
            engine::Physics2D::GetIgnoreLayerCollision(layer, other)) {
            mask &= ~(1 << other);
        }
    }
    return mask;
}

// With no filter installed, both sides count as watched.
bool HeroReplayView::IsWatchingPlayer(GameConstants::PLAYER_ID side) {
    const Watching& watching = WatchingSlot();
    return !watching || watching(side);
}

void HeroReplayView::Install(Watching watching) {
    WatchingSlot() = std::move(watching);
}

// In LOCAL mode this is true whatever the count, since both players share one screen.
bool HeroScript::isVisibleByOpponent() const {
    return IsMode(GAME_MODE::LOCAL) || v_NumberOfColliders > 0;
}

// Whether the local viewer sees the hero, worked out afresh rather than read from opponentVisible.
// A bush hides it even from two colliders unless forceVisionInBush is set. Fog matters outside
// replays only: with 0 colliders, no bush and fog off the hero is seen in a live match, while in a
// replay it is seen only if its side is watched.
bool HeroScript::CheckVisivility() const {
    const bool hiddenInBush = isInBush && !forceVisionInBush;
    if (IsMode(GAME_MODE::REPLAY)) {
        const bool hidden = !isVisibleByOpponent() || hiddenInBush;
        return !hidden || HeroReplayView::IsWatchingPlayer(owner);
    }
    const bool hidden = (!isVisibleByOpponent() && FogOn()) || hiddenInBush;
    return !hidden || IsLocalPlayer(owner);
}

// Leaves out both the local player and the fog. Outside LOCAL mode and a watched replay side, a
// count of 0 gives false even when the fog is off.
bool HeroScript::CheckVisibility_WithoutCheckingPlayerControlOwner() const {
    return (IsMode(GAME_MODE::REPLAY) && HeroReplayView::IsWatchingPlayer(owner)) ||
           (isVisibleByOpponent() && (!isInBush || forceVisionInBush));
}

// Applies the current count again, for use when the fog or the view changed rather than the count.
// Bushes play no part in the value passed on.
void HeroScript::CheckVisibility(bool isReplayRefresh) {
    set_OpponentVisibility(!(v_NumberOfColliders <= 0 && FogOn()), isReplayRefresh);
}

void HeroScript::set_OpponentVisibility(bool _isVisibleByOpponent, bool isReplayRefresh) {
    const bool replay = IsMode(GAME_MODE::REPLAY);
    if (IsMode(GAME_MODE::LOCAL)) {
        return;
    }
    // Stored before the local player's early return: the player's own hero keeps its graphics, yet
    // still records whether the opponent sees it.
    opponentVisible = _isVisibleByOpponent;
    if (!replay && IsLocalPlayer(owner)) {
        return;
    }
    // A watched side stays drawn in a replay even when the opponent does not see it, so
    // opponentVisible can be false while the hero is shown.
    const bool watched = replay && HeroReplayView::IsWatchingPlayer(GetOwner());
    const bool visible = _isVisibleByOpponent || watched;
    const engine::Transform& root = *transform();
    engine::Image* circleImage =
        goHeroCircle ? goHeroCircle->GetComponent<engine::Image>() : nullptr;
    if (visible) {
        EnableComponent(heroImage.get(), true);
        EnableComponent(circleImage, true);
        // The vision image marks a hero coming into sight. A live match allows it each time; a
        // replay skips it on a refresh and for a watched side.
        const bool flashVisionImage = !replay || (!isReplayRefresh && !watched);
        // A hero with dead rounds left gets its images back but not its spell effect, life bar or
        // role icon.
        if (deadNbRound <= 0) {
            ui::SetChildShown(&root, kVisionImage, FogOn() && flashVisionImage);
            ui::SetChildShown(&root, kSpellEffect, true);
            ui::SetShown(shadow ? shadow->gameObject() : nullptr, true);
        } else {
            ui::SetChildShown(&root, kSpellEffect, false);
            ui::SetShown(goLifeBarContainer.get(), false);
            ui::SetShown(goRoleIcon.get(), false);
        }
        ui::SetChildShown(&root, kTextsStats, true);
        ui::SetChildShown(&root, kDeadImage, true);
        TellVisibility(*this, true);
        // The timed hide is started only on an active object, as an inactive one cannot run the
        // routine.
        if (flashVisionImage && gameObject()->activeInHierarchy()) {
            StartCoroutine(HideVisionImageLater(engine::Ref<HeroScript>(this)));
        }
        SetDamageParticlesActive(true);
        return;
    }
    // With no fog and no bush nothing may hide the hero, so losing the last collider changes
    // opponentVisible and leaves the graphics alone.
    if (!FogOn() && !isInBush) {
        return;
    }
    ui::SetChildShown(&root, kSpellEffect, false);
    EnableComponent(heroImage.get(), false);
    if (heroImage) {
        ui::SetChildShown(heroImage->transform(), "Damage_Feedback", false);
    }
    EnableComponent(circleImage, false);
    ui::SetChildShown(&root, kVisionImage, false);
    ui::SetChildShown(&root, kDeadImage, false);
    ui::SetChildShown(&root, kCircleSpikes, false);
    ui::SetChildShown(&root, kTextsStats, false);
    ui::SetChildShown(&root, kShadow, false);
    TellVisibility(*this, false);
    ui::SetShown(goLifeBarContainer.get(), false);
    ui::SetShown(goRoleIcon.get(), false);
    ui::SetShown(goGlow.get(), false);
    SetDamageParticlesActive(false);
}

// Switches only the direct children that carry a ParticleSystem; other popups keep their state.
void HeroScript::SetDamageParticlesActive(bool active) {
    engine::Transform* popups = transform()->Find(kDamagePopups);
    if (popups == nullptr) {
        return;
    }
    for (int32_t i = 0; i < popups->childCount(); ++i) {
        engine::GameObject* child = popups->GetChild(i)->gameObject();
        if (child->GetComponent<engine::ParticleSystem>() != nullptr) {
            child->SetActive(active);
        }
    }
}

void HeroScript::HideVisionImage() {
    ui::SetChildShown(transform(), kVisionImage, false);
}

// Only the step from 0 to 1 shows the hero; from 1 to 2 just counts. In a bush without forced
// vision the collider is still counted but the hero is not shown, so the count stays right for
// when it leaves.
void HeroScript::Increment_NumberOfColliders() {
    if (v_NumberOfColliders != 0) {
        ++v_NumberOfColliders;
        return;
    }
    if (!(isInBush && !forceVisionInBush)) {
        set_OpponentVisibility(true, false);
    }
    v_NumberOfColliders = 1;
}

// Going from 2 to 1 only counts; from 1 to 0 hides. A call at 0 asks for hiding again and the
// count stays at 0, so an extra exit cannot make it negative.
void HeroScript::Decrement_NumberOfColliders() {
    if (v_NumberOfColliders <= 1) {
        set_OpponentVisibility(false, false);
    }
    v_NumberOfColliders = std::max(v_NumberOfColliders - 1, 0);
}

// Null and duplicates are ignored. The list is kept apart from v_NumberOfColliders, which this
// does not change.
void HeroScript::AddVisionColliderWhoSeesThis(engine::GameObject* _visionColliderWhoSees) {
    if (_visionColliderWhoSees != nullptr &&
        !Contains(visonCollidersWhoSeeThisHero, _visionColliderWhoSees)) {
        visonCollidersWhoSeeThisHero.emplace_back(_visionColliderWhoSees);
    }
}

void HeroScript::RemoveVisionColliderWhoSeesThis(engine::GameObject* _visionColliderWhoSees) {
    std::erase_if(visonCollidersWhoSeeThisHero, [_visionColliderWhoSees](const GORef& held) {
        return held.get() == _visionColliderWhoSees;
    });
}

namespace {
// The seer's sight collider lets go of the hero's visibility object.
void SeerLeaves(HeroContactHost& arena, engine::GameObject* seer, engine::GameObject* seen) {
    // Sight is held by a child of the seer, so the exit is reported for that child. A seer that is
    // gone, or has no such child, is skipped.
    engine::Transform* child = seer != nullptr ? seer->transform()->Find(kVisionCollider) : nullptr;
    if (child != nullptr) {
        arena.SightLeaves(*child->gameObject(), seen);
    }
}
}  // namespace

// Reports an exit for each seer first, then forces the count and the list to empty, so nothing
// remains even if the host is absent or a seer could not be reported.
void HeroScript::ClearVisionLists() {
    engine::Transform* visibility = transform()->Find(kHeroVisibility);
    engine::GameObject* visibilityObject =
        visibility != nullptr ? visibility->gameObject() : nullptr;
    // A copy: a seer's exit may take itself off the list.
    const std::vector<GORef> seers = visonCollidersWhoSeeThisHero;
    if (HeroContactHost* arena = HeroContactHost::Required("a hero's vision lists")) {
        for (const GORef& seer : seers) {
            SeerLeaves(*arena, seer.get(), visibilityObject);
        }
    }
    v_NumberOfColliders = 0;
    visonCollidersWhoSeeThisHero.clear();
}

// Rebuilds the sight contacts from an overlap query instead of waiting for trigger events: listed
// seers that the query no longer finds leave, then found objects not yet listed enter. Without the
// visibility child or the contact host nothing changes.
void HeroScript::UpdateVisionCollisions() {
    engine::Transform* visibility = transform()->Find(kHeroVisibility);
    if (visibility == nullptr) {
        return;
    }
    HeroContactHost* arena = HeroContactHost::Required("a hero's vision");
    if (arena == nullptr) {
        return;
    }
    engine::GameObject* visibilityObject = visibility->gameObject();
    // The query is given the layers that the visibility object can meet, so it follows the same
    // collision matrix as its trigger contacts. Triggers are asked for explicitly.
    const int32_t mask = MaskOfLayersMeeting(visibilityObject->layer());
    std::vector<engine::GameObject*> found;
    for (engine::Collider2D* collider :
         engine::Physics2D::OverlapCircleAll(core::Vector2(transform()->position()), visionRadius,
                                             mask, engine::QueryTriggers::Collide)) {
        found.push_back(collider->gameObject());
    }
    const auto isFound = [&found](const engine::GameObject* object) {
        return std::find(found.begin(), found.end(), object) != found.end();
    };
    // Walks a copy because an exit may shorten the list during the loop.
    const std::vector<GORef> seers = visonCollidersWhoSeeThisHero;
    for (auto it = seers.rbegin(); it != seers.rend(); ++it) {
        if (!isFound(it->get())) {
            SeerLeaves(*arena, it->get(), visibilityObject);
        }
    }
    for (engine::GameObject* object : found) {
        // Tests the live list, not the copy: if an enter adds the object, a second collider on it
        // does not enter again.
        if (!Contains(visonCollidersWhoSeeThisHero, object)) {
            arena->SightEnters(*object, visibilityObject);
        }
    }
    if (isInBush) {
        arena->LeaveBushNoLongerTouched(*this);
    }
}

// True when a bush-vision effect other than the given id is still on the hero. The id is skipped,
// so the effect may still be listed when this is asked: removing SPORE while FLAG is held gives
// true, with SPORE alone false.
bool HeroScript::RequestForceVisionInBushFalse(int32_t _ID_spellEffectToRemove) const {
    return std::any_of(std::begin(kBushVisionEffects), std::end(kBushVisionEffects),
                       [this, _ID_spellEffectToRemove](int32_t id) {
                           return id != _ID_spellEffectToRemove &&
                                  spellEffectMgr.HasSpellEffect(id);
                       });
}

void HeroScript::set_isInBush(bool value, Bush* _bush) {
    if (const HeroContactHost* arena = HeroContactHost::Required("the bush a hero stands in")) {
        bush = arena->BushHandle(_bush);
    }
    isInBush = value;
    // For a hero that is not the local player's, the light collider's object is switched off in a
    // bush and on again outside it. The local player's own hero keeps its light as it is.
    if (!IsLocalPlayer(GetOwner())) {
        if (engine::CircleCollider2D* light = lightCollider.get()) {
            light->gameObject()->SetActive(!isInBush);
        }
    }
}

bool HeroScript::get_isInBush() const {
    return IsLocalPlayer(owner) || isInBush;
}
