#pragma once

#include "app/bus/BusEvent.h"

#include <cstdint>
#include <map>

#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// One chest of the home map: in a slot, or the daily-quest stack's holder. It is locked
// (`Iddle`), counts down (`InProgress`) or is ready (`Available`); a tap on a ready chest opens
// it, any other shows the chest pop-up.
class MapChestItem : public engine::Behaviour {
public:
    enum class State : int32_t { Iddle = 0, InProgress = 1, Available = 2 };

    core::TablePtr datas;
    State state = State::Iddle;
    bool predictUnlock = false;
    int32_t pathKind = 0;    // 0 the fast path, 1 the slow one (chest type 2)
    float countdown = 0.0f;  // seconds left while counting down
    int32_t countdownMax = 0;
    engine::Ref<engine::Text> textCounter;
    engine::Ref<engine::GameObject> counter;
    engine::Ref<engine::GameObject> imageAvailable;
    engine::Ref<engine::Text> countdownText;

    static MapChestItem* Create(engine::Transform* parent);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Init(core::TablePtr record);
    void SetStateIddle();
    void SetStateInProgress(int32_t remaining, int32_t length);
    void SetStateAvailable();
    State GetState() const { return state; }
    void OnClick();
    void StartUnlockChest(int32_t chestId);
    bool IsTutorialSpecialChest() const;
};

// The home map: four chest slots and the daily-quest stack, rebuilt from ChestDatas' list on
// each "ON_CHEST_LIST_UPDATE". A single instance.
class MapChest : public engine::Behaviour {
public:
    // Bus events: the chest list changed (no argument); whether a countdown may start (bool);
    // a countdown was asked for (chest id); a new chest has landed in its slot.
    static constexpr BusEvent<> ON_CHEST_LIST_UPDATE{"ON_CHEST_LIST_UPDATE"};
    static constexpr BusEvent<bool> CHEST_CAN_START_UNLOCK{"CHEST_CAN_START_UNLOCK"};
    static constexpr BusEvent<int32_t> START_UNLOCK{"START_UNLOCK"};
    static constexpr BusEvent<> CHEST_NEW_ANIM_END{"CHEST_NEW_ANIM_END"};
    static constexpr int32_t kSlots = 4;

    static engine::Ref<MapChest> instance;

    engine::Ref<engine::Transform> slotList[kSlots];
    engine::Ref<MapChestItem> dailyQuestSlot;
    std::map<int32_t, engine::Ref<MapChestItem>> chestItemsDict;  // slot - 1 -> its chest

    static MapChest* Create(engine::Transform* parent);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Init();
    MapChestItem* AddChestInMap(const core::TablePtr& record);
    const std::map<int32_t, engine::Ref<MapChestItem>>& GetChests() const { return chestItemsDict; }
};
