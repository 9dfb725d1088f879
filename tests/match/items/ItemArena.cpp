/*
 * Gives item tests known amounts, observable hooks and playback of item records. SetUp saves the
 * shared item factories and fills the defines; a test may then swap in journal items, whose hooks
 * all append to the fixture's one journal. TearDown puts the factories back, so the swap lasts for
 * one test.
 */
#include "match/items/ItemArena.h"

#include <algorithm>
#include <utility>

#include "app/bus/Messenger.h"
#include "data/GDDefines.h"
#include "match/heroes/HeroScript.h"
#include "match/items/slots/ItemMissile.h"
#include "match/session/MatchEvents.h"
#include "match/session/Round_Manager.h"

namespace matchtest {

namespace {
void Define(const std::string& key, const char* type, core::Value value) {
    GDDefines::instance().AddValue(
        key, core::Value::Table({{"type", type}, {"value", std::move(value)}}));
}

// Each prefix gets its own amounts, 1 + its rank per level step, so that a swapped prefix or
// level shows.
const std::vector<std::string>& Prefixes() {
    // The order is part of the data: a prefix's place sets its amounts, so inserting one in the
    // middle shifts all that follow.
    static const std::vector<std::string> prefixes = {
        "LIGHTNING_BOLT_ATTACK", "MUMMY_ATTACK", "WARHORN_HP", "WARHORN_VISION",
        "CLOAK_HEALTH",          "RAM_HEALTH",   "RAM_SPEED",  "BOOTS_SPEED",
        "CATALYST_HEALTH"};
    return prefixes;
}
}  // namespace

// The last part is the item's owner, not the hero's side: item 3 with owner value 1 notes
// "3:OnMove:1".
void JournalItem::Note(const std::string& hook) {
    journal_->push_back(std::to_string(id) + ":" + hook + ":" +
                        std::to_string(static_cast<int32_t>(owner)));
}

void JournalItem::OnUpgrade(int32_t level) {
    ItemBase::OnUpgrade(level);
    Note("OnUpgrade" + std::to_string(level));
}

void JournalItem::OnHeroesCollideReplay(HeroScript* a, HeroScript* b) {
    (void)b;
    // Only the first hero is written, with -1 standing for null.
    Note("OnHeroesCollideReplay" + std::to_string(a != nullptr ? a->uniqueID : -1));
}

HeroScript* JournalItem::OnHitTower(TowerScript*, HeroScript*) {
    Note("OnHitTower");
    return answer;
}

HeroScript* JournalItem::OnHitCore(CoreScript*, HeroScript*) {
    Note("OnHitCore");
    return answer;
}

float ItemFixture::Amount(const std::string& prefix, int32_t level) {
    const auto& all = Prefixes();
    // A prefix that is not listed gets rank 9, hence 100 plus the level, which matches no define
    // set here. CLOAK_HEALTH has rank 4, so level 2 gives 5 x 10 + 2 = 52.
    const auto rank = static_cast<float>(std::find(all.begin(), all.end(), prefix) - all.begin());
    return (1.0f + rank) * 10.0f + static_cast<float>(level);
}

void ItemFixture::SetUp() {
    PowerFixture::SetUp();
    // Must happen before any test calls UseJournalItems, or the journal factories would be saved
    // as the originals.
    saved_ = Player_Items::Factories();
    Define("ITEMS_KEYS_COST_FORMULA_VARS", GDDefines::DEFINE_TYPE_JSON_ARRAY,
           core::Value::List({100, 0.5, 3.0}));
    Define("ITEMS_UPGRADE_COST_1", GDDefines::DEFINE_TYPE_INTEGER, "10");
    Define("ITEMS_UPGRADE_COST_2", GDDefines::DEFINE_TYPE_INTEGER, "25");
    for (const std::string& prefix : Prefixes()) {
        for (int32_t level = 0; level <= 2; ++level) {
            Define(prefix + Player_Items::GdDegineSuffix(level), GDDefines::DEFINE_TYPE_FLOAT,
                   std::to_string(Amount(prefix, level)));
        }
    }
    players.item = [](const MoveRecordFormat::ItemInfo& r) {
        // Looked up for each record instead of being captured, so playback reaches the slots that
        // exist at that moment; with none, the record is skipped.
        if (Player_Items* slots = Player_Items::get_Instance()) {
            slots->ItemReplay(r.owner, r.idItem, r.upgrade, r.index, r.args.get());
        }
    };
}

void ItemFixture::TearDown() {
    // The journal factories hold a pointer to this fixture, which would dangle in later tests if
    // they stayed.
    Player_Items::Factories() = saved_;
    PowerFixture::TearDown();
}

void ItemFixture::PrepareClient() {
    PowerFixture::PrepareClient();
    Frames(1);  // the pool starts
    ItemMissileEntity::EnsureIndexedPool();
    Frames(1);  // the pool files them at the end of the frame
}

Player_Items& ItemFixture::items() const {
    // Valid only while a Player_Items instance exists.
    return *Player_Items::get_Instance();
}

void ItemFixture::UseJournalItems() {
    for (int32_t id = 0; id < Player_Items::kItemCount; ++id) {
        Player_Items::Factories()[static_cast<size_t>(id)] =
            [this, id](GameConstants::PLAYER_ID owner, int32_t upgrade) {
                return std::make_shared<JournalItem>(id, owner, upgrade, &journal);
            };
    }
}

JournalItem* ItemFixture::Journal(PLAYER_ID side, int32_t id) const {
    return dynamic_cast<JournalItem*>(items().GetItemWithID(side, id));
}

void ItemFixture::StartTurnOf(PLAYER_ID side) {
    rounds().player_turn = side;
    // Sent after the turn is set, so listeners already read the new side. The counter starts at 1
    // and is raised first, so the first broadcast carries 2.
    Messenger::Broadcast(MatchEvents::ON_END_SWITCH_TURN, ++itemRound_);
}

std::vector<MoveRecordFormat::ItemInfo> ItemFixture::ItemRecords(
    const std::vector<MoveMessage>& moves) {
    std::vector<MoveRecordFormat::ItemInfo> all;
    for (const MoveMessage& move : moves) {
        all.insert(all.end(), move.items.begin(), move.items.end());
    }
    return all;
}

}  // namespace matchtest
