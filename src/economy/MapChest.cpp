#include "economy/MapChest.h"

#include <cmath>
#include <set>

#include "app/bus/Messenger.h"
#include "app/shell/GameManager.h"
#include "app/util/HashtableExtensions.h"
#include "app/util/TimeUtils.h"
#include "core/Log.h"
#include "data/ChestDatas.h"
#include "data/GDDefines.h"
#include "economy/ChestCommandResender.h"
#include "economy/EconomyPopupBuilder.h"
#include "economy/PopupChestOpenning.h"
#include "economy/PopupPack.h"
#include "economy/TolerantRead.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialMainMenu.h"

engine::Ref<MapChest> MapChest::instance;

namespace {

using economy::IntOr;
using economy::TextOr;

using HT = HashtableExtensions;

constexpr const char* kDomain = "economy";

bool Bus(const char* name) {
    return Messenger::eventTable().contains(name);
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
}

void MapChestItem::OnDestroy() {
    if (Bus(MapChest::START_UNLOCK.name)) {
        Messenger::RemoveListener(MapChest::START_UNLOCK, this, &MapChestItem::StartUnlockChest);
    }
}

void MapChestItem::Init(core::TablePtr record) {
    datas = std::move(record);
    predictUnlock = false;
    const int32_t type = IntOr(*datas, "chest_type", 0);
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
    countdownText->gameObject()->SetActive(false);
    imageAvailable->SetActive(false);
}

void MapChestItem::SetStateInProgress(int32_t remaining, int32_t length) {
    state = State::InProgress;
    countdown = static_cast<float>(remaining);
    countdownMax = std::max(length, remaining);
    countdownText->gameObject()->SetActive(true);
    imageAvailable->SetActive(false);
    Messenger::Broadcast(MapChest::CHEST_CAN_START_UNLOCK, false);
}

void MapChestItem::SetStateAvailable() {
    state = State::Available;
    imageAvailable->SetActive(true);
    countdownText->gameObject()->SetActive(false);
    if (TutorialMainMenu* tutorial = TutorialMainMenu::Raise()) {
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
        if (TutorialMainMenu* tutorial = TutorialMainMenu::Raise()) {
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
        if (TutorialMainMenu* tutorial = TutorialMainMenu::Raise()) {
            tutorial->OnOpenChest(this);
        }
        return;
    }
    datas->Set("remaining_time",
               state == State::InProgress ? static_cast<int32_t>(std::floor(countdown)) : -1000000);
    // Both ways out of the pop-up tell the tutorial (the chest may be gone by then).
    const auto closed = [self = engine::Ref<MapChestItem>(this)] {
        if (TutorialMainMenu* tutorial = TutorialMainMenu::Raise()) {
            tutorial->OnCloseChestPopup(self.get());
        }
    };
    PopupPack* popup = PopupPack::Show(core::Value(datas), closed, closed, false);
    if (TutorialMainMenu* tutorial = TutorialMainMenu::Raise()) {
        tutorial->OnShowChestPopup(this, popup);
    }
}

// ---- MapChest ----

MapChest* MapChest::Create(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI("MapChest", parent);
    root->SetActive(false);
    auto* map = root->AddComponent<MapChest>();
    for (int32_t s = 0; s < kSlots; ++s) {
        engine::GameObject* slot =
            engine::GameObject::CreateUI("Slot" + std::to_string(s + 1), root->transform());
        map->slotList[s] = slot->transform();
    }
    engine::GameObject* daily = engine::GameObject::CreateUI("DailySlot", root->transform());
    map->dailyQuestSlot = MapChestItem::Create(daily->transform());
    root->SetActive(true);
    return map;
}

void MapChest::Awake() {
    if (instance && instance.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
}

void MapChest::Start() {
    Messenger::AddListener(ON_CHEST_LIST_UPDATE, this, &MapChest::Init);
    Init();
}

void MapChest::OnDestroy() {
    if (instance.get() != this) {
        return;
    }
    instance = nullptr;
    if (Bus(ON_CHEST_LIST_UPDATE.name)) {
        Messenger::RemoveListener(ON_CHEST_LIST_UPDATE, this, &MapChest::Init);
    }
}

MapChestItem* MapChest::AddChestInMap(const core::TablePtr& record) {
    const int32_t slot = IntOr(*record, "slot", 0);
    MapChestItem* item = MapChestItem::Create(slotList[slot - 1].get());
    item->Init(record);
    chestItemsDict[slot - 1] = item;
    return item;
}

void MapChest::Init() {
    if (!gameObject()->activeInHierarchy()) {
        return;
    }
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
        } else {
            AddChestInMap(record);
        }
    }
    for (auto it = chestItemsDict.begin(); it != chestItemsDict.end();) {
        if (present.count(it->first) == 0) {
            if (MapChestItem* item = it->second.get()) {
                engine::Object::Destroy(item->gameObject());
            }
            it = chestItemsDict.erase(it);
        } else {
            ++it;
        }
    }
    if (MapChestItem* slot = dailyQuestSlot.get()) {
        if (dailyCount > 0) {
            daily->Set("counter", dailyCount);
            slot->gameObject()->SetActive(true);
            slot->Init(daily);
        } else {
            slot->gameObject()->SetActive(false);
        }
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
        .Member("countdownText", &MapChestItem::countdownText);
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
        .Member("dailyQuestSlot", &MapChest::dailyQuestSlot);
}
