/*
 * Holds both sides' item slots, the stat changes the items give to heroes, and the shop state of
 * the local side. A choice from the shop waits in the shop state until OnEndSwitchTurn finds the
 * local side's turn starting; ActivateItems then applies each slot that differs and records it for
 * the other client. Recorded items come back through ItemReplay, which checks them and calls
 * ActivateItem directly, so they are not sent again. Slots hold an item object at all times, with
 * id -1 standing for an empty slot.
 */
#include "match/items/slots/Player_Items.h"

#include <cctype>
#include <cmath>
#include <string>
#include <utility>

#include "app/bus/Messenger.h"
#include "app/pools/Particles_Manager.h"
#include "app/services/QGAnalytics.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/control/HeroLaunch.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/items/slots/ItemMissile.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/MatchDefines.h"
#include "match/session/MatchEvents.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"

engine::Ref<Player_Items> Player_Items::instance;

namespace {
constexpr const char* kLog = "items";
using PLAYER_ID = GameConstants::PLAYER_ID;

[[maybe_unused]] const bool kResetRegistered = [] {
    // The static reference would otherwise outlive the match objects; registering the reset lets
    // it be cleared with the other statics.
    core::Statics::Register("Player_Items::instance", [] { Player_Items::instance.reset(); });
    return true;
}();

// The item slots hear each launch of a hero (the control raises it).
[[maybe_unused]] const bool kLaunchTaken = [] {
    HeroLaunch::Take(HeroLaunch::Part::Items, [](HeroScript& hero) {
        // Looked up at each launch instead of being captured, because this registration is made at
        // program start, before an instance exists, and outlasts each one.
        if (Player_Items* items = Player_Items::get_Instance()) {
            items->OnHeroPlay(&hero);
        }
    });
    return true;
}();

bool IsSide(PLAYER_ID side) {
    return side == PLAYER_ID::PLAYER_1 || side == PLAYER_ID::PLAYER_2;
}

bool IsItemOrNone(int32_t itemID) {
    // -1 is let through as "no item", so code that indexes a table by id has to test for a
    // negative id itself.
    return itemID >= -1 && itemID < Player_Items::kItemCount;
}

bool IsSlot(int32_t index) {
    return index >= 0 && index < Player_Items::kSlotCount;
}

// A float define the slots read; a missing or mistyped one is logged and reads 0.
float ReadFloat(const std::string& key) {
    // The exception stops here so that one bad define costs a stat its bonus instead of ending the
    // activation halfway.
    try {
        return GDDefines::GetFloat(key);
    } catch (const GDDefinesException& e) {
        core::Log::Warning(kLog, e.what());
        return 0.0f;
    }
}

int32_t ReadInt(const std::string& key) {
    try {
        return GDDefines::GetInt(key);
    } catch (const GDDefinesException& e) {
        core::Log::Warning(kLog, e.what());
        return 0;
    }
}

const std::array<std::vector<Player_Items::AlterationRow>, Player_Items::kItemCount>& Rows() {
    // Indexed by item id, so the order must match AnalyticsName and the descriptions. A row pairs
    // the stat with a define prefix, and the level suffix completes the key: battering ram, id 4,
    // at level 1 reads "RAM_HEALTH_U1" and "RAM_SPEED_U1". The last two items change no hero stat.
    static const std::array<std::vector<Player_Items::AlterationRow>, Player_Items::kItemCount>
        rows = {{
            {{"heroAttack", "LIGHTNING_BOLT_ATTACK"}},
            {{"heroAttack", "MUMMY_ATTACK"}},
            {{"life", "WARHORN_HP"}, {"visionRange", "WARHORN_VISION"}},
            {{"life", "CLOAK_HEALTH"}},
            {{"life", "RAM_HEALTH"}, {"speed", "RAM_SPEED"}},
            {{"speed", "BOOTS_SPEED"}},
            {{"life", "CATALYST_HEALTH"}},
            {},
            {},
        }};
    return rows;
}
}  // namespace

// --- Tables ---

const char* Player_Items::GdDegineSuffix(int32_t upgrade) {
    // Level 0 reads the "_N" defines, as does a level outside 1 and 2.
    switch (upgrade) {
        case 1:
            return "_U1";
        case 2:
            return "_U2";
        default:
            return "_N";
    }
}

std::string Player_Items::AnalyticsName(int32_t itemID) {
    // These spellings are lookup keys for the shop icons, the analytics events and the description
    // texts, so a changed one has to change in those places too.
    static const std::array<const char*, kItemCount> names = {
        "ligthning", "mummy",    "foghorn", "marauder_cape", "battering_ram",
        "boot",      "catalyst", "bomb",    "missile"};
    return itemID >= 0 && itemID < kItemCount ? names[static_cast<size_t>(itemID)] : "";
}

const std::vector<Player_Items::AlterationRow>& Player_Items::AlterationRows(int32_t itemID) {
    static const std::vector<AlterationRow> none;
    return itemID >= 0 && itemID < kItemCount ? Rows()[static_cast<size_t>(itemID)] : none;
}

Player_Items::ItemPtr Player_Items::CreateItem(int32_t itemID, PLAYER_ID owner, int32_t upgrade) {
    // Never answers null: an id outside the table gives an empty item.
    if (itemID < 0 || itemID >= kItemCount) {
        return std::make_shared<ItemBase>(-1, owner, 0);
    }
    const ItemFactory& factory = Factories()[static_cast<size_t>(itemID)];
    ItemPtr item = factory ? factory(owner, upgrade) : nullptr;
    // Without a factory, or when it makes nothing, a plain base item takes the id, so the slot
    // still reports the item and its stat rows still apply.
    return item != nullptr ? item : std::make_shared<ItemBase>(itemID, owner, upgrade);
}

// --- Life ---

Player_Items::Player_Items() {
    // Fills the slots of both sides with empty items, which lets the activation code read a slot's
    // id without testing for null.
    for (PLAYER_ID side : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
        Slots& slots = slots_[side];
        for (ItemPtr& slot : slots) {
            slot = std::make_shared<ItemBase>(-1, side, 0);
        }
        // Indexing alone creates the side's empty table.
        currentHeroAlterations[side];
    }
}

Player_Items::~Player_Items() = default;

void Player_Items::Awake() {
    SetUp();
}

void Player_Items::Start() {
    ItemMissileEntity::EnsureIndexedPool();
}

void Player_Items::SetUp() {
    instance = this;
    // The flag keeps a second SetUp from adding the listener twice, which would run the turn
    // change twice.
    if (!listening_) {
        Messenger::AddListener(MatchEvents::ON_END_SWITCH_TURN, this,
                               &Player_Items::OnEndSwitchTurn);
        listening_ = true;
    }
    // The shop's prices: a match without them (a test arena, a match with no shop) prices
    // everything at 0, which the log says once.
    if (MatchDefines::Has("ITEMS_KEYS_COST_FORMULA_VARS")) {
        // Stays null when the define cannot be read, so the count test below covers that case as
        // well; the curve then keeps its initial numbers.
        core::ListPtr vars;
        try {
            vars = GDDefines::GetArray("ITEMS_KEYS_COST_FORMULA_VARS");
        } catch (const GDDefinesException& e) {
            core::Log::Warning(kLog, e.what());
        }
        if (vars != nullptr && vars->Count() >= 3) {
            L = static_cast<int32_t>((*vars)[0].ToInt64());
            k = static_cast<float>((*vars)[1].ToDouble());
            x0 = static_cast<float>((*vars)[2].ToDouble());
        } else {
            core::Log::Warning(kLog, "ITEMS_KEYS_COST_FORMULA_VARS holds fewer than three numbers");
        }
    } else {
        core::Log::Info(kLog, "no ITEMS_KEYS_COST_FORMULA_VARS: the keys cost 0");
    }
    // Each price is looked up on its own, so a match may define one level's cost and leave out the
    // other.
    for (auto [key, field] : {std::pair{"ITEMS_UPGRADE_COST_1", &upgradeCost1},
                              std::pair{"ITEMS_UPGRADE_COST_2", &upgradeCost2}}) {
        if (MatchDefines::Has(key)) {
            *field = ReadInt(key);
        } else {
            core::Log::Info(kLog, std::string("no ") + key + ": that shop level costs 0");
        }
    }
}

void Player_Items::OnDestroy() {
    if (listening_) {
        Messenger::RemoveListener(MatchEvents::ON_END_SWITCH_TURN, this,
                                  &Player_Items::OnEndSwitchTurn);
        listening_ = false;
    }
    // Cleared only while it still points here: if another instance has taken over, destroying this
    // one must not remove it.
    if (instance == this) {
        instance.reset();
    }
}

// --- Who plays here ---

GameConstants::PLAYER_ID Player_Items::LocalSide() {
    const PlayerControl* control = PlayerControl::Instance();
    // Without a control the side falls back to player 1, while IsLocalTurn answers false, so shop
    // reads still work but no turn is taken as the local one.
    return control != nullptr ? control->player_owner : PLAYER_ID::PLAYER_1;
}

bool Player_Items::IsLocalTurn() {
    const PlayerControl* control = PlayerControl::Instance();
    return control != nullptr && control->IsPlayerTurn();
}

GameConstants::PLAYER_ID Player_Items::OtherSide(PLAYER_ID side) {
    // Any side other than player 1, neutral included, answers player 1.
    return side == PLAYER_ID::PLAYER_1 ? PLAYER_ID::PLAYER_2 : PLAYER_ID::PLAYER_1;
}

Player_Items::Slots* Player_Items::SlotsOf(PLAYER_ID side) {
    const auto found = slots_.find(side);
    return found != slots_.end() ? &found->second : nullptr;
}

const Player_Items::Slots* Player_Items::GetSlots(PLAYER_ID owner) const {
    const auto found = slots_.find(owner);
    return found != slots_.end() ? &found->second : nullptr;
}

// Copies the shared pointers, so a loop over the result keeps its items alive and its iterators
// valid even if an item's hook changes the slots.
Player_Items::Slots Player_Items::Copy(PLAYER_ID side) const {
    const Slots* slots = GetSlots(side);
    return slots != nullptr ? *slots : Slots{};
}

// --- Activation ---

void Player_Items::OnEndSwitchTurn(int32_t round) {
    // Items of both sides hear each turn change, before the pending choice is applied: an item
    // about to be replaced still gets this call, and a new one first hears the next.
    for (PLAYER_ID side : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
        for (const ItemPtr& item : Copy(side)) {
            if (item != nullptr) {
                item->OnSwitchTurn(round);
            }
        }
    }
    // The other side's choices arrive as records through ItemReplay, so the pending choice is kept
    // until the local turn.
    if (!IsLocalTurn()) {
        return;
    }
    ShopState& shop = Shop();
    // Taken out before activation so that a choice is applied once. With nothing pending the list
    // is empty and the slots stay as they are.
    const std::vector<int32_t> pending = std::move(shop.nextActiveItemIDs);
    shop.nextActiveItemIDs.clear();
    ActivateItems(pending);
}

void Player_Items::ActivateItems(const std::vector<int32_t>& itemIDs) {
    const PLAYER_ID local = LocalSide();
    const int32_t currentUpgrade = Shop().currentUpgrade;
    for (size_t i = 0; i < itemIDs.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        const int32_t itemID = itemIDs[i];
        // A bad entry skips its own slot and leaves the rest of the choice to be applied.
        if (!IsSlot(index) || !IsItemOrNone(itemID)) {
            core::Log::Warning(kLog, "item choice " + std::to_string(itemID) + " for slot " +
                                         std::to_string(index) + " ignored: out of range");
            continue;
        }
        // Fetched again on each pass because activating an item may change the slots.
        const Slots* slots = GetSlots(local);
        if (slots == nullptr) {
            return;
        }
        const ItemPtr& current = (*slots)[i];
        // Both id and level must match to skip the slot: item 4 held at level 0 goes on when the
        // shop has reached level 1, and is skipped when it has not. Empty slots are made at level
        // 0, so they too go on once the shop level is higher.
        if (current->GetID() == itemID && current->GetUpgrade() == currentUpgrade) {
            continue;
        }
        ActivateItem(local, itemID, currentUpgrade, index);
        DispatchItemActivation(itemID, index);
    }
}

// Puts an item in a slot in one of three ways: the same id is upgraded in place, -1 empties the
// slot, and another id ends the old item and starts a new one. It sends no record, which is why
// both the local choice and the replay can use it.
void Player_Items::ActivateItem(PLAYER_ID _owner, int32_t itemID, int32_t upgrade, int32_t index) {
    Slots* slots = SlotsOf(_owner);
    if (slots == nullptr || !IsSlot(index) || !IsItemOrNone(itemID)) {
        core::Log::Warning(kLog, "item " + std::to_string(itemID) + " for slot " +
                                     std::to_string(index) + " of side " +
                                     std::to_string(static_cast<int32_t>(_owner)) +
                                     " not activated: out of range");
        return;
    }
    // Held by value so that the old item lives through its own ending even if its slot is
    // overwritten meanwhile.
    const ItemPtr current = (*slots)[static_cast<size_t>(index)];
    if (current->GetID() == itemID) {
        // The item object and its stat handles are kept and only their amounts change, so whatever
        // the item has built up during play is not restarted.
        UpdateCaractAlteration(_owner, itemID, upgrade);
        current->OnUpgrade(upgrade);
        return;
    }
    if (current->GetID() >= 0) {
        // Ended before the new item starts, so the heroes do not carry the stat changes of both at
        // once. An empty slot has nothing to end.
        DesactivateItem(_owner, current, index);
    }
    if (itemID == -1) {
        (*slots)[static_cast<size_t>(index)] = std::make_shared<ItemBase>(-1, _owner, 0);
        return;
    }
    if (Analytics_Manager* analytics = Analytics_Manager::instance.get()) {
        const char* key = index == 0   ? "id_item_fight"
                          : index == 1 ? "id_item_push"
                                       : "id_item_defense";
        analytics->SetAnalyticsSceneObjects(_owner, key, itemID, true);
        // Reported from 1, while the code counts levels from 0.
        analytics->SetAnalyticsSceneObjects(_owner, "item_upgrade", upgrade + 1, true);
    }
    ItemPtr item = CreateItem(itemID, _owner, upgrade);
    // Runs before the item enters the slot: a lookup made during this call still finds the former
    // item there.
    item->OnActivation();
    // The item may have changed the slots while it started: look them up again.
    if (Slots* now = SlotsOf(_owner)) {
        (*now)[static_cast<size_t>(index)] = item;
    }
    std::vector<std::pair<std::string, float>> alterations;
    for (const AlterationRow& row : AlterationRows(itemID)) {
        // Amounts are read for the level being activated, so level 0 of the boot, id 5, gives
        // speed by "BOOTS_SPEED_N".
        alterations.emplace_back(row.caract, ReadFloat(row.definePrefix + GdDegineSuffix(upgrade)));
    }
    AddCaractAlteration(_owner, itemID, alterations);
    core::Log::Info(kLog, "item " + std::to_string(itemID) + " level " + std::to_string(upgrade) +
                              " active in slot " + std::to_string(index) + " of side " +
                              std::to_string(static_cast<int32_t>(_owner)));
}

void Player_Items::DesactivateItem(PLAYER_ID _owner, const ItemPtr& item, int32_t) {
    if (item == nullptr) {
        return;
    }
    // The item ends first, while its heroes still have its stat changes; they are removed
    // afterwards by the item's id.
    item->OnEndActivation();
    RemoveCaractAlteration(_owner, item->GetID());
}

void Player_Items::DispatchItemActivation(int32_t itemID, int32_t index) {
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
        sync->Start_Sampler("DispatchItemActivation");
        // The null argument marks an activation: ItemReplay takes a record without arguments as a
        // slot change, and one with arguments as a message to an active item.
        sync->AddItemInfo_Sampler(static_cast<int32_t>(LocalSide()), itemID, Shop().currentUpgrade,
                                  index, nullptr);
    }
    if (PlayerControl* control = PlayerControl::Instance()) {
        control->CheckAllHeroesInactive("DispatchItemActivation", false);
    }
}

// Records something an active item did, for the same item on the other client. Level and slot are
// written as -1 because ItemReplay does not read them when arguments are present.
void Player_Items::DispatchItemArgs(PLAYER_ID _owner, int32_t itemID, RecordArgsRef _args) {
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
        sync->Start_Sampler("DispatchItemArgs");
        // An argument record always carries its object, empty or not.
        sync->AddItemInfo_Sampler(
            static_cast<int32_t>(_owner), itemID, -1, -1,
            _args != nullptr ? std::move(_args) : std::make_shared<const RecordArgs>());
    }
    if (PlayerControl* control = PlayerControl::Instance()) {
        control->CheckAllHeroesInactive("DispatchItemArgs", false);
    }
}

// Applies an item record from the other client or a stored replay. Its numbers come from outside,
// so side, id, slot and level are checked before they reach the slots, and a bad record is logged
// and dropped whole.
void Player_Items::ItemReplay(int32_t _owner, int32_t itemID, int32_t upgrade, int32_t index,
                              const RecordArgs* _args) {
    const auto side = static_cast<PLAYER_ID>(_owner);
    if (!IsSide(side) || !IsItemOrNone(itemID)) {
        core::Log::Warning(kLog, "item record of side " + std::to_string(_owner) + " and id " +
                                     std::to_string(itemID) + " dropped: out of range");
        return;
    }
    if (_args != nullptr) {
        // The arguments go to the item if that side holds it now; when no slot has the id, nothing
        // happens.
        for (const ItemPtr& item : Copy(side)) {
            if (item != nullptr && item->GetID() == itemID && itemID >= 0) {
                item->OnReceiveReplayArgs(*_args);
            }
        }
        return;
    }
    if (!IsSlot(index) || upgrade < 0 || upgrade > kMaxUpgrade) {
        core::Log::Warning(kLog, "activation record of item " + std::to_string(itemID) +
                                     " dropped: slot " + std::to_string(index) + ", level " +
                                     std::to_string(upgrade));
        return;
    }
    // A peer may only change the items of the side whose move is playing; a replay carries
    // both sides' moves.
    const Round_Manager* rounds = Round_Manager::Instance();
    const bool replay = GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::REPLAY;
    // Without a round manager the playing side is unknown, so outside a replay the record is
    // refused.
    if (!replay && (rounds == nullptr || rounds->player_turn != side)) {
        core::Log::Warning(kLog, "activation record of item " + std::to_string(itemID) +
                                     " for side " + std::to_string(_owner) +
                                     " dropped: that side's move is not playing");
        return;
    }
    // Calls ActivateItem and not ActivateItems, which would use the local side and shop level and
    // record the change anew.
    ActivateItem(side, itemID, upgrade, index);
}

// --- Stat alterations ---

void Player_Items::AddCaractAlteration(
    PLAYER_ID _owner, int32_t itemID,
    const std::vector<std::pair<std::string, float>>& alterations) {
    // Creates the item's entry if needed and empties it, so the entry exists even for an item
    // without stat rows or a match without a synchroniser.
    HeroAlterations& entry = currentHeroAlterations[_owner][itemID];
    entry.clear();
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    if (sync == nullptr) {
        return;
    }
    // The changes go to the heroes listed at this moment that belong to the side.
    for (const auto& object : sync->goHeroesList) {
        HeroScript* hero = object ? object->GetComponent<HeroScript>() : nullptr;
        if (hero == nullptr || hero->owner != _owner) {
            continue;
        }
        std::vector<CaractPtr> given;
        for (const auto& [caract, amount] : alterations) {
            given.push_back(hero->get_heroAlterationMgr().AddAlterationCaract(caract, amount, -1));
        }
        // The handles are kept beside the hero they came from, as updating and removing must go
        // through that hero's own manager.
        entry.emplace_back(engine::Ref<HeroScript>(hero), std::move(given));
    }
}

void Player_Items::UpdateCaractAlteration(PLAYER_ID _owner, int32_t itemID, int32_t upgrade) {
    const auto side = currentHeroAlterations.find(_owner);
    if (side == currentHeroAlterations.end()) {
        return;
    }
    const auto found = side->second.find(itemID);
    if (found == side->second.end()) {
        return;
    }
    const std::vector<AlterationRow>& rows = AlterationRows(itemID);
    // A hero that has gone since the activation reads as null and is passed over.
    for (const auto& [heroRef, list] : found->second) {
        HeroScript* hero = heroRef.get();
        if (hero == nullptr) {
            continue;
        }
        for (const CaractPtr& alteration : list) {
            if (alteration == nullptr) {
                continue;
            }
            for (const AlterationRow& row : rows) {
                // Handles are matched to rows by stat name, which requires an item's rows to name
                // different stats. For the foghorn, id 2, at level 1 the life handle takes
                // "WARHORN_HP_U1" and the visionRange handle "WARHORN_VISION_U1".
                if (row.caract == alteration->caract) {
                    hero->get_heroAlterationMgr().UpdateAlterationCaract(
                        alteration, ReadFloat(row.definePrefix + GdDegineSuffix(upgrade)));
                    break;
                }
            }
        }
    }
}

void Player_Items::RemoveCaractAlteration(PLAYER_ID _owner, int32_t itemID) {
    const auto side = currentHeroAlterations.find(_owner);
    if (side == currentHeroAlterations.end()) {
        return;
    }
    const auto found = side->second.find(itemID);
    if (found == side->second.end()) {
        return;
    }
    // Takes the changes back from the heroes still present. The entry stays in the table until the
    // next activation of that item empties it.
    for (const auto& [heroRef, list] : found->second) {
        if (HeroScript* hero = heroRef.get()) {
            for (const CaractPtr& alteration : list) {
                hero->get_heroAlterationMgr().RemoveAlterationCaract(alteration);
            }
        }
    }
}

// A non-null answer means the item has been activated at some time, since entries outlast the
// item; HasItemActive tells whether a slot holds it now.
const Player_Items::HeroAlterations* Player_Items::GetCaractAlterations(PLAYER_ID owner,
                                                                        int32_t itemID) const {
    const auto side = currentHeroAlterations.find(owner);
    if (side == currentHeroAlterations.end()) {
        return nullptr;
    }
    const auto found = side->second.find(itemID);
    return found != side->second.end() ? &found->second : nullptr;
}

// --- Queries ---

int32_t Player_Items::HasItemActive(PLAYER_ID _owner, int32_t itemID) const {
    const ItemBase* item = GetItemWithID(_owner, itemID);
    // Answers the level, so 0 means active at the first level: callers must compare with -1 and
    // not test for zero.
    return item != nullptr ? item->GetUpgrade() : -1;
}

ItemBase* Player_Items::GetItemWithID(PLAYER_ID _owner, int32_t _itemID) const {
    const Slots* slots = GetSlots(_owner);
    // Negative ids are refused because empty slots carry -1 and would otherwise be found as an
    // item.
    if (slots == nullptr || _itemID < 0) {
        return nullptr;
    }
    for (const ItemPtr& item : *slots) {
        if (item != nullptr && item->GetID() == _itemID) {
            // The slot keeps ownership, so the pointer is good only while an owner such as the
            // slot holds the item.
            return item.get();
        }
    }
    return nullptr;
}

std::vector<int32_t> Player_Items::GetActivateItemIDs(PLAYER_ID owner) const {
    std::vector<int32_t> ids;
    if (const Slots* slots = GetSlots(owner)) {
        for (const ItemPtr& item : *slots) {
            // Empty slots add -1 instead of being left out, which keeps position and slot number
            // equal, as the shop's choices need.
            ids.push_back(item != nullptr ? item->GetID() : -1);
        }
    }
    return ids;
}

// --- The item shop ---

const Player_Items::ShopState& Player_Items::Shop() const {
    // A side that has not used the shop reads this shared default, so a const query adds no entry
    // to the map.
    static const ShopState unopened;
    const auto found = shops_.find(LocalSide());
    return found != shops_.end() ? found->second : unopened;
}

void Player_Items::OnCloseShop(std::optional<std::vector<int32_t>> itemIDs) {
    std::vector<int32_t>& nextActiveItemIDs = Shop().nextActiveItemIDs;
    // No list at all means "keep what is active", while a list replaces any choice still pending.
    // The stored ids are applied at the next local turn.
    nextActiveItemIDs = itemIDs.has_value() ? std::move(*itemIDs) : GetActivateItemIDs(LocalSide());
    // Logs each item in the stored choice, kept ones included; the empty slots are skipped.
    for (const int32_t id : nextActiveItemIDs) {
        if (id >= 0 && id < kItemCount) {
            QGAnalytics::LogEvent("Items", AnalyticsName(id), core::Value(1), 0);
        }
    }
}

int32_t Player_Items::GetNextKeysCost() const {
    const auto n = static_cast<float>(Shop().nbOpened);
    // An S-shaped curve over the number of paid openings: L is its ceiling, k its steepness and x0
    // the opening at which half of L is reached. With L 100, k 1 and x0 2, for example, opening
    // count 0 costs 12, count 2 costs 50 and count 3 costs 74, fractions being rounded up. With L
    // 0 the shop is free.
    const float price = static_cast<float>(L) / (1.0f + std::exp(-k * (n - x0)));
    return static_cast<int32_t>(std::ceil(price));
}

// Raises the shop by one level and shows its graphics. The answer tells whether a further level
// remains, not whether this call raised it: the call that reaches the top answers false, as does
// one made there. Nothing is paid here; ItemShop takes the gold beforehand.
bool Player_Items::UpgradeShop() {
    int32_t& currentUpgrade = Shop().currentUpgrade;
    if (currentUpgrade >= kMaxUpgrade) {
        return false;
    }
    ++currentUpgrade;
    if (currentUpgrade == 1) {
        ShowShopLevel(graphicShopItemLevel2.get(), graphicShopProgressLevel2.get());
    } else if (currentUpgrade == 2) {
        ShowShopLevel(graphicShopItemLevel3.get(), graphicShopProgressLevel3.get());
    }
    return currentUpgrade < kMaxUpgrade;
}

void Player_Items::ShowShopLevel(engine::GameObject* item, engine::GameObject* progress) {
    if (item != nullptr) {
        if (auto particles = Particles_Manager::Instance()) {
            // A missing effect never stops the level from rising.
            try {
                particles->SpawnParticle(Particles_Manager::PARTICLE_SHOP_LVL_UP,
                                         item->transform()->position());
            } catch (const std::exception& e) {
                core::Log::Warning(kLog, std::string("no shop level effect: ") + e.what());
            }
        }
        // Outside the try block, so the graphic appears whether or not the effect could be
        // spawned.
        item->SetActive(true);
    }
    if (progress != nullptr) {
        progress->SetActive(true);
    }
}

int32_t Player_Items::GetNextUpgradeCost() const {
    const int32_t currentUpgrade = Shop().currentUpgrade;
    // The 0 past the second price means there is nothing left to buy, not a free level, so a buyer
    // has to check the level first.
    return currentUpgrade == 0 ? upgradeCost1 : currentUpgrade == 1 ? upgradeCost2 : 0;
}

int32_t Player_Items::GetTotalRemainingUpgradeCost() const {
    const int32_t currentUpgrade = Shop().currentUpgrade;
    if (currentUpgrade <= 0) {
        // From level 0 both prices are still to pay; from level 1 only the second remains.
        return upgradeCost1 + upgradeCost2;
    }
    return currentUpgrade == 1 ? upgradeCost2 : 0;
}

std::optional<std::string> Player_Items::GetItemDescritpion(int32_t itemID) const {
    // The per-turn items have texts of their own: the item catalogue holds the deck powers,
    // whose client ids run over the same small numbers.
    static const std::array<const char*, kItemCount> descriptions = {
        "Your heroes carry whirlwinds; merged whirlwinds strike the first enemy hero they touch.",
        "A hero of yours that succeeds its quick-time event turns into a mummy that withstands "
        "enemy hits; bandages join your mummies and hurt the enemies that cross them.",
        "The auras of your heroes join into a chain that weakens the enemy heroes standing in it.",
        "Your heroes turn the distance they roll into attack and life.",
        "A hero of yours that kills an enemy hero wears a ram and strikes buildings twice.",
        "Your heroes keep their speed as they bounce; a kill quickens the killer's recall.",
        "Each of your towers and portals takes the sturdiest of your heroes near it as its "
        "protector, who takes the blows aimed at it.",
        "Your towers drop bombs around them in place of a shot.",
        "Your towers fire a salvo of missiles at an enemy hero in place of a shot.",
    };
    if (itemID < 0 || itemID >= kItemCount) {
        return std::nullopt;
    }
    // Built from the item's name and then put in capitals: id 8 gives "_TXT_ITEM_DESC_MISSILE".
    std::string key = "_TXT_ITEM_DESC_" + AnalyticsName(itemID);
    for (char& c : key) {
        // The cast to unsigned char is required, since toupper is undefined for negative values
        // and char may be signed.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return TextManager::Tr(key, descriptions[static_cast<size_t>(itemID)]);
}

void Player_Items::Register() {
    // The graphics are bound by these names, so renaming a field must leave its text unchanged for
    // existing scenes to fill it.
    engine::ComponentRegistry::Register<Player_Items>("Player_Items")
        .Member("graphicShopItemLevel1", &Player_Items::graphicShopItemLevel1)
        .Member("graphicShopItemLevel2", &Player_Items::graphicShopItemLevel2)
        .Member("graphicShopItemLevel3", &Player_Items::graphicShopItemLevel3)
        .Member("graphicShopProgressLevel1", &Player_Items::graphicShopProgressLevel1)
        .Member("graphicShopProgressLevel2", &Player_Items::graphicShopProgressLevel2)
        .Member("graphicShopProgressLevel3", &Player_Items::graphicShopProgressLevel3);
}
