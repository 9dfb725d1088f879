#include "economy/MapChest.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <set>
#include <stdexcept>

#include "app/async/WaitForUnscaledSeconds.h"
#include "app/bus/Messenger.h"
#include "app/pictures/AsyncImage.h"
#include "app/pools/QGSoundManager.h"
#include "app/shell/GameManager.h"
#include "app/util/HashtableExtensions.h"
#include "app/util/TimeUtils.h"
#include "core/Log.h"
#include "core/Quaternion.h"
#include "core/Random.h"
#include "core/Statics.h"
#include "data/ChestDatas.h"
#include "data/EntityDatas.h"
#include "data/GDDefines.h"
#include "data/PlayerEntityDeck.h"
#include "economy/ChestCommandResender.h"
#include "economy/EconomyPopupBuilder.h"
#include "economy/PopupChestOpenning.h"
#include "economy/PopupPack.h"
#include "economy/RaceManager.h"
#include "economy/TestHeroMap.h"
#include "economy/TolerantRead.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "lobby/api/LobbyPanels.h"
#include "tutorial/api/TutorialLobbyHooks.h"
#include "ui/curves/QGCurveInstance.h"

engine::Ref<MapChest> MapChest::instance;
bool MapChest::firstInit = true;

namespace {

using economy::IntOr;
using economy::TextOr;

using HT = HashtableExtensions;

constexpr const char* kDomain = "economy";

bool Bus(const char* name) {
    return Messenger::eventTable().contains(name);
}

void PlaySound(const char* name) {
    if (const engine::Ref<QGSoundManager> sounds = QGSoundManager::instance()) {
        sounds->Play(name);
    }
}

// The long-lived object that runs waits which must outlive a widget, else the widget itself.
engine::Behaviour* LongLivedHost(engine::Behaviour* fallback) {
    engine::Behaviour* host = GameManager::instance().get();
    if (host == nullptr || !host->isActiveAndEnabled()) {
        host = fallback;
    }
    return host != nullptr && host->isActiveAndEnabled() ? host : nullptr;
}

template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(list.size())
               ? list[static_cast<size_t>(index)].get()
               : nullptr;
}

}  // namespace

// ---- MapChestItem ----

MapChestItem* MapChestItem::Create(engine::Transform* parent) {
    engine::Button* button =
        economy::AddButton("MapChestItem", parent, {0.0f, 0.0f}, {120.0f, 120.0f});
    engine::GameObject* go = button->gameObject();
    go->SetActive(false);
    auto* item = go->AddComponent<MapChestItem>();
    item->countdownText =
        economy::AddText("Countdown", go->transform(), {0.0f, -70.0f}, {200.0f, 40.0f});
    item->imageAvailable = engine::GameObject::CreateUI("Available", go->transform());
    // The chest picture (`image`) comes with the scene's template, which has a picture cache.
    item->tapToOpenTxt =
        economy::AddText("TapToOpen", go->transform(), {0.0f, 70.0f}, {200.0f, 40.0f})
            ->gameObject();
    item->tapToOpenTxt->SetActive(false);
    item->counter = engine::GameObject::CreateUI("Counter", go->transform());
    item->textCounter =
        economy::AddText("Text", item->counter->transform(), {0.0f, 70.0f}, {100.0f, 40.0f});
    item->counter->SetActive(false);
    button->onClick.AddListener([ref = engine::Ref<MapChestItem>(item)] {
        if (MapChestItem* i = ref.get()) {
            i->OnClick();
        }
    });
    go->SetActive(true);
    return item;
}

void MapChestItem::Awake() {
    Messenger::AddListener(MapChest::START_UNLOCK, this, &MapChestItem::StartUnlockChest);
    Messenger::AddListener(MapChest::CHEST_CAN_START_UNLOCK, this,
                           &MapChestItem::AnimChestCanStartUnlock);
}

void MapChestItem::OnDestroy() {
    if (Bus(MapChest::START_UNLOCK.name)) {
        Messenger::RemoveListener(MapChest::START_UNLOCK, this, &MapChestItem::StartUnlockChest);
    }
    if (Bus(MapChest::CHEST_CAN_START_UNLOCK.name)) {
        Messenger::RemoveListener(MapChest::CHEST_CAN_START_UNLOCK, this,
                                  &MapChestItem::AnimChestCanStartUnlock);
    }
}

engine::Animator* MapChestItem::PictureAnimator() const {
    const AsyncImage* picture = image.get();
    return picture != nullptr ? picture->GetComponent<engine::Animator>() : nullptr;
}

void MapChestItem::SetPictureAnimatorEnabled(bool enabled) {
    engine::Animator* animator = PictureAnimator();
    if (animator == nullptr) {
        return;
    }
    animator->SetEnabled(enabled);
    if (!enabled) {
        // A stopped animator leaves its last pose: a calmed chest stands upright at its size.
        engine::Transform* picture = image->transform();
        picture->SetLocalScale({1.0f, 1.0f, 1.0f});
        picture->SetLocalRotation(core::Quaternion::identity());
    }
}

void MapChestItem::AnimChestCanStartUnlock(bool canUnlock) {
    if (!canUnlock) {
        if (tapToOpenTxt) {
            tapToOpenTxt->SetActive(false);
        }
        SetPictureAnimatorEnabled(false);
        return;
    }
    const bool ready = state == State::Available;
    if (tapToOpenTxt) {
        tapToOpenTxt->SetActive(!ready);
    }
    if (engine::Behaviour* host = LongLivedHost(this)) {
        host->StartCoroutine(TriggerLater(this, ready ? CAN_OPEN_TRIGGER : CAN_START_UNLOCK_TRIGGER,
                                          core::Random::Visual().Range(0.1f, 2.0f)));
    }
}

engine::Routine MapChestItem::TriggerLater(engine::Ref<MapChestItem> item, std::string trigger,
                                           float delay) {
    co_await WaitForUnscaledSeconds(delay);
    if (MapChestItem* chest = item.get()) {
        chest->SetPictureAnimatorEnabled(true);
        if (engine::Animator* animator = chest->PictureAnimator()) {
            animator->SetTrigger(trigger);
        }
    }
}

void MapChestItem::Init(core::TablePtr record) {
    datas = std::move(record);
    const int32_t type = IntOr(*datas, "chest_type", 0);
    if (AsyncImage* picture = image.get()) {
        picture->SetImage("shop/chest_packs/close", "Runes_pack_" + std::to_string(type), 1, "png");
    }
    if (tapToOpenTxt) {
        tapToOpenTxt->SetActive(false);
    }
    predictUnlock = false;
    pathKind = type - 1 < 2 && type - 1 >= 0 ? type - 1 : 0;
    if (IntOr(*datas, "start_time", 0) < 1) {
        SetStateIddle();
    } else {
        const int32_t remaining = ChestDatas::RemainingTime(*datas);
        if (remaining < 0) {
            SetStateAvailable();
        } else {
            SetStateInProgress(remaining, IntOr(*datas, "open_time", 0));
        }
    }
    if (HT::isSet(*datas, "counter")) {
        counter->SetActive(true);
        textCounter->SetText(std::to_string(IntOr(*datas, "counter", 0)) + "/" +
                             std::to_string(GDDefines::GetInt("CHEST_DAILY_NB_STACK_MAX")));
    }
}

void MapChestItem::SetStateIddle() {
    state = State::Iddle;
    // A locked chest has no countdown: its runner waits at the start of the path, whatever
    // chest this item showed before.
    countdown = 0.0f;
    countdownMax = 0;
    countdownText->gameObject()->SetActive(false);
    imageAvailable->SetActive(false);
    SetPictureAnimatorEnabled(false);
}

void MapChestItem::SetStateInProgress(int32_t remaining, int32_t length) {
    state = State::InProgress;
    countdown = static_cast<float>(remaining);
    countdownMax = std::max(length, remaining);
    countdownText->gameObject()->SetActive(true);
    imageAvailable->SetActive(false);
    Messenger::Broadcast(MapChest::CHEST_CAN_START_UNLOCK, false);
    SetPictureAnimatorEnabled(false);
}

void MapChestItem::SetStateAvailable() {
    state = State::Available;
    imageAvailable->SetActive(true);
    countdownText->gameObject()->SetActive(false);
    SetPictureAnimatorEnabled(true);
    if (engine::Animator* animator = PictureAnimator()) {
        animator->SetTrigger(CAN_OPEN_TRIGGER);
    }
    if (TutorialMainMenuListener* tutorial = TutorialLobbyHooks::Raise()) {
        tutorial->OnAvailableChest(this);
    }
}

void MapChestItem::Update() {
    if (state != State::InProgress || !datas) {
        return;
    }
    // Measured on the device clock from the list's receipt, not by adding frame times: a
    // device that slept or ran in the background shows the chest ready when it wakes.
    const int32_t remaining = ChestDatas::RemainingTime(*datas);
    countdown = static_cast<float>(std::max(0, remaining));
    if (remaining < 0) {
        SetStateAvailable();
        return;
    }
    countdownText->SetText(std::to_string(remaining));
}

void MapChestItem::StartUnlockChest(int32_t chestId) {
    if (datas && IntOr(*datas, "id", 0) == chestId) {
        predictUnlock = true;
        if (TutorialMainMenuListener* tutorial = TutorialLobbyHooks::Raise()) {
            tutorial->OnUnlockChest(this);
        }
    }
}

bool MapChestItem::IsTutorialSpecialChest() const {
    return datas && datas->Contains("tutorial_special_chest");
}

void MapChestItem::OnClick() {
    if (!datas) {
        return;
    }
    if (state == State::Available) {
        const GameManager* manager = GameManager::instance().get();
        PopupChestOpenning::Show(IntOr(*datas, "chest_type", 0), {}, {}, false);
        // The resender, not this item, owns the request: the new chest list that the reply
        // brings destroys this item before the reply's own handler runs.
        ChestCommandResender::Get().Send(
            "ChestGateway_openChest",
            core::Value::Table({{"id", IntOr(*datas, "id", 0)},
                                {"version", manager ? manager->GetAppVersion() : 0}}),
            [](const core::Value&) {});
        if (TutorialMainMenuListener* tutorial = TutorialLobbyHooks::Raise()) {
            tutorial->OnOpenChest(this);
        }
        return;
    }
    datas->Set("remaining_time",
               state == State::InProgress ? static_cast<int32_t>(std::floor(countdown)) : -1000000);
    // Both ways out of the pop-up tell the tutorial (the chest may be gone by then).
    const auto closed = [self = engine::Ref<MapChestItem>(this)] {
        if (TutorialMainMenuListener* tutorial = TutorialLobbyHooks::Raise()) {
            tutorial->OnCloseChestPopup(self.get());
        }
    };
    PopupPack* popup = PopupPack::Show(core::Value(datas), closed, closed, false);
    if (TutorialMainMenuListener* tutorial = TutorialLobbyHooks::Raise()) {
        tutorial->OnShowChestPopup(this, popup);
    }
}

// ---- MapChest ----

namespace {

// A path of straight segments through local points under a parent, for the code-built map.
RaceManager* BuildRace(const std::string& name, engine::Transform* parent,
                       const std::vector<core::Vector2>& at) {
    engine::GameObject* root = engine::GameObject::CreateUI(name, parent);
    auto* race = root->AddComponent<RaceManager>();
    RacePoint* previous = nullptr;
    for (size_t i = 0; i < at.size(); ++i) {
        engine::GameObject* go =
            engine::GameObject::CreateUI("Point" + std::to_string(i + 1), root->transform());
        go->transform()->SetLocalPosition({at[i].x, at[i].y, 0.0f});
        auto* point = go->AddComponent<RacePoint>();
        point->raceManager = race;
        if (previous != nullptr) {
            point->previous = previous;
            previous->next = point;
        } else {
            race->startPoint = point;
        }
        race->racePoints.emplace_back(point);
        previous = point;
    }
    root->SetActive(false);
    return race;
}

engine::GameObject* BuildCurveControl(const std::string& name, engine::Transform* parent,
                                      core::Vector2 at) {
    engine::GameObject* control = engine::GameObject::CreateUI(name, parent);
    control->transform()->SetLocalPosition({at.x, at.y, 0.0f});
    return control;
}

}  // namespace

MapChest* MapChest::Create(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI("MapChest", parent);
    root->SetActive(false);
    auto* map = root->AddComponent<MapChest>();
    // Dots every 12 units of the 100-odd-unit paths below.
    map->redPointPrecision = 12.0f;
    map->pointTemplate = "economy/MapTrailPoint";
    map->pointContainer = engine::GameObject::CreateUI("Trail", root->transform())->transform();
    for (int32_t s = 0; s < kSlots; ++s) {
        const std::string n = std::to_string(s + 1);
        engine::GameObject* slot = engine::GameObject::CreateUI("Slot" + n, root->transform());
        map->slotList[s] = slot->transform();

        // Drawn under the chests, and never in the way of a tap.
        auto* path = engine::GameObject::CreateUI("Path" + n, root->transform())
                         ->AddComponent<engine::Image>();
        path->raycastTarget = false;
        path->transform()->SetAsFirstSibling();
        map->imgMapList.emplace_back(path);
        const float x = 150.0f * static_cast<float>(s) - 225.0f;
        map->raceSpeedMapList.emplace_back(BuildRace(
            "RaceSpeed" + n, root->transform(), {{x, 160.0f}, {x, 100.0f}, {x + 40.0f, 60.0f}}));
        map->raceSlowMapList.emplace_back(
            BuildRace("RaceSlow" + n, root->transform(),
                      {{x, 160.0f}, {x - 40.0f, 120.0f}, {x - 40.0f, 70.0f}, {x, 40.0f}}));

        engine::GameObject* runnerObject =
            engine::GameObject::CreateUI("Runner" + n, root->transform());
        auto* runner = runnerObject->AddComponent<TestHeroMap>();
        // The hero's pictures (`image`, `shadow`) come with the scene, as the chest's do.
        runner->spikesContainer = engine::GameObject::CreateUI("Spikes", runnerObject->transform());
        runnerObject->SetActive(false);
        map->raceHeroesList.emplace_back(runner);

        // From above the map down to the slot.
        auto* curve = engine::GameObject::CreateUI("ChestCurve" + n, root->transform())
                          ->AddComponent<QGCurveInstance>();
        curve->controls = {BuildCurveControl("From", curve->transform(), {0.0f, 420.0f}),
                           BuildCurveControl("Over", curve->transform(), {x, 320.0f}),
                           BuildCurveControl("To", slot->transform(), {0.0f, 0.0f})};
        map->chestCurves.emplace_back(curve);
    }
    engine::GameObject* daily = engine::GameObject::CreateUI("DailySlot", root->transform());
    map->dailyQuestSlot = MapChestItem::Create(daily->transform());
    root->SetActive(true);
    return map;
}

void MapChest::Awake() {
    static const bool registered = [] {
        core::Statics::Register("MapChest::firstInit", [] { MapChest::firstInit = true; });
        return true;
    }();
    (void)registered;
    if (instance && instance.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
}

void MapChest::Start() {
    Messenger::AddListener(ChestDatas::ON_CHEST_LIST_UPDATE, this, &MapChest::Init);
    spriteMapList = {spriteSpeedMapList, spriteSlowMapList};
    Init();
}

void MapChest::OnDestroy() {
    if (instance.get() != this) {
        return;
    }
    instance = nullptr;
    if (Bus(ChestDatas::ON_CHEST_LIST_UPDATE.name)) {
        Messenger::RemoveListener(ChestDatas::ON_CHEST_LIST_UPDATE, this, &MapChest::Init);
    }
}

MapChestItem* MapChest::AddChestInMap(const core::TablePtr& record) {
    const int32_t slot = IntOr(*record, "slot", 0);
    const int32_t s = slot - 1;
    MapChestItem* item = nullptr;
    if (!mapChestItemTemplate.empty()) {
        engine::GameObject* made = engine::Instantiate(mapChestItemTemplate, slotList[s].get());
        item = made->GetComponent<MapChestItem>();
        if (item == nullptr) {
            engine::Object::Destroy(made);
            throw std::invalid_argument("MapChest: the template " + mapChestItemTemplate +
                                        " has no MapChestItem");
        }
    } else {
        item = MapChestItem::Create(slotList[s].get());
    }
    item->Init(record);
    chestItemsDict[s] = item;
    item->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    item->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    const int32_t kind = item->pathKind;
    if (engine::Image* path = At(imgMapList, s)) {
        const size_t k = static_cast<size_t>(kind);
        if (k < spriteMapList.size() && static_cast<size_t>(s) < spriteMapList[k].size()) {
            path->sprite = spriteMapList[k][static_cast<size_t>(s)];
        }
    }
    RaceManager* speedRace = At(raceSpeedMapList, s);
    RaceManager* slowRace = At(raceSlowMapList, s);
    if (speedRace != nullptr) {
        speedRace->gameObject()->SetActive(kind == 0);
    }
    if (slowRace != nullptr) {
        slowRace->gameObject()->SetActive(kind == 1);
    }
    if (TestHeroMap* runner = At(raceHeroesList, s)) {
        runner->raceManager = kind == 1 ? slowRace : speedRace;
        runner->percentProgress = 0.0f;
    }
    return item;
}

void MapChest::ShowDeckRunners() {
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
        runner->SetHero(hero);
    }
}

void MapChest::RemoveChestsOutside(const std::set<int32_t>& present) {
    for (auto it = chestItemsDict.begin(); it != chestItemsDict.end();) {
        if (present.count(it->first) == 0) {
            if (MapChestItem* item = it->second.get()) {
                engine::Object::Destroy(item->gameObject());
            }
            RemoveTrail(it->first);
            it = chestItemsDict.erase(it);
        } else {
            ++it;
        }
    }
}

void MapChest::Init() {
    if (!gameObject()->activeInHierarchy()) {
        return;
    }
    ShowDeckRunners();
    ChestDatas& chests = ChestDatas::instance();
    const core::ListPtr& list = chests.GetChestList();
    if (!list) {
        return;
    }
    std::set<int32_t> present;
    core::TablePtr daily;
    int32_t dailyCount = 0;
    for (const core::Value& entry : *list) {
        if (!entry.IsTable()) {
            continue;
        }
        const core::TablePtr& record = entry.AsTable();
        const int32_t type = IntOr(*record, "chest_type", 0);
        const core::Value info = chests.GetChestInfo(type);
        if (info.IsTable()) {
            for (const auto& [key, value] : *info.AsTable()) {
                if (!record->Contains(key)) {
                    record->Set(key, value);
                }
            }
        } else {
            core::Log::Warning(kDomain, "chest " + std::to_string(IntOr(*record, "id", 0)) +
                                            " of type " + std::to_string(type) +
                                            " has no chest info: shown without it");
        }
        const int32_t slot = IntOr(*record, "slot", 0);
        if (slot <= 0) {
            if (HT::getString(*record, "state").value_or("") == "daily_slot") {
                ++dailyCount;
                daily = record;
            }
            continue;
        }
        if (slot > kSlots) {
            core::Log::Warning(kDomain, "a chest in slot " + std::to_string(slot) + " is skipped");
            continue;
        }
        present.insert(slot - 1);
        auto it = chestItemsDict.find(slot - 1);
        if (it != chestItemsDict.end() && it->second) {
            it->second->Init(record);
            continue;
        }
        MapChestItem* added = AddChestInMap(record);
        if (slot == chests.GetNewSlot() + 1) {
            if (QGCurveInstance* curve = At(chestCurves, slot - 1)) {
                engine::Behaviour* host = LobbyHome::Current();
                if (host == nullptr || !host->isActiveAndEnabled()) {
                    host = this;
                }
                host->StartCoroutine(CoroutineChestTravelToSlot(added, curve, speed));
            } else {
                // A map without flight curves shows the new chest in its slot at once.
                chests.ResetNewSlot();
            }
        }
    }
    RemoveChestsOutside(present);
    if (MapChestItem* slot = dailyQuestSlot.get()) {
        if (dailyCount > 0) {
            daily->Set("counter", dailyCount);
            slot->gameObject()->SetActive(true);
            slot->Init(daily);
        } else {
            slot->gameObject()->SetActive(false);
        }
    }
    if (firstInit) {
        for (const auto& [s, item] : chestItemsDict) {
            if (s < static_cast<int32_t>(raceHeroesList.size()) && item && item->countdownMax > 0) {
                lastHeroActive.insert(s);
            }
        }
        firstInit = false;
    }
    bool canStart = false;
    try {
        canStart = chests.CanActiveChest();
    } catch (const std::exception&) {
    }
    if (canStart) {
        Messenger::Broadcast(CHEST_CAN_START_UNLOCK, true);
    }
}

engine::Routine MapChest::CoroutineChestTravelToSlot(engine::Ref<MapChestItem> chest,
                                                     engine::Ref<QGCurveInstance> curve,
                                                     float speed) {
    MapChestItem* c = chest.get();
    if (c == nullptr || !curve) {
        co_return;
    }
    c->transform()->SetPosition(curve->GetPoint(0.0f));
    float p = 0.0f;
    while (p < 0.99f) {
        c = chest.get();
        if (c == nullptr || !curve) {
            // The chest left the map (or the curve the scene) in flight: nothing lands.
            co_return;
        }
        p = std::min(p + speed + c->transform()->localPosition().z, 0.99f);
        c->transform()->SetPosition(curve->GetPoint(p));
        co_await engine::NextFrame{};
    }
    PlaySound(LANDING_SOUND);
    Messenger::Broadcast(CHEST_NEW_ANIM_END);
    ChestDatas::instance().ResetNewSlot();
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
            d = {-d.x, -d.y};
        }
        const float degrees = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
        runner->transform()->SetRotation(
            core::Quaternion::AngleAxis(degrees, core::Vector3{0.0f, 0.0f, 1.0f}));
    }
    const auto found = chestItemsDict.find(k);
    MapChestItem* item = found != chestItemsDict.end() ? found->second.get() : nullptr;
    if (item == nullptr) {
        runner->gameObject()->SetActive(false);
        return;
    }
    using S = MapChestItem::State;
    bool shown = false;
    if (item->countdownMax > 0 || item->state == S::Available) {
        if (runner->percentProgress != 1.0f) {
            runner->gameObject()->SetActive(true);
            shown = true;
            if (item->state == S::Available) {
                runner->percentProgress = 1.0f;
                runner->ColorHero();
            } else {
                runner->percentProgress =
                    1.0f - item->countdown / static_cast<float>(item->countdownMax);
            }
        } else if (item->state == S::Available) {
            // A countdown that ran out brought the runner to the end before the chest turned
            // ready: it still gets its colours.
            runner->ColorHero();
        }
    } else if (item->predictUnlock) {
        runner->gameObject()->SetActive(true);
        runner->percentProgress = 0.0f;
        runner->ColorHero();
        shown = true;
    } else {
        runner->percentProgress = 0.0f;
        runner->gameObject()->SetActive(false);
    }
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
    const auto n = static_cast<size_t>(
        std::max(0, static_cast<int32_t>(length * progress / redPointPrecision)));
    std::vector<engine::Ref<engine::GameObject>>& dots = redPointsByWay[k];
    if (dots.size() > n) {
        RemoveTrail(k);
    }
    std::vector<engine::Ref<engine::GameObject>>& trail = redPointsByWay[k];
    const int32_t total = static_cast<int32_t>(length / redPointPrecision);
    for (size_t j = trail.size() + 1; j <= n; ++j) {
        engine::GameObject* dot = nullptr;
        try {
            dot = engine::Instantiate(pointTemplate, pointContainer.get());
        } catch (const std::exception& error) {
            core::Log::Error(kDomain, std::string("MapChest: no trail dot: ") + error.what());
            pointTemplate.clear();
            return;
        }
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
        if (engine::GameObject* d = dot.get()) {
            engine::Object::Destroy(d);
        }
    }
    redPointsByWay.erase(it);
}

const engine::MethodTable& MapChestItem::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods()).Add("OnClick", &MapChestItem::OnClick);
    return table;
}

void MapChestItem::Register() {
    engine::ComponentRegistry::Register<MapChestItem>("MapChestItem")
        .Member("textCounter", &MapChestItem::textCounter)
        .Member("counter", &MapChestItem::counter)
        .Member("imageAvailable", &MapChestItem::imageAvailable)
        .Member("countdownText", &MapChestItem::countdownText)
        .Member("image", &MapChestItem::image)
        .Member("tapToOpenTxt", &MapChestItem::tapToOpenTxt);
}

void MapChest::Register() {
    using Slots = std::vector<engine::Ref<engine::Transform>>;
    engine::ComponentRegistry::Register<MapChest>("MapChest")
        .Property(
            "slotList",
            [](const MapChest& map) {
                return Slots(std::begin(map.slotList), std::end(map.slotList));
            },
            [](MapChest& map, const Slots& slots) {
                // The map has exactly four slots: extra entries are an authoring fault.
                if (slots.size() > static_cast<size_t>(kSlots)) {
                    throw std::invalid_argument("MapChest.slotList: at most 4 slots");
                }
                for (size_t s = 0; s < static_cast<size_t>(kSlots); ++s) {
                    map.slotList[s] =
                        s < slots.size() ? slots[s] : engine::Ref<engine::Transform>();
                }
            })
        .Member("dailyQuestSlot", &MapChest::dailyQuestSlot)
        .Member("imgMapList", &MapChest::imgMapList)
        .Member("spriteSpeedMapList", &MapChest::spriteSpeedMapList)
        .Member("spriteSlowMapList", &MapChest::spriteSlowMapList)
        .Member("raceSpeedMapList", &MapChest::raceSpeedMapList)
        .Member("raceSlowMapList", &MapChest::raceSlowMapList)
        .Member("raceHeroesList", &MapChest::raceHeroesList)
        .Member("pointContainer", &MapChest::pointContainer)
        .Member("pointTemplate", &MapChest::pointTemplate)
        .Member("redPointPrecision", &MapChest::redPointPrecision)
        .Member("speed", &MapChest::speed)
        .Member("chestCurves", &MapChest::chestCurves)
        .Member("mapChestItemTemplate", &MapChest::mapChestItemTemplate);
}
