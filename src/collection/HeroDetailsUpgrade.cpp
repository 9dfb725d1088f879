// The hero's upgrade from its details: the card's upgrade, the effect at its picture, the
// counter and the stat bars counted over to the next tier.
#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "app/pictures/AsyncImage.h"
#include "app/pools/QGSoundManager.h"
#include "collection/BuildMenu.h"
#include "collection/HeroDetails.h"
#include "engine/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Image.h"
#include "tutorial/api/TutorialLobbyHooks.h"
#include "ui/widgets/WidgetSteps.h"

// A press is dropped while AnimatingUpgrade() holds, so a second run does not write over the
// labels and flags the first is still using. The tutorial is told before UpgradeHero runs, so it
// hears of the press even when no upgrade comes of it.
void HeroDetails::OnClickButtonUpgrade() {
    if (AnimatingUpgrade()) {
        return;
    }
    if (TutorialMainMenuListener* tutorial = TutorialLobbyHooks::Raise()) {
        tutorial->OnCardUpgrade();
    }
    UpgradeHero();
}

void HeroDetails::UpgradeHero() {
    const auto hero = EntityHeroDatas::instance().GetHero(heroID);
    if (!hero) {
        return;
    }
    engine::Ref<HeroDetails> self(this);
    // The callback goes back through OnClickButtonUpgrade, so a repeated attempt meets the
    // animation guard and the tutorial call again. It holds a Ref that is tested before use, not a
    // bare this, because the panel may be gone by the time it runs.
    const auto upgrade = UpgradeCard(heroID, [self] {
        if (HeroDetails* panel = self.get()) {
            panel->OnClickButtonUpgrade();
        }
    });
    if (!upgrade) {
        return;
    }
    PlayUpgradeEffect();
    int32_t maxima[3] = {0, 0, 0};
    ComputeMaxReachable(maxima[0], maxima[1], maxima[2]);
    // Both sets of stats are worked out from the tiers in the upgrade's result, so the old figures
    // can still be had after the card has changed.
    const Stats was = StatsAt(*hero, upgrade->oldTier);
    const Stats now = StatsAt(*hero, upgrade->newTier);
    int32_t before[3] = {was.attack, was.hp, was.impact};
    int32_t after[3] = {now.attack, now.hp, now.impact};
    // A panel that is not active gets its final state at once, through the same refresh that ends
    // AnimateUpgrade.
    if (isActiveAndEnabled()) {
        StartCoroutine(AnimateUpgrade(*upgrade, maxima, before, after));
    } else {
        UpdateHeroInfo(*hero, EntityCollectionDatas::instance().GetEntityCollection(heroID).get());
    }
}

// Category 0 is attack, 1 is HP and any other value falls to impact. StatText and the three arrays
// built in UpgradeHero use the same order, so a change here has to be made there too.
bool& HeroDetails::AnimFlag(int32_t category) {
    return category == 0 ? upgradeAnimAttack : category == 1 ? upgradeAnimHP : upgradeAnimImpact;
}

engine::Text* HeroDetails::StatText(int32_t category) const {
    return (category == 0 ? txtAttack : category == 1 ? txtHp : txtImpact).get();
}

void HeroDetails::PlayUpgradeEffect() {
    // The former effect goes first, so upgrades in quick succession do not pile up effects. The
    // sound comes before the checks on template and parent and plays even when no effect can be
    // shown.
    DestroyUpgradeEffect();
    if (const engine::Ref<QGSoundManager> sounds = QGSoundManager::instance()) {
        sounds->Play("AudioS ChestReward");
    }
    const BuildMenu* menu = BuildMenu::instance.get();
    engine::Transform* parent = imageHero ? imageHero->transform()->parent() : nullptr;
    if (menu == nullptr || menu->particleUpgrade.empty() || parent == nullptr) {
        return;
    }
    engine::GameObject* effect = engine::Instantiate(menu->particleUpgrade, parent);
    if (effect == nullptr) {
        return;
    }
    effect->transform()->SetPosition(imageHero->transform()->position());
    effect->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    effect->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) {
        particles->Play();
    }
    currentParticleUpgrade = effect;
}

void HeroDetails::DestroyUpgradeEffect() {
    if (engine::GameObject* effect = currentParticleUpgrade.get()) {
        engine::Object::Destroy(effect);
    }
    // The reference is emptied even when it no longer led to an object, so calling this with no
    // effect present does nothing.
    currentParticleUpgrade = nullptr;
}

engine::Routine HeroDetails::AnimateUpgrade(Upgrade upgrade, int32_t maxima[3], int32_t before[3],
                                            int32_t after[3]) {
    const auto hero = EntityHeroDatas::instance().GetHero(heroID);
    const int32_t maxTier = hero ? hero->GetMaxTier() : upgrade.newTier;
    // The array parameters are pointers to UpgradeHero's local arrays, so they are read only in
    // this loop, ahead of the first co_await; the child coroutines get plain copies. Each flag
    // goes up before its coroutine starts, because that coroutine lowers it at its end and the
    // wait further down depends on it.
    for (int32_t c = 0; c < 3; ++c) {
        const float m = maxima[c] > 0 ? static_cast<float>(maxima[c]) : 1.0f;
        AnimFlag(c) = true;
        StartCoroutine(CoroutineAnimUpgrade(static_cast<float>(before[c]) / m,
                                            static_cast<float>(after[c]) / m, c, before[c],
                                            after[c], maxima[c]));
    }
    // The counter: copies and requirement move to the next tier's in UPGRADE_STEP_SECONDS.
    const auto share = [](int32_t q, int32_t r) {
        // A requirement of zero or less counts as full, and surplus copies are cut off at 1. With
        // 12 of 10 copies going to 2 of 20, the fill runs from 1.0 to 0.1; halfway the label reads
        // "7 / 15" and the fill is 0.55.
        return r > 0 ? std::clamp(static_cast<float>(q) / static_cast<float>(r), 0.0f, 1.0f) : 1.0f;
    };
    const auto lerp = [](int32_t a, int32_t b, float s) {
        return static_cast<int32_t>(
            std::lround(static_cast<float>(a) + (static_cast<float>(b - a)) * s));
    };
    const float fromFill = share(upgrade.oldQuantity, upgrade.oldRequired);
    // At the last tier there is no next requirement, so the label shows the bare quantity and the
    // fill runs down to 0. A hero that was not found takes this path as well, since maxTier then
    // equals the new tier.
    const bool another = upgrade.newTier < maxTier;
    const float toFill = another ? share(upgrade.newQuantity, upgrade.nextRequired) : 0.0f;
    float elapsed = 0.0f;
    for (;;) {
        const float s = std::min(elapsed / UPGRADE_STEP_SECONDS, 1.0f);
        const int32_t quantity = lerp(upgrade.oldQuantity, upgrade.newQuantity, s);
        ui::SetLabel(txtCounter, another ? std::to_string(quantity) + " / " +
                                               std::to_string(lerp(upgrade.oldRequired,
                                                                   upgrade.nextRequired, s))
                                         : std::to_string(quantity));
        if (counterImage) {
            counterImage->SetFillAmount(fromFill + (toFill - fromFill) * s);
        }
        // The test follows the drawing, so the pass with s at exactly 1 is drawn and the counter
        // ends on its true final values.
        if (s >= 1.0f) {
            break;
        }
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    // A stat that gains several bars takes several steps and outlasts the counter, so the final
    // refresh waits for all three flags.
    while (upgradeAnimAttack || upgradeAnimHP || upgradeAnimImpact) {
        co_await engine::NextFrame();
    }
    // The hero is looked up again because many frames have passed; the refresh shows whichever
    // hero heroID names by now.
    if (const auto shown = EntityHeroDatas::instance().GetHero(heroID)) {
        UpdateHeroInfo(*shown, EntityCollectionDatas::instance().GetEntityCollection(heroID).get());
    }
}

engine::Routine HeroDetails::CoroutineAnimUpgrade(float previousShare, float newShare,
                                                  int32_t category, int32_t from, int32_t to,
                                                  int32_t maximum) {
    engine::Transform* bars = category < static_cast<int32_t>(reachedProgressBars.size()) &&
                                      reachedProgressBars[static_cast<size_t>(category)]
                                  ? reachedProgressBars[static_cast<size_t>(category)]->transform()
                                  : nullptr;
    // Without a bar container n is 0, so no bar is touched and the number alone counts over in one
    // step.
    const int32_t n = bars != nullptr ? bars->childCount() : 0;
    // Shares become whole bars by cutting off the fraction: with 10 bars, 0.35 gives a = 3 and
    // 0.62 gives b = 6, so children 4, 5 and 6 fill one after the other.
    const int32_t a = static_cast<int32_t>(previousShare * static_cast<float>(n));
    const int32_t b = static_cast<int32_t>(newShare * static_cast<float>(n));
    const auto length = static_cast<int32_t>(colorBlock.size());
    const auto step = [&](float s) {
        if (engine::Text* text = StatText(category)) {
            text->SetText(std::to_string(static_cast<int32_t>(
                std::lround(static_cast<float>(from) + static_cast<float>(to - from) * s))));
            if (length > 0) {
                text->color = core::Color::Lerp(
                    colorBlock[static_cast<size_t>(ColorIndex(from, maximum, length))],
                    colorBlock[static_cast<size_t>(ColorIndex(to, maximum, length))], s);
            }
        }
    };
    // A stat that gains no whole bar still gets one step, so its number and colour move and steps
    // is never zero as a divisor.
    const int32_t steps = a < b ? b - a : 1;
    for (int32_t k = 0; k < steps; ++k) {
        engine::Image* bar = nullptr;
        const int32_t i = a + 1 + k;
        // When b equals n the last index lies past the final child; that step runs its time with
        // the text only.
        if (a < b && i < n) {
            engine::GameObject* go = bars->GetChild(i)->gameObject();
            go->SetActive(true);
            bar = go->GetComponent<engine::Image>();
        }
        float elapsed = 0.0f;
        for (;;) {
            const float s = std::min(elapsed / UPGRADE_STEP_SECONDS, 1.0f);
            if (bar != nullptr) {
                bar->SetFillAmount(s);
            }
            // Text and colour run once over the whole animation while each bar fills from 0 to 1:
            // in the second of three steps, half done, the text is at (1 + 0.5) / 3 = 0.5.
            step((static_cast<float>(k) + s) / static_cast<float>(steps));
            if (s >= 1.0f) {
                break;
            }
            co_await engine::NextFrame();
            elapsed += engine::Time::deltaTime();
        }
    }
    AnimFlag(category) = false;
}
