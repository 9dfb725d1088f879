/*
 * Marks an enemy hero after a successful quick-time prompt, giving the caster's side vision around
 * it and shrinking the enemy's own. OnCollide stores the enemy in goOppTarget and opens the
 * prompt; OnExecution then applies the mark to that stored hero, while a replay goes straight to
 * ApplySporeEffect with its given target. ApplySporeEffect registers OnRemoveEffect as the
 * callback of the effect, and that method restores the layer, vision and attached visuals. The two
 * share dictVisionAlteration_ByHero, which holds the vision alteration to take off for each marked
 * hero.
 */
#include "match/spells/marks/SpellSpore.h"

#include <algorithm>
#include <cmath>

#include "app/pools/Prefabs_Container.h"
#include "app/shell/GameManager.h"
#include "data/GDDefines.h"
#include "data/HeroInfo_Manager.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Image.h"
#include "match/arena/VisionCollider.h"
#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/slots/Player_Items.h"
#include "match/session/Analytics_Manager.h"
#include "match/spells/common/FlagVision.h"
#include "match/spells/common/SpellObjectParts.h"
#include "match/spells/marks/SpellClimber.h"
#include "ui/effects/FadeImageLoop.h"

namespace {

using ALT = GameConstants::ALTERATION_TYPES;
using Effects = HeroSpellsEffectManager;
using PLAYER_ID = GameConstants::PLAYER_ID;
constexpr const char* kVisibleLayer =
    "Animated_Graphics_Container/Animated_Graphics/EffectAlwaysVisible";

void Count(const HeroScript* caster, const char* key) {
    if (Analytics_Manager::instance && caster != nullptr) {
        Analytics_Manager::instance->SetAnalyticsGameSkills(caster->owner, key, 0);
    }
}

// Vision range from the hero's data sheet, without match alterations. The hero's current range
// stands in when no sheet is found for its id.
int32_t BaseVision(const HeroScript& hero) {
    const auto info = HeroInfo_Manager::instance().HeroInfoWithID(hero.uniqueID);
    return info == nullptr ? hero.visionRange : info->base_visionRange;
}

engine::CircleCollider2D* OwnVisionCircle(HeroScript& hero) {
    engine::Transform* child = hero.transform()->Find("pref_VisionCollider");
    return child == nullptr ? nullptr
                            : child->gameObject()->GetComponent<engine::CircleCollider2D>();
}

engine::Transform* OwnFog(HeroScript& hero) {
    return hero.transform()->Find("FOGRevealer");
}

VisionCollider* MarkerVision(engine::GameObject* marker) {
    engine::Transform* child =
        marker == nullptr ? nullptr : marker->transform()->Find("pref_VisionCollider");
    return child == nullptr ? nullptr : child->gameObject()->GetComponent<VisionCollider>();
}

// Tells spells, items and entities that the hero's side has changed in their eyes. Both callers
// change the layer first, so listeners that look at the hero find the new one.
void TellAllegianceChanged(HeroScript& hero) {
    if (HeroSpellsManager* spells = hero.GetSpellMgr()) {
        spells->OnHeroChangeAllegiance(&hero);
    }
    if (Player_Items* items = Player_Items::get_Instance()) {
        items->OnHeroChangeAllegiance(&hero);
    }
    if (GamePlayEntity_Manager* entities = GamePlayEntity_Manager::Get_Instance()) {
        entities->OnHeroChangeAllegiance(&hero);
    }
}

}  // namespace

// Rounds down to whole units: a reduction of 0.35 on a base range of 75 gives 26.25, hence 26.
int32_t SpellSpore::VisionReduction(float reduction, int32_t baseVisionRange) {
    return static_cast<int32_t>(std::floor(reduction * static_cast<float>(baseVisionRange)));
}

SpellSpore::SpellSpore(int32_t _id, HeroScript* _heroOwner) : SpellBase(_id, _heroOwner) {
    prefImageName = Prefabs_Container::PREFAB_SPELL_SPORE;
    prefQteFeedbackKey = Prefabs_Container::PREFAB_SPELL_SPORE_QTE;
}

void SpellSpore::OnCollide(const engine::Collision2D& _col, bool breakQTE) {
    SpellBase::OnCollide(_col, breakQTE);
    HeroScript* caster = heroOwner.get();
    engine::GameObject* other = _col.gameObject();
    HeroScript* enemy =
        other != nullptr && other->CompareTag("HERO") ? other->GetComponent<HeroScript>() : nullptr;
    // A hero that already carries a spore is refused, so contact does not stack a second mark or
    // shrink the vision twice.
    if (caster == nullptr || enemy == nullptr || enemy->owner == caster->owner ||
        enemy->deadNbRound > 0 ||
        enemy->heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_OCTOPUS) ||
        enemy->spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_SPORE)) {
        return;
    }
    // A broken prompt shows its feedback on the enemy and stops here: goOppTarget is not set and
    // no attempt is counted.
    if (breakQTE) {
        ShowBrokenQTE(enemy);
        return;
    }
    // Remembered because OnExecution ignores its own target argument and reads this field.
    goOppTarget = enemy;
    ShowQTE(caster->gameObject());
    Count(caster, "spore_qte_attempt");
}

void SpellSpore::OnEndMove() {
    SpellBase::OnEndMove();
    // The prompt belongs to the move in which the contact happened, so it is taken down when that
    // move ends.
    HideQTE(false);
}

void SpellSpore::OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) {
    (void)target;
    (void)spellArgs;
    // With no stored enemy nothing happens. The field is cleared at the end, so a second execution
    // has no effect until another contact sets it.
    HeroScript* enemy = goOppTarget.get();
    if (enemy == nullptr) {
        return;
    }
    Count(heroOwner.get(), "spore_qte_success");
    SpellBase::OnExecution(enemy, nullptr);
    ApplySporeEffect(enemy);
    if (heroOwner && heroOwner->gameObject()->activeInHierarchy()) {
        heroOwner->StartCoroutine(FinishSpellAfterDelay(0.5f));
    }
    goOppTarget = nullptr;
}

void SpellSpore::OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) {
    (void)spellArgs;
    ApplySporeEffect(dynamic_cast<HeroScript*>(goTarget));
}

// Applies the whole mark and is shared by live play and replay. A missing marker drops just the
// visuals and the vision around the target; the vision loss, the layer change and the effect still
// take place.
void SpellSpore::ApplySporeEffect(HeroScript* target) {
    HeroScript* caster = heroOwner.get();
    if (target == nullptr || caster == nullptr || target->deadNbRound > 0) {
        return;
    }
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    engine::GameObject* marker =
        pool == nullptr ? nullptr
                        : pool->GetGO(Prefabs_Container::PREFAB_SPELL_SPORE_MARKER,
                                      target->transform()->position(), core::Quaternion());
    if (marker != nullptr) {
        SpellObjectParts::EnsureVision(*marker, kMarkerVisionRadius);
        engine::Transform* layer = target->transform()->Find(kVisibleLayer);
        marker->transform()->SetParent(layer != nullptr ? layer : target->transform(), false);
        marker->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        marker->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        if (engine::Transform* fog = marker->transform()->Find("FOGRevealer")) {
            fog->gameObject()->SetActive(true);
        }
        if (VisionCollider* vision = MarkerVision(marker)) {
            FlagVision::Register(vision);
            vision->InitDynamicInstatiatedVisionCollider(kMarkerVisionRadius, caster->owner);
            // The delayed activation runs on the game manager when there is one, so it does not
            // depend on the caster's object staying active. The caster is the fallback.
            GameManager* host = GameManager::_instance.get();
            engine::Behaviour* runner = host != nullptr ? static_cast<engine::Behaviour*>(host)
                                                        : static_cast<engine::Behaviour*>(caster);
            if (runner->gameObject()->activeInHierarchy()) {
                runner->StartCoroutine(FlagVision::ActivateAfterDelay(0.1f, vision));
            }
        }
        if (auto* image = marker->GetComponent<engine::Image>()) {
            image->color = caster->owner == PLAYER_ID::PLAYER_1 ? GameConstants::PLAYER_1_COLOR
                                                                : GameConstants::PLAYER_2_COLOR;
        }
    }
    target->forceVisionInBush = true;
    target->set_OpponentVisibility(true, false);

    const int32_t r =
        VisionReduction(GDDefines::GetFloat("SPELL_SPORE_VISION_REDUCTION"), BaseVision(*target));
    if (engine::CircleCollider2D* own = OwnVisionCircle(*target)) {
        // The radius cannot go below zero: 75 less 26 leaves 49, while 20 less 26 gives 0.
        own->SetRadius(std::max(0.0f, own->radius() - static_cast<float>(std::max(0, r))));
    }
    if (engine::Transform* fog = OwnFog(*target)) {
        // The fog scale is a diameter, hence twice the reduction: with r = 26 a scale of 150
        // becomes 98. OnRemoveEffect uses the same factor of 2 when it restores it.
        const core::Vector3 s = fog->localScale();
        fog->SetLocalScale(
            {s.x - 2.0f * static_cast<float>(r), s.y - 2.0f * static_cast<float>(r), s.z});
    }
    // The handle is stored with the hero because OnRemoveEffect needs it to take off this very
    // alteration.
    dictVisionAlteration_ByHero.emplace_back(
        target,
        target->heroAlterationMgr.AddAlterationCaract("visionRange", -static_cast<float>(r), -1));
    goSaveTarget = target;
    // The target takes the caster's layer for as long as the mark lasts. Its former layer is not
    // saved; OnRemoveEffect works it out from the caster's side.
    target->gameObject()->SetLayer(caster->gameObject()->layer());
    target->spellEffectMgr.AddSpellEffect(
        this, Effects::SPELL_EFFECT_SPORE, GDDefines::GetInt("SPELL_SPORE_DURATION"),
        marker == nullptr ? -1 : Prefabs_Container::PREFAB_SPELL_SPORE_MARKER, marker,
        [this](const Effects::SpellEffectPtr& e) { OnRemoveEffect(e); });
    TellAllegianceChanged(*target);
    if (target->owner != caster->owner && marker != nullptr &&
        caster->gameObject()->activeInHierarchy()) {
        caster->StartCoroutine(SporeEffect_Blink(marker, target));
    }
}

// Plays for about two seconds on the marker's picture, then attaches the lasting cross to the
// target. Both arguments are taken by value, so the coroutine holds its own references while it
// waits between frames.
engine::Routine SpellSpore::SporeEffect_Blink(engine::Ref<engine::GameObject> _objectToBlink,
                                              engine::Ref<HeroScript> _target) {
    // Looked up again for each frame, because the marker can vanish between two frames; the loop
    // then quits without placing a cross.
    const auto picture = [&]() -> engine::Image* {
        engine::Transform* t =
            _objectToBlink ? _objectToBlink->transform()->Find("spore_image") : nullptr;
        return t == nullptr ? nullptr : t->gameObject()->GetComponent<engine::Image>();
    };
    if (engine::Image* image = picture()) {
        image->SetEnabled(true);
    }
    float elapsed = 0.0f;
    while (elapsed < 2.0f) {
        engine::Image* image = picture();
        if (image == nullptr) {
            co_return;
        }
        if (elapsed < 0.8f) {
            // Shrinks in a straight line from 250 to 80 during the first 0.8 s; at 0.4 s the size
            // is 165.
            const float size = 250.0f + (80.0f - 250.0f) * (elapsed / 0.8f);
            if (auto* rect = dynamic_cast<engine::RectTransform*>(image->transform())) {
                rect->SetSizeDelta({size, size});
            }
        } else {
            // A triangle wave with a period of 0.5 s drives the opacity. At 0.925 s the phase is
            // 0.125 and f is 0.5; at 1.05 s f peaks at 1; at 1.3 s it is back to 0.
            const float inHalf = std::fmod(elapsed - 0.8f, 0.5f);
            const float f =
                std::clamp((inHalf < 0.25f ? inHalf : 0.5f - inHalf) * 4.0f, 0.0f, 1.0f);
            image->color = core::Color::Lerp({1.0f, 1.0f, 1.0f, 0.0f}, core::Color::white(), f);
        }
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    if (engine::Image* image = picture()) {
        // The loop can stop in mid-fade: at 2.0 s the phase is 0.2 and f is 0.8. Full white is put
        // back before the picture is hidden.
        image->color = core::Color::white();
        image->SetEnabled(false);
    }
    HeroScript* caster = heroOwner.get();
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    // Tested again after the wait, since the target may have died or gone in the meantime.
    if (!_target || _target->deadNbRound > 0 || caster == nullptr || pool == nullptr) {
        co_return;
    }
    engine::GameObject* cross = pool->GetGO(Prefabs_Container::PREFAB_SPELL_SPORE_CROSS,
                                            _target->transform()->position(), core::Quaternion());
    if (cross == nullptr) {
        co_return;
    }
    engine::Transform* layer = _target->transform()->Find(kVisibleLayer);
    cross->transform()->SetParent(layer != nullptr ? layer : _target->transform(), false);
    cross->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    cross->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    cross->transform()->SetLocalRotation(core::Quaternion());
    // OnRemoveEffect finds the cross by this name in its path, so the two strings must change
    // together.
    cross->SetName("SpellSporeCross");
    const core::Color side = caster->owner == PLAYER_ID::PLAYER_1 ? GameConstants::PLAYER_1_COLOR
                                                                  : GameConstants::PLAYER_2_COLOR;
    if (auto* image = cross->GetComponent<engine::Image>()) {
        image->color = side;
    }
    // The fade component keeps a base colour of its own, so the side's colour is set there as well
    // as on the image.
    if (auto* fade = cross->GetComponent<FadeImageLoop>()) {
        fade->baseColor = side;
    }
}

// Callback run when the spore effect ends, by its duration or by a removal such as the cleanse in
// SpellFlag. It needs the hero and the marker carried by the effect.
void SpellSpore::OnRemoveEffect(const HeroSpellsEffectManager::SpellEffectPtr& spellEffect) {
    HeroScript* hero = spellEffect == nullptr ? nullptr : spellEffect->hero;
    HeroScript* caster = heroOwner.get();
    if (hero == nullptr) {
        return;
    }
    const PLAYER_ID casterSide = caster == nullptr ? hero->owner : caster->owner;
    // The marked hero is an enemy of the caster, so its own layer is that of the side facing the
    // caster: a PLAYER_1 caster gives PLAYER2_HERO. A negative index means that the layer name is
    // unknown, and the layer is then left alone.
    const int32_t layer = engine::LayerMask::NameToLayer(
        casterSide == PLAYER_ID::PLAYER_1 ? "PLAYER2_HERO" : "PLAYER1_HERO");
    if (layer >= 0) {
        hero->gameObject()->SetLayer(layer);
    }
    // Radius and fog are set from the base range instead of adding the reduction back, so the
    // clamp at zero in ApplySporeEffect loses nothing. A base of 75 gives radius 75 and fog scale
    // 150.
    const float base = static_cast<float>(BaseVision(*hero));
    if (engine::CircleCollider2D* own = OwnVisionCircle(*hero)) {
        own->SetRadius(std::max(0.0f, base));
    }
    if (engine::Transform* fog = OwnFog(*hero)) {
        fog->SetLocalScale({2.0f * base, 2.0f * base, 0.0f});
    }
    const auto entry =
        std::find_if(dictVisionAlteration_ByHero.begin(), dictVisionAlteration_ByHero.end(),
                     [&](const auto& e) { return e.first == hero; });
    if (entry != dictVisionAlteration_ByHero.end()) {
        if (entry->second) {
            hero->heroAlterationMgr.RemoveAlterationCaract(entry->second);
        }
        dictVisionAlteration_ByHero.erase(entry);
    }
    TellAllegianceChanged(*hero);
    if (engine::GameObject* marker = spellEffect->visualObject.get()) {
        // The hero decides whether its vision in bushes stays forced once the spore is gone, so
        // the answer is stored instead of a plain false.
        hero->forceVisionInBush = hero->RequestForceVisionInBushFalse(Effects::SPELL_EFFECT_SPORE);
        if (VisionCollider* vision = MarkerVision(marker)) {
            vision->ToDoBeforeDesactivation();
        }
    }
    // The cross may not be there, since SporeEffect_Blink adds it just after its two seconds. When
    // found, it goes back to the pool under the key it was taken with.
    if (engine::Transform* cross = hero->transform()->Find(
            "Animated_Graphics_Container/Animated_Graphics/EffectAlwaysVisible/SpellSporeCross")) {
        if (Prefabs_Container* pool = Prefabs_Container::Instance().get()) {
            pool->ReleaseGO(Prefabs_Container::PREFAB_SPELL_SPORE_CROSS, cross->gameObject());
        }
    }
    // Comes after the layer and radius are restored, so the collisions are worked out from the
    // final values.
    hero->UpdateVisionCollisions();
    OnRemoveEffect_NotifySpellClimber(hero);
    goSaveTarget = nullptr;
}

// Looks for the climber spell on the caster of the spore, not on the marked hero, and does nothing
// when the caster has none.
void SpellSpore::OnRemoveEffect_NotifySpellClimber(HeroScript* hero) {
    HeroSpellsManager* spells = heroOwner ? heroOwner->GetSpellMgr() : nullptr;
    auto* climber =
        spells == nullptr
            ? nullptr
            : dynamic_cast<SpellClimber*>(spells->GetSpellByID(HeroSpellsManager::SPELL_CLIMBER));
    if (climber != nullptr) {
        climber->OnSpellSporeRemoved(hero);
    }
}
