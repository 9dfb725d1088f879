// The chest map's runners: each shows a deck hero and runs the race of the chest in its slot
// while that chest counts down, leaving a trail of points behind it.
#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <set>
#include <stdexcept>

#include "app/bus/Messenger.h"
#include "app/pools/QGSoundManager.h"
#include "core/Log.h"
#include "core/Quaternion.h"
#include "data/EntityDatas.h"
#include "data/PlayerEntityDeck.h"
#include "economy/MapChest.h"
#include "economy/RaceManager.h"
#include "economy/TestHeroMap.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Instantiate.h"

namespace {

constexpr const char* kDomain = "economy";

void PlaySound(const char* name) {
    // Without a sound manager the map just stays silent.
    if (const engine::Ref<QGSoundManager> sounds = QGSoundManager::instance()) {
        sounds->Play(name);
    }
}

}  // namespace

void MapChest::ShowDeckRunners() {
    // Deck slots count from 1 and the list from 0, so the runner at index 0 shows the hero of deck
    // slot 1.
    for (size_t n = 1; n <= raceHeroesList.size(); ++n) {
        TestHeroMap* runner = raceHeroesList[n - 1].get();
        if (runner == nullptr) {
            continue;
        }
        std::shared_ptr<EntityDatas::EntityData> hero;
        try {
            hero = EntityDatas::instance().GetEntity(
                PlayerEntityDeck::instance().GetHeroSlot(static_cast<int32_t>(n))->heroID);
        } catch (const std::exception&) {
            // A deck without that slot: the runner shows no hero.
        }
        // A null hero is passed on too, so a runner does not keep the hero of an earlier deck.
        runner->SetHero(hero);
    }
}

void MapChest::Update() {
    for (int32_t k = 0; k < static_cast<int32_t>(raceHeroesList.size()); ++k) {
        UpdateRunner(k);
    }
}

void MapChest::UpdateRunner(int32_t k) {
    TestHeroMap* runner = raceHeroesList[static_cast<size_t>(k)].get();
    if (runner == nullptr) {
        return;
    }
    const RaceManager* race = runner->raceManager.get();
    if (race != nullptr) {
        // The figure faces along the path (the two middle paths are drawn the other way).
        core::Vector2 d = race->GetRaceDirection(race->getRaceDistance() * runner->percentProgress);
        if (k == 1 || k == 2) {
            // Negating both parts turns the figure by 180 degrees: a direction of (0, 1), which is
            // 90 degrees, becomes (0, -1), which is -90.
            d = {-d.x, -d.y};
        }
        const float degrees = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
        runner->transform()->SetRotation(
            core::Quaternion::AngleAxis(degrees, core::Vector3{0.0f, 0.0f, 1.0f}));
    }
    // The dictionary is keyed by slot minus one, the same number as the runner's index.
    const auto found = chestItemsDict.find(k);
    MapChestItem* item = found != chestItemsDict.end() ? found->second.get() : nullptr;
    if (item == nullptr) {
        runner->gameObject()->SetActive(false);
        return;
    }
    using S = MapChestItem::State;
    bool shown = false;
    if (item->countdownMax > 0 || item->state == S::Available) {
        // A progress of exactly 1 marks a runner that has already arrived, so a ready chest does
        // not go through the showing step again on later frames.
        if (runner->percentProgress != 1.0f) {
            runner->gameObject()->SetActive(true);
            shown = true;
            if (item->state == S::Available) {
                runner->percentProgress = 1.0f;
                runner->ColorHero();
            } else {
                // The share of the time already spent: 60 seconds left of 240 gives 1 - 0.25 =
                // 0.75. The maximum is above zero here, since the only other way into this block
                // is a ready chest.
                runner->percentProgress =
                    1.0f - item->countdown / static_cast<float>(item->countdownMax);
            }
        } else if (item->state == S::Available) {
            // A countdown that ran out brought the runner to the end before the chest turned
            // ready: it still gets its colours.
            runner->ColorHero();
        }
    } else if (item->predictUnlock) {
        // The countdown was asked for but the record has no start yet, so the runner already waits
        // at the beginning of its path.
        runner->gameObject()->SetActive(true);
        runner->percentProgress = 0.0f;
        runner->ColorHero();
        shown = true;
    } else {
        runner->percentProgress = 0.0f;
        runner->gameObject()->SetActive(false);
    }
    // The insertion succeeds only while the slot is not in the set, so the landing and its sound
    // play once per arrival and not on each frame.
    if (shown && lastHeroActive.insert(k).second) {
        if (auto* animator = runner->GetComponent<engine::Animator>()) {
            animator->Play(FALLING_STATE);
        }
        PlaySound(LANDING_SOUND);
    }
    if (race != nullptr) {
        UpdateTrail(k, *race, runner->percentProgress);
    }
}

void MapChest::UpdateTrail(int32_t k, const RaceManager& race, float progress) {
    if (redPointPrecision <= 0.0f || pointTemplate.empty()) {
        return;
    }
    const float length = race.getRaceDistance();
    // The number of whole spacings covered so far: a path of length 10 at progress 0.5 with a
    // spacing of 0.5 needs 10 dots.
    const auto n = static_cast<size_t>(
        std::max(0, static_cast<int32_t>(length * progress / redPointPrecision)));
    std::vector<engine::Ref<engine::GameObject>>& dots = redPointsByWay[k];
    // More dots than needed means that progress went back, as with a new chest, so the trail is
    // dropped and laid again from the start.
    if (dots.size() > n) {
        RemoveTrail(k);
    }
    // Looked up again because RemoveTrail erases the map entry, which leaves the earlier reference
    // dangling.
    std::vector<engine::Ref<engine::GameObject>>& trail = redPointsByWay[k];
    const int32_t total = static_cast<int32_t>(length / redPointPrecision);
    for (size_t j = trail.size() + 1; j <= n; ++j) {
        engine::GameObject* dot = nullptr;
        try {
            dot = engine::Instantiate(pointTemplate, pointContainer.get());
        } catch (const std::exception& error) {
            core::Log::Error(kDomain, std::string("MapChest: no trail dot: ") + error.what());
            // An empty template makes the check at the top return, so a failed load is logged once
            // and not on each frame.
            pointTemplate.clear();
            return;
        }
        // Dots sit at even steps from the start: with length 10 and 20 dots in total, dot 5 lies
        // at 2.5.
        dot->transform()->SetPosition(
            race.getRacePosition(static_cast<float>(j) / static_cast<float>(total) * length));
        trail.emplace_back(dot);
    }
}

void MapChest::RemoveTrail(int32_t k) {
    const auto it = redPointsByWay.find(k);
    if (it == redPointsByWay.end()) {
        return;
    }
    for (const engine::Ref<engine::GameObject>& dot : it->second) {
        // A dot may already have been destroyed, for example along with its parent, so each Ref is
        // checked first.
        if (engine::GameObject* d = dot.get()) {
            engine::Object::Destroy(d);
        }
    }
    redPointsByWay.erase(it);
}
