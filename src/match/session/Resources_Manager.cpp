/*
 * Keeps the gold of the local side, the AI and the two switch purses, shows coins and stars for
 * it, and runs the timers that put loot into bushes. Rewards are credited to a counter first and
 * the flying items are drawn afterwards, so a missing prefab costs a picture and not gold. Bush
 * loot works the other way round: its item reports back through OnResourcePick. Awake must run
 * before the counters are used, and UnFreezeTimerBonusSystem starts the bush timers if nothing has
 * done so yet. Game mode decides in many places who is paid, or whether anything happens.
 */
#include "match/session/Resources_Manager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/bus/Messenger.h"
#include "app/pools/Prefabs_Container.h"
#include "app/pools/QGSoundManager.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Statics.h"
#include "core/TextForm.h"
#include "data/GDDefines.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/api/GameConstants.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/BushLootHost.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/MatchDefines.h"
#include "match/session/MatchEvents.h"
#include "match/session/MatchTutorialHooks.h"
#include "match/session/ResourceItem.h"
#include "match/session/Round_Manager.h"
#include "match/session/SessionHost.h"
#include "match/session/SessionHudHost.h"

engine::Ref<Resources_Manager> Resources_Manager::instance;

namespace {
using GAME_MODE = GameConstants::GAME_MODE;
constexpr int32_t kGold = GameConstants::RESOURCE_GOLD;
constexpr int32_t kMaxLevel = 10;

// Runs during static initialisation, purely to register the reset. The constant exists just to
// give the lambda a place to run.
[[maybe_unused]] const bool kResetRegistered = [] {
    core::Statics::Register("Resources_Manager::instance",
                            [] { Resources_Manager::instance.reset(); });
    return true;
}();

bool ModeIs(GAME_MODE mode) {
    return GameConstants::GAME_MODE_CURRENT == mode;
}

// Indexed by resource type, which is why both instantiate methods reject types outside 0 to 2. A
// new type needs an entry here and a wider check there.
constexpr int32_t kPrefabs[3] = {Prefabs_Container::PREFAB_RESOURCE_COIN_GOLD,
                                 Prefabs_Container::PREFAB_RESOURCE_TIMER,
                                 Prefabs_Container::PREFAB_RESOURCE_STAR};

// The item of an instance just taken from its pool; an instance without one could never give
// itself back, so it goes back to the pool at once.
ResourceItem* ItemOf(Prefabs_Container& pools, int32_t key, engine::GameObject* go) {
    if (go == nullptr) {
        return nullptr;
    }
    auto* item = go->GetComponent<ResourceItem>();
    if (item == nullptr) {
        core::Log::Warning("match", "loot template " + std::to_string(key) +
                                        " has no ResourceItem: given back to its pool");
        pools.ReleaseGO(key, go);
    }
    return item;
}

// An unknown side counts as not local: with no round manager, no host or no control side the
// answer is false.
bool LocalTurn() {
    const Round_Manager* rounds = Round_Manager::instance.get();
    if (rounds == nullptr) {
        return false;
    }
    const SessionHost* host = SessionHost::Required("LocalTurn");
    const auto side = host != nullptr ? host->ControlSide() : std::nullopt;
    return side && rounds->player_turn == *side;
}
}  // namespace

void Resources_Manager::Awake() {
    instance = this;
    resourceEarnedThisRound[kGold] = 0;
    const int32_t start = MatchDefines::Int("NB_GOLD_START_GAME", 0);
    // A LOCAL match gets a fixed 9999, while the AI counter and both purses still begin with the
    // configured amount.
    resourcesCounter[kGold] = ModeIs(GAME_MODE::LOCAL) ? 9999 : start;
    AIresourcesCounter[kGold] = start;
    switchPurses[0] = start;
    switchPurses[1] = start;
}

int32_t Resources_Manager::SwitchPurse(int32_t side) const {
    // Sides are numbered 1 and 2 and stored at 0 and 1. Any other side reads as 0 here and is
    // ignored by SetSwitchPurse.
    return side == 1 || side == 2 ? switchPurses[side - 1] : 0;
}

void Resources_Manager::SetSwitchPurse(int32_t side, int32_t gold) {
    if (side == 1 || side == 2) {
        switchPurses[side - 1] = gold;
    }
}

void Resources_Manager::Start() {
    // The flag keeps a repeated Start from adding a second listener and lets OnDestroy remove just
    // what was added.
    if (!subscribed_) {
        Messenger::AddListener(MatchEvents::ON_START_SWITCH_TURN, this,
                               &Resources_Manager::OnStartSwitchTurn);
        subscribed_ = true;
    }
}

void Resources_Manager::OnDestroy() {
    if (subscribed_) {
        Messenger::RemoveListener(MatchEvents::ON_START_SWITCH_TURN, this,
                                  &Resources_Manager::OnStartSwitchTurn);
        subscribed_ = false;
    }
    // A newer manager may already have taken the slot in its Awake; clearing it without this test
    // would drop that one.
    if (instance == this) {
        instance.reset();
    }
}

void Resources_Manager::Update() {
    // Frozen timers count down only in a match against another player.
    if (!timersAreFrozen || ModeIs(GAME_MODE::PVP)) {
        const float dt = engine::Time::deltaTime();
        // The loop walks a copy while survivors go back into the emptied member. A timer added
        // during a spawn, for instance by ReleaseTimerBonus, then joins the live list without
        // invalidating the iteration.
        std::vector<ResourceSpawner> timers = respawningTimers;
        respawningTimers.clear();
        for (ResourceSpawner& timer : timers) {
            timer.remainingTime -= dt;
            // A timer that finds no bush stays and tries again next frame.
            if (timer.remainingTime > 0.0f || !SpawnResourceInABush(timer)) {
                respawningTimers.push_back(timer);
            }
        }
    }
    // The shop follows the gold every frame, frozen timers or not.
    if (SessionHudHost* hud = SessionHudHost::Required("Resources_Manager::Update")) {
        hud->RefreshShop();
    }
}

bool Resources_Manager::SpawnResourceInABush(const ResourceSpawner& timer) {
    (void)timer;
    const int32_t limit = MatchDefines::Int("BUSH_LOOT_COUNT", 0);
    BushLootHost* bushes = BushLootHost::Required("Resources_Manager::SpawnResourceInABush");
    // A missing host gives false, the same answer as no open bush, so Update keeps the timer
    // instead of losing the loot.
    return bushes != nullptr && bushes->AddLootToOpenBush(limit);
}

void Resources_Manager::ReleaseTimerBonus() {
    respawningTimers.push_back({GetRespawnTimer()});
}

// Picks one of the configured reload times at random. A missing or empty list gives 0, which makes
// the loot due at the next timer update.
float Resources_Manager::GetRespawnTimer() const {
    if (!MatchDefines::Has("BUSH_LOOT_RELOAD_TIMES")) {
        return 0.0f;
    }
    const core::ListPtr times = GDDefines::GetArray("BUSH_LOOT_RELOAD_TIMES");
    if (!times || times->Count() == 0) {
        return 0.0f;
    }
    // The upper bound is exclusive, so with three times the pick is 0, 1 or 2 and stays a valid
    // index.
    const int pick = core::Random::Shared().Range(0, static_cast<int>(times->Count()));
    return getFloat((*times)[static_cast<size_t>(pick)]);
}

int32_t Resources_Manager::GetNBTimersOnGround() const {
    // Derived and not counted: with a loot count of 3 and one timer reloading, the result is 2.
    return MatchDefines::Int("BUSH_LOOT_COUNT", 0) - GetNBTimerInReload();
}

// Draws how many bonus timers to give: the chance and the range come from the base values, or from
// step A or B when the turn timer lies in that window. It returns before any random draw at the
// end of a round or outside the local turn.
int32_t Resources_Manager::GetNbTimer(bool isEndRound) const {
    if (isEndRound || !LocalTurn()) {
        return 0;
    }
    // For a 30 second turn this is 15, so step A covers 22.5 up to 22.5 plus its offset, and step
    // B covers 15 up to 15 plus its own. If a wide step B reaches into step A, A wins because it
    // is tested first.
    const float half = MatchDefines::Float("TIMER_PER_TURN", 30.0f) / 2.0f;
    const Round_Manager* rounds = Round_Manager::instance.get();
    const float t = rounds != nullptr ? rounds->TimerTurn : 0.0f;
    const auto define = [](const char* key) { return MatchDefines::Int(key, 0); };
    int32_t chance = define("TIMER_BONUS_PROBA_BASE");
    int32_t min = define("TIMER_BONUS_NUMBER_MIN_BASE");
    int32_t max = define("TIMER_BONUS_NUMBER_MAX_BASE");
    const auto offsetA = static_cast<float>(define("TIMER_BONUS_OFFSET_STEP_A"));
    const auto offsetB = static_cast<float>(define("TIMER_BONUS_OFFSET_STEP_B"));
    if (1.5f * half <= t && t <= 1.5f * half + offsetA) {
        chance = define("TIMER_BONUS_PROBA_STEP_A");
        min = define("TIMER_BONUS_NUMBER_MIN_STEP_A");
        max = define("TIMER_BONUS_NUMBER_MAX_STEP_A");
    } else if (half <= t && t <= half + offsetB) {
        chance = define("TIMER_BONUS_PROBA_STEP_B");
        min = define("TIMER_BONUS_NUMBER_MIN_STEP_B");
        max = define("TIMER_BONUS_NUMBER_MAX_STEP_B");
    }
    const SessionHost* host = SessionHost::Required("Resources_Manager::GetNbTimer");
    const std::optional<int32_t> moved =
        host != nullptr ? host->HeroesMovedThisRound() : std::nullopt;
    // Replaces just the maximum, after the step has been chosen, so the chance and the minimum of
    // that step still hold.
    if (moved && *moved == MatchDefines::Int("NUMBER_MOVABLE_HEROES_PER_ROUND", 4)) {
        max = define("TIMER_BONUS_NUMBER_MAX_LAST_MOVE");
    }
    core::Random& random = core::Random::Shared();
    // The draw is 0 to 99, so a chance of 30 succeeds for 0 to 29, a chance of 0 never does and
    // 100 always does.
    if (random.Range(0, 100) >= chance) {
        return 0;
    }
    // The last-move maximum can lie below the step's minimum; the minimum is then used, which
    // avoids a reversed range. The added 1 makes the maximum itself reachable.
    return max < min ? min : random.Range(min, max + 1);
}

bool Resources_Manager::ResourcesActive() const {
    const GameFunctionsController* switches = GameFunctionsController::instance.get();
    // Without a controller resources count as active, so the switch can only turn them off.
    return switches == nullptr || switches->IsResourceActives();
}

// Accepts the different kinds a configured number may arrive as, including text such as "2.5".
// Text that does not parse leaves the switch and ends in the same exception as an unsupported
// kind.
float Resources_Manager::getFloat(const core::Value& value) {
    switch (value.kind()) {
        case core::ValueKind::Float:
            return value.AsFloat();
        case core::ValueKind::Int32:
            return static_cast<float>(value.AsInt32());
        case core::ValueKind::Double:
            return static_cast<float>(value.AsDouble());
        case core::ValueKind::Text: {
            float parsed = 0.0f;
            if (core::TryParseFloat(value.AsText(), parsed)) {
                return parsed;
            }
            break;
        }
        default:
            break;
    }
    throw std::runtime_error("type of value [" + core::ToText(value) +
                             "] not expected : " + core::KindName(value.kind()));
}

// Reads an S-shaped curve from three numbers: a is the ceiling, b the steepness and c the
// midpoint. A curve with fewer than three numbers throws, but a replay returns 0 before the table
// is read.
int32_t Resources_Manager::GetNbGold(const std::string& gdDefine) const {
    if (ModeIs(GAME_MODE::REPLAY)) {
        return 0;
    }
    const core::ListPtr curve = GDDefines::GetArray("GOLD_POP_" + gdDefine);
    if (!curve || curve->Count() < 3) {
        throw std::runtime_error("GOLD_POP_" + gdDefine + " needs three numbers");
    }
    const float a = getFloat((*curve)[0]);
    const float b = getFloat((*curve)[1]);
    const float c = getFloat((*curve)[2]);
    const Round_Manager* rounds = Round_Manager::instance.get();
    // Integer division makes two successive rounds share a value: counters 8 and 9 both give 3.
    // Counters 0 and 1 give -1, as does a missing round manager.
    const int32_t n = (rounds != nullptr ? rounds->roundCounter : 0) / 2 - 1;
    const float x = static_cast<float>(n) - c;
    const float value = a / (1.0f + std::exp(-b * x));
    // Rounding up turns a small positive value into at least 1. With a = 10, b = 1 and c = 3,
    // counter 8 gives exactly 5, and counter 12 gives 8.81, so 9.
    return static_cast<int32_t>(std::ceil(value));
}

// Raises the purse and the round's earnings together. AddGoldValue and RemoveGold change the purse
// alone.
void Resources_Manager::CreditLocal(int32_t amount) {
    resourcesCounter[kGold] += amount;
    resourceEarnedThisRound[kGold] += amount;
}

void Resources_Manager::PopRewards(const std::string& analytics_field, const std::string& gdDefine,
                                   core::Vector2 position, core::Vector2 fadeDirection,
                                   bool isEndRound, bool isMonster, bool isPlayerAI,
                                   int32_t _extraGold) {
    (void)isEndRound;
    (void)isMonster;
    if (!ResourcesActive()) {
        return;
    }
    // The extra is added before the test, so a negative extra can cancel the reward, and a sum of
    // zero or less does nothing at all.
    const int32_t amount = _extraGold + GetNbGold(gdDefine);
    if (amount <= 0) {
        return;
    }
    // The AI is paid in its counter alone: no coins, no telemetry and no tutorial event.
    if (isPlayerAI) {
        AIresourcesCounter[kGold] += amount;
        return;
    }
    CreditLocal(amount);
    // The field completes a resource key, so "tower_A" becomes "gold_tower_A". It must be one of
    // the gold names in kResourceKeys.
    Analytics_Manager::AddResource("gold_" + analytics_field, amount);
    for (int32_t i = 0; i < amount; ++i) {
        InstantiateResourceFading(kGold, position, fadeDirection);
    }
    // Called after the credit because it reports the new total, not the amount gained.
    NotifyGoldObtained();
}

void Resources_Manager::NotifyGoldObtained() const {
    if (MatchTutorialHooks* tutorial = MatchTutorialHooks::InTutorial()) {
        const auto gold = resourcesCounter.find(kGold);
        tutorial->OnGoldObtained(gold != resourcesCounter.end() ? gold->second : 0);
    }
}

// Pays a fixed amount in the way PopRewards does, but without the curve and without a telemetry
// entry.
void Resources_Manager::PopCustomAmountOfGolds(int32_t _nbGold, core::Vector2 position,
                                               core::Vector2 fadeDirection, bool isPlayerAI) {
    if (_nbGold <= 0 || !ResourcesActive()) {
        return;
    }
    if (isPlayerAI) {
        AIresourcesCounter[kGold] += _nbGold;
        return;
    }
    CreditLocal(_nbGold);
    for (int32_t i = 0; i < _nbGold; ++i) {
        InstantiateResourceFading(kGold, position, fadeDirection);
    }
    NotifyGoldObtained();
}

void Resources_Manager::PopResources(core::Vector3 position) {
    if (!ResourcesActive()) {
        return;
    }
    Pop_OneGold(position);
}

void Resources_Manager::Pop_OneGold(core::Vector3 position) {
    if (ModeIs(GAME_MODE::LOCAL) || ModeIs(GAME_MODE::REPLAY)) {
        return;
    }
    // In an AI match a true LocalTurn sends the coin to the AI counter, with nothing shown or
    // recorded. getHeroesLevel picks the opponent's level on the same test.
    if (ModeIs(GAME_MODE::AI) && LocalTurn()) {
        AIresourcesCounter[kGold] += 1;
        return;
    }
    CreditLocal(1);
    InstantiateResourceFading(kGold, core::Vector2(position), {0.0f, -1.0f});
    Analytics_Manager::AddResource("gold_timer", 1);
    NotifyGoldObtained();
}

void Resources_Manager::Pop_OneStar(core::Vector3 position) {
    if (ModeIs(GAME_MODE::LOCAL) || ModeIs(GAME_MODE::REPLAY)) {
        return;
    }
    // A star is purely visual: no counter changes, and OnResourcePick has no case for it.
    InstantiateResourceFading(GameConstants::RESOURCE_STAR, core::Vector2(position), {0.0f, 1.0f});
    StartCoroutine(WaitBeforePlayingSound(1.0f, "AudioS NewReward"));
}

// The name is taken by value because the coroutine outlives the call; a reference could dangle by
// the time the wait ends. The sound manager is looked up after the wait for a similar reason.
engine::Routine Resources_Manager::WaitBeforePlayingSound(float time, std::string aSound) {
    co_await engine::WaitForSeconds(time);
    if (QGSoundManager* sounds = QGSoundManager::instance().get()) {
        sounds->PlayOneShot(aSound);
    }
}

std::string Resources_Manager::OnResourcePick(const ResourceItem& item) {
    if (item.resourceType == GameConstants::RESOURCE_TIMER) {
        core::Log::Info("match", "pick up timer");
        if (Round_Manager* rounds = Round_Manager::instance.get()) {
            rounds->AddBonusTimer(MatchDefines::Int("BUSH_LOOT_TIMER_VALUE", 0));
        }
    } else if (item.resourceType == kGold) {
        AddGold(false);
    }
    // An empty text tells ResourceItem::OnPointerEnter to leave its label unchanged.
    return "";
}

ResourceItem* Resources_Manager::InstantiateResourceFading(int32_t resourceType,
                                                           core::Vector2 position,
                                                           core::Vector2 direction) {
    // Counted before the checks below, so it also includes requests that return null.
    ++coinsShown;
    const engine::Ref<Prefabs_Container> pools = Prefabs_Container::Instance();
    if (!pools || resourceType < 0 || resourceType > 2) {
        return nullptr;
    }
    const int32_t key = kPrefabs[resourceType];
    engine::GameObject* go =
        pools->GetGO(key, {position.x, position.y, 0.0f}, core::Quaternion::identity());
    ResourceItem* item = ItemOf(*pools.get(), key, go);
    if (item == nullptr) {
        return nullptr;
    }
    item->SetEnabled(true);
    // Parenting comes before Init, since SetUp then sets the local scale and reads the start
    // position under the final parent.
    if (engine::Transform* parent = menu.get()) {
        go->transform()->SetParent(parent, true);
    }
    // Gold without a collecting point flies to the world origin. A star ends 20 units above the
    // place it was asked for.
    core::Vector3 target{0.0f, 0.0f, 0.0f};
    if (resourceType == kGold && goldsCollectePosition) {
        target = goldsCollectePosition->position();
    } else if (resourceType == GameConstants::RESOURCE_STAR) {
        target = {position.x, position.y + 20.0f, 0.0f};
    }
    item->Init(resourceType, key, {direction.x, direction.y, 0.0f}, target, true);
    return item;
}

ResourceItem* Resources_Manager::InstantiateResourceOnMapFromBush(int32_t resourceType,
                                                                  core::Vector2 direction,
                                                                  core::Vector2 startPosition,
                                                                  core::Vector2 targetPosition,
                                                                  bool isEndRound) {
    (void)isEndRound;
    const engine::Ref<Prefabs_Container> pools = Prefabs_Container::Instance();
    // The switch is tested here because InitFromBush credits gold by itself; once the item is set
    // up it would be too late to refuse.
    if (!ResourcesActive() || !pools || resourceType < 0 || resourceType > 2) {
        return nullptr;
    }
    const int32_t key = kPrefabs[resourceType];
    engine::GameObject* go =
        pools->GetGO(key, {startPosition.x, startPosition.y, 0.0f}, core::Quaternion::identity());
    ResourceItem* item = ItemOf(*pools.get(), key, go);
    if (item == nullptr) {
        return nullptr;
    }
    if (engine::Transform* parent = menu.get()) {
        go->transform()->SetParent(parent, true);
    }
    item->InitFromBush(resourceType, key, {direction.x, direction.y, 0.0f},
                       {targetPosition.x, targetPosition.y, 0.0f}, true);
    return item;
}

void Resources_Manager::AddGold(bool isPlayerAI) {
    if (isPlayerAI) {
        AIresourcesCounter[kGold] += 1;
        return;
    }
    CreditLocal(1);
    NotifyGoldObtained();
}

void Resources_Manager::AddGoldValue(int32_t _goldAmount) {
    resourcesCounter[kGold] += _goldAmount;
}

void Resources_Manager::RemoveGold(int32_t _goldAmount) {
    int32_t& gold = resourcesCounter[kGold];
    // Stops at 0: taking 8 from 5 leaves 0, and the caller is not told that the purse was short.
    gold = std::max(0, gold - _goldAmount);
}

int32_t Resources_Manager::GetResourceCounter(int32_t resourceType) const {
    // A lookup with find keeps the method const and adds no entry for an unknown type, which reads
    // as 0.
    const auto found = resourcesCounter.find(resourceType);
    return found == resourcesCounter.end() ? 0 : found->second;
}

int32_t Resources_Manager::GetAIResourceCounter(int32_t resourceType) const {
    const auto found = AIresourcesCounter.find(resourceType);
    return found == AIresourcesCounter.end() ? 0 : found->second;
}

void Resources_Manager::InitTimersBonus() {
    if (ModeIs(GAME_MODE::LOCAL) || ModeIs(GAME_MODE::REPLAY)) {
        return;
    }
    // Set after the mode check, so LOCAL and REPLAY stay uninitialised and each unfreeze comes
    // back here and returns at once.
    isInit = true;
    const int32_t count = MatchDefines::Int("BUSH_LOOT_COUNT", 0);
    const float atOnce = MatchDefines::Float("BUSH_LOOT_SPAWN_ON_START_PROBABILITY", 0.0f);
    core::Random& random = core::Random::Shared();
    for (int32_t i = 0; i < count; ++i) {
        // Drawn separately for each piece of loot: with a count of 4 and a probability of 0.5, two
        // on average try a bush now and the rest start a timer.
        if (random.Range(0.0f, 1.0f) <= atOnce) {
            SpawnResourceInABush({0.0f});  // no bush: this loot is not tried again
        } else {
            respawningTimers.push_back({GetRespawnTimer()});
        }
    }
}

void Resources_Manager::FreezeTimerBonusSystem() {
    // Stops the countdown in Update except in PVP, whose timers run on; the bushes are told to
    // freeze in every mode.
    timersAreFrozen = true;
    if (BushLootHost* bushes =
            BushLootHost::Required("Resources_Manager::FreezeTimerBonusSystem")) {
        bushes->FreezeLoot();
    }
}

void Resources_Manager::UnFreezeTimerBonusSystem() {
    // The first unfreeze doubles as the start of the system. The timers are created before the
    // flag is cleared, and later calls keep the existing ones.
    if (!isInit) {
        InitTimersBonus();
    }
    timersAreFrozen = false;
    if (BushLootHost* bushes =
            BushLootHost::Required("Resources_Manager::UnFreezeTimerBonusSystem")) {
        bushes->UnfreezeLoot();
    }
}

int32_t Resources_Manager::IncrementLevel() {
    // At level 10 the result is -1 and the level stays put; from 9 the call returns 10.
    // IncrementLevelOpp follows the same rule for the opponent.
    if (currentLevel >= kMaxLevel) {
        return -1;
    }
    return ++currentLevel;
}

int32_t Resources_Manager::IncrementLevelOpp() {
    if (currentLevelOpponent >= kMaxLevel) {
        return -1;
    }
    return ++currentLevelOpponent;
}

int32_t Resources_Manager::getHeroesLevel() const {
    return ModeIs(GAME_MODE::AI) && LocalTurn() ? currentLevelOpponent : currentLevel;
}

void Resources_Manager::OnStartSwitchTurn(int round) {
    (void)round;
    for (const auto& item : resourcesOnGround) {
        // The list does not keep items alive, so one destroyed in the meantime reads as null and
        // is skipped before the list is emptied.
        if (ResourceItem* live = item.get()) {
            live->Release();
        }
    }
    resourcesOnGround.clear();
}

void Resources_Manager::Register() {
    engine::ComponentRegistry::Register<Resources_Manager>("Resources_Manager")
        .Member("menu", &Resources_Manager::menu)
        .Member("goldsCollectePosition", &Resources_Manager::goldsCollectePosition);
}
