/*
 * Keeps the home map's chest slots in step with the chest list of ChestDatas. Init, run at Start
 * and on each list update, merges the chest info into the records, refreshes or adds the chest of
 * each slot, removes those no longer listed and fills the daily slot. AddChestInMap also sets up
 * the slot's path and runner, and a newly won chest flies in by CoroutineChestTravelToSlot.
 * Records count slots from 1, while chestItemsDict and the per-slot lists count from 0. The single
 * live map is held in instance, which Awake claims and OnDestroy gives up.
 */
#include "economy/MapChest.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <set>
#include <stdexcept>

#include "app/bus/Messenger.h"
#include "app/pools/QGSoundManager.h"
#include "app/util/HashtableExtensions.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "data/ChestDatas.h"
#include "economy/RaceManager.h"
#include "economy/TestHeroMap.h"
#include "economy/TolerantRead.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Image.h"
#include "lobby/api/LobbyPanels.h"
#include "ui/curves/QGCurveInstance.h"

namespace {

using economy::IntOr;

using HT = HashtableExtensions;

constexpr const char* kDomain = "economy";

// Tells whether the event table holds an entry of this name; OnDestroy asks before it removes its
// listener.
bool Bus(const char* name) {
    return Messenger::eventTable().contains(name);
}

void PlaySound(const char* name) {
    // With no sound manager present the sound is simply left out.
    if (const engine::Ref<QGSoundManager> sounds = QGSoundManager::instance()) {
        sounds->Play(name);
    }
}

// Scene lists may be shorter than the number of slots, so an index outside the list gives null,
// just like an empty entry, and callers skip that part.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(list.size())
               ? list[static_cast<size_t>(index)].get()
               : nullptr;
}

}  // namespace

engine::Ref<MapChest> MapChest::instance;
// Static, so it outlives a single map object: a map created later in the same run finds it already
// false. Awake registers a reset for it with core::Statics.
bool MapChest::firstInit = true;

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
        // Links the points both ways; the first has no previous and becomes the start of the race.
        if (previous != nullptr) {
            point->previous = previous;
            previous->next = point;
        } else {
            race->startPoint = point;
        }
        race->racePoints.emplace_back(point);
        previous = point;
    }
    // Both races of a slot start hidden; AddChestInMap shows the one that fits the chest.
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

// Builds a complete map in code, with paths, races, runners and flight curves for each slot. The
// root is inactive meanwhile and switched on at the end, when the fields are filled.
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
        // Spaces the slots 150 apart around the centre: -225, -75, 75 and 225 for s = 0 to 3.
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
        // The last control hangs under the slot itself at its origin, so the flight ends at the
        // slot wherever that is placed.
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
    // The static initialiser runs once per process, so further maps do not register the reset
    // again.
    static const bool registered = [] {
        core::Statics::Register("MapChest::firstInit", [] { MapChest::firstInit = true; });
        return true;
    }();
    (void)registered;
    // A second map destroys itself and leaves the first one in charge.
    if (instance && instance.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
}

void MapChest::Start() {
    // Listens first and then calls Init directly, since a list that arrived before this point sent
    // its update without this map hearing it.
    Messenger::AddListener(ChestDatas::ON_CHEST_LIST_UPDATE, this, &MapChest::Init);
    // The order matters: AddChestInMap indexes this by pathKind, 0 for speed and 1 for slow.
    spriteMapList = {spriteSpeedMapList, spriteSlowMapList};
    Init();
}

void MapChest::OnDestroy() {
    // A duplicate destroyed by Awake ends here too and must not clear the instance of the map that
    // stays.
    if (instance.get() != this) {
        return;
    }
    instance = nullptr;
    if (Bus(ChestDatas::ON_CHEST_LIST_UPDATE.name)) {
        Messenger::RemoveListener(ChestDatas::ON_CHEST_LIST_UPDATE, this, &MapChest::Init);
    }
}

// Creates the chest item for a record and dresses its slot. The slot must lie in 1 to kSlots,
// because slotList is indexed without a check; Init filters the records before calling.
MapChestItem* MapChest::AddChestInMap(const core::TablePtr& record) {
    const int32_t slot = IntOr(*record, "slot", 0);
    const int32_t s = slot - 1;
    MapChestItem* item = nullptr;
    if (!mapChestItemTemplate.empty()) {
        engine::GameObject* made = engine::Instantiate(mapChestItemTemplate, slotList[s].get());
        item = made->GetComponent<MapChestItem>();
        if (item == nullptr) {
            // The copy is already in the scene, so it is destroyed before the throw; otherwise it
            // would stay in the slot.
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
    // Read only after the item has been given its record.
    const int32_t kind = item->pathKind;
    if (engine::Image* path = At(imgMapList, s)) {
        const size_t k = static_cast<size_t>(kind);
        // A negative kind turns into a huge size_t and fails this test as well, so the path keeps
        // its present sprite.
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
        // Kinds other than 0 and 1 hide both races, yet the runner still gets the speed race. Its
        // progress restarts at 0 because the slot has a new chest.
        runner->raceManager = kind == 1 ? slowRace : speedRace;
        runner->percentProgress = 0.0f;
    }
    return item;
}

// Expects zero-based slots. The item may already be gone, in which case the trail and the entry
// are still cleared.
void MapChest::RemoveChestsOutside(const std::set<int32_t>& present) {
    for (auto it = chestItemsDict.begin(); it != chestItemsDict.end();) {
        if (present.count(it->first) == 0) {
            if (MapChestItem* item = it->second.get()) {
                engine::Object::Destroy(item->gameObject());
            }
            RemoveTrail(it->first);
            // erase returns the next entry; advancing the erased iterator would be invalid.
            it = chestItemsDict.erase(it);
        } else {
            ++it;
        }
    }
}

// Brings the map in line with the current list and can run any number of times. While the map is
// inactive, or before there is a list, it does nothing and leaves firstInit untouched.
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
                // The record's own values win over the general chest info. The merge writes into
                // the record itself, so the keys are already present on the next pass.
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
                // Daily chests share one widget: of three such records the last is shown, with a
                // counter of 3.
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
        // A chest already on the map is only refreshed. This also keeps an update during a flight
        // from starting a second one, although the new slot is still set then. An entry whose item
        // is gone falls through and is built anew.
        if (it != chestItemsDict.end() && it->second) {
            it->second->Init(record);
            continue;
        }
        MapChestItem* added = AddChestInMap(record);
        // GetNewSlot counts from 0: a value of 2 means the record with slot 3.
        if (slot == chests.GetNewSlot() + 1) {
            if (QGCurveInstance* curve = At(chestCurves, slot - 1)) {
                // The flight runs on the lobby home if that is active and enabled, and on the map
                // itself otherwise.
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
    // Comes before the firstInit block, so slots that have just been emptied are not recorded
    // there.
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
    // The first full pass notes the slots whose chest has a countdown; later passes leave
    // lastHeroActive alone here.
    if (firstInit) {
        for (const auto& [s, item] : chestItemsDict) {
            if (s < static_cast<int32_t>(raceHeroesList.size()) && item && item->countdownMax > 0) {
                lastHeroActive.insert(s);
            }
        }
        firstInit = false;
    }
    // An exception from CanActiveChest counts as no. The event is sent only for yes, so listeners
    // hear nothing when no chest can start.
    bool canStart = false;
    try {
        canStart = chests.CanActiveChest();
    } catch (const std::exception&) {
    }
    if (canStart) {
        Messenger::Broadcast(CHEST_CAN_START_UNLOCK, true);
    }
}

// Moves the chest along the curve in world space, one step per frame. It holds Refs and looks them
// up again after each wait, because Init may destroy the chest between two frames.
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
        // The step is speed plus the chest's local z, per frame and not per second, and must be
        // positive for the loop to end. With 0.1 and z at 0, p runs 0.1, 0.2 up to 0.9 and is then
        // capped at 0.99, which ends the loop after ten frames.
        p = std::min(p + speed + c->transform()->localPosition().z, 0.99f);
        c->transform()->SetPosition(curve->GetPoint(p));
        co_await engine::NextFrame{};
    }
    PlaySound(LANDING_SOUND);
    Messenger::Broadcast(CHEST_NEW_ANIM_END);
    // Reset last, so listeners of the event above can still ask which slot is new.
    ChestDatas::instance().ResetNewSlot();
}

// slotList is a fixed array and is therefore exposed through a getter and setter that convert to
// and from a vector; the other fields are bound directly by name.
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
                // The size was tested before this loop, so a rejected list changes nothing. A
                // short list clears the rest: two entries leave slots 3 and 4 empty.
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
