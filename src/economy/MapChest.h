#pragma once

#include "app/bus/BusEvent.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class AsyncImage;
class QGCurveInstance;
class RaceManager;
class TestHeroMap;

namespace engine {
class Animator;
class GameObject;
class Image;
class Sprite;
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
    // The chest picture; its object's animator gets the triggers "CanOpen" and "CanStartUnlock".
    // Switching the animator off puts the picture back at scale one, unrotated.
    engine::Ref<AsyncImage> image;
    engine::Ref<engine::GameObject> tapToOpenTxt;

    static constexpr const char* CAN_OPEN_TRIGGER = "CanOpen";
    static constexpr const char* CAN_START_UNLOCK_TRIGGER = "CanStartUnlock";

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
    // Whether a countdown may start now: the chests come alive after a random wait (a ready
    // chest "CanOpen", the others "CanStartUnlock" with the tap hint); false calms them.
    void AnimChestCanStartUnlock(bool canUnlock);
    bool IsTutorialSpecialChest() const;

    // The scene's button calls.
    const engine::MethodTable& Methods() const override;
    static void Register();

private:
    engine::Animator* PictureAnimator() const;
    void SetPictureAnimatorEnabled(bool enabled);
    static engine::Routine TriggerLater(engine::Ref<MapChestItem> item, std::string trigger,
                                        float delay);
};

// The home map: four chest slots and the daily-quest stack, rebuilt from ChestDatas' list on
// each "ON_CHEST_LIST_UPDATE". A single instance. Each slot has a path of each kind (the slow
// one for chest type 2) and a runner, the deck hero of the same slot, that walks it as the
// slot's chest counts down, dropping trail dots, and stands at its end when the chest is ready.
// A newly won chest flies into its slot along the slot's curve.
class MapChest : public engine::Behaviour {
public:
    // Bus events (the chest list's change is ChestDatas::ON_CHEST_LIST_UPDATE): whether a
    // countdown may start (bool); a countdown was asked for (chest id); a new chest has landed
    // in its slot.
    static constexpr BusEvent<bool> CHEST_CAN_START_UNLOCK{"CHEST_CAN_START_UNLOCK"};
    static constexpr BusEvent<int32_t> START_UNLOCK{"START_UNLOCK"};
    static constexpr BusEvent<> CHEST_NEW_ANIM_END{"CHEST_NEW_ANIM_END"};
    static constexpr int32_t kSlots = 4;

    static constexpr const char* FALLING_STATE = "Falling";
    static constexpr const char* LANDING_SOUND = "AudioS Bomb";

    static engine::Ref<MapChest> instance;
    // True until the first build after the application's start: runners already under way then
    // do not replay their arrival.
    static bool firstInit;

    engine::Ref<engine::Transform> slotList[kSlots];
    engine::Ref<MapChestItem> dailyQuestSlot;
    std::map<int32_t, engine::Ref<MapChestItem>> chestItemsDict;  // slot - 1 -> its chest

    // Per slot: the path's image and its picture for each path kind, the path of each kind.
    std::vector<engine::Ref<engine::Image>> imgMapList;
    std::vector<std::shared_ptr<engine::Sprite>> spriteSpeedMapList;
    std::vector<std::shared_ptr<engine::Sprite>> spriteSlowMapList;
    std::vector<std::vector<std::shared_ptr<engine::Sprite>>> spriteMapList;  // by path kind
    std::vector<engine::Ref<RaceManager>> raceSpeedMapList;
    std::vector<engine::Ref<RaceManager>> raceSlowMapList;
    // One runner per slot, in deck hero-slot order.
    std::vector<engine::Ref<TestHeroMap>> raceHeroesList;
    // Trail dots: their parent, their template and their spacing along a path.
    engine::Ref<engine::Transform> pointContainer;
    std::string pointTemplate;
    float redPointPrecision = 0.5f;
    // Per-frame progress of a new chest's flight, and each slot's flight curve.
    float speed = 0.01f;
    std::vector<engine::Ref<QGCurveInstance>> chestCurves;
    // The template of a slotted chest; none: a chest built in code.
    std::string mapChestItemTemplate;
    std::map<int32_t, std::vector<engine::Ref<engine::GameObject>>> redPointsByWay;
    std::set<int32_t> lastHeroActive;  // slots whose runner has played its arrival

    static MapChest* Create(engine::Transform* parent);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Init();
    MapChestItem* AddChestInMap(const core::TablePtr& record);
    const std::map<int32_t, engine::Ref<MapChestItem>>& GetChests() const { return chestItemsDict; }
    // The flight of a new chest from the curve's start to its slot.
    static engine::Routine CoroutineChestTravelToSlot(engine::Ref<MapChestItem> chest,
                                                      engine::Ref<QGCurveInstance> curve,
                                                      float speed);

    static void Register();

private:
    void UpdateRunner(int32_t k);
    void UpdateTrail(int32_t k, const RaceManager& race, float progress);
    void RemoveTrail(int32_t k);
    // Each runner shows the hero of the deck's slot of the same number.
    void ShowDeckRunners();
    // The chests of the slots (from 0) that the list no longer names go, with their trails.
    void RemoveChestsOutside(const std::set<int32_t>& present);
};
