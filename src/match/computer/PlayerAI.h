#pragma once

#include <cstdint>
#include <vector>

#include "core/Random.h"
#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/api/GameConstants.h"
#include "match/computer/PlayerAIItems.h"
#include "match/computer/PlayerAIRules.h"

class CoreScript;
class HeroArrow;
class HeroScript;
class TowerScript;

// What the computer player may press in a side's shop: the usable powers in shop order, the
// gold, the level-up button. The presses do what a person's taps do.
class PlayerAIShop {
public:
    struct Item {
        int32_t clientID = 0;
        int32_t cost = 0;
    };
    virtual ~PlayerAIShop() = default;
    // Powers with a client id above 0 that are neither active nor waiting to activate.
    virtual std::vector<Item> UsableItems() const = 0;
    virtual int32_t Gold() const = 0;
    virtual bool LevelUpInteractable() const = 0;
    virtual int32_t LevelUpCost() const = 0;
    virtual void PressLevelUp() = 0;
    virtual void PressItem(int32_t clientID) = 0;
};

// The computer player's saving goal, kept from one purchase round to the next.
struct PlayerAIPurchases {
    // Client id of the power saved for; 0 when none.
    int32_t targetItemToBuy = 0;
    bool targetedLevelup = false;
    int32_t nbTargets = 0;

    // One purchase round: weaker players never buy; otherwise keep or choose a goal, and once it
    // is bought spend what is left on the other powers in shop order.
    void Run(PlayerAIShop& shop, int32_t power, const PlayerAIRules::Tuning& tuning,
             core::Random& random);
};

// The computer player of one side. It plays only through a person's operations: it selects a
// hero, poses the aiming arrow to see where a launch would land, launches with MoveHero, taps a
// quick-time event through ExecuteActiveSpell and ends its turn with the end-turn button.
class PlayerAI : public engine::Behaviour {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;

    PlayerAI();
    ~PlayerAI() override;

    static engine::Ref<PlayerAI> instance;
    // The power that drives the handicaps, the quick-time events, the waits and the purchases.
    static int32_t PlayerPowerTest;

    // The newest computer player is the instance.
    void Awake() override;
    void OnDestroy() override;
    static void Register();

    // Replaces the running routine: the round routine on the side's own turn, otherwise the
    // purchase routine (when a shop is given).
    void OnStartRound();
    void OnEndTurnRequested();
    void OnEndGame();
    void OnConnectionLost();
    PLAYER_ID GetPlayerID() const { return playerID; }
    void SetPlayerID(PLAYER_ID id) { playerID = id; }

    // A playable hero of the side, uniformly at random; null when none.
    HeroScript* GetNextHeroToPlay();
    // Lost structure life: 3 per fallen basic tower, 2 per fallen portal, plus the hits taken.
    int32_t GetPlayer_StructuresLifePointRemoved(PLAYER_ID player) const;
    int32_t GetPlayer_CoreLifePointRemoved(PLAYER_ID player) const;

    // Ready, alive, not held by a spore or a deadly grip, in the side's list order.
    std::vector<HeroScript*> PlayableHeroes(PLAYER_ID side) const;

    PLAYER_ID playerID = PLAYER_ID::PLAYER_1;
    engine::Coroutine currentTask;
    int32_t nbHeroMoved = 0;
    bool isVeryWeak = false;
    bool isWeak = false;
    engine::Ref<HeroScript> currentHeroPlaying;
    engine::Ref<engine::GameObject> selectedTarget;
    PlayerAIPurchases purchases;
    PlayerAIItems itemShop;
    // Where the purchase routine presses; unset, the computer player never buys.
    PlayerAIShop* shop = nullptr;
    // Its own draws, so that a seeded match plays the same way.
    core::Random random;
    // Seeds its draws and, apart from them, its item shop's, from one seed.
    void SeedDraws(uint32_t seed);
    // Where the item shop's draws start, apart from the other draws.
    static constexpr uint32_t kItemDraws = 0x49544d53u;

private:
    engine::Routine RoutinePlayRound();
    engine::Routine RoutinePlayWhileOpponentRound();
    engine::Routine ComputeNextHeroToPlayRoutine(CoreScript* enemyCore);
    engine::Routine RoutinePlayHero(HeroScript* hero, CoreScript* enemyCore,
                                    std::vector<TowerScript*> enemyTowers,
                                    std::vector<HeroScript*> enemyHeroes,
                                    std::vector<TowerScript*> towers);

    bool MyTurn() const;
    void EndRoutine();
    // The arrow posed at the hero for a full-power launch in direction theta.
    void PoseArrow(HeroScript& hero, float theta, float lengthMultiplier);
    // The predicted contact once the arrow has had two frames; (0, 0) when nothing was hit.
    core::Vector2 ReadContact();
    void DecideQte();

    engine::Ref<HeroArrow> arrow_;
    // The heroes whose launch was refused in this turn (too slow for the way to their goal):
    // left out of the turn's later choices, which would take them again and again.
    std::vector<engine::Ref<HeroScript>> refused_;
    bool launchRefused_ = false;  // the last aim's launch did not start
    float probeLength_ = 0.1f;
    float probeWidth_ = 1.0f;
};

// The side beyond the given one.
GameConstants::PLAYER_ID EnemyOf(GameConstants::PLAYER_ID side);
