/*
 * Draws a share between 0 and 1 as the height of a filler and moves it over time in coroutines.
 * AnimateProgressTo runs Fill, which spawns a column of icons, starts one Drop for each, moves the
 * share and then clears the icons; FillExp moves the share alone. SetProgress is where the share
 * and the filler's height are written, so the animations go through it. Fill and Drop share
 * resourcesTab and orginPosTab, which must keep the same length and order because Drop reads both
 * with one index.
 */
#include "match/session/ShopItemProgressBar.h"

#include <algorithm>

#include "app/pools/QGSoundManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "match/session/ResourceItem.h"
#include "match/session/Resources_Manager.h"

namespace {

constexpr float kIconsRise = 750.0f;  // above the filler, where the icons start
constexpr float kIconsStep = 75.0f;   // between two icons
constexpr float kIconsLand = 500.0f;  // above the filler, where they vanish
constexpr float kIconSize = 100.0f;

core::Vector3 Raised(const core::Vector3& p, float by) {
    return {p.x, p.y + by, p.z};
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

void ShopItemProgressBar::Awake() {
    SetProgress(0.0f);
}

// The share is kept even without a filler. With totalHeight 100, a percent of 0.25 gives a height
// of 25, and 1.7 is clamped to 1 and gives 100.
void ShopItemProgressBar::SetProgress(float percent) {
    currentPercent = std::clamp(percent, 0.0f, 1.0f);
    if (engine::RectTransform* filler = progressFiller.get()) {
        core::Vector2 size = filler->sizeDelta();
        size.y = currentPercent * totalHeight;
        filler->SetSizeDelta(size);
    }
}

void ShopItemProgressBar::AnimateProgressTo(float percent, OnAnimateProgressTo callback) {
    // A fill still running is stopped first, so that two of them don't write the share in turn.
    if (fillRoutine_) {
        StopCoroutine(fillRoutine_);
    }
    fillRoutine_ = StartCoroutine(Fill(percent, std::move(callback)));
}

void ShopItemProgressBar::AnimateProgressToExp(float percent, float delay) {
    StartCoroutine(FillExp(percent, delay, {}));
}

engine::Routine ShopItemProgressBar::Fill(float target, OnAnimateProgressTo callback) {
    const float start = currentPercent;
    int32_t type = 0;
    engine::RectTransform* filler = progressFiller.get();
    // Taken once, before the filler grows, so the whole column is stacked from one point.
    const core::Vector3 base =
        filler ? Raised(filler->position(), kIconsRise) : core::Vector3{0.0f, kIconsRise, 0.0f};
    if (engine::GameObject* icon = resourceIconTemplate.get()) {
        if (const auto* item = icon->GetComponent<ResourceItem>()) {
            type = item->resourceType;
        }
        // Hidden on the template itself, before the copies are made, so that they start with that
        // child inactive.
        if (icon->transform()->childCount() > 0) {
            icon->transform()->GetChild(0)->gameObject()->SetActive(false);
        }
        // Stays 0 without a manager or an entry for this type; the gauge then moves with no icons.
        int32_t earned = 0;
        if (const Resources_Manager* resources = Resources_Manager::instance.get()) {
            const auto it = resources->resourceEarnedThisRound.find(type);
            earned = it != resources->resourceEarnedThisRound.end() ? it->second : 0;
        }
        for (int32_t i = 0; i < earned; ++i) {
            engine::GameObject* spawned = engine::Instantiate(
                icon, filler ? static_cast<engine::Transform*>(filler) : transform());
            spawned->SetActive(true);
            // The list's size before the insertion sets the height: the first icon stands 750
            // above the filler, the second 825, the third 900.
            spawned->transform()->SetPosition(
                Raised(base, kIconsStep * static_cast<float>(resourcesTab.size())));
            if (auto* rect = dynamic_cast<engine::RectTransform*>(spawned->transform())) {
                rect->SetSizeDelta({kIconSize, kIconSize});
            }
            resourcesTab.emplace_back(spawned);
            orginPosTab.push_back(spawned->transform()->position());
        }
    }
    target = std::clamp(target, 0.0f, 1.0f);
    const int32_t count = static_cast<int32_t>(resourcesTab.size());
    for (int32_t i = 0; i < count; ++i) {
        StartCoroutine(Drop(i, count));
    }
    const bool rising = target > start;
    float elapsed = 0.0f;
    // The direction picks the comparison, so the gauge can also fall. With a delayToProgress of 0
    // the loop is never entered, which also avoids the division by it.
    while ((rising ? currentPercent < target : currentPercent > target) &&
           elapsed < delayToProgress) {
        // From 0.2 to 0.8 over 0.5 seconds, the share after 0.25 seconds is 0.5.
        SetProgress(Lerp(start, target, std::min(elapsed / delayToProgress, 1.0f)));
        if (QGSoundManager* sounds = QGSoundManager::instance().get()) {
            if (type == 0) {
                sounds->Play("AudioS Gold");
            } else if (type == 1) {
                sounds->Play("AudioS Keys");
            }
        }
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    // The loop can end on time with the share still short of the target, so the exact value is set
    // here.
    SetProgress(target);
    if (callback) {
        callback();
    }
    co_await engine::WaitForSecondsRealtime(delayToProgress);
    for (auto& spawned : resourcesTab) {
        if (engine::GameObject* go = spawned.get()) {
            engine::Destroy(go);
        }
    }
    resourcesTab.clear();
    orginPosTab.clear();
    // Last: this stops the routine that runs it.
    StopAllCoroutines();
}

engine::Routine ShopItemProgressBar::Drop(int32_t index, int32_t count) {
    float elapsed = 0.0f;
    // A later icon gets a longer span, and the factor 4 below lands it in a quarter of that. With
    // a delay of 0.5 and four icons, index 0 lands after 0.125 seconds and index 2, with a span of
    // 1, after 0.25.
    const float span = delayToProgress + static_cast<float>(index) / static_cast<float>(count);
    while (true) {
        engine::GameObject* icon = static_cast<size_t>(index) < resourcesTab.size()
                                       ? resourcesTab[static_cast<size_t>(index)].get()
                                       : nullptr;
        engine::RectTransform* filler = progressFiller.get();
        // Looked up again on each frame: once Fill has cleared the list the index is out of range
        // and the drop ends.
        if (icon == nullptr || filler == nullptr) {
            co_return;
        }
        const core::Vector3 land = Raised(filler->position(), kIconsLand);
        if (icon->transform()->position().y <= land.y) {
            icon->SetActive(false);
            co_return;
        }
        const float t = span > 0.0f ? std::min(elapsed / span * 4.0f, 1.0f) : 1.0f;
        const core::Vector3& from = orginPosTab[static_cast<size_t>(index)];
        icon->transform()->SetPosition(
            {Lerp(from.x, land.x, t), Lerp(from.y, land.y, t), Lerp(from.z, land.z, t)});
        if (t >= 1.0f) {
            icon->SetActive(false);
            co_return;
        }
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
}

engine::Routine ShopItemProgressBar::FillExp(float target, float delay,
                                             OnAnimateProgressTo callback) {
    const float start = currentPercent;
    float elapsed = 0.0f;
    while (currentPercent != target) {
        const float t = delay > 0.0f ? std::min(elapsed / delay, 1.0f) : 1.0f;
        SetProgress(Lerp(start, target, t));
        // Ends the loop where the equality can't: a target of 1.5 is stored as 1 and would never
        // match.
        if (t >= 1.0f) {
            break;
        }
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    if (callback) {
        callback();
    }
}

const engine::MethodTable& ShopItemProgressBar::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods())
            .Add("SetProgress", &ShopItemProgressBar::SetProgress)
            .Add("AnimateProgressTo", static_cast<void (ShopItemProgressBar::*)(float)>(
                                          &ShopItemProgressBar::AnimateProgressTo));
    return table;
}

void ShopItemProgressBar::Register() {
    engine::ComponentRegistry::Register<ShopItemProgressBar>("ShopItemProgressBar")
        .Member("totalHeight", &ShopItemProgressBar::totalHeight)
        .Member("progressFiller", &ShopItemProgressBar::progressFiller)
        .Member("delayToProgress", &ShopItemProgressBar::delayToProgress)
        .Member("resourceIconTemplate", &ShopItemProgressBar::resourceIconTemplate);
}
