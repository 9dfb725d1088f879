/*
 * Takes one chest of the home map from locked through counting down to ready, and turns a tap into
 * either an open request or the chest pop-up. Init picks the starting state from the record's
 * times, then Update reads the remaining time each frame and makes a finished countdown ready.
 * Items talk to each other over the bus: one that starts counting broadcasts that no other may
 * start, and listening items calm their pictures. The countdown text and the ready marker must be
 * set before Init, while the picture and the tap hint may be absent.
 */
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
#include "core/Quaternion.h"
#include "core/Random.h"
#include "data/ChestDatas.h"
#include "data/GDDefines.h"
#include "economy/ChestCommandResender.h"
#include "economy/EconomyPopupBuilder.h"
#include "economy/PopupChestOpenning.h"
#include "economy/PopupPack.h"
#include "economy/TolerantRead.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tutorial/api/TutorialLobbyHooks.h"

namespace {

using economy::IntOr;

using HT = HashtableExtensions;

// Tells whether the bus still has an entry for the event, so that OnDestroy does not remove a
// listener from an event that is gone.
bool Bus(const char* name) {
    return Messenger::eventTable().contains(name);
}

// The long-lived object that runs waits which must outlive a widget, else the widget itself.
engine::Behaviour* LongLivedHost(engine::Behaviour* fallback) {
    engine::Behaviour* host = GameManager::instance().get();
    // An inactive manager cannot host a wait, so the widget takes over. When neither is active the
    // result is null and the caller drops the wait.
    if (host == nullptr || !host->isActiveAndEnabled()) {
        host = fallback;
    }
    return host != nullptr && host->isActiveAndEnabled() ? host : nullptr;
}

}  // namespace

MapChestItem* MapChestItem::Create(engine::Transform* parent) {
    engine::Button* button =
        economy::AddButton("MapChestItem", parent, {0.0f, 0.0f}, {120.0f, 120.0f});
    engine::GameObject* go = button->gameObject();
    // The object stays inactive while its parts are made, so that the item does not go live with
    // fields still unset.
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
    // The listener keeps a Ref rather than the raw pointer, so a click that arrives after the
    // item's destruction finds null and does nothing.
    button->onClick.AddListener([ref = engine::Ref<MapChestItem>(item)] {
        if (MapChestItem* i = ref.get()) {
            i->OnClick();
        }
    });
    go->SetActive(true);
    return item;
}

void MapChestItem::Awake() {
    // Both subscriptions here have their removal in OnDestroy; an event added to one method needs
    // its counterpart in the other.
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
    // Null when there is no picture or the picture has no animator. A chest built by Create has no
    // picture, so its animation calls simply do nothing.
    const AsyncImage* picture = image.get();
    return picture != nullptr ? picture->GetComponent<engine::Animator>() : nullptr;
}

void MapChestItem::SetPictureAnimatorEnabled(bool enabled) {
    engine::Animator* animator = PictureAnimator();
    if (animator == nullptr) {
        return;
    }
    // A non-null animator came from the picture's own object, so `image` can be used below without
    // another check.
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
        // The trigger is chosen from the state at this moment, and each item draws its own delay
        // of 0.1 to 2 seconds, which keeps the chests from moving in step.
        host->StartCoroutine(TriggerLater(this, ready ? CAN_OPEN_TRIGGER : CAN_START_UNLOCK_TRIGGER,
                                          core::Random::Visual().Range(0.1f, 2.0f)));
    }
}

engine::Routine MapChestItem::TriggerLater(engine::Ref<MapChestItem> item, std::string trigger,
                                           float delay) {
    // The item and the trigger are held by value because this wait can outlive both the caller and
    // the chest; the Ref is looked up again only afterwards.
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
    // Type 1 gives path 0 and type 2 gives path 1. Anything else falls back to 0: type 3 would
    // give 2, and type 0 would give -1, neither of which is a path kind.
    pathKind = type - 1 < 2 && type - 1 >= 0 ? type - 1 : 0;
    // A missing start time reads as 0, so it counts as a chest that was not started.
    if (IntOr(*datas, "start_time", 0) < 1) {
        SetStateIddle();
    } else {
        // Zero seconds left still counts as running; the chest is ready only below zero, the same
        // limit as in Update.
        const int32_t remaining = ChestDatas::RemainingTime(*datas);
        if (remaining < 0) {
            SetStateAvailable();
        } else {
            SetStateInProgress(remaining, IntOr(*datas, "open_time", 0));
        }
    }
    // The stack's label reads as held over maximum: a counter of 3 with a maximum of 10 shows
    // "3/10".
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
    // UpdateRunner takes a maximum of zero to mean that no countdown exists, and so does not
    // divide by it.
    countdownMax = 0;
    countdownText->gameObject()->SetActive(false);
    imageAvailable->SetActive(false);
    SetPictureAnimatorEnabled(false);
}

void MapChestItem::SetStateInProgress(int32_t remaining, int32_t length) {
    state = State::InProgress;
    countdown = static_cast<float>(remaining);
    // The maximum is at least the time left, so the runner's progress cannot start below zero.
    // With 120 seconds left and no length in the record, it becomes 120 and progress starts at 0.
    countdownMax = std::max(length, remaining);
    countdownText->gameObject()->SetActive(true);
    imageAvailable->SetActive(false);
    // While this chest counts down no other may start, so the listening chests drop their hint and
    // stop moving.
    Messenger::Broadcast(MapChest::CHEST_CAN_START_UNLOCK, false);
    SetPictureAnimatorEnabled(false);
}

void MapChestItem::SetStateAvailable() {
    state = State::Available;
    imageAvailable->SetActive(true);
    countdownText->gameObject()->SetActive(false);
    // The other states switch the animator off, so it has to be on again before it is given the
    // trigger.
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
    // Clamped because the runner's progress is derived from it: -1 of 60 seconds would put the
    // runner past the end of its path.
    countdown = static_cast<float>(std::max(0, remaining));
    if (remaining < 0) {
        SetStateAvailable();
        return;
    }
    countdownText->SetText(std::to_string(remaining));
}

void MapChestItem::StartUnlockChest(int32_t chestId) {
    // The broadcast reaches each listening chest, so the id picks out the one that was meant. Its
    // flag lets UpdateRunner place the runner at the start before a new list arrives; Init clears
    // it.
    if (datas && IntOr(*datas, "id", 0) == chestId) {
        predictUnlock = true;
        if (TutorialMainMenuListener* tutorial = TutorialLobbyHooks::Raise()) {
            tutorial->OnUnlockChest(this);
        }
    }
}

bool MapChestItem::IsTutorialSpecialChest() const {
    // The key's presence is enough, whatever value it holds.
    return datas && datas->Contains("tutorial_special_chest");
}

void MapChestItem::OnClick() {
    if (!datas) {
        return;
    }
    if (state == State::Available) {
        const GameManager* manager = GameManager::instance().get();
        // The pop-up comes before the request: Show subscribes it to the reward event, so the
        // content has a listener by the time it arrives.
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
    // The time is written into the chest's own record, which is what the pop-up is given below. A
    // locked chest has no time left to show and gets -1000000 instead.
    datas->Set("remaining_time",
               state == State::InProgress ? static_cast<int32_t>(std::floor(countdown)) : -1000000);
    // Both ways out of the pop-up tell the tutorial (the chest may be gone by then).
    const auto closed = [self = engine::Ref<MapChestItem>(this)] {
        if (TutorialMainMenuListener* tutorial = TutorialLobbyHooks::Raise()) {
            // The Ref may be null by now, in which case the tutorial is told of a closed pop-up
            // without a chest.
            tutorial->OnCloseChestPopup(self.get());
        }
    };
    PopupPack* popup = PopupPack::Show(core::Value(datas), closed, closed, false);
    if (TutorialMainMenuListener* tutorial = TutorialLobbyHooks::Raise()) {
        tutorial->OnShowChestPopup(this, popup);
    }
}
const engine::MethodTable& MapChestItem::Methods() const {
    // Built once on first use, on top of the base class's table; the scene's button finds the
    // click handler under this name.
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods()).Add("OnClick", &MapChestItem::OnClick);
    return table;
}

void MapChestItem::Register() {
    // These names are the keys by which a scene template fills the fields. The record and the
    // state are left out because Init sets them.
    engine::ComponentRegistry::Register<MapChestItem>("MapChestItem")
        .Member("textCounter", &MapChestItem::textCounter)
        .Member("counter", &MapChestItem::counter)
        .Member("imageAvailable", &MapChestItem::imageAvailable)
        .Member("countdownText", &MapChestItem::countdownText)
        .Member("image", &MapChestItem::image)
        .Member("tapToOpenTxt", &MapChestItem::tapToOpenTxt);
}
