// The hero's levels: each level copies its roster row into the hero and into the hero's own
// roster row, and a visible level-up plays the level-up effect (at most twice in a row).
#include <algorithm>
#include <string>

#include "app/pools/Particles_Manager.h"
#include "app/pools/Prefabs_Container.h"
#include "core/Color.h"
#include "core/Mathf.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/MissingPiece.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/feedback/ScriptedParticleEffect.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

// The ring sits below the scaled graphics root. CurrentSpikes and PlaceSpikes both go by this path
// and the name below it, so a spike set under another parent or name is lost to the effects.
constexpr const char* kSpikesParent = "Animated_Graphics_Container/Animated_Graphics/CircleSpikes";
constexpr const char* kSpikesName = "LevelSpikes";
// The flash colour of a level-up's spikes: (250, 158, 0) of 255, opaque.
constexpr core::Color kSpikeFlash{250.0f / 255.0f, 158.0f / 255.0f, 0.0f, 1.0f};

// The hero's roster slot: its uniqueID on side 1, uniqueID - 4 on side 2; -1 outside 0..3.
int32_t RosterSlot(const HeroScript& hero) {
    // On side 2, uniqueID 6 gives slot 2, while uniqueID 2 gives -2 and ends up as -1. LevelRow
    // tests for that -1 before it indexes a table.
    const int32_t slot =
        hero.owner == GameConstants::PLAYER_ID::PLAYER_1 ? hero.uniqueID : hero.uniqueID - 4;
    return slot >= 0 && slot < HeroInfo_Manager::HEROES_PER_PLAYER ? slot : -1;
}

// The play time of a spawned effect: its scripted lifetime when set, else its system's.
float EffectDuration(const engine::GameObject& effect) {
    if (const auto* scripted = effect.GetComponent<ScriptedParticleEffect>()) {
        if (scripted->lifetime > 0.0f) {
            return scripted->lifetime;
        }
    }
    return Particles_Manager::PlayTime(effect);
}

// The effect spawns at the hero's place and then becomes its child, so it travels with a moving
// hero. The result is null without a particle manager or when nothing was spawned.
engine::GameObject* SpawnAttached(HeroScript& hero, int32_t category) {
    Particles_Manager* particles = Particles_Manager::Instance().get();
    if (particles == nullptr) {
        return nullptr;
    }
    engine::GameObject* effect = particles->SpawnParticle(category, hero.transform()->position());
    if (effect != nullptr) {
        effect->transform()->SetParent(hero.transform());
    }
    return effect;
}

core::Color SideColor(const HeroScript& hero) {
    return hero.owner == GameConstants::PLAYER_ID::PLAYER_1 ? GameConstants::PLAYER_1_COLOR
                                                            : GameConstants::PLAYER_2_COLOR;
}

// The wait belongs to the level-up effect: its end decides in OnEndLevelUpAnim whether the effect
// plays once more.
engine::Routine CallAfterSeconds(HeroScript* hero, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    hero->OnEndLevelUpAnim();
}

}  // namespace

// Levels count from 1 and rows from 0, so level 3 reads index 2 of the hero's slot. A bad slot or
// level gives null, which both level changes must test for.
HeroInfo_Manager::HeroInfoPtr HeroScript::LevelRow(int32_t _level) const {
    const int32_t slot = RosterSlot(*this);
    if (slot < 0 || _level < 1 || _level > HeroInfo_Manager::LEVEL_COUNT) {
        return nullptr;
    }
    const auto& rows = owner == PLAYER_ID::PLAYER_1
                           ? HeroInfo_Manager::instance().player1LevelUpInfo
                           : HeroInfo_Manager::instance().player2LevelUpInfo;
    return rows[static_cast<size_t>(slot)][static_cast<size_t>(_level - 1)];
}

void HeroScript::LevelUpHero(int32_t _level, bool isFirst) {
    level = _level;
    RefreshLevelText();
    const HeroInfo_Manager::HeroInfoPtr r = LevelRow(_level);
    const HeroInfo_Manager::HeroInfoPtr h = heroInfo();
    if (r == nullptr || h == nullptr) {
        // A roster without that row: the level shows, the stats stay.
        RefreshDisplayInfos();
        return;
    }
    heroAttack = std::max(0, r->base_heroAttack);
    h->base_heroAttack = heroAttack;
    // The hero keeps the damage it has taken and gains the rise of its maximum.
    set_HP(HP() + std::max(0, r->base_HP - h->base_HP));
    // This must follow the set_HP call, which needs the old maximum for the difference. With 30
    // life of 50 and a row of 70, set_HP is given 50 and the maximum then becomes 70. A row with a
    // lower maximum changes neither value.
    h->base_HP = std::max(0, std::max(h->base_HP, r->base_HP));
    ApplyLevelSpeedAndVision(*r, *h);
    // The stats are already in place here; only the effect is left out, for the first setting of a
    // level or when the visibility check fails.
    if (isFirst || !CheckVisivility()) {
        return;
    }
    // Zero means no level-up is waiting for its effect to end. Later ones only raise the count,
    // which OnEndLevelUpAnim turns into a single replay.
    if (levelUpAnimCount == 0) {
        PlayLevelUpAnim();
    }
    levelUpAnimCount += 1;
}

// An out-of-range level is refused before anything changes. With a valid level but no roster row,
// the level and its label still change and the stats stay.
void HeroScript::LevelDownHero(int32_t _level) {
    if (_level < 1 || _level > HeroInfo_Manager::LEVEL_COUNT) {
        return;
    }
    level = _level;
    RefreshLevelText();
    const HeroInfo_Manager::HeroInfoPtr r = LevelRow(_level);
    const HeroInfo_Manager::HeroInfoPtr h = heroInfo();
    if (r == nullptr || h == nullptr) {
        return;
    }
    heroAttack = std::max(0, r->base_heroAttack);
    h->base_heroAttack = heroAttack;
    // Life is only cut to the lower maximum: with a row of 50, a life of 60 becomes 50 and a life
    // of 30 stays 30.
    set_HP(std::min(HP(), r->base_HP));
    h->base_HP = std::max(0, std::min(h->base_HP, r->base_HP));
    ApplyLevelSpeedAndVision(*r, *h);
    if (CheckVisivility()) {
        SpawnAttached(*this, Particles_Manager::PARTICLE_HERO_LEVEL_DOWN);
    }
}

void HeroScript::ApplyLevelSpeedAndVision(const HeroInfo_Manager::HeroInfo& r,
                                          HeroInfo_Manager::HeroInfo& h) {
    speed = std::max(0.0f, r.base_speed);
    h.base_speed = std::max(0.0f, r.base_speed);
    const int32_t v = r.base_visionRange;
    visionRange = std::max(0, v);
    if (engine::Transform* vision = engine::FindPiece(transform(), "pref_VisionCollider")) {
        if (auto* circle = vision->gameObject()->GetComponent<engine::CircleCollider2D>()) {
            circle->SetRadius(static_cast<float>(std::max(0, v)));
        }
    }
    if (engine::Transform* fog = engine::FindPiece(transform(), "FOGRevealer")) {
        // The collider takes a radius but the revealer's scale is a full width, so a vision of 150
        // gives a scale of 300.
        const float twice = 2.0f * static_cast<float>(v);
        fog->SetLocalScale({twice, twice, 2.0f});
    }
    h.base_visionRange = std::max(0, v);
    if (deadNbRound <= 0) {
        RefreshLifeBar(false);
    }
    // This comes last because it sets the collider and the revealer again from get_visionRange,
    // which adds the alterations to the plain visionRange written above. It also treats the
    // revealer of a dead hero or of the other side differently.
    RefreshDisplayInfos();
}

void HeroScript::RefreshLevelText() {
    ui::SetLabel(_textHeroLevel, std::to_string(level));
}

void HeroScript::PlayLevelUpAnim() {
    // Without an effect the duration stays 0 and the end call is still scheduled. It has to come,
    // since it resets levelUpAnimCount; a count left above zero would keep later level-ups from
    // starting an effect.
    float duration = 0.0f;
    if (engine::GameObject* effect =
            SpawnAttached(*this, Particles_Manager::PARTICLE_HERO_LEVELUP)) {
        levelUpEffect = engine::Ref<engine::GameObject>(effect);
        duration = EffectDuration(*effect);
    }
    StartCoroutine(CallAfterSeconds(this, duration));
}

void HeroScript::OnEndLevelUpAnim() {
    // A count of 1 is the level-up just shown. Three level-ups during one effect leave a count of
    // 3 and still give only one replay.
    if (levelUpAnimCount > 1) {
        PlayLevelUpAnim();
    }
    levelUpAnimCount = 0;
}

int32_t HeroScript::GetPrefabKey_LevelSpikes(int32_t _level) {
    if (_level < 1 || _level > HeroInfo_Manager::LEVEL_COUNT) {
        return -1;
    }
    // This relies on the spike keys following each other in level order: level 3 is the first key
    // plus 2.
    return Prefabs_Container::PREFAB_LEVEL_1_SPIKES + (_level - 1);
}

namespace {

engine::Transform* CurrentSpikes(HeroScript& hero) {
    engine::Transform* ring = hero.transform()->Find(kSpikesParent);
    return ring == nullptr ? nullptr : ring->Find(kSpikesName);
}

// Each spike image of a spike set, in child order.
std::vector<engine::Image*> SpikeImages(engine::Transform* spikes) {
    // Only direct children with an image count. A null set gives an empty list, so callers can
    // loop over the result without a test.
    std::vector<engine::Image*> images;
    if (spikes == nullptr) {
        return images;
    }
    for (int32_t i = 0; i < spikes->childCount(); ++i) {
        if (auto* image = spikes->GetChild(i)->gameObject()->GetComponent<engine::Image>()) {
            images.push_back(image);
        }
    }
    return images;
}

// The spikes of a level, from the pool, placed under the ring as "LevelSpikes"; null without
// a pool, a ring or a template.
engine::Transform* PlaceSpikes(HeroScript& hero, int32_t _level) {
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    engine::Transform* ring = hero.transform()->Find(kSpikesParent);
    const int32_t key = HeroScript::GetPrefabKey_LevelSpikes(_level);
    if (pool == nullptr || ring == nullptr || key < 0) {
        return nullptr;
    }
    engine::GameObject* spikes =
        pool->GetGO(key, hero.transform()->position(), core::Quaternion::Identity());
    if (spikes == nullptr) {
        return nullptr;
    }
    spikes->transform()->SetParent(ring);
    spikes->SetName(kSpikesName);
    // The inverse cancels the normal scale of the graphics root above the ring: a normalSize of
    // 0.5 gives 2, and together they make 1. A normalSize of zero falls back to 1 to avoid the
    // division.
    const float inverse = hero.normalSize != 0.0f ? 1.0f / hero.normalSize : 1.0f;
    spikes->transform()->SetLocalScale({inverse, inverse, 1.0f});
    return spikes->transform();
}

void ScaleSpike(engine::Image* image, float s) {
    image->transform()->SetLocalScale({s, s, 1.0f});
}

}  // namespace

engine::Routine HeroScript::LevelDownEffect(int32_t _level) {
    // The old set goes at once, so the lookup by name can only find the new one afterwards. Level
    // 1 places no new set and leaves the ring bare.
    if (engine::Transform* old = CurrentSpikes(*this)) {
        engine::DestroyImmediate(old->gameObject());
    }
    if (_level > 1) {
        if (engine::Transform* spikes = PlaceSpikes(*this, _level)) {
            for (engine::Image* image : SpikeImages(spikes)) {
                image->material = nullptr;
                image->color = SideColor(*this);
                ScaleSpike(image, 1.0f);
            }
        }
    }
    co_await engine::NextFrame{};
}

// One clock, t, runs through both halves of a one-second effect: the old spikes grow to three
// times their size while taking the flash colour, then the new set shrinks back into the side's
// colour.
engine::Routine HeroScript::LevelUpEffect(int32_t _level) {
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    const auto levelUpMaterial = pool != nullptr ? pool->material_LevelUpSpikes : nullptr;
    // The old set is held by reference from the start because both sets bear the same name under
    // the ring during the swap, when a lookup could not tell them apart.
    engine::Ref<engine::Transform> old(CurrentSpikes(*this));
    std::vector<engine::Image*> oldImages = SpikeImages(old.get());
    core::Color startColor = oldImages.empty() ? kSpikeFlash : oldImages.front()->color;
    float t = 0.0f;
    if (!oldImages.empty()) {
        for (engine::Image* image : oldImages) {
            image->material = levelUpMaterial;
        }
        while (t < 0.5f && old) {
            // The images are collected again each frame, as the set may have gone during the wait;
            // the loop tests the reference for the same reason. At t = 0.25 the scale is 2.
            for (engine::Image* image : SpikeImages(old.get())) {
                ScaleSpike(image, core::Mathf::Lerp(1.0f, 3.0f, 2.0f * t));
                image->color = core::Color::Lerp(startColor, kSpikeFlash, 2.0f * t);
            }
            co_await engine::NextFrame{};
            t += engine::Time::deltaTime();
        }
    }
    // Without old spikes the clock jumps to the second half, so the effect lasts half a second. An
    // overshoot such as 0.52 is kept.
    t = std::max(t, 0.5f);
    engine::Ref<engine::Transform> fresh(PlaceSpikes(*this, _level));
    if (fresh) {
        fresh->SetLocalPosition({0.0f, 0.0f, 0.0f});
        for (engine::Image* image : SpikeImages(fresh.get())) {
            image->material = levelUpMaterial;
            image->color = kSpikeFlash;
            ScaleSpike(image, 3.0f);
        }
    }
    // The old set leaves only once the new one stands there at the same size and colour, with no
    // wait between, so no frame shows an empty ring.
    if (old) {
        engine::DestroyImmediate(old->gameObject());
    }
    while (t < 1.0f && fresh) {
        for (engine::Image* image : SpikeImages(fresh.get())) {
            // The second half maps t from 0.5..1 to 0..1: at t = 0.75 the factor is 0.5 and the
            // scale 2.
            ScaleSpike(image, core::Mathf::Lerp(3.0f, 1.0f, 2.0f * (t - 0.5f)));
            image->color = core::Color::Lerp(kSpikeFlash, SideColor(*this), 2.0f * (t - 0.5f));
        }
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime();
    }
    // The loop ends once t reaches 1, so its last drawn frame falls short of the final values.
    // They are set exactly here, and the level-up material is taken off.
    for (engine::Image* image : SpikeImages(fresh.get())) {
        image->material = nullptr;
        ScaleSpike(image, 1.0f);
        image->color = SideColor(*this);
    }
}

engine::Routine HeroScript::SpikesAnim_ScaleVariation(float _duration) {
    const float inverse = normalSize != 0.0f ? 1.0f / normalSize : 1.0f;
    // This is the resting scale PlaceSpikes gives, and despite its name it is larger than one when
    // normalSize is below 1.
    const core::Vector3 small{inverse, inverse, 1.0f};
    const core::Vector3 one{1.0f, 1.0f, 1.0f};
    float t = 0.0f;
    engine::Ref<engine::Transform> spikes(CurrentSpikes(*this));
    while (t < _duration && spikes) {
        // The first half second goes from rest to one, and the remaining time goes back. With a
        // duration of 2, t = 1.25 is halfway back: 0.75 / 1.5. The test on the duration keeps the
        // divisor above zero.
        const core::Vector3 scale =
            t < 0.5f ? core::Vector3::Lerp(small, one, t / 0.5f)
                     : core::Vector3::Lerp(
                           one, small, _duration > 0.5f ? (t - 0.5f) / (_duration - 0.5f) : 1.0f);
        spikes->SetLocalScale(scale);
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime();
    }
    // The resting scale is restored exactly, whatever the last frame drew; a duration of zero
    // skips the loop and comes straight here.
    if (spikes) {
        spikes->SetLocalScale(small);
    }
}

void HeroScript::EndLevelSpikesAnimRotation() {
    if (engine::Transform* spikes = CurrentSpikes(*this)) {
        if (auto* animator = spikes->gameObject()->GetComponent<engine::Animator>()) {
            animator->Play("NoAnim");
        }
    }
}
