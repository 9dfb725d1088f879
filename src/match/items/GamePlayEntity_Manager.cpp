/*
 * Keeps each player's deck powers in three lists: available, pending and active. Start builds the
 * available ones from the cards; an activation then moves a power into the active list at once or
 * parks it in the pending list until ActivatePendingPowers runs in the local turn. Local
 * activations are written to the move recorder, and records come back in through EntityReplay.
 * Awake installs the hooks through which the arena, the HUD and the map reach the powers, and they
 * are taken out again before the manager goes.
 */
#include "match/items/GamePlayEntity_Manager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/bus/Messenger.h"
#include "app/services/QGAnalytics.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/arena/ArenaPowers.h"
#include "match/arena/MapEventHooks.h"
#include "match/control/HeroLaunch.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/HudPowers.h"
#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Classes.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/MatchEvents.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"

// Set in Awake and cleared in OnDestroy, so code outside the manager must expect it to be empty.
engine::Ref<GamePlayEntity_Manager> GamePlayEntity_Manager::instance;

namespace {
constexpr const char* kLog = "powers";

// A function-local static is ready on first use, even from another static initialiser. The pointer
// does not own the shop, so whoever sets it must clear it before the shop is destroyed.
GamePlayEntity_Manager::EntityShop*& ShopSlot() {
    static GamePlayEntity_Manager::EntityShop* shop = nullptr;
    return shop;
}

// Gives the getters something to return by reference when an owner has no list.
const GamePlayEntity_Manager::EntityList& Empty() {
    static const GamePlayEntity_Manager::EntityList empty;
    return empty;
}

// The bool is only a means to run the registration at program start. The reset clears the shop
// with the instance, since the shop may belong to that manager.
[[maybe_unused]] const bool kResetRegistered = [] {
    core::Statics::Register("GamePlayEntity_Manager::instance", [] {
        GamePlayEntity_Manager::instance.reset();
        ShopSlot() = nullptr;
    });
    return true;
}();

// The deck powers hear each launch of a hero (the control raises it).
[[maybe_unused]] const bool kLaunchTaken = [] {
    // The instance is looked up at each launch rather than captured here, so the handler follows
    // whichever manager is current and does nothing when there is none.
    HeroLaunch::Take(HeroLaunch::Part::Powers, [](HeroScript& hero) {
        if (GamePlayEntity_Manager* powers = GamePlayEntity_Manager::instance.get()) {
            powers->OnHeroPlay(&hero);
        }
    });
    return true;
}();

void LogActivation(const GamePlay_Entity& entity) {
    core::Log::Info(kLog, "power " + std::to_string(entity.Get_clientID()) + " of side " +
                              std::to_string(static_cast<int32_t>(entity.Get_owner())) + " active");
}

// NEUTRAL and values outside the enum fail this test, which keeps them from creating lists through
// operator[] in the dictionaries.
bool IsSide(GameConstants::PLAYER_ID side) {
    return side == GameConstants::PLAYER_ID::PLAYER_1 || side == GameConstants::PLAYER_ID::PLAYER_2;
}
}  // namespace

void GamePlayEntity_Manager::SetShop(EntityShop* shop) {
    ShopSlot() = shop;
}

GamePlayEntity_Manager::EntityShop* GamePlayEntity_Manager::Shop() {
    return ShopSlot();
}

GamePlayEntity_Manager::GamePlayEntity_Manager() {
    for (PLAYER_ID side : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
        // Indexing creates an empty list for each player, so later lookups for the two sides find
        // one even before any card is read.
        dict_availableEntities[side];
        dict_pendingEntities[side];
        dict_activeEntities[side];
    }
    // This is a copy, so a class registered after this point is unknown to this manager.
    entityGetClassList = GamePlayEntity_Classes::Table();
}

GamePlayEntity_Manager::~GamePlayEntity_Manager() {
    // Covers a manager destroyed without OnDestroy. After OnDestroy this second call finds none of
    // its own hooks installed and changes nothing.
    UninstallHooks();
}

void GamePlayEntity_Manager::UninstallHooks() {
    // Each hook is removed only if it is the one this manager made. A set installed by someone
    // else, or by a newer manager, stays in place, while no global pointer is left to an object
    // that dies with this manager.
    if (arenaHooks_ != nullptr && ArenaPowers::Installed() == arenaHooks_.get()) {
        ArenaPowers::Install(nullptr);
    }
    if (hudHooks_ != nullptr && HudPowers::Installed() == hudHooks_.get()) {
        HudPowers::Install(nullptr);
    }
    if (hudShop_ != nullptr && Shop() == hudShop_.get()) {
        SetShop(nullptr);
    }
    // Current() returns a reference, so the identity test compares its address.
    if (mapHooks_ != nullptr && &MapEventHooks::Current() == mapHooks_.get()) {
        MapEventHooks::Install(nullptr);
    }
}

void GamePlayEntity_Manager::Awake() {
    // All four hooks are made even if some are not installed below; UninstallHooks later tells by
    // address which of them were in use.
    instance = this;
    arenaHooks_ = MakeArenaHooks(*this);
    hudHooks_ = MakeHudHooks(*this);
    hudShop_ = MakeHudShop();
    mapHooks_ = MakeMapHooks(*this);
    // The map hooks have a default set, None(), instead of a null pointer, so a free place is
    // recognised by comparing with it.
    if (&MapEventHooks::Current() == MapEventHooks::None()) {
        MapEventHooks::Install(mapHooks_.get());
    }
    // A set installed before the match (a test's) keeps its place.
    if (ArenaPowers::Installed() == nullptr) {
        ArenaPowers::Install(arenaHooks_.get());
    }
    if (HudPowers::Installed() == nullptr) {
        HudPowers::Install(hudHooks_.get());
    }
    if (Shop() == nullptr) {
        SetShop(hudShop_.get());
    }
}

void GamePlayEntity_Manager::Start() {
    // The flag keeps a repeated Start from subscribing twice, which would make each turn switch
    // count double. OnDestroy uses the same flag to unsubscribe only what was added.
    if (!listening_) {
        Messenger::AddListener(MatchEvents::ON_START_SWITCH_TURN, this,
                               &GamePlayEntity_Manager::OnStartSwitchTurnEvent);
        Messenger::AddListener(MatchEvents::ON_SWITCH_TURN, this,
                               &GamePlayEntity_Manager::OnSwitchTurnEvent);
        Messenger::AddListener(MatchEvents::ON_END_SWITCH_TURN, this,
                               &GamePlayEntity_Manager::OnEndSwitchTurnEvent);
        listening_ = true;
    }
    ItemInfo_Manager& cards = ItemInfo_Manager::instance();
    for (const auto& [key, info] : cards.player1ItemsInfo) {
        CreateEntityWithItemInfo(&info, PLAYER_ID::PLAYER_1);
    }
    for (const auto& [key, info] : cards.player2ItemsInfo) {
        CreateEntityWithItemInfo(&info, PLAYER_ID::PLAYER_2);
    }
    // The shop is told last, once both sides' powers exist, because its buttons are set up from
    // the available ones.
    if (EntityShop* shop = Shop()) {
        if (IsPlayedOnOneDevice()) {
            shop->InitItemsAvailableLocal(LocalSide());
        } else {
            shop->InitItemsAvailable(LocalSide());
        }
    }
}

void GamePlayEntity_Manager::OnDestroy() {
    // Listeners go first, so no turn event can reach a manager whose hooks are already gone.
    if (listening_) {
        Messenger::RemoveListener(MatchEvents::ON_START_SWITCH_TURN, this,
                                  &GamePlayEntity_Manager::OnStartSwitchTurnEvent);
        Messenger::RemoveListener(MatchEvents::ON_SWITCH_TURN, this,
                                  &GamePlayEntity_Manager::OnSwitchTurnEvent);
        Messenger::RemoveListener(MatchEvents::ON_END_SWITCH_TURN, this,
                                  &GamePlayEntity_Manager::OnEndSwitchTurnEvent);
        listening_ = false;
    }
    UninstallHooks();
    // A newer manager may have taken the place in its own Awake; then its instance must stay.
    if (instance == this) {
        instance.reset();
    }
}

void GamePlayEntity_Manager::OnStartSwitchTurnEvent(int) {}
void GamePlayEntity_Manager::OnSwitchTurnEvent(int round) {
    // The event only lets the powers count the turn. Pending powers are not started here but by a
    // separate call to ActivatePendingPowers.
    CountSwitch(round);
}
void GamePlayEntity_Manager::OnEndSwitchTurnEvent(int) {}

// --- Who plays here ---

GameConstants::PLAYER_ID GamePlayEntity_Manager::LocalSide() {
    const PlayerControl* control = PlayerControl::Instance();
    // Without a control the first player is taken as local.
    return control != nullptr ? control->player_owner : PLAYER_ID::PLAYER_1;
}

bool GamePlayEntity_Manager::IsLocalTurn() {
    const PlayerControl* control = PlayerControl::Instance();
    // Without a control it is nobody's local turn, so a live activation goes to the pending list.
    return control != nullptr && control->IsPlayerTurn();
}

bool GamePlayEntity_Manager::IsPlayedOnOneDevice() {
    return GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::LOCAL;
}

GameConstants::PLAYER_ID GamePlayEntity_Manager::OtherSide(PLAYER_ID side) {
    // Meant for the two players; any other value, NEUTRAL included, gives PLAYER_1.
    return side == PLAYER_ID::PLAYER_1 ? PLAYER_ID::PLAYER_2 : PLAYER_ID::PLAYER_1;
}

GameConstants::PLAYER_ID GamePlayEntity_Manager::SideOf(const HeroScript* hero) {
    // A missing hero counts as NEUTRAL, so callers need no null check of their own.
    return hero != nullptr ? hero->owner : PLAYER_ID::NEUTRAL;
}

// --- The registry ---

void GamePlayEntity_Manager::CreateEntityWithItemInfo(const ItemInfo* _itemInfo, PLAYER_ID _owner) {
    // The id becomes an array index below, so it is checked against both ends first. The test for
    // less than 1 also stops negative ids before the cast to an unsigned type.
    if (_itemInfo == nullptr || !IsSide(_owner) || _itemInfo->client_id < 1 ||
        static_cast<size_t>(_itemInfo->client_id) >= kFactorySize) {
        return;
    }
    const GetEntityClass& factory = entityGetClassList[static_cast<size_t>(_itemInfo->client_id)];
    // An id in range may still have no registered class; its card then simply yields no power.
    if (!factory) {
        return;
    }
    EntityPtr entity = factory(*_itemInfo, _owner);
    if (entity == nullptr) {
        return;
    }
    EntityList& available = dict_availableEntities[_owner];
    if (std::find(available.begin(), available.end(), entity) == available.end()) {
        available.push_back(std::move(entity));
    }
}

void GamePlayEntity_Manager::ActivateEntity(PLAYER_ID _owner, int32_t _entityClientID,
                                            bool isReplay) {
    if (!IsSide(_owner)) {
        return;
    }
    const EntityList& available = dict_availableEntities[_owner];
    // Only a power from the side's own deck can be activated; an id that is not available there is
    // ignored.
    const auto found = std::find_if(available.begin(), available.end(), [&](const EntityPtr& e) {
        return e->Get_clientID() == _entityClientID;
    });
    if (found == available.end()) {
        return;
    }
    // Takes a shared pointer of its own, so the power stays alive while the lists change below.
    const EntityPtr entity = *found;
    // A live request outside the local turn waits in the pending list, and in a one-device match
    // every activation waits there, replayed or not. For example, online with isReplay false,
    // power 5 starts at once in the local turn and is queued in the other player's turn; with
    // isReplay true it starts at once in both.
    if ((!isReplay && !IsLocalTurn()) || IsPlayedOnOneDevice()) {
        EntityList& pending = dict_pendingEntities[_owner];
        // Asking twice for a waiting power queues it once.
        if (std::find(pending.begin(), pending.end(), entity) == pending.end()) {
            pending.push_back(entity);
        }
        return;
    }
    // Clears an earlier activation of the same id first, so activating it again does not list it
    // twice.
    Remove_ActiveEntity_WithID(_entityClientID, _owner);
    Add_ActiveEntity(entity);
    LogActivation(*entity);
    // The power is listed before OnActivation runs, so a query such as HasEntityActive_WithOwner
    // made from inside it already answers true.
    entity->OnActivation();
    if (EntityShop* shop = Shop()) {
        shop->OnEntityActivation(_owner, _entityClientID);
    }
    // Only a live activation of the local side is recorded. A replayed one came from a record, and
    // writing it again would send the same activation back out.
    if (!isReplay && IsLocalTurn() && entity->Get_owner() == LocalSide()) {
        DispatchEntityActivation(entity->Get_clientID());
    }
}

void GamePlayEntity_Manager::DesactivateEntity(PLAYER_ID, GamePlay_Entity* _entity) {
    if (_entity == nullptr) {
        return;
    }
    // Taken off the active list before OnEndActivation, so the power no longer counts as active
    // while it ends. A power activated from the deck is still held by the available list, which
    // keeps the pointer valid for the calls below.
    Remove_ActiveEntity(_entity);
    _entity->OnEndActivation();
    if (EntityShop* shop = Shop()) {
        shop->OnEntityDesactivation(_entity->Get_owner(), _entity->Get_clientID());
    }
}

void GamePlayEntity_Manager::DispatchEntityActivation(int32_t _entityClientID) {
    Network_Synchronizator* sync = Network_Synchronizator::Instance();
    if (sync != nullptr) {
        // The sampler is started before the entry is added, so the activation has a recording to
        // go into.
        sync->Start_Sampler("DispatchEntityActivation");
        // The null argument marks this record as an activation; EntityReplay tells the two kinds
        // of record apart by it.
        sync->AddEntityInfo_Sampler(static_cast<int32_t>(LocalSide()), _entityClientID, nullptr);
    }
    if (PlayerControl* control = PlayerControl::Instance()) {
        control->CheckAllHeroesInactive("DispatchEntityActivation", false);
    }
}

void GamePlayEntity_Manager::DispatchEntityArgs(PLAYER_ID _owner, int32_t _entityCientID,
                                                RecordArgsRef _args) {
    Network_Synchronizator* sync = Network_Synchronizator::Instance();
    if (sync != nullptr) {
        sync->Start_Sampler("DispatchEntityArgs");
        // An argument record always carries its object, empty or not.
        sync->AddEntityInfo_Sampler(
            static_cast<int32_t>(_owner), _entityCientID,
            _args != nullptr ? std::move(_args) : std::make_shared<const RecordArgs>());
    }
    if (PlayerControl* control = PlayerControl::Instance()) {
        control->CheckAllHeroesInactive("DispatchEntityArgs", false);
    }
}

void GamePlayEntity_Manager::EntityReplay(int32_t _owner, int32_t _entityClientID,
                                          const RecordArgs* _args) {
    // The cast accepts any integer, so the side is checked right after it, before it is used as a
    // key.
    const auto side = static_cast<PLAYER_ID>(_owner);
    if (!IsSide(side) || _entityClientID < 1 ||
        static_cast<size_t>(_entityClientID) >= kFactorySize) {
        core::Log::Warning(kLog, "power record of side " + std::to_string(_owner) + " and id " +
                                     std::to_string(_entityClientID) + " dropped: out of range");
        return;
    }
    // No arguments means the record activates a power; with arguments, even empty ones, it is an
    // update for a power that already exists.
    if (_args == nullptr) {
        // A peer may only activate the powers of the side whose move is playing; a replay
        // carries both sides' moves.
        const Round_Manager* rounds = Round_Manager::Instance();
        const bool replay = GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::REPLAY;
        // Without a Round_Manager the playing side is unknown, so outside a replay the record is
        // dropped as well. For example, a record for PLAYER_2 that arrives while player_turn is
        // PLAYER_1 is logged and ignored.
        if (!replay && (rounds == nullptr || rounds->player_turn != side)) {
            core::Log::Warning(kLog, "activation record of power " +
                                         std::to_string(_entityClientID) + " for side " +
                                         std::to_string(_owner) +
                                         " dropped: that side's move is not playing");
            return;
        }
        // Passing true for isReplay lets it start outside the local turn and keeps it from being
        // recorded again.
        ActivateEntity(side, _entityClientID, true);
        return;
    }
    for (const EntityPtr& entity : Copy(side)) {
        // The arguments go to the powers of that side with the matching id; if there is none, the
        // record has no effect.
        if (entity->Get_clientID() == _entityClientID) {
            entity->OnReceiveReplayArgs(*_args);
        }
    }
}

void GamePlayEntity_Manager::OnSwitchTurn(int32_t round) {
    // Counting comes first, so a power started by the second call is not yet active when this
    // switch is counted.
    CountSwitch(round);
    ActivatePendingPowers();
}

void GamePlayEntity_Manager::CountSwitch(int32_t round) {
    // Both sides are counted at each switch, whoever's turn begins.
    for (PLAYER_ID side : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
        for (const EntityPtr& entity : Copy(side)) {
            entity->OnSwitchTurn(round);
        }
    }
}

void GamePlayEntity_Manager::ActivatePendingPowers() {
    // Waiting powers start only in the local turn; otherwise they stay queued for a later call.
    if (!IsLocalTurn()) {
        return;
    }
    const PLAYER_ID local = LocalSide();
    // Works on a copy because the loop erases from the very list it reads; iterating the original
    // would invalidate the iterators. Powers queued during the loop wait for the next call.
    const EntityList pending = dict_pendingEntities[local];
    for (const EntityPtr& entity : pending) {
        EntityList& list = dict_pendingEntities[entity->Get_owner()];
        // Removed from pending before it is made active, so the power is not in both lists when
        // the shop and OnActivation hear of it.
        list.erase(std::remove(list.begin(), list.end(), entity), list.end());
        Add_ActiveEntity(entity);
        if (EntityShop* shop = Shop()) {
            shop->OnEntityActivation(entity->Get_owner(), entity->Get_clientID());
        }
        // The usage post needs the server's game id: only matches with telemetry have one.
        const Analytics_Manager* analytics = Analytics_Manager::instance.get();
        if (analytics != nullptr && analytics->IsActivated) {
            QGAnalytics::LogItemGame(analytics->gameID, entity->Get_clientID());
        }
        LogActivation(*entity);
        entity->OnActivation();
        // On one device too: nobody plays the record back live, but a replay of the match
        // starts the power only from it.
        DispatchEntityActivation(entity->Get_clientID());
    }
}

void GamePlayEntity_Manager::Add_ActiveEntity(const EntityPtr& _entityToAdd) {
    // A null power or one without a player side is ignored, so the active lists hold no null
    // entries.
    if (_entityToAdd != nullptr && IsSide(_entityToAdd->Get_owner())) {
        dict_activeEntities[_entityToAdd->Get_owner()].push_back(_entityToAdd);
    }
}

void GamePlayEntity_Manager::Remove_ActiveEntity(const GamePlay_Entity* _gEntityToRemove) {
    if (_gEntityToRemove == nullptr) {
        return;
    }
    const auto found = dict_activeEntities.find(_gEntityToRemove->Get_owner());
    if (found == dict_activeEntities.end()) {
        return;
    }
    EntityList& list = found->second;
    // Matches the exact object rather than its id, so another power with the same id stays active.
    const auto at = std::find_if(list.begin(), list.end(),
                                 [&](const EntityPtr& e) { return e.get() == _gEntityToRemove; });
    if (at != list.end()) {
        list.erase(at);
    }
}

void GamePlayEntity_Manager::Remove_ActiveEntity_WithID(int32_t _entityClientID, PLAYER_ID _owner) {
    const auto found = dict_activeEntities.find(_owner);
    if (found == dict_activeEntities.end()) {
        return;
    }
    EntityList& list = found->second;
    // Walks backwards so that an erase shifts only entries already visited. The test reads i
    // before lowering it: with three entries it visits 2, 1 and 0, and with an empty list it never
    // enters, so the unsigned index cannot wrap inside the loop.
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i]->Get_clientID() == _entityClientID) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

bool GamePlayEntity_Manager::Remove_PendingEntity(const GamePlay_Entity* entity) {
    if (entity == nullptr) {
        // False means nothing was removed: a null power, an owner without a list, or a power that
        // was not waiting. The caller can tell from this whether a cancellation took effect.
        return false;
    }
    const auto found = dict_pendingEntities.find(entity->Get_owner());
    if (found == dict_pendingEntities.end()) {
        return false;
    }
    EntityList& list = found->second;
    const auto at = std::find_if(list.begin(), list.end(),
                                 [&](const EntityPtr& e) { return e.get() == entity; });
    if (at == list.end()) {
        return false;
    }
    list.erase(at);
    return true;
}

// --- Queries ---

const GamePlayEntity_Manager::EntityList& GamePlayEntity_Manager::get_ActiveEntities_WithOwner(
    PLAYER_ID _owner) const {
    // find is used instead of operator[] because the method is const and must not add a list. The
    // result refers to the live list, so a caller that may start or stop powers while looping
    // should copy it first.
    const auto found = dict_activeEntities.find(_owner);
    return found != dict_activeEntities.end() ? found->second : Empty();
}

const GamePlayEntity_Manager::EntityList& GamePlayEntity_Manager::get_AvailableEntities_WithOwner(
    PLAYER_ID _owner) const {
    const auto found = dict_availableEntities.find(_owner);
    return found != dict_availableEntities.end() ? found->second : Empty();
}

const GamePlayEntity_Manager::EntityList& GamePlayEntity_Manager::get_PendingEntities_WithOwner(
    PLAYER_ID _owner) const {
    const auto found = dict_pendingEntities.find(_owner);
    return found != dict_pendingEntities.end() ? found->second : Empty();
}

GamePlay_Entity* GamePlayEntity_Manager::FirstWithID(const EntityList& list, int32_t id) const {
    // The first match in list order wins. The returned pointer does not own the power, so it
    // should not be kept beyond the time a list holds it.
    for (const EntityPtr& e : list) {
        if (e->Get_clientID() == id) {
            return e.get();
        }
    }
    return nullptr;
}

bool GamePlayEntity_Manager::HasEntityActive_WithOwner(int32_t _entityClientID,
                                                       PLAYER_ID _owner) const {
    return get_ActiveEntityWithID(_entityClientID, _owner) != nullptr;
}

GamePlay_Entity* GamePlayEntity_Manager::get_ActiveEntityWithID(int32_t _entityClientID,
                                                                PLAYER_ID _owner) const {
    // An owner without a list gives the shared empty one, so the search ends in null without a
    // special case.
    return FirstWithID(get_ActiveEntities_WithOwner(_owner), _entityClientID);
}

bool GamePlayEntity_Manager::HasEntityAvailable_WithOwner(int32_t _entityClientID,
                                                          PLAYER_ID _owner) const {
    return get_AvailableEntityWithID(_entityClientID, _owner) != nullptr;
}

GamePlay_Entity* GamePlayEntity_Manager::get_AvailableEntityWithID(int32_t _entityClientID,
                                                                   PLAYER_ID _owner) const {
    // Searches the deck, so a power is found here whether or not it has been activated.
    return FirstWithID(get_AvailableEntities_WithOwner(_owner), _entityClientID);
}

bool GamePlayEntity_Manager::HasEntityPending_WithOwner(int32_t _entityClientID,
                                                        PLAYER_ID _owner) const {
    // Answers for powers still waiting; once ActivatePendingPowers has started one, this is false
    // for it.
    return FirstWithID(get_PendingEntities_WithOwner(_owner), _entityClientID) != nullptr;
}

void GamePlayEntity_Manager::Register() {
    // Links the class to its component name in the engine's registry; the string is the lookup key
    // and must match the name used there.
    engine::ComponentRegistry::Register<GamePlayEntity_Manager>("GamePlayEntity_Manager");
}
