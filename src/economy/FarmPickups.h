#pragma once

#include <cstdint>

#include "app/bus/BusEvent.h"
#include "core/Math.h"
#include "data/CurrencyBalance.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/EventInterfaces.h"

class CurrencyBalanceUI;
class FarmMonsterInstanceBehaviour;
class QGTimer;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

enum class CurrencyItemState : int32_t {
    Droping = 0,
    OnTheGround = 1,
    Gathering = 2,
    Gathered = 3
};

// Shared by the two pickups: the arc from the loot origin to the landing point, the wait on the
// ground and the flight to a target.
class FarmPickup : public engine::Behaviour, public engine::IPointerEnterHandler {
public:
    static constexpr BusEvent<> EVENT_AUTOLOOT{"EVENT_AUTOLOOT"};
    static constexpr BusEvent<> EVENT_CHANGE_BALANC_POS{"EVENT_CHANGE_BALANC_POS"};
    // Share of the way to the target covered per second of flight.
    static constexpr float GATHER_SPEED = 12.0f;

    engine::Ref<engine::GameObject> detector;
    float delay = 0.4f;
    CurrencyItemState state = CurrencyItemState::Droping;
    float timer = 0.0f;
    float autolootTimer = 0.0f;
    core::Vector3 originPosition;
    core::Vector3 targetGroundPosition;
    core::Vector3 originScale{1.0f, 1.0f, 1.0f};
    core::Vector2 startSize;

    CurrencyItemState GetState() const { return state; }
    // p from 0 to 1: along the line, raised by sin(p pi) x 0.4 x the distance, growing by
    // sin(p pi) x 0.25.
    void MoveCloche(float p);

    void Update() override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnDestroy() override;

protected:
    void Start(const core::Vector3& origin, float scale, const core::Vector3& target);
    // Flies off unless already flying; false when it does nothing.
    bool StartGathering();
    virtual void Take() = 0;
    // The point flown to and the size taken on the way, or null when there is none.
    virtual engine::Transform* Target() const = 0;
    virtual void OnArrived() {}

private:
    void SetDetector(bool on);
    bool listening_ = false;
};

// A gold coin or a gem of the farm: it carries a wallet transaction and adds it to the displayed
// balance when it reaches its counter, or when it goes before that.
class CurrencyItem : public FarmPickup {
public:
    static constexpr int32_t SOFT_CURRENCY = 0;
    static constexpr int32_t HARD_CURRENCY = 1;

    CurrencyBalance::Transaction pendingDisplayTransaction;
    engine::Ref<CurrencyBalanceUI> balanceUI;
    int32_t currencyType = SOFT_CURRENCY;

    void Init(CurrencyBalance::Transaction pendingTransaction, const core::Vector3& origin,
              float scale, const core::Vector3& target, CurrencyBalanceUI* balance, int32_t type);
    void TakeCurrency();
    void OnDestroy() override;

    static void Register();

protected:
    void Take() override { TakeCurrency(); }
    engine::Transform* Target() const override;
    void OnArrived() override;

private:
    void Display();
};

// An experience orb of the farm: it only flies to its point (no experience is credited here).
class XPItem : public FarmPickup {
public:
    engine::Ref<engine::Transform> gatherPositionTransform;

    void Init(const core::Vector3& origin, const core::Vector3& target);
    void TakeXP();

    static void Register();

protected:
    void Take() override { TakeXP(); }
    engine::Transform* Target() const override;
};

// The respawn countdown over a dead farm monster.
class ServerSingletonSpawnerUI : public engine::Behaviour {
public:
    engine::Ref<FarmMonsterInstanceBehaviour> spawnerReference;
    engine::Ref<QGTimer> timer;
    engine::Ref<engine::GameObject> whenDeadContainer;
    int32_t previousState = 1;  // ServerSingletonSpawnerState::Alive
    bool isLoaded = false;

    void Start() override;
    void Update() override;

    static void Register();

private:
    engine::Routine WaitForSpawner();
    void StartCountdown();
};
