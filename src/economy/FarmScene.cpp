/*
 * Runs the farm scene: it places ripe bushes on free spots, lets monsters be hit and respawn, and
 * turns reward lists into wallet transactions and flying pickups. The farm keeps two pools, bush
 * records waiting for a spot and spots without a bush; Update pairs them at random, and a spot
 * hands both back when its bush is harvested or outdated. Load must finish before that pairing
 * starts. Bushes and monsters share one reward routine, whose false result makes them stop before
 * reporting the hit. Monsters also track a connection state, which holds back a respawn until the
 * server has answered a kill.
 */
#include "economy/FarmScene.h"

#include <algorithm>
#include <stdexcept>

#include "app/pools/QGSoundManager.h"
#include "app/services/QGAnalytics.h"
#include "app/shell/GameManager.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Statics.h"
#include "data/GDDefines.h"
#include "data/PlayerData.h"
#include "economy/CurrencyBalanceUI.h"
#include "economy/FarmPickups.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "lobby/api/LobbyBadges.h"
#include "lobby/api/LobbyPanels.h"
#include "net/ReplyRead.h"

namespace {

void PlayOneShot(const char* name) {
    if (QGSoundManager* sounds = QGSoundManager::instance().get()) {
        sounds->PlayOneShot(name);
    }
}

// Keeps the order of the define, which CoinSteps relies on. A missing or non-list define gives no
// steps, so any positive amount is then left over whole.
std::vector<int32_t> StepsOf(const char* define) {
    std::vector<int32_t> steps;
    GDDefine found;
    if (!GDDefines::instance().GetDefine(define, found) || !found.value.IsList()) {
        return steps;
    }
    for (const core::Value& v : *found.value.AsList()) {
        steps.push_back(reply::Int32Of(v, define));
    }
    return steps;
}

// A value that is not text reads as an empty string, which matches no reward type and so skips the
// entry.
std::string TextOf(const core::Table& entry, const char* key) {
    const core::Value& v = entry.Get(key);
    return v.IsText() ? v.AsText() : std::string();
}

// The farm's spots and landings are only seen: they come from the visual generator, never from
// the one a match's rules draw. Its bushes ripen by the wall clock and its record comes with the
// lobby's answer, so a draw from the rules' generator could fall inside a match that has just
// been seeded and change its play.
core::Random& FarmRandom() {
    return core::Random::Visual();
}

// The copy is activated explicitly, so an inactive original can serve as a template. Callers must
// handle null.
engine::GameObject* MakeFrom(engine::GameObject* original, engine::Transform* parent) {
    if (!original) {
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(original, parent, false);
    copy->SetActive(true);
    return copy;
}

}  // namespace

// ---- FarmBehaviour ----

engine::Ref<FarmBehaviour> FarmBehaviour::instance;

void FarmBehaviour::Awake() {
    instance = this;
    // The static reference outlives any one scene, so a function that clears it is registered as
    // well.
    core::Statics::Register("FarmBehaviour::instance", [] { FarmBehaviour::instance.reset(); });
}

void FarmBehaviour::OnDestroy() {
    // A farm that is no longer the current one must not clear the reference held by its successor.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

engine::Coroutine FarmBehaviour::Load() {
    return StartCoroutine(LoadRoutine());
}

engine::Routine FarmBehaviour::LoadRoutine() {
    state = FarmState::Loading;
    std::vector<engine::Coroutine> loads;
    // All spawner loads are started before the first one is awaited, so none waits for another to
    // begin.
    for (const auto& spawner : spawners) {
        if (FarmMonsterInstanceBehaviour* s = spawner.get()) {
            loads.push_back(s->Load());
        }
    }
    for (engine::Coroutine& load : loads) {
        co_await load;
    }
    for (const auto& spot : bushs) {
        if (spot) {
            availableBushBehaviours.push_back(spot);
        }
    }
    // Every bush record starts in the waiting list, ripe or not; Update moves it to a spot once it
    // is available.
    for (const auto& [id, bush] : Farm::instance().GetBushs()) {
        unavailableBushs.push_back(bush);
    }
    // Set last, because Update ignores both pools until it sees this state.
    state = FarmState::Loaded;
}

void FarmBehaviour::Update() {
    if (state != FarmState::Loaded) {
        return;
    }
    // The loop works on a copy because its cases erase from the member list. Copying the shared
    // pointers also keeps each record alive through its turn.
    const std::vector<std::shared_ptr<FarmBushInstance>> waiting = unavailableBushs;
    for (const auto& bush : waiting) {
        bush->UpdateTime();
        switch (bush->state) {
            case FarmBushInstance::Available: {
                // Spots destroyed since they were listed are dropped first, so the random pick
                // lands on a live one. With no spot left the bush stays in the list and tries
                // again next frame.
                std::erase_if(availableBushBehaviours, [](const auto& spot) { return !spot; });
                if (availableBushBehaviours.empty()) {
                    break;
                }
                // pick is used directly as an index, so this relies on the integer Range leaving
                // out its upper bound.
                const int pick =
                    FarmRandom().Range(0, static_cast<int>(availableBushBehaviours.size()));
                // The pointer is read before the erase, which shifts the later spots down onto
                // this index.
                FarmBushBehaviour* spot = availableBushBehaviours[pick].get();
                availableBushBehaviours.erase(availableBushBehaviours.begin() + pick);
                std::erase(unavailableBushs, bush);
                spot->SetFarmBush(bush);
                break;
            }
            case FarmBushInstance::Outdated:
                bush->ResycLocal();
                break;
            case FarmBushInstance::Consumed: {
                // Taken off the list while the request is pending, otherwise the next frame would
                // send another one. It comes back on success, or after the retry delay on failure.
                std::erase(unavailableBushs, bush);
                // The answer may arrive after the farm is destroyed; the reference then reads as
                // null and the answer is dropped.
                engine::Ref<FarmBehaviour> self = this;
                bush->ReSyncSpawn([self, bush](bool success, const auto&, const auto&) {
                    FarmBehaviour* me = self.get();
                    if (!me) {
                        return;
                    }
                    if (success) {
                        me->unavailableBushs.push_back(bush);
                    } else {
                        me->StartCoroutine(me->WaitAndRetryResyncBush(bush, RESYNC_RETRY_SECONDS));
                    }
                });
                break;
            }
            case FarmBushInstance::Reloading:
            case FarmBushInstance::Hiting:
                break;
        }
    }
}

// Sends nothing itself: it puts the record back in the list, and Update asks again if the bush is
// still consumed. The delay is in real time, so the time scale does not stretch it.
engine::Routine FarmBehaviour::WaitAndRetryResyncBush(std::shared_ptr<FarmBushInstance> bush,
                                                      float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    unavailableBushs.push_back(std::move(bush));
}

void FarmBehaviour::OnFreeBush(FarmBushBehaviour* spot) {
    if (!spot) {
        return;
    }
    // Reads the record from the spot, so the spot must call this before it clears its own
    // farmBush.
    if (spot->farmBush) {
        unavailableBushs.push_back(spot->farmBush);
    }
    // A spot listed twice could be picked for two bushes, the second replacing the first.
    const bool listed = std::any_of(availableBushBehaviours.begin(), availableBushBehaviours.end(),
                                    [spot](const auto& s) { return s.get() == spot; });
    if (!listed) {
        availableBushBehaviours.push_back(spot);
    }
}

// Picks a point in the rectangle centred on the area's position: a centre x of 100 and a width of
// 40 give x from 80 to 120. The area's own scale and rotation are not applied, and a null area
// gives the zero vector.
core::Vector3 FarmBehaviour::GetRandomPositionInMap(const engine::RectTransform* area) {
    if (!area) {
        return {};
    }
    const core::Vector3 centre = area->position();
    const core::Vector2 size = area->sizeDelta();
    core::Random& random = FarmRandom();
    return {centre.x + random.Range(-size.x * 0.5f, size.x * 0.5f),
            centre.y + random.Range(-size.y * 0.5f, size.y * 0.5f), centre.z};
}

// Splits an amount into coins by taking the last step that still fits, again and again, so steps
// must be in ascending order for the largest to win. Steps {1, 5, 10} and 17 give 10, 5, 1, 1 with
// indexes 2, 1, 0, 0. Steps {5, 10} and 17 give 10 and 5 with a rest of 2.
std::vector<std::pair<int32_t, int32_t>> FarmBehaviour::CoinSteps(const std::vector<int32_t>& steps,
                                                                  int32_t amount, int32_t* rest) {
    std::vector<std::pair<int32_t, int32_t>> coins;  // (value, index of the step)
    int32_t left = amount;
    while (left > 0) {
        bool found = false;
        for (size_t i = steps.size(); i-- > 0;) {
            // Steps of zero or less are skipped: they would never bring the amount down, and the
            // loop would not end.
            if (steps[i] > 0 && steps[i] <= left) {
                coins.emplace_back(steps[i], static_cast<int32_t>(i));
                left -= steps[i];
                found = true;
                break;
            }
        }
        if (!found) {
            break;
        }
    }
    // An amount of zero or less gives no coins and a rest of 0, so the caller does not treat it as
    // an error.
    if (rest) {
        *rest = std::max(0, left);
    }
    return coins;
}

// Returns false only when an amount cannot be split completely into coins; no list, unreadable
// entries and refused coins all still give true. On false, the entries and coins already handled
// keep their effect and the later entries are skipped.
bool FarmBehaviour::ProcessRewards(const LootSource& source, const core::ListPtr& rewards) {
    if (!rewards) {
        return true;
    }
    FarmBehaviour* farm = instance.get();
    // Without a current farm the rewards are still processed, with no parent for the copies and no
    // counter to fly to.
    engine::Transform* map = farm && farm->map ? farm->map.get() : nullptr;
    for (const core::Value& value : *rewards) {
        const core::TablePtr entry = reply::TableOrNull(value);
        if (!entry) {
            continue;
        }
        const std::string type = TextOf(*entry, "type");
        if (type == "currency") {
            const std::string name = TextOf(*entry, "currency_name");
            int32_t coins = 0;
            try {
                coins = reply::Int32(*entry, "nb_coins");
            } catch (const std::exception& e) {
                core::Log::Warning("economy",
                                   std::string("farm: a reward is unreadable: ") + e.what());
                continue;
            }
            // Logged twice, once under the source and once under the currency alone. A bush with
            // id 7 paying soft currency gives "bush_7 _soft" and then "soft". Both carry the full
            // amount, whatever happens to the coins below.
            QGAnalytics::LogEvent(
                "Farm", source.analyticsPrefix + std::to_string(source.id) + " _" + name, coins, 0);
            QGAnalytics::LogEvent("Farm", name, coins, 0);
            // Every name other than "soft" is handled as hard currency from here on.
            const bool soft = name == "soft";
            PlayerData* player = PlayerData::instance().get();
            CurrencyBalance* wallet =
                player ? player->GetCurrencyBalance(soft ? CurrencyBalance::TYPE_CURRENCY_SOFT
                                                         : CurrencyBalance::TYPE_CURRENCY_HARD)
                       : nullptr;
            CurrencyBalanceUI* counter =
                farm ? (soft ? farm->softCurrencyUI.get() : farm->hardCurrencyUI.get()) : nullptr;
            engine::GameObject* original = soft ? source.softCurrencyItem : source.hardCurrencyItem;
            const std::vector<int32_t> stepValues =
                StepsOf(soft ? "SOFT_CURRENCY_STEPS" : "HARD_CURRENCY_STEPS");
            int32_t rest = 0;
            const std::vector<std::pair<int32_t, int32_t>> steps =
                CoinSteps(stepValues, coins, &rest);
            for (const auto& [amount, index] : steps) {
                const core::Vector3 landing = GetRandomPositionInMap(source.spawnArea);
                // One transaction per coin, so the displayed balance grows as each coin arrives
                // and not in one jump.
                CurrencyBalance::Transaction transaction =
                    wallet ? wallet->CreateTransaction(amount, false) : nullptr;
                if (!transaction) {
                    core::Log::Warning(
                        "economy", "farm: the wallet took no coin of " + std::to_string(amount));
                    continue;
                }
                engine::GameObject* coin = MakeFrom(original, map);
                CurrencyItem* item = coin ? coin->GetComponent<CurrencyItem>() : nullptr;
                // With no pickup to carry the amount, it is shown in the balance right away.
                if (!item) {
                    transaction->DisplayInBalance();
                    continue;
                }
                // Coins of higher steps are larger: index 0 has scale 1, index 2 has 1 + 0.5 x 2 =
                // 2.
                item->Init(transaction, source.origin, 1.0f + 0.5f * static_cast<float>(index),
                           landing, counter,
                           soft ? CurrencyItem::SOFT_CURRENCY : CurrencyItem::HARD_CURRENCY);
            }
            if (rest > 0) {
                // The coins made stay; the rest of the tap is abandoned.
                core::Log::Error(
                    "economy",
                    "First goldstep cannot be bigger than the gold value (cannot parse), step0=" +
                        (stepValues.empty() ? std::string("none")
                                            : std::to_string(stepValues.front())) +
                        ", nbGoldsRemaining=" + std::to_string(rest));
                return false;
            }
        } else if (type == "xp") {
            int32_t orbs = 0;
            try {
                orbs = reply::Int32(*entry, "nb_xp");
            } catch (const std::exception&) {
                continue;
            }
            // One orb per point of nb_xp; a count of zero or less makes none.
            for (int32_t i = 0; i < orbs; ++i) {
                engine::GameObject* orb = MakeFrom(source.xpItem, map);
                if (XPItem* item = orb ? orb->GetComponent<XPItem>() : nullptr) {
                    item->Init(source.origin, GetRandomPositionInMap(source.spawnArea));
                }
            }
        }
    }
    return true;
}

void FarmBehaviour::Register() {
    engine::ComponentRegistry::Register<FarmBehaviour>("FarmBehaviour")
        .Member("spawners", &FarmBehaviour::spawners)
        .Member("bushs", &FarmBehaviour::bushs)
        .Member("softCurrencyUI", &FarmBehaviour::softCurrencyUI)
        .Member("hardCurrencyUI", &FarmBehaviour::hardCurrencyUI)
        .Member("map", &FarmBehaviour::map);
}

// ---- FarmBushBehaviour ----

void FarmBushBehaviour::Trigger(const char* name) {
    // Recorded even when there is no animator to receive the trigger.
    lastTrigger = name;
    if (engine::Animator* a = animator.get()) {
        a->SetTrigger(name);
    }
}

// Only clearing the bush changes the animation here. A new bush starts to play from Update, once
// its record is seen as available.
void FarmBushBehaviour::SetFarmBush(std::shared_ptr<FarmBushInstance> bush) {
    farmBush = std::move(bush);
    if (!farmBush && state == FarmBushBehaviourState::Available) {
        Trigger("stop");
        state = FarmBushBehaviourState::Unavailable;
    }
}

void FarmBushBehaviour::ReleaseBush() {
    if (FarmBehaviour* farm = FarmBehaviour::instance.get()) {
        // Must come before the bush is cleared, since OnFreeBush takes the record from this spot
        // to put it back in the waiting list.
        farm->OnFreeBush(this);
    }
    SetFarmBush(nullptr);
}

void FarmBushBehaviour::Update() {
    if (!farmBush) {
        return;
    }
    farmBush->UpdateTime();
    const FarmBushInstance::FarmBushState model = farmBush->state;
    // The animation is triggered only when the record and the displayed state disagree, so each
    // change fires one trigger and not one per frame.
    if (model != FarmBushInstance::Available && state == FarmBushBehaviourState::Available) {
        Trigger("stop");
        state = FarmBushBehaviourState::Unavailable;
    } else if (model == FarmBushInstance::Available &&
               state == FarmBushBehaviourState::Unavailable) {
        Trigger("play");
        state = FarmBushBehaviourState::Available;
        return;
    }
    // An outdated bush gives up its spot; once back in the waiting list, the farm's Update resyncs
    // it.
    if (model == FarmBushInstance::Outdated) {
        ReleaseBush();
    }
}

bool FarmBushBehaviour::ProcessRewards() {
    if (!farmBush) {
        return true;
    }
    FarmBehaviour::LootSource source{
        softCurrencyItem.get(), hardCurrencyItem.get(), xpItem.get(), spawnArea.get(), "bush_",
        farmBush->GetID(),      transform()->position()};
    return FarmBehaviour::ProcessRewards(source, farmBush->GetRewards());
}

void FarmBushBehaviour::Harvest() {
    if (!farmBush) {
        return;
    }
    if (!ProcessRewards()) {
        return;  // a configuration error: the report and the release are abandoned
    }
    // The hit is sent before the release, because ReleaseBush sets farmBush to null.
    farmBush->Hit({});
    ReleaseBush();
}

void FarmBushBehaviour::OnPointerDown(engine::PointerEventData&) {
    Harvest();
}

void FarmBushBehaviour::Register() {
    engine::ComponentRegistry::Register<FarmBushBehaviour>("FarmBushBehaviour")
        .Member("animator", &FarmBushBehaviour::animator)
        .Member("softCurrencyItem", &FarmBushBehaviour::softCurrencyItem)
        .Member("hardCurrencyItem", &FarmBushBehaviour::hardCurrencyItem)
        .Member("xpItem", &FarmBushBehaviour::xpItem)
        .Member("spawnArea", &FarmBushBehaviour::spawnArea);
}

// ---- FarmMonsterInstanceBehaviour ----

int32_t FarmMonsterInstanceBehaviour::LifeFromDefine() const {
    if (const core::TablePtr entry = farm::SpawnableOf(spawnableID)) {
        try {
            return reply::Int32(*entry, "life");
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

void FarmMonsterInstanceBehaviour::CountOnBadge() {
    // Marks this spawner as counted even if no badge exists, so Update does not count the same
    // life again.
    alreadyIncrNotif = true;
    if (LobbyBadges* badges = LobbyBadges::Current()) {
        badges->SetBaseNotificationValue(badges->GetBaseNotificationValue() + 1);
        const LobbyPanels* menu = LobbyPanels::Current();
        // The count goes up in any case, but the badge is shown from here only when a menu exists
        // and its open panel is not -1.
        if (menu && menu->CurrentOpenPanel() != -1) {
            badges->ShowBaseNotification(true);
        }
    }
}

engine::Coroutine FarmMonsterInstanceBehaviour::Load() {
    return StartCoroutine(LoadRoutine());
}

engine::Routine FarmMonsterInstanceBehaviour::LoadRoutine() {
    monster = Farm::instance().GetMonster(spawnableID);
    // Without a record the routine ends and leaves state and connection as they were, so anything
    // waiting for Synchronized goes on waiting.
    if (!monster) {
        co_return;
    }
    if (monster->GetRemainingTime() <= 0.0f) {
        // Life is filled in only when none is left, so a monster already wounded keeps its
        // remaining life.
        if (monster->life <= 0) {
            monster->life = LifeFromDefine();
        }
        CountOnBadge();
        state = ServerSingletonSpawnerState::Alive;
    } else {
        state = ServerSingletonSpawnerState::Dead;
    }
    connectionState = ServerSingletonSpawnerConnectionState::Synchronized;
    co_return;
}

// Works out the same state as LoadRoutine, but fills in no life and adds nothing to the badge.
void FarmMonsterInstanceBehaviour::Start() {
    monster = Farm::instance().GetMonster(spawnableID);
    if (monster) {
        connectionState = ServerSingletonSpawnerConnectionState::Synchronized;
        state = monster->GetRemainingTime() <= 0.0f ? ServerSingletonSpawnerState::Alive
                                                    : ServerSingletonSpawnerState::Dead;
    }
}

void FarmMonsterInstanceBehaviour::Update() {
    // Being synchronized is part of the test: after a kill the connection is Synchronizing, so the
    // monster cannot return before the server's answer has been handled.
    if (monster && state == ServerSingletonSpawnerState::Dead &&
        connectionState == ServerSingletonSpawnerConnectionState::Synchronized &&
        monster->GetRemainingTime() <= 0.0f) {
        monster->life = LifeFromDefine();
        PlayOneShot("AudioS Respawn");
        state = ServerSingletonSpawnerState::Alive;
        if (!alreadyIncrNotif) {
            CountOnBadge();
        }
    }
    // Applied every frame, so the figure follows state whichever method changed it.
    if (engine::GameObject* figure = visibleObject.get()) {
        figure->SetActive(state == ServerSingletonSpawnerState::Alive);
    }
}

core::TablePtr FarmMonsterInstanceBehaviour::GetRewards() const {
    const core::TablePtr entry = farm::SpawnableOf(spawnableID);
    return entry ? reply::TableOrNull(entry->Get("rewards")) : nullptr;
}

bool FarmMonsterInstanceBehaviour::ProcessRewards(const core::ListPtr& rewardsList) {
    const engine::GameObject* figure = visibleObject.get();
    // Loot starts from the visible figure when there is one, otherwise from the spawner itself.
    FarmBehaviour::LootSource source{
        softCurrencyItem.get(),
        hardCurrencyItem.get(),
        xpItem.get(),
        spawnArea.get(),
        "spawner_",
        spawnableID,
        figure ? figure->transform()->position() : transform()->position()};
    return FarmBehaviour::ProcessRewards(source, rewardsList);
}

namespace {

// A missing or non-list entry gives null, which ProcessRewards accepts as nothing to pay; the hit
// is then still reported.
core::ListPtr ListIn(const core::TablePtr& rewards, const char* key) {
    if (!rewards) {
        return nullptr;
    }
    const core::Value& v = rewards->Get(key);
    return v.IsList() ? v.AsList() : nullptr;
}

}  // namespace

bool FarmMonsterInstanceBehaviour::ProcessRewardHit() {
    return ProcessRewards(ListIn(GetRewards(), "per_hit"));
}

bool FarmMonsterInstanceBehaviour::ProcessRewardKill() {
    return ProcessRewards(ListIn(GetRewards(), "when_dead"));
}

// A tap takes one life locally, pays the reward and then reports the hit. With 3 lives, the first
// two taps pay "per_hit" and the third pays only "when_dead". Taps on a monster without life do
// nothing.
void FarmMonsterInstanceBehaviour::Hit() {
    if (!monster || monster->life <= 0) {
        return;
    }
    PlayOneShot("AudioS Tap");
    PlayOneShot("AudioS GoldDropped");
    --monster->life;
    if (monster->life > 0) {
        if (ProcessRewardHit()) {
            // An ordinary hit is sent with an empty callback, so its result is not followed; only
            // the killing hit changes the connection state.
            monster->Hit({});
        }
        return;
    }
    if (!ProcessRewardKill()) {
        return;
    }
    if (engine::GameObject* figure = visibleObject.get()) {
        figure->SetActive(false);
    }
    // Set before the request, because ChangeConnexionState schedules a retry only if it finds
    // Synchronizing when the failure comes in.
    connectionState = ServerSingletonSpawnerConnectionState::Synchronizing;
    state = ServerSingletonSpawnerState::Dead;
    // The kill time is stamped locally, before the server has answered.
    monster->SetLastMonsterKillTime(core::Clock::Current().UtcNow());
    if (LobbyBadges* badges = LobbyBadges::Current()) {
        // The dead monster leaves the badge count. At 3 it becomes 2; at 1 or less it is set to 0
        // and the badge is hidden.
        const int32_t count = badges->GetBaseNotificationValue() - 1;
        if (count <= 0) {
            badges->SetBaseNotificationValue(0);
            badges->ShowBaseNotification(false);
        } else {
            badges->SetBaseNotificationValue(count);
        }
    }
    // Lets the next respawn be counted on the badge again.
    alreadyIncrNotif = false;
    engine::Ref<FarmMonsterInstanceBehaviour> self = this;
    monster->Hit([self](bool success, const auto&) {
        if (FarmMonsterInstanceBehaviour* me = self.get()) {
            me->OnKillResult(success);
        }
    });
}

void FarmMonsterInstanceBehaviour::OnKillResult(bool success) {
    ChangeConnexionState(success ? ServerSingletonSpawnerConnectionState::Synchronized
                                 : ServerSingletonSpawnerConnectionState::Unsynchronized);
}

// Only a pending kill that fails starts a retry. Sync writes connectionState directly and does not
// pass through here, so a failed Sync does not schedule another one.
void FarmMonsterInstanceBehaviour::ChangeConnexionState(
    ServerSingletonSpawnerConnectionState newState) {
    const ServerSingletonSpawnerConnectionState old = connectionState;
    connectionState = newState;
    if (old == ServerSingletonSpawnerConnectionState::Synchronizing &&
        newState == ServerSingletonSpawnerConnectionState::Unsynchronized) {
        StartCoroutine(RetrySync());
    }
}

engine::Routine FarmMonsterInstanceBehaviour::RetrySync() {
    co_await engine::WaitForSeconds(KILL_RETRY_SECONDS);
    Sync();
}

// Asks for the monster's record and does not send the kill again. On success the state is worked
// out anew from the remaining time, so the monster may turn out to be alive.
void FarmMonsterInstanceBehaviour::Sync() {
    connectionState = ServerSingletonSpawnerConnectionState::Synchronizing;
    const GameManager* manager = GameManager::instance().get();
    if (!monster || !manager || !manager->IsConnected()) {
        // No further retry: the spawner stays dead until the farm is loaded again.
        connectionState = ServerSingletonSpawnerConnectionState::Unsynchronized;
        return;
    }
    // The callback can outlive the spawner, so it goes through a reference that reads as null once
    // the spawner is gone.
    engine::Ref<FarmMonsterInstanceBehaviour> self = this;
    monster->SyncFromServer([self](bool success) {
        FarmMonsterInstanceBehaviour* me = self.get();
        if (!me) {
            return;
        }
        if (success) {
            me->state = me->monster->GetRemainingTime() <= 0.0f ? ServerSingletonSpawnerState::Alive
                                                                : ServerSingletonSpawnerState::Dead;
            me->connectionState = ServerSingletonSpawnerConnectionState::Synchronized;
        } else {
            me->connectionState = ServerSingletonSpawnerConnectionState::Unsynchronized;
        }
    });
}

const engine::MethodTable& FarmMonsterInstanceBehaviour::Methods() const {
    // Built once, on the first call, and chained to the base table so that the inherited methods
    // stay reachable by name next to Hit.
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods()).Add("Hit", &FarmMonsterInstanceBehaviour::Hit);
    return table;
}

// spawnableID is the key for the farm record, the life and the rewards, so it must match an entry
// in each for the spawner to work fully.
void FarmMonsterInstanceBehaviour::Register() {
    engine::ComponentRegistry::Register<FarmMonsterInstanceBehaviour>(
        "FarmMonsterInstanceBehaviour")
        .Member("spawnableID", &FarmMonsterInstanceBehaviour::spawnableID)
        .Member("visibleObject", &FarmMonsterInstanceBehaviour::visibleObject)
        .Member("softCurrencyItem", &FarmMonsterInstanceBehaviour::softCurrencyItem)
        .Member("hardCurrencyItem", &FarmMonsterInstanceBehaviour::hardCurrencyItem)
        .Member("xpItem", &FarmMonsterInstanceBehaviour::xpItem)
        .Member("spawnArea", &FarmMonsterInstanceBehaviour::spawnArea);
}
