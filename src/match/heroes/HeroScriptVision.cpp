// Vision: how many opposing vision colliders see the hero, when it is shown to or hidden from
// the local viewer (a player, or a replay viewer watching one side or both), what a bush
// changes, whether the hero counts as drawn (which decides the feedback shown on it), the
// objects within its vision range and the targets marked while a shooter aims.
#include <algorithm>
#include <string>
#include <string_view>

#include "app/pools/Prefabs_Container.h"
#include "core/Log.h"
#include "core/Quaternion.h"
#include "core/Statics.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/MissingPiece.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/AOE_Attack_Script.h"
#include "match/heroes/HeroArrow.h"
#include "match/heroes/HeroArrowCloseCollisionDetector.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/HeroVisionHooks.h"
#include "match/heroes/StackingForceManager.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/slots/Player_Items.h"
#include "match/session/Round_Manager.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

using GAME_MODE = GameConstants::GAME_MODE;
using GORef = engine::Ref<engine::GameObject>;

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

bool FogOn() {
    const Round_Manager* rounds = Round_Manager::instance.get();
    return rounds != nullptr && rounds->isFogActive;
}

bool IsLocalPlayer(GameConstants::PLAYER_ID side) {
    const PlayerControl* control = PlayerControl::Instance();
    return control != nullptr && control->player_owner == side;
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

bool TagHas(const engine::GameObject& object, std::string_view part) {
    return object.tag().find(part) != std::string::npos;
}

engine::GameObject* Grandparent(engine::GameObject& object) {
    engine::Transform* parent = object.transform()->parent();
    engine::Transform* grand = parent != nullptr ? parent->parent() : nullptr;
    return grand != nullptr ? grand->gameObject() : nullptr;
}

int32_t LayersMask(std::initializer_list<const char*> names) {
    int32_t mask = 0;
    for (const char* name : names) {
        const int32_t layer = engine::LayerMask::NameToLayer(name);
        if (layer >= 0) {
            mask |= 1 << layer;
        }
    }
    return mask;
}

HeroReplayView::Watching& WatchingSlot() {
    static HeroReplayView::Watching watching;
    static const bool registered = [] {
        core::Statics::Register("HeroReplayView", [] { WatchingSlot() = nullptr; });
        return true;
    }();
    (void)registered;
    return watching;
}

engine::Routine HideVisionImageLater(engine::Ref<HeroScript> hero) {
    co_await engine::WaitForSeconds(kHideVisionImageDelay);
    if (HeroScript* alive = hero.get()) {
        alive->HideVisionImage();
    }
}

}  // namespace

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

bool HeroReplayView::IsWatchingPlayer(GameConstants::PLAYER_ID side) {
    const Watching& watching = WatchingSlot();
    return !watching || watching(side);
}

void HeroReplayView::Install(Watching watching) {
    WatchingSlot() = std::move(watching);
}

bool HeroScript::isVisibleByOpponent() const {
    return IsMode(GAME_MODE::LOCAL) || v_NumberOfColliders > 0;
}

bool HeroScript::CheckVisivility() const {
    const bool hiddenInBush = isInBush && !forceVisionInBush;
    if (IsMode(GAME_MODE::REPLAY)) {
        const bool hidden = !isVisibleByOpponent() || hiddenInBush;
        return !hidden || HeroReplayView::IsWatchingPlayer(owner);
    }
    const bool hidden = (!isVisibleByOpponent() && FogOn()) || hiddenInBush;
    return !hidden || IsLocalPlayer(owner);
}

bool HeroScript::CheckVisibility_WithoutCheckingPlayerControlOwner() const {
    return (IsMode(GAME_MODE::REPLAY) && HeroReplayView::IsWatchingPlayer(owner)) ||
           (isVisibleByOpponent() && (!isInBush || forceVisionInBush));
}

void HeroScript::CheckVisibility(bool isReplayRefresh) {
    set_OpponentVisibility(!(v_NumberOfColliders <= 0 && FogOn()), isReplayRefresh);
}

void HeroScript::set_OpponentVisibility(bool _isVisibleByOpponent, bool isReplayRefresh) {
    const bool replay = IsMode(GAME_MODE::REPLAY);
    if (IsMode(GAME_MODE::LOCAL)) {
        return;
    }
    opponentVisible = _isVisibleByOpponent;
    if (!replay && IsLocalPlayer(owner)) {
        return;
    }
    const bool watched = replay && HeroReplayView::IsWatchingPlayer(GetOwner());
    const bool visible = _isVisibleByOpponent || watched;
    const engine::Transform& root = *transform();
    engine::Image* circleImage =
        goHeroCircle ? goHeroCircle->GetComponent<engine::Image>() : nullptr;
    if (visible) {
        EnableComponent(heroImage.get(), true);
        EnableComponent(circleImage, true);
        const bool flashVisionImage = !replay || (!isReplayRefresh && !watched);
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
        if (Player_Items* items = Player_Items::get_Instance()) {
            items->OnHeroSetVisibility(this, true);
        }
        if (GamePlayEntity_Manager* powers = GamePlayEntity_Manager::instance.get()) {
            powers->OnHeroSetVisibility(this, true);
        }
        if (flashVisionImage && gameObject()->activeInHierarchy()) {
            StartCoroutine(HideVisionImageLater(engine::Ref<HeroScript>(this)));
        }
        SetDamageParticlesActive(true);
        return;
    }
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
    if (Player_Items* items = Player_Items::get_Instance()) {
        items->OnHeroSetVisibility(this, false);
    }
    if (GamePlayEntity_Manager* powers = GamePlayEntity_Manager::instance.get()) {
        powers->OnHeroSetVisibility(this, false);
    }
    ui::SetShown(goLifeBarContainer.get(), false);
    ui::SetShown(goRoleIcon.get(), false);
    ui::SetShown(goGlow.get(), false);
    SetDamageParticlesActive(false);
}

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

void HeroScript::Decrement_NumberOfColliders() {
    if (v_NumberOfColliders <= 1) {
        set_OpponentVisibility(false, false);
    }
    v_NumberOfColliders = std::max(v_NumberOfColliders - 1, 0);
}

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
VisionCollider* SeerUnder(engine::GameObject* seer) {
    engine::Transform* child = seer != nullptr ? seer->transform()->Find(kVisionCollider) : nullptr;
    return child != nullptr ? child->gameObject()->GetComponent<VisionCollider>() : nullptr;
}
}  // namespace

void HeroScript::ClearVisionLists() {
    engine::Transform* visibility = transform()->Find(kHeroVisibility);
    engine::GameObject* visibilityObject =
        visibility != nullptr ? visibility->gameObject() : nullptr;
    // A copy: a seer's exit may take itself off the list.
    const std::vector<GORef> seers = visonCollidersWhoSeeThisHero;
    for (const GORef& seer : seers) {
        if (VisionCollider* collider = SeerUnder(seer.get())) {
            collider->OnSimulateTriggerExit(visibilityObject);
        }
    }
    v_NumberOfColliders = 0;
    visonCollidersWhoSeeThisHero.clear();
}

void HeroScript::UpdateVisionCollisions() {
    engine::Transform* visibility = transform()->Find(kHeroVisibility);
    if (visibility == nullptr) {
        return;
    }
    engine::GameObject* visibilityObject = visibility->gameObject();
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
    const std::vector<GORef> seers = visonCollidersWhoSeeThisHero;
    for (auto it = seers.rbegin(); it != seers.rend(); ++it) {
        if (!isFound(it->get())) {
            if (VisionCollider* collider = SeerUnder(it->get())) {
                collider->OnSimulateTriggerExit(visibilityObject);
            }
        }
    }
    for (engine::GameObject* object : found) {
        if (!Contains(visonCollidersWhoSeeThisHero, object)) {
            if (auto* collider = object->GetComponent<VisionCollider>()) {
                collider->OnSimulateTriggerEnter(visibilityObject);
            }
        }
    }
    if (isInBush && bush) {
        Bush* standing = bush.get();
        const engine::CircleCollider2D* circle = circleCollider();
        if (standing != nullptr && circle != nullptr &&
            !circle->IsTouching(standing->BushCollider())) {
            standing->OnReplaySimulation_CollisionExit(this);
        }
    }
}

bool HeroScript::RequestForceVisionInBushFalse(int32_t _ID_spellEffectToRemove) const {
    return std::any_of(std::begin(kBushVisionEffects), std::end(kBushVisionEffects),
                       [this, _ID_spellEffectToRemove](int32_t id) {
                           return id != _ID_spellEffectToRemove &&
                                  spellEffectMgr.HasSpellEffect(id);
                       });
}

void HeroScript::set_isInBush(bool value, Bush* _bush) {
    bush = engine::Ref<Bush>(_bush);
    isInBush = value;
    if (!IsLocalPlayer(GetOwner())) {
        if (engine::CircleCollider2D* light = lightCollider.get()) {
            light->gameObject()->SetActive(!isInBush);
        }
    }
}

bool HeroScript::get_isInBush() const {
    return IsLocalPlayer(owner) || isInBush;
}

void HeroScript::UpdateAllVisionCollisions() {
    if (visionRadius <= 0.0f) {
        AllCollidersObjects.clear();
        return;
    }
    static const int32_t kVisionLayers =
        LayersMask({"PLAYER1_HERO", "PLAYER2_HERO", "PLAYER1_FLY", "PLAYER2_FLY",
                    "PLAYER1_BUILDINGS", "PLAYER2_BUILDINGS"});
    // Kept from call to call (the loop below queries nothing), so that a frame's eight queries
    // allocate nothing.
    static std::vector<engine::Collider2D*> seen;
    engine::Physics2D::OverlapCircleAll(core::Vector2(transform()->position()), visionRadius, seen,
                                        kVisionLayers, engine::QueryTriggers::Collide);
    // Written over in place: from frame to frame a hero mostly sees what it saw, and a handle
    // that already names the object is left as it is.
    size_t count = 0;
    for (engine::Collider2D* collider : seen) {
        engine::GameObject* object = collider->gameObject();
        const bool structure =
            TagHas(*object, "TOWER") || TagHas(*object, "BASE") || TagHas(*object, "CORE");
        engine::GameObject* kept = structure ? Grandparent(*object) : object;
        if (kept == nullptr) {
            continue;
        }
        if (count == AllCollidersObjects.size()) {
            AllCollidersObjects.emplace_back(kept);
        } else if (AllCollidersObjects[count].get() != kept) {
            AllCollidersObjects[count] = engine::Ref<engine::GameObject>(kept);
        }
        ++count;
    }
    AllCollidersObjects.resize(count);
}

void HeroScript::UpdateAllVisionCapsuleCollision(core::Vector2 point, core::Vector2 size,
                                                 engine::CapsuleDirection2D direction,
                                                 float angle) {
    AllArrowCollidersObjects.clear();
    const bool sword = FireballWeapon == "Sword" || FireballWeapon == "MultiSword";
    int32_t mask =
        LayersMask({"PLAYER1_HERO", "PLAYER2_HERO", "PLAYER1_BUILDINGS", "PLAYER2_BUILDINGS"});
    if (!sword) {
        mask |= LayersMask({"PLAYER1_FLY", "PLAYER2_FLY"});
    }
    for (engine::Collider2D* collider : engine::Physics2D::OverlapCapsuleAll(
             point, size, direction, angle, mask, engine::QueryTriggers::Collide)) {
        engine::GameObject* object = collider->gameObject();
        engine::GameObject* kept = nullptr;
        if (TagHas(*object, "TOWER")) {
            kept = Grandparent(*object);
        } else if (TagHas(*object, "BASE") || TagHas(*object, "HERO")) {
            kept = object;
        }
        if (kept != nullptr) {
            AllArrowCollidersObjects.emplace_back(kept);
        }
    }
    if (FireballWeapon == "Health" || FireballWeapon == "MultiHealth") {
        FilterCollisionWithFriends(AllArrowCollidersObjects, AllTargets);
    } else {
        FilterCollisionWithShootable(AllArrowCollidersObjects, AllTargets);
    }
}

namespace {

void HideTargets(std::vector<GORef>& targets) {
    for (const GORef& target : targets) {
        if (target) {
            ui::SetChildShown(target->transform(), "Target", false);
        }
    }
    targets.clear();
}

size_t ExaminedCount(const std::string& weapon, size_t available) {
    const size_t limit = weapon.find("Multi") != std::string::npos ? 100 : 1;
    return std::min(limit, available);
}

}  // namespace

void HeroScript::FilterCollisionWithFriends(const std::vector<GORef>& AllCollided,
                                            std::vector<GORef>& Targets) {
    HideTargets(Targets);
    for (size_t i = 0; i < ExaminedCount(FireballWeapon, AllCollided.size()); ++i) {
        engine::GameObject* object = AllCollided[i].get();
        const HeroScript* other = object != nullptr ? object->GetComponent<HeroScript>() : nullptr;
        if (other != nullptr && object->CompareTag("HERO") && other != this &&
            other->GetOwner() == GetOwner()) {
            Targets.emplace_back(object);
            ui::SetChildShown(object->transform(), "Target", true);
        }
    }
    SetTargetsColor(targetGreen);
}

void HeroScript::FilterCollisionWithShootable(const std::vector<GORef>& AllCollided,
                                              std::vector<GORef>& Targets) {
    HideTargets(Targets);
    for (size_t i = 0; i < ExaminedCount(FireballWeapon, AllCollided.size()); ++i) {
        engine::GameObject* object = AllCollided[i].get();
        if (object == nullptr) {
            continue;
        }
        const HeroScript* other = object->GetComponent<HeroScript>();
        const TowerScript* tower = object->GetComponent<TowerScript>();
        const CoreScript* core = object->GetComponent<CoreScript>();
        if (other != nullptr && object->CompareTag("HERO") && other->GetOwner() != GetOwner()) {
            Targets.emplace_back(object);
            ui::SetChildShown(object->transform(), "Target", true);
        } else if (tower != nullptr && tower->owner != GetOwner()) {
            Targets.emplace_back(object);
            ui::SetChildShown(object->transform(), "Target", true);
        } else if (core != nullptr && core->owner != GetOwner()) {
            Targets.emplace_back(object);
            ui::SetChildShown(object->transform(), "Targeted", true);
        }
    }
    SetTargetsColor(targetRed);
}

void HeroScript::SetTargetsColor(const std::shared_ptr<engine::Sprite>& TargetColor) {
    if (TargetColor == nullptr) {
        engine::WarnMissingPiece(gameObject(), "target marker picture (targetRed, targetGreen)");
    }
    for (const GORef& target : AllTargets) {
        engine::Transform* marker = target ? target->transform()->Find("Target") : nullptr;
        engine::Image* image =
            marker != nullptr ? marker->gameObject()->GetComponent<engine::Image>() : nullptr;
        if (image != nullptr) {
            image->sprite = TargetColor;
        }
    }
}

void HeroScript::FileAimingContact(const engine::Collision2D& collision) {
    const PlayerControl* control = PlayerControl::Instance();
    HeroArrow* arrow = control != nullptr ? control->goHeroArrow.get() : nullptr;
    if (HeroArrowCloseCollisionDetector* detector =
            arrow != nullptr ? arrow->closeCollisionDetector() : nullptr) {
        detector->AddCollisionStay(collision);
    }
}

void HeroScript::StoreKnockBack(HeroScript* target, const engine::Collision2D& collision) {
    if (StackingForceManager* store = StackingForceManager::Instance()) {
        store->OnHeroCollideOpponentHero(this, target, collision);
    }
}

void HeroScript::LaunchShockWave(HeroScript* excluded, int32_t dmgValue, core::Vector2 direction,
                                 bool isReplay, bool isHeal) {
    Prefabs_Container* pool = Prefabs_Container::instance.get();
    if (pool == nullptr) {
        core::Log::Warning("heroes", "no pool for the shock wave of " + gameObject()->name());
        return;
    }
    const int32_t key =
        isHeal ? Prefabs_Container::PREFAB_AOE_ATTACK_HEAL : Prefabs_Container::PREFAB_AOE_ATTACK;
    engine::GameObject* wave =
        pool->GetGOWithoutSetActive(key, transform()->position(), core::Quaternion::Identity());
    if (wave == nullptr) {
        return;
    }
    // The pool's template is only a picture: the wave's trigger circle, its "ShockWave" child
    // and its script are added at its first use.
    if (wave->GetComponent<engine::CircleCollider2D>() == nullptr) {
        wave->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
    }
    if (wave->transform()->Find("ShockWave") == nullptr) {
        engine::GameObject::Create("ShockWave", wave->transform());
    }
    auto* script = wave->GetComponent<AOE_Attack_Script>();
    if (script == nullptr) {
        script = wave->AddComponent<AOE_Attack_Script>();
    }
    // The arena's "AOEContainer" sits beside the heroes' container; without one the wave goes
    // to the scene root, never staying under the pool's parking object.
    engine::Transform* parent = transform()->parent();
    engine::Transform* arena = parent != nullptr ? parent->parent() : nullptr;
    engine::Transform* container = arena != nullptr ? arena->Find("AOEContainer") : nullptr;
    wave->transform()->SetParent(container, true);
    script->AOE_Attack_Init(this, excluded != nullptr ? excluded->gameObject() : nullptr, dmgValue,
                            direction, isReplay, isHeal);
}
