#include "match/session/Resources_Manager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/bus/Messenger.h"
#include "core/Statics.h"
#include "core/TextForm.h"
#include "data/GDDefines.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/api/GameConstants.h"
#include "match/control/PlayerControl.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/MatchDefines.h"
#include "match/session/MatchEvents.h"
#include "match/session/Round_Manager.h"

engine::Ref<Resources_Manager> Resources_Manager::instance;

namespace {
using GAME_MODE = GameConstants::GAME_MODE;
constexpr int32_t kGold = GameConstants::RESOURCE_GOLD;
constexpr int32_t kMaxLevel = 10;

[[maybe_unused]] const bool kResetRegistered = [] {
    core::Statics::Register("Resources_Manager::instance",
                            [] { Resources_Manager::instance.reset(); });
    return true;
}();

bool ModeIs(GAME_MODE mode) {
    return GameConstants::GAME_MODE_CURRENT == mode;
}

bool LocalTurn() {
    const Round_Manager* rounds = Round_Manager::instance.get();
    const PlayerControl* control = PlayerControl::Instance();
    return rounds != nullptr && control != nullptr && rounds->player_turn == control->player_owner;
}
}  // namespace

void Resources_Manager::Awake() {
    instance = this;
    resourceEarnedThisRound[kGold] = 0;
    const int32_t start = MatchDefines::Int("NB_GOLD_START_GAME", 0);
    resourcesCounter[kGold] = ModeIs(GAME_MODE::LOCAL) ? 9999 : start;
    AIresourcesCounter[kGold] = start;
}

void Resources_Manager::Start() {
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
    if (instance == this) {
        instance.reset();
    }
}

void Resources_Manager::Update() {
    if (timersAreFrozen && !ModeIs(GAME_MODE::PVP)) {
        return;
    }
    // The arena has no bushes yet: the timers count down and wait for a bush to take loot.
    const float dt = engine::Time::deltaTime();
    for (ResourceSpawner& timer : respawningTimers) {
        timer.remainingTime -= dt;
    }
}

bool Resources_Manager::ResourcesActive() const {
    const GameFunctionsController* switches = GameFunctionsController::instance.get();
    return switches == nullptr || switches->IsResourceActives();
}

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
    const int32_t n = (rounds != nullptr ? rounds->roundCounter : 0) / 2 - 1;
    const float x = static_cast<float>(n) - c;
    const float value = a / (1.0f + std::exp(-b * x));
    return static_cast<int32_t>(std::ceil(value));
}

void Resources_Manager::CreditLocal(int32_t amount) {
    resourcesCounter[kGold] += amount;
    resourceEarnedThisRound[kGold] += amount;
}

void Resources_Manager::PopRewards(const std::string& analytics_field, const std::string& gdDefine,
                                   core::Vector2 position, core::Vector2 fadeDirection,
                                   bool isEndRound, bool isMonster, bool isPlayerAI,
                                   int32_t _extraGold) {
    (void)position;
    (void)fadeDirection;
    (void)isEndRound;
    (void)isMonster;
    if (!ResourcesActive()) {
        return;
    }
    const int32_t amount = _extraGold + GetNbGold(gdDefine);
    if (amount <= 0) {
        return;
    }
    if (isPlayerAI) {
        AIresourcesCounter[kGold] += amount;
        return;
    }
    CreditLocal(amount);
    Analytics_Manager::AddResource("gold_" + analytics_field, amount);
    coinsShown += amount;
}

void Resources_Manager::PopCustomAmountOfGolds(int32_t _nbGold, core::Vector2 position,
                                               core::Vector2 fadeDirection, bool isPlayerAI) {
    (void)position;
    (void)fadeDirection;
    if (_nbGold <= 0 || !ResourcesActive()) {
        return;
    }
    if (isPlayerAI) {
        AIresourcesCounter[kGold] += _nbGold;
        return;
    }
    CreditLocal(_nbGold);
    coinsShown += _nbGold;
}

void Resources_Manager::PopResources(core::Vector3 position) {
    if (!ResourcesActive()) {
        return;
    }
    Pop_OneGold(position);
}

void Resources_Manager::Pop_OneGold(core::Vector3 position) {
    (void)position;
    if (ModeIs(GAME_MODE::LOCAL) || ModeIs(GAME_MODE::REPLAY)) {
        return;
    }
    if (ModeIs(GAME_MODE::AI) && LocalTurn()) {
        AIresourcesCounter[kGold] += 1;
        return;
    }
    CreditLocal(1);
    Analytics_Manager::AddResource("gold_timer", 1);
    coinsShown += 1;
}

void Resources_Manager::AddGold(bool isPlayerAI) {
    if (isPlayerAI) {
        AIresourcesCounter[kGold] += 1;
        return;
    }
    CreditLocal(1);
}

void Resources_Manager::AddGoldValue(int32_t _goldAmount) {
    resourcesCounter[kGold] += _goldAmount;
}

void Resources_Manager::RemoveGold(int32_t _goldAmount) {
    int32_t& gold = resourcesCounter[kGold];
    gold = std::max(0, gold - _goldAmount);
}

int32_t Resources_Manager::GetResourceCounter(int32_t resourceType) const {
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
    isInit = true;
}

void Resources_Manager::FreezeTimerBonusSystem() {
    timersAreFrozen = true;
}

void Resources_Manager::UnFreezeTimerBonusSystem() {
    if (!isInit) {
        InitTimersBonus();
    }
    timersAreFrozen = false;
}

int32_t Resources_Manager::IncrementLevel() {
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
}

void Resources_Manager::Register() {
    engine::ComponentRegistry::Register<Resources_Manager>("Resources_Manager");
}
