// The hero's look: the face drawn frame by frame from its sprite sheet, the size under the
// size-changing effects, the segmented life bar, the stat labels and fog revealer, and the death
// shrink and the reveal after a return.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/pictures/AsyncImage.h"
#include "core/Random.h"
#include "core/Rect.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/MissingPiece.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "match/heroes/HeroAbilitiesHost.h"
#include "match/heroes/HeroControlHost.h"
#include "match/heroes/HeroDefines.h"
#include "match/heroes/HeroScript.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

constexpr const char* kGraphicsRoot = "Animated_Graphics_Container";
constexpr const char* kStats = "Animated_Graphics_Container/Animated_Graphics/Texts_Stats/";
// The most life-bar segments built, whatever the life and segment size say.
constexpr int32_t kMaxLifeBarSegments = 64;

// Fixed collider radii of the octopus form and of the poison growth (scene units).
constexpr float kOctopusRadius = 77.0f;
constexpr float kPoisonGrowthRadius = 58.0f;
constexpr float kOctopusScale = 1.55f;
constexpr float kGrowthScale = 1.23f;

// The second face picture's drawn image, when it has one.
engine::RawImage* PostEffectImageOf(AsyncImage* picture) {
    return picture != nullptr ? picture->gameObject()->GetComponent<engine::RawImage>() : nullptr;
}

void ShowRect(engine::RawImage* image, const core::Rect& rect) {
    if (image != nullptr) {
        image->uvRect = rect;
    }
}

}  // namespace

void HeroScript::InitAnim() {
    engine::RawImage* face = heroImage.get();
    if (face == nullptr || face->texture == nullptr) {
        return;
    }
    WaitEndDelayForAnimation = false;
    heroTexture = engine::Ref<engine::Texture2D>(face->texture.get());
    const int32_t width = face->texture->width();
    uvOffset = width > 0 ? static_cast<float>(kFrameTexels) / static_cast<float>(width) : 1.0f;
    FramesPerSide = width / kFrameTexels;
    if (FramesPerSide == 0) {
        FramesPerSide = 1;
    }
    maxFrames = FramesPerSide * FramesPerSide - 1;
    const core::Rect first{0.0f, 0.0f, uvOffset, uvOffset};
    ShowRect(face, first);
    ShowRect(PostEffectImageOf(_heroImagePostEffect.get()), first);
    if (engine::RawImage* shade = shadow.get()) {
        shade->texture = face->texture;
        ShowRect(shade, first);
    }
    currentFrames = maxFrames > 0 ? core::Random::Visual().Range(0, maxFrames) : 0;
    if (engine::RawImage* shade = shadow.get()) {
        const core::Vector3 at = transform()->position();
        const bool fly = IsFlying();
        shade->transform()->SetPosition(fly ? core::Vector3{at.x - 100.0f, at.y, 0.0f}
                                            : core::Vector3{at.x - 2.0f, at.y + 2.0f, 0.0f});
        shade->color = core::Color{0.0f, 0.0f, 0.0f, fly ? 0.4f : 0.6f};
        const float s = fly ? 0.8f : 1.0f;
        shade->transform()->SetLocalScale({s, s, s});
    }
    if (engine::Image* green = _heroGreenLayerImage.get()) {
        green->gameObject()->SetActive(false);
    }
    AnimInit = true;
}

core::Rect HeroScript::FrameRect(int32_t frame) const {
    const int32_t side = FramesPerSide > 0 ? FramesPerSide : 1;
    // Rows are counted from the top of the sheet, texture coordinates from the bottom.
    return core::Rect{uvOffset * static_cast<float>(frame % side),
                      uvOffset * static_cast<float>(side - 1 - frame / side), uvOffset, uvOffset};
}

void HeroScript::UpdateAnim() {
    if (!AnimInit) {
        InitAnim();
        return;
    }
    if (!PlayAnim || hasBeenMovedByPlayer) {
        return;
    }
    const core::Rect rect = FrameRect(currentFrames);
    ShowRect(heroImage.get(), rect);
    ShowRect(shadow.get(), rect);
    ShowRect(PostEffectImageOf(_heroImagePostEffect.get()), rect);
    if (!WaitEndDelayForAnimation) {
        WaitEndDelayForAnimation = true;
        StartCoroutine(WaitForNextAnimationFrame());
    }
}

engine::Routine HeroScript::WaitForNextAnimationFrame() {
    co_await engine::WaitForSeconds{framerate};
    WaitEndDelayForAnimation = false;
    currentFrames = currentFrames >= maxFrames ? 0 : currentFrames + 1;
}

void HeroScript::RefreshLocalScale(int32_t _necromencyStackCount) {
    if (isDying) {
        return;
    }
    engine::Transform* root = transform()->Find(kGraphicsRoot);
    if (root != nullptr) {
        root->SetLocalScale({normalSize, normalSize, 1.0f});
    }
    if (_necromencyStackCount >= 0) {
        currentNecromencyStackCount = _necromencyStackCount;
    }
    const bool g =
        spellEffectMgr.HasSpellEffect(HeroSpellsEffectManager::SPELL_EFFECT_POISON_INCREASE_SIZE);
    const bool n = spellEffectMgr.HasSpellEffect(HeroSpellsEffectManager::SPELL_EFFECT_NECROMENCY);
    const bool o =
        heroAlterationMgr.HasSpecialAlterationID(GameConstants::ALTERATION_TYPES::ALT_OCTOPUS);
    const int32_t s = currentNecromencyStackCount;
    const float grown = o ? kOctopusScale : (g ? kGrowthScale : 1.0f);
    const float grownOrOne = g ? kGrowthScale : 1.0f;
    core::Vector3 rootScale{normalSize, normalSize, normalSize};
    float radius = CollisionRadius;
    const char* sizeDefine = "HERO_SIZE_N";
    if (s >= 3 && n) {
        rootScale = {grown, grown, 1.0f};
        sizeDefine = "HERO_SIZE_N3";
    } else if (o) {
        rootScale = {kOctopusScale, kOctopusScale, 1.0f};
        radius = kOctopusRadius;
    } else if (s == 2 && n) {
        rootScale = {grownOrOne, grownOrOne, 1.0f};
        sizeDefine = "HERO_SIZE_N2";
    } else if (s == 1 && n) {
        rootScale = {grownOrOne, grownOrOne, 1.0f};
        sizeDefine = "HERO_SIZE_N1";
    } else if (g) {
        rootScale = {kGrowthScale, kGrowthScale, 1.0f};
        radius = kPoisonGrowthRadius;
    }
    float heroScale = HeroDefines::Float(sizeDefine, 100.0f) / 100.0f;
    if (spellEffectMgr.HasSpellEffect(HeroSpellsEffectManager::SPELL_EFFECT_POISON_REDUCE_SIZE)) {
        rootScale = {grown, grown, 1.0f};
        radius = CollisionRadius;
        heroScale = HeroDefines::Float("HERO_SIZE_LESS_N", 100.0f) / 100.0f;
    }
    if (root != nullptr) {
        root->SetLocalScale(rootScale);
    }
    // This runs every frame: a radius is set (and its shape rebuilt) only when it changes.
    bool changed = false;
    for (engine::CircleCollider2D* circle : {circleCollider(), lightCollider.get()}) {
        if (circle != nullptr && circle->radius() != radius) {
            circle->SetRadius(radius);
            changed = true;
        }
    }
    transform()->SetLocalScale({heroScale, heroScale, heroScale});
    if (changed) {
        if (HeroAbilitiesHost* abilities = HeroAbilitiesHost::Required("a hero's new radius")) {
            abilities->OnColliderRadius(*this, radius);
        }
    }
}

void HeroScript::RefreshDisplayInfos() {
    engine::Transform* self = transform();
    ui::SetLabel(ui::LabelOf(engine::FindPiece(self, std::string(kStats) + "Text_Att")),
                 std::to_string(get_heroAttack(false)));
    ui::SetLabel(ui::LabelOf(engine::FindPiece(self, std::string(kStats) + "Text_HP")),
                 std::to_string(HP()));
    ui::SetLabel(ui::LabelOf(engine::FindPiece(
                     self, "Animated_Graphics_Container/Animated_Graphics/ShowLevel")),
                 "LvL\n" + std::to_string(level) + "/" + std::to_string(heroEntityTier));
    const float vision = static_cast<float>(get_visionRange());
    if (engine::Transform* collider = engine::FindPiece(self, "pref_VisionCollider")) {
        if (auto* circle = collider->gameObject()->GetComponent<engine::CircleCollider2D>()) {
            circle->SetRadius(vision);
        }
    }
    engine::Transform* fog = engine::FindPiece(self, "FOGRevealer");
    if (fog == nullptr) {
        return;
    }
    if (deadNbRound > 0) {
        fog->SetLocalScale({100.0f, 100.0f, 2.0f});
        return;
    }
    const HeroControlHost* control = HeroControlHost::Required("a hero's fog revealer");
    // On one device both sides are the local player's.
    const bool local = (control != nullptr && control->IsLocalPlayer(owner)) ||
                       GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::LOCAL;
    if (forceRevealer || local || IsWatchedInReplay()) {
        fog->SetLocalScale({2.0f * vision, 2.0f * vision, 2.0f});
    } else {
        fog->gameObject()->SetActive(false);
    }
}

void HeroScript::BuildLifeBarSegments() {
    engine::GameObject* container = goLifeBarContainer.get();
    if (container == nullptr || container->transform()->childCount() == 0) {
        return;
    }
    engine::Transform* bar = container->transform()->GetChild(0);
    if (bar->childCount() == 0) {
        return;
    }
    auto* segment = dynamic_cast<engine::RectTransform*>(bar->GetChild(0));
    auto* containerRect = dynamic_cast<engine::RectTransform*>(container->transform());
    const float perSegment = HeroDefines::Float("HEALTH_HERO_BAR_SIZE", 0.0f);
    // No segment size, no life or no rectangle: no segments (and no division by zero).
    if (segment == nullptr || containerRect == nullptr || perSegment <= 0.0f || HP() <= 0) {
        return;
    }
    const float n =
        std::min(static_cast<float>(HP()) / perSegment, static_cast<float>(kMaxLifeBarSegments));
    bar_Size = engine::RectTransformUtility::GetRect(*containerRect).width;
    const float u = (bar_Size - 30.0f) / n - 10.0f;
    lifeBarSegments.clear();
    for (int32_t k = 0; static_cast<float>(k) < n; ++k) {
        const float r = n - static_cast<float>(k);
        lifeBarSegments.emplace_back(segment);
        segment->SetSizeDelta({r >= 1.0f ? u : r * u, segment->sizeDelta().y});
        segment->SetAnchoredPosition({static_cast<float>(k) * (u + 10.0f) + 40.0f, 0.0f});
        // The hero's bar lies outside the canvases' layout pass: the segment takes its place
        // from its anchors here.
        engine::RectTransformUtility::UpdatePlacement(*segment);
        // A copy only when another step follows: a whole last segment gets no idle twin.
        if (r >= 1.0f && static_cast<float>(k + 1) < n) {
            engine::GameObject* copy = engine::Instantiate(segment->gameObject(), bar);
            segment = dynamic_cast<engine::RectTransform*>(copy->transform());
            if (segment == nullptr) {
                break;
            }
        }
    }
    // The segments wear the side's colour from the start, as they do after a blink (the
    // template's picture is white).
    for (const engine::Ref<engine::RectTransform>& built : lifeBarSegments) {
        if (engine::RectTransform* rect = built.get()) {
            if (auto* image = rect->gameObject()->GetComponent<engine::Image>()) {
                image->color = colorToApply;
            }
        }
    }
}

void HeroScript::UpdateDisplay(float deltaTime) {
    // Most frames show no death: the define, the revealer and the vision are read only when
    // an animation runs.
    if (timerDeadAnim <= -3.0f) {
        timerDeadAnim = -3.0f;
        return;
    }
    const float duration = HeroDefines::Float("HERO_DEAD_ANIM_DURATION", 1.0f);
    engine::Transform* fog = engine::FindPiece(transform(), "FOGRevealer");
    const float vision = static_cast<float>(get_visionRange());
    if (timerDeadAnim > -1.0f) {
        // The end-turn button stays as it is: nothing would show it again once the death has
        // been shown, and the rest of the match could then not end a turn by hand.
        const float p = duration > 0.0f ? timerDeadAnim / duration : 1.0f;
        if (p < 1.0f) {
            if (fog != nullptr) {
                fog->SetLocalScale({(1.0f - p) * 2.0f * vision, (1.0f - p) * 2.0f * vision, 2.0f});
            }
            const float s = std::max((1.0f - p) * normalSize, 0.0f);
            transform()->SetLocalScale({s, s, 1.0f});
            timerDeadAnim += deltaTime;
            if (timerDeadAnim >= duration) {
                transform()->SetLocalScale({0.0f, 0.0f, 1.0f});
                PlayAnim = false;
            }
        } else {
            EndOfDeathAnimation();
        }
        return;
    }
    if (timerDeadAnim > -3.0f && timerDeadAnim < -1.0f) {
        const float p = duration > 0.0f ? -(timerDeadAnim + 1.0f) / duration : 1.0f;
        if (p < 1.0f) {
            if (fog != nullptr) {
                fog->gameObject()->SetActive(true);
                const float s = std::min(100.0f * p, 100.0f);
                fog->SetLocalScale({s, s, 1.0f});
            }
            transform()->SetLocalScale({normalSize, normalSize, 1.0f});
            timerDeadAnim -= deltaTime;
        } else {
            timerDeadAnim = -3.0f;
        }
        return;
    }
    if (timerDeadAnim < -3.0f) {
        timerDeadAnim = -3.0f;
    }
}

bool HeroScript::IsWatchedInReplay() const {
    // Replays come with their own viewer; until then no side is watched.
    return false;
}

int32_t HeroScript::get_visionRange() const {
    return visionRange +
           static_cast<int32_t>(heroAlterationMgr.GetCaractAlterationsValue("visionRange"));
}
