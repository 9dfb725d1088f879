/*
 * Gathers named counters while a match runs and posts them to the web gateway, round by round.
 * Init switches collecting on and listens for turn switches; from round 2 on, a switch first posts
 * the round that ended and then builds fresh tables for the setters to fill. The setters share
 * small lookup helpers that drop a value when its table or key is absent. The match-wide table
 * made by Init lives across rounds, and sendEndGame posts a last report, then the winner, and
 * switches collecting off.
 */
#include "match/session/Analytics_Manager.h"

#include <cmath>

#include "app/bus/Messenger.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/session/MatchDefines.h"
#include "match/session/MatchEvents.h"
#include "match/session/MatchTelemetryKeys.h"
#include "match/session/Round_Manager.h"
#include "match/session/SessionHost.h"
#include "match/session/TelemetryHost.h"
#include "net/GatewayAccessor.h"

engine::Ref<Analytics_Manager> Analytics_Manager::instance;

namespace {
namespace K = MatchTelemetryKeys;
using GAME_MODE = GameConstants::GAME_MODE;
using PLAYER_ID = GameConstants::PLAYER_ID;

// Runs during static initialization and hands core::Statics a callback that clears the instance.
// The bool just gives the lambda a reason to run, hence maybe_unused.
[[maybe_unused]] const bool kResetRegistered = [] {
    core::Statics::Register("Analytics_Manager::instance",
                            [] { Analytics_Manager::instance.reset(); });
    return true;
}();

// Builds a table with one entry per key, at integer 0 except the round id, which takes the round
// itself: the round id plus two counters at round 3 gives 3, 0, 0. Counter finds keys but does not
// add them, so a key must be listed here, or set afterwards, before a setter can count on it.
template <size_t N>
core::Value Counters(const std::array<std::string_view, N>& keys, int32_t round) {
    core::Value table = core::Value::Table();
    for (std::string_view key : keys) {
        table.AsTable()->Set(key, key == K::kIdRound ? core::Value(round) : core::Value(0));
    }
    return table;
}

// A key the table was not made with is a caller's slip (a misnamed scene field, the wrong table):
// it is said, and nothing is added.
core::Value* Counter(core::Value& table, const std::string& key) {
    if (!table.IsTable()) {
        return nullptr;
    }
    core::Value* counter = table.AsTable()->Find(std::string_view(key));
    if (counter == nullptr) {
        core::Log::Warning("analytics", "no telemetry counter \"" + key + "\" in its table");
    }
    return counter;
}

// A null counter means the table or key was not found; accepting it here lets the setters pass a
// lookup straight in.
void Add(core::Value* counter, int32_t value) {
    if (counter != nullptr) {
        *counter = core::Value(static_cast<int32_t>(counter->ToInt64()) + value);
    }
}

// Unlike Add, a value of 0 or less does not leave the count alone but overwrites it with 1. A
// counter at 4 becomes 7 with value 3, and 1 with value 0.
void Mark(core::Value* counter, int32_t value) {
    if (counter != nullptr) {
        *counter = value <= 0 ? core::Value(1)
                              : core::Value(static_cast<int32_t>(counter->ToInt64()) + value);
    }
}

// Uses find, not operator[], so an unknown side adds no entry to the map. The map key is a side
// for the round, skill and object tables, and a hero slot for analyticsGameHeroes.
core::Value* InSide(std::map<int32_t, core::Value>& tables, int32_t side, const std::string& key) {
    const auto found = tables.find(side);
    return found == tables.end() ? nullptr : Counter(found->second, key);
}

void GatewayPost(std::string_view command, const core::Value& args) {
    const std::string name(command);
    // The first underscore splits, so "a_b_c" becomes "a" and "b_c". Without an underscore, npos +
    // 1 wraps to 0 and both parts are the whole name.
    const size_t sep = name.find('_');
    // The reply is ignored, so a failed post goes unnoticed here and the match carries on.
    GatewayAccessor::ExecuteCommand(name.substr(0, sep), name.substr(sep + 1), args.AsTable(),
                                    [](const GatewayMessage&) {});
}
}  // namespace

// post starts as the gateway sender and can be replaced from outside; when it is empty the senders
// skip posting.
Analytics_Manager::Analytics_Manager() : post(&GatewayPost) {}

void Analytics_Manager::Awake() {
    instance = this;
    IsActivated = false;
}

void Analytics_Manager::OnDestroy() {
    // The flag pairs this removal with the one AddListener in Init; a match that Init turned down
    // has no listener to remove.
    if (subscribed_) {
        Messenger::RemoveListener(MatchEvents::ON_SWITCH_TURN, this,
                                  &Analytics_Manager::OnSwitchTurn);
        subscribed_ = false;
    }
    // A later Awake may have put another object in instance, and that one must outlive this
    // object's destruction.
    if (instance == this) {
        instance.reset();
    }
}

void Analytics_Manager::Init(int64_t _gameID, int32_t firstPlayer) {
    (void)firstPlayer;
    const GAME_MODE mode = GameConstants::GAME_MODE_CURRENT;
    // When a match is turned down here, IsActivated stays false as Awake left it, so the setters
    // and senders return early and no listener is added.
    if (mode == GAME_MODE::LOCAL || mode == GAME_MODE::REPLAY || _gameID == 0) {
        return;
    }
    gameID = _gameID;
    IsActivated = true;
    // This table is kept for the whole match. The per-side and per-hero tables are not made here
    // but at the first OnSwitchTurn; until then their setters find no map entry and the value is
    // lost.
    analyticsGame =
        core::Value::Table({{std::string(K::kGlobalTime), 0}, {std::string(K::kNumberRound), 0}});
    analyticsGameHeroesFight = core::Value::List();
    analyticsGameHeroesHit = core::Value::List();
    // Should Init run again on the same object, a second listener would post the round and rebuild
    // the tables twice per turn.
    if (!subscribed_) {
        Messenger::AddListener(MatchEvents::ON_SWITCH_TURN, this, &Analytics_Manager::OnSwitchTurn);
        subscribed_ = true;
    }
}

int32_t Analytics_Manager::GameIdForPost() const {
    // The gateway's serializer carries 32-bit integers only.
    if (gameID > INT32_MAX || gameID < INT32_MIN) {
        core::Log::Warning(
            "match", "telemetry: game id " + std::to_string(gameID) + " sent as its low 32 bits");
    }
    // Goes through unsigned types so that dropping the high bits is well defined: 4294967301,
    // which is 2^32 + 5, becomes 5.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(gameID)));
}

int32_t Analytics_Manager::GlobalTime(double gameDuration) {
    // nearbyint follows the current rounding mode, half to even by default: 12.5 gives 12 and 13.5
    // gives 14, where std::round would turn 12.5 into 13.
    return static_cast<int32_t>(std::nearbyint(static_cast<float>(gameDuration)));
}

void Analytics_Manager::OnSwitchTurn(int round) {
    if (!IsActivated) {
        return;
    }
    // At round 1 no round has ended yet, so nothing is posted and the tables are just built.
    if (round > 1) {
        const Round_Manager* rounds = Round_Manager::instance.get();
        const SessionHost* host = SessionHost::Required("Analytics_Manager::OnSwitchTurn");
        const auto side = host != nullptr ? host->ControlSide() : std::nullopt;
        // If this client's side holds player_turn it sends its resources alone, otherwise the full
        // report, which carries the resources too. Two clients on opposite sides that see the same
        // player_turn therefore do not both send the full report. Without a host, a side or a
        // Round_Manager the full report is chosen.
        if (rounds != nullptr && side && rounds->player_turn == *side) {
            sendResourcesToServer();
        } else {
            sendDatasToServer();
        }
    }
    // Has to follow the posts, since it clears or replaces the very counters they read.
    NewRoundTables(round);
}

void Analytics_Manager::NewRoundTables(int32_t round) {
    analyticsGameHeroes.clear();
    if (const TelemetryHost* telemetry =
            TelemetryHost::Required("Analytics_Manager::NewRoundTables")) {
        for (const TelemetryHost::HeroRow& hero : telemetry->HeroRows()) {
            core::Value table = Counters(K::kHeroKeys, round);
            // The hero as the round starts: owner, role and stats.
            core::Table& row = *table.AsTable();
            row.Set("id_player", static_cast<int32_t>(hero.owner));
            row.Set("id_slot", hero.uniqueID + 1);
            row.Set("role", hero.role);
            row.Set("attack", hero.attack);
            row.Set("health", hero.health);
            row.Set("health_max", hero.healthMax);
            row.Set("speed", hero.speed);
            row.Set("vision", hero.vision);
            // Slots start one above uniqueID: the hero with uniqueID 0 is stored under 1.
            // SetAnalyticsHeroes applies the same shift, so both must change together.
            analyticsGameHeroes[hero.uniqueID + 1] = table;
        }
    }
    const SessionHost* host = SessionHost::Required("Analytics_Manager::NewRoundTables");
    const PLAYER_ID local =
        (host != nullptr ? host->ControlSide() : std::nullopt).value_or(PLAYER_ID::PLAYER_1);
    for (int32_t side : {1, 2}) {
        analyticsGameRound[side] = Counters(K::kRoundKeys, round);
        core::Value skills = Counters(K::kSkillKeys, round);
        // Counters made integer zeros; these keys are set to float zeros for the float overload of
        // SetAnalyticsGameSkills.
        for (std::string_view key : K::kSkillFloatKeys) {
            skills.AsTable()->Set(key, 0.0f);
        }
        skills.AsTable()->Set(K::kIdPlayer, side);
        analyticsGameSkills[side] = skills;
        core::Value objects = Counters(K::kObjectKeys, round);
        objects.AsTable()->Set(K::kIdPlayer, side);
        analyticsSceneObjects[side] = objects;
    }
    analyticsGameResources = Counters(K::kResourceKeys, round);
    analyticsGameResources.AsTable()->Set(K::kIdPlayer, static_cast<int32_t>(local));
    analyticsGameSpells = Counters(K::kPowerKeys, round);
    analyticsGameSpells.AsTable()->Set(K::kIdPlayer, static_cast<int32_t>(local));
    analyticsGameHeroesFight = core::Value::List();
    analyticsGameHeroesHit = core::Value::List();
}

void Analytics_Manager::sendDatasToServer() {
    if (!IsActivated || !post) {
        return;
    }
    const Round_Manager* rounds = Round_Manager::instance.get();
    if (analyticsGame.IsTable()) {
        analyticsGame.AsTable()->Set(K::kGlobalTime,
                                     GlobalTime(rounds != nullptr ? rounds->GameDuration : 0.0));
        // One below the counter: a roundCounter of 4 reports 3, while SetAnalyticsHit stores the
        // counter as it is. Without a Round_Manager this is -1.
        analyticsGame.AsTable()->Set(K::kNumberRound,
                                     rounds != nullptr ? rounds->roundCounter - 1 : -1);
    }
    // The turn limit less the bonus: a limit of 30 and a bonus of 5 give 25. Both sides get the
    // same value.
    const float roundTimer = MatchDefines::Float("TIMER_PER_TURN", 30.0f) -
                             static_cast<float>(rounds != nullptr ? rounds->GetTimeBonus() : 0);
    core::Value args = core::Value::Table();
    auto& t = *args.AsTable();
    t.Set(K::kGameId, GameIdForPost());
    t.Set(K::kGameAnalytics, analyticsGame);
    for (int32_t side : {1, 2}) {
        // operator[] makes a default Value for a side that has no entry yet, hence the check
        // before writing.
        core::Value round = analyticsGameRound[side];
        if (round.IsTable()) {
            round.AsTable()->Set(K::kIdPlayer, side);
            round.AsTable()->Set(K::kRoundTimer, roundTimer);
        }
        t.Set(side == 1 ? K::kRoundPlayer1 : K::kRoundPlayer2, round);
    }
    core::Value heroes = core::Value::List();
    // The map is ordered by key, so heroes are listed by rising slot; the slot itself travels in
    // each table as id_slot.
    for (const auto& [slot, table] : analyticsGameHeroes) {
        heroes.AsList()->Add(table);
    }
    t.Set(K::kHeroes, heroes);
    t.Set(K::kHeroesFight, analyticsGameHeroesFight);
    t.Set(K::kHeroesHit, analyticsGameHeroesHit);
    t.Set(K::kSkillsPlayer1, analyticsGameSkills[1]);
    t.Set(K::kSkillsPlayer2, analyticsGameSkills[2]);
    t.Set(K::kResourcesPlayer, analyticsGameResources);
    t.Set(K::kSpellsPlayer, analyticsGameSpells);
    // Each standing structure's attack, side 1's then side 2's, under its own field name.
    if (const TelemetryHost* telemetry =
            TelemetryHost::Required("Analytics_Manager::sendDatasToServer")) {
        for (PLAYER_ID side : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
            const auto attacks = telemetry->StructureAttacks(side);
            if (!attacks) {
                break;  // no controls: no structure of either side
            }
            // Taken by reference so that the attacks land in the member's table before both tables
            // go into the arguments below. A field "tower" gives the key "tower_attack".
            core::Value& objects = analyticsSceneObjects[static_cast<int32_t>(side)];
            if (!objects.IsTable()) {
                continue;
            }
            for (const TelemetryHost::StructureAttack& structure : *attacks) {
                objects.AsTable()->Set(structure.field + "_attack", structure.attack);
            }
        }
    }
    t.Set(K::kObjectsPlayer1, analyticsSceneObjects[1]);
    t.Set(K::kObjectsPlayer2, analyticsSceneObjects[2]);
    post(K::kReceive, args);
}

void Analytics_Manager::sendResourcesToServer() {
    if (!IsActivated || !post) {
        return;
    }
    post(K::kReceiveResources,
         core::Value::Table({{std::string(K::kGameId), GameIdForPost()},
                             {std::string(K::kResourcesPlayer), analyticsGameResources}}));
}

void Analytics_Manager::sendEndGame(PLAYER_ID winner) {
    const Round_Manager* rounds = Round_Manager::instance.get();
    // With the counter at 1 or below nothing is posted, and IsActivated keeps its value.
    if (!IsActivated || rounds == nullptr || rounds->roundCounter <= 1) {
        return;
    }
    // The order matters: sendDatasToServer returns early once IsActivated is false, so the flag is
    // cleared last. Clearing it also makes a second call do nothing and stops later counting.
    sendDatasToServer();
    if (post) {
        post(K::kEndGame,
             core::Value::Table({{std::string(K::kGameId), GameIdForPost()},
                                 {std::string(K::kVictory), static_cast<int32_t>(winner)}}));
    }
    IsActivated = false;
}

void Analytics_Manager::SetAnalyticsGame(const std::string& key, int32_t value) {
    if (IsActivated) {
        Add(Counter(analyticsGame, key), value);
    }
}

void Analytics_Manager::SetAnalyticsGameRound(PLAYER_ID _playerID, const std::string& key,
                                              int32_t value) {
    SetAnalyticsGameRound(static_cast<int32_t>(_playerID), key, value);
}

void Analytics_Manager::SetAnalyticsGameRound(int32_t _playerID, const std::string& key,
                                              int32_t value) {
    if (IsActivated) {
        Add(InSide(analyticsGameRound, _playerID, key), value);
    }
}

void Analytics_Manager::SetAnalyticsGameSkills(PLAYER_ID _playerID, const std::string& key,
                                               int32_t value) {
    if (IsActivated) {
        Mark(InSide(analyticsGameSkills, static_cast<int32_t>(_playerID), key), value);
    }
}

void Analytics_Manager::SetAnalyticsGameSkills(PLAYER_ID _playerID, const std::string& key,
                                               float value) {
    if (!IsActivated) {
        return;
    }
    if (core::Value* counter = InSide(analyticsGameSkills, static_cast<int32_t>(_playerID), key)) {
        *counter = core::Value(static_cast<float>(counter->ToDouble()) + value);
    }
}

void Analytics_Manager::SetAnalyticsGameSkills(int32_t _playerID, const std::string& key,
                                               int32_t value) {
    if (IsActivated) {
        Add(InSide(analyticsGameSkills, _playerID, key), value);
    }
}

void Analytics_Manager::SetAnalyticsHeroes(int32_t heroID, const std::string& key, int32_t value) {
    if (IsActivated) {
        Add(InSide(analyticsGameHeroes, heroID + 1, key), value);
    }
}

// Appends a row instead of counting, so repeated kills between the same two heroes stay separate.
// NewRoundTables starts the list afresh.
void Analytics_Manager::SetAnalyticsFightKill(int32_t heroID, int32_t heroTargetID, int32_t type) {
    if (IsActivated && analyticsGameHeroesFight.IsList()) {
        analyticsGameHeroesFight.AsList()->Add(
            core::Value::Table({{std::string(K::kIdSlot), heroID + 1},
                                {std::string(K::kType), type},
                                {std::string(K::kIdSlotTarget), heroTargetID + 1}}));
    }
}

void Analytics_Manager::SetAnalyticsHit(int32_t heroID, int32_t heroTargetID, int32_t dmg,
                                        int32_t critic) {
    if (!IsActivated || !analyticsGameHeroesHit.IsList()) {
        return;
    }
    const Round_Manager* rounds = Round_Manager::instance.get();
    analyticsGameHeroesHit.AsList()->Add(core::Value::Table(
        {{std::string(K::kIdSlot), heroID + 1},
         {std::string(K::kIdSlotTarget), heroTargetID + 1},
         {std::string(K::kDmg), dmg},
         {std::string(K::kIdRound), rounds != nullptr ? rounds->roundCounter : 0},
         {std::string(K::kCritic), critic}}));
}

// A flag, not a count: the same key used twice in a round still reads 1.
void Analytics_Manager::SetAnalyticsGameSpells(const std::string& key) {
    if (!IsActivated) {
        return;
    }
    if (core::Value* counter = Counter(analyticsGameSpells, key)) {
        *counter = core::Value(1);
    }
}

void Analytics_Manager::SetAnalyticsGameResources(const std::string& key, int32_t value) {
    if (IsActivated) {
        Mark(Counter(analyticsGameResources, key), value);
    }
}

void Analytics_Manager::SetAnalyticsSceneObjects(PLAYER_ID _playerID, const std::string& key,
                                                 int32_t value, bool replace) {
    if (!IsActivated) {
        return;
    }
    core::Value* counter = InSide(analyticsSceneObjects, static_cast<int32_t>(_playerID), key);
    // replace stores the value as given, even 0 or below, which Mark would turn into 1. A null
    // counter falls through to Mark, which ignores it.
    if (replace && counter != nullptr) {
        *counter = core::Value(value);
    } else {
        Mark(counter, value);
    }
}

void Analytics_Manager::AddResource(const std::string& key, int32_t value) {
    if (Analytics_Manager* analytics = instance.get()) {
        analytics->SetAnalyticsGameResources(key, value);
    }
}

void Analytics_Manager::Register() {
    engine::ComponentRegistry::Register<Analytics_Manager>("Analytics_Manager");
}
