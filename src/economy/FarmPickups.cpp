/*
 * Drives the farm's loot pickups from drop to collection, and the countdown shown while a farm
 * monster is dead. A pickup is a state machine advanced by Update: it arcs to its landing point,
 * waits there until taken, flies to its target and destroys itself one frame after arriving. The
 * two kinds of pickup differ in what Take, Target and OnArrived do. Their Init has to run on a new
 * copy, because it sets the path and registers the autoloot listener. The countdown widget polls
 * its spawner and does nothing in Update until a coroutine has seen that spawner synchronized.
 */
#include "economy/FarmPickups.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/bus/Messenger.h"
#include "app/pools/QGSoundManager.h"
#include "app/shell/App.h"
#include "data/GDDefines.h"
#include "economy/CurrencyBalanceUI.h"
#include "economy/FarmScene.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "net/ReplyRead.h"
#include "ui/widgets/QGTimer.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

void PlayOneShot(const char* name) {
    if (QGSoundManager* sounds = QGSoundManager::instance().get()) {
        sounds->PlayOneShot(name);
    }
}

// A missing or non-numeric define gives 0, which makes the pickup take itself on its first frame
// on the ground.
float AutolootSeconds() {
    GDDefine define;
    if (!GDDefines::instance().GetDefine("FARM_TIME_BEFORE_AUTOLOOT", define) ||
        !define.value.IsNumber()) {
        return 0.0f;
    }
    return static_cast<float>(define.value.ToDouble());
}

float Distance(const core::Vector3& a, const core::Vector3& b) {
    const core::Vector3 d{a.x - b.x, a.y - b.y, a.z - b.z};
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// t is not clamped here, so callers keep it between 0 and 1.
core::Vector3 Lerp(const core::Vector3& a, const core::Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

// ---- FarmPickup ----

void FarmPickup::Start(const core::Vector3& origin, float scale, const core::Vector3& target) {
    transform()->SetPosition(origin);
    originPosition = origin;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) {
        startSize = rect->sizeDelta();
    }
    SetDetector(false);
    state = CurrencyItemState::Droping;
    timer = 0.0f;
    targetGroundPosition = target;
    autolootTimer = AutolootSeconds();
    originScale = {scale, scale, scale};
    transform()->SetLocalScale(originScale);
    // Start may run again on the same pickup; the flag keeps the listener from being added twice.
    if (!listening_) {
        Messenger::AddListener(EVENT_AUTOLOOT, this, &FarmPickup::Take);
        listening_ = true;
    }
}

void FarmPickup::SetDetector(bool on) {
    ui::SetShown(detector, on);
}

// With 10 units between the two points, p = 0.5 gives rise = 1: the item is 4 units above the
// midpoint and 0.25 is added to each scale axis. At p = 0 and p = 1 the sine is zero, up to
// rounding, so both ends lie on the straight line.
void FarmPickup::MoveCloche(float p) {
    const float rise = std::sin(p * std::numbers::pi_v<float>);
    core::Vector3 position = Lerp(originPosition, targetGroundPosition, p);
    position.y += rise * 0.4f * Distance(originPosition, targetGroundPosition);
    transform()->SetPosition(position);
    const float grow = rise * 0.25f;
    transform()->SetLocalScale({originScale.x + grow, originScale.y + grow, originScale.z + grow});
}

// Accepts a pickup still in the air as well as one on the ground, so an autoloot event can cut the
// drop short. The sound plays once, since a second call returns early.
bool FarmPickup::StartGathering() {
    if (state == CurrencyItemState::Gathering || state == CurrencyItemState::Gathered) {
        return false;
    }
    PlayOneShot("AudioS GoldGathered");
    SetDetector(false);
    state = CurrencyItemState::Gathering;
    return true;
}

void FarmPickup::Update() {
    switch (state) {
        case CurrencyItemState::Droping: {
            // A delay of zero or less counts as already landed, which also avoids dividing by
            // zero.
            const float p = delay > 0.0f ? std::min(timer / delay, 1.0f) : 1.0f;
            if (p >= 1.0f) {
                state = CurrencyItemState::OnTheGround;
            } else {
                MoveCloche(p);
            }
            break;
        }
        case CurrencyItemState::OnTheGround:
            SetDetector(true);
            // Unscaled time keeps this wait running when the game's time scale is changed, while
            // the drop and the flight follow scaled time.
            autolootTimer -= engine::Time::unscaledDeltaTime();
            if (autolootTimer <= 0.0f) {
                Take();
            }
            break;
        case CurrencyItemState::Gathering: {
            engine::Transform* target = Target();
            // Without a target the item counts as arrived at once, so whatever OnArrived does is
            // not lost.
            if (!target) {
                OnArrived();
                state = CurrencyItemState::Gathered;
                break;
            }
            const core::Vector3 here = transform()->position();
            if (Distance(here, target->position()) < 1.0f) {
                OnArrived();
                state = CurrencyItemState::Gathered;
            } else {
                // Each frame covers a share of the distance left, so the flight slows as it nears
                // the target. At 60 frames per second that share is 12 / 60 = 0.2; the cap at 1
                // prevents overshooting on frames longer than 1/12 second. The share alone would
                // never quite reach the target, hence the arrival radius of 1 unit above.
                transform()->SetPosition(
                    Lerp(here, target->position(),
                         std::min(1.0f, engine::Time::deltaTime() * GATHER_SPEED)));
                auto* mine = dynamic_cast<engine::RectTransform*>(transform());
                auto* theirs = dynamic_cast<engine::RectTransform*>(target);
                if (mine && theirs) {
                    mine->SetSizeDelta(theirs->sizeDelta());
                }
            }
            break;
        }
        case CurrencyItemState::Gathered:
            engine::Object::Destroy(gameObject());
            break;
    }
    timer += engine::Time::deltaTime();
}

void FarmPickup::OnPointerEnter(engine::PointerEventData&) {
    if (state == CurrencyItemState::OnTheGround) {
        Take();
    }
}

void FarmPickup::OnDestroy() {
    // The event's entry is looked up first, so removal is requested only while the table still has
    // one.
    if (listening_ && Messenger::eventTable().contains(EVENT_AUTOLOOT.name)) {
        Messenger::RemoveListener(EVENT_AUTOLOOT, this, &FarmPickup::Take);
    }
    listening_ = false;
}

// ---- CurrencyItem ----

void CurrencyItem::Init(CurrencyBalance::Transaction pendingTransaction,
                        const core::Vector3& origin, float scale, const core::Vector3& target,
                        CurrencyBalanceUI* balance, int32_t type) {
    // The transaction is stored before Start adds the listener, because TakeCurrency ignores an
    // item that has none.
    pendingDisplayTransaction = std::move(pendingTransaction);
    balanceUI = balance;
    currencyType = type;
    Start(origin, scale, target);
}

void CurrencyItem::TakeCurrency() {
    if (!pendingDisplayTransaction) {
        return;
    }
    StartGathering();
}

// Prefers the counter's icon and falls back to the counter itself. Null, when the counter is gone,
// makes Update finish the flight on the spot and show the amount.
engine::Transform* CurrencyItem::Target() const {
    CurrencyBalanceUI* balance = balanceUI.get();
    if (!balance) {
        return nullptr;
    }
    engine::RectTransform* icon = balance->iconTransform.get();
    return icon ? static_cast<engine::Transform*>(icon) : balance->transform();
}

void CurrencyItem::Display() {
    if (pendingDisplayTransaction) {
        // The member is emptied before the call, so arrival followed by destruction adds the
        // amount to the display only once.
        CurrencyBalance::Transaction shown = std::move(pendingDisplayTransaction);
        pendingDisplayTransaction = nullptr;
        shown->DisplayInBalance();
    }
}

void CurrencyItem::OnArrived() {
    Display();
}

void CurrencyItem::OnDestroy() {
    // Nothing is ever lost from the counter: a coin that goes early shows its amount now.
    Display();
    // This override replaces the base one, so the base has to be called for the autoloot listener
    // to be removed.
    FarmPickup::OnDestroy();
}

void CurrencyItem::Register() {
    engine::ComponentRegistry::Register<CurrencyItem>("CurrencyItem")
        .Member("detector", &CurrencyItem::detector)
        .Member("delay", &CurrencyItem::delay);
}

// ---- XPItem ----

void XPItem::Init(const core::Vector3& origin, const core::Vector3& target) {
    Start(origin, 1.0f, target);
}

void XPItem::TakeXP() {
    StartGathering();
}

// An unset transform gives null, and the orb then ends its flight as soon as it is taken.
engine::Transform* XPItem::Target() const {
    return gatherPositionTransform.get();
}

void XPItem::Register() {
    engine::ComponentRegistry::Register<XPItem>("XPItem")
        .Member("detector", &XPItem::detector)
        .Member("delay", &XPItem::delay)
        .Member("gatherPositionTransform", &XPItem::gatherPositionTransform);
}

// ---- ServerSingletonSpawnerUI ----

void ServerSingletonSpawnerUI::Start() {
    StartCoroutine(WaitForSpawner());
}

engine::Routine ServerSingletonSpawnerUI::WaitForSpawner() {
    // Polls once per frame with no time limit; a spawner that never synchronizes leaves isLoaded
    // false and Update idle.
    while (!spawnerReference || spawnerReference->GetConnectionState() !=
                                    ServerSingletonSpawnerConnectionState::Synchronized) {
        co_await engine::NextFrame();
    }
    isLoaded = true;
    const bool alive = spawnerReference->GetState() == ServerSingletonSpawnerState::Alive;
    if (alive) {
        if (QGTimer* widget = timer.get()) {
            widget->SetTimer(0.0f);
        }
    } else {
        StartCountdown();
    }
    if (engine::GameObject* dead = whenDeadContainer.get()) {
        dead->SetActive(!alive);
    }
    // Recording the state here stops Update from restarting a countdown that was just started for
    // a monster already dead.
    previousState = static_cast<int32_t>(spawnerReference->GetState());
}

void ServerSingletonSpawnerUI::StartCountdown() {
    QGTimer* widget = timer.get();
    if (!widget || !spawnerReference) {
        return;
    }
    // An absent or unreadable maximum is passed on as 0; the countdown itself comes from the
    // spawner.
    int32_t maxTime = 0;
    if (const core::TablePtr entry = farm::SpawnableOf(spawnerReference->spawnableID)) {
        try {
            maxTime = reply::Int32(*entry, "max_spawn_time");
        } catch (const std::exception&) {
            maxTime = 0;
        }
    }
    widget->InitTimer(spawnerReference->GetCurrentCountdown(), maxTime);
}

void ServerSingletonSpawnerUI::Update() {
    FarmMonsterInstanceBehaviour* spawner = spawnerReference.get();
    if (!isLoaded || !spawner || !App::Instance || App::Instance->state != AppState::Loaded) {
        return;
    }
    const bool alive = spawner->GetState() == ServerSingletonSpawnerState::Alive;
    if (alive) {
        if (QGTimer* widget = timer.get()) {
            widget->SetTimer(0.0f);
        }
    } else if (previousState != static_cast<int32_t>(ServerSingletonSpawnerState::Dead)) {
        StartCountdown();
    }
    if (engine::GameObject* dead = whenDeadContainer.get()) {
        dead->SetActive(!alive);
    }
    previousState = static_cast<int32_t>(spawner->GetState());
}

void ServerSingletonSpawnerUI::Register() {
    engine::ComponentRegistry::Register<ServerSingletonSpawnerUI>("ServerSingletonSpawnerUI")
        .Member("spawnerReference", &ServerSingletonSpawnerUI::spawnerReference)
        .Member("timer", &ServerSingletonSpawnerUI::timer)
        .Member("whenDeadContainer", &ServerSingletonSpawnerUI::whenDeadContainer);
}
