// The deck powers as the shipped game plays them: the cards of content/items.json, the starter
// deck of content/starter.json, and the arena of assets/scenes/Game.json with its towers' mines
// containers and its switchable boosters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/StartupSections.h"
#include "core/Value.h"
#include "data/EntityItemDatas.h"
#include "engine/scene/Assets.h"
#include "match/api/MatchEntry.h"
#include "match/arena/MapEventHooks.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/control/ScriptedInput.h"
#include "match/control/SpwanScript.h"
#include "match/control/hud/ItemInfo_Manager.h"
#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Classes.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/powers/Entity_BountyKill.h"
#include "match/items/powers/Entity_LightningChains.h"
#include "match/items/powers/Entity_Mines.h"
#include "match/items/powers/PlayerSpell_PathwaySwitch.h"
#include "match/modes/LocalMatch.h"
#include "match/session/Resources_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchArena.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using Manager = GamePlayEntity_Manager;

const content::GameContent& Shipped() {
    static const content::GameContent game =
        content::LoadContent(engine::Assets::SourceDir() / "content");
    return game;
}

// The shipped card catalogue, loaded as the start-up download loads it.
void LoadShippedCards() {
    const core::Value sections = content::StartupSections(Shipped());
    EntityItemDatas::instance().ResetTable();
    EntityItemDatas::instance().LoadExternal(sections.AsTable()->Get("items"));
}

std::shared_ptr<EntityItemDatas::ItemData> CardOf(int32_t powerId) {
    for (const auto& card : *EntityItemDatas::instance().GetItems()) {
        if (card->client_id == powerId) {
            return card;
        }
    }
    return nullptr;
}

ItemInfo_Manager::ItemInfo Info(int32_t powerId, int32_t tier) {
    ItemInfo_Manager::ItemInfo info;
    info.InitFromItemData(CardOf(powerId), tier);
    return info;
}

// The starter deck's slots: slot -> {card id, cost category}.
std::map<int32_t, std::pair<int32_t, int32_t>> StarterItemDeck() {
    std::map<int32_t, std::pair<int32_t, int32_t>> slots;
    for (const core::Value& e : *Shipped().starter.AsTable()->Get("item_deck").AsList()) {
        const core::Table& t = *e.AsTable();
        slots[t.Get("id_slot").ToInt32()] = {t.Get("id_item").ToInt32(),
                                             t.Get("cost_category").ToInt32()};
    }
    return slots;
}

class ShippedCardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterMatchComponents();
        LoadShippedCards();
    }
};

// Every power with a class has one card, whose id is 200 + the power's id; every tier of it
// builds that power at that tier, with the card's cost, and its cost is one of the starter
// deck's cost categories, so the card can take a slot of any account's deck.
TEST_F(ShippedCardsTest, EveryPowerWithAClassHasACardThatBuildsItAtEveryTier) {
    std::set<int32_t> categories;
    for (const auto& [slot, card] : StarterItemDeck()) {
        categories.insert(card.second);
    }
    int32_t classes = 0;
    for (size_t id = 1; id < GamePlayEntity_Classes::kSize; ++id) {
        const auto& factory = GamePlayEntity_Classes::Table()[id];
        const auto card = CardOf(static_cast<int32_t>(id));
        if (!factory) {
            EXPECT_EQ(card, nullptr) << "a card of power " << id << ", which has no class";
            continue;
        }
        ++classes;
        ASSERT_NE(card, nullptr) << "no card of power " << id;
        EXPECT_EQ(card->id, 200 + static_cast<int32_t>(id));
        EXPECT_EQ(categories.count(card->cost), 1u) << card->slug.value_or("");
        for (int32_t tier = 1; tier <= card->GetMaxTier(); ++tier) {
            const ItemInfo_Manager::ItemInfo info = Info(static_cast<int32_t>(id), tier);
            const auto power = factory(info, PLAYER_ID::PLAYER_1);
            ASSERT_NE(power, nullptr);
            EXPECT_EQ(power->Get_clientID(), static_cast<int32_t>(id));
            EXPECT_EQ(power->Get_goldCost(), card->cost);
            EXPECT_EQ(power->Get_entityLevel(), tier);
            EXPECT_EQ(power->Get_imageName(), card->image_name.value_or(""));
            // A card that carries tier extras carries them at every tier.
            if (!Info(static_cast<int32_t>(id), 1).tierJsonExtras.empty()) {
                EXPECT_TRUE(GamePlay_Entity::ReadExtraArg(info.tierJsonExtras, 0).has_value())
                    << card->slug.value_or("") << " tier " << tier;
            }
        }
    }
    EXPECT_EQ(classes, 18);
}

// The starter deck fills the in-match shop's four cost slots: one power per slot, each of the
// slot's cost, four different costs.
TEST_F(ShippedCardsTest, TheStarterDeckFillsTheShopsFourCostSlots) {
    const auto slots = StarterItemDeck();
    ASSERT_EQ(slots.size(), 4u);
    std::set<int32_t> costs;
    for (const auto& [slot, card] : slots) {
        const auto data = EntityItemDatas::instance().GetItem(card.first);
        ASSERT_NE(data, nullptr) << "slot " << slot;
        EXPECT_NE(GamePlayEntity_Classes::Table()[static_cast<size_t>(data->client_id)], nullptr);
        EXPECT_EQ(data->cost, card.second) << "slot " << slot;
        costs.insert(data->cost);
    }
    EXPECT_EQ(costs.size(), 4u);
}

// The numbers a first-tier card gives its power, read from the card's extras.
TEST_F(ShippedCardsTest, AFirstTierCardGivesItsPowerItsNumbers) {
    const struct {
        int32_t power;
        int32_t shown;  // what the shop's card shows before activation, or the number read
    } cases[] = {
        {Manager::ENTITY_ENERGY_RECOVERY, 2},  // extra moves
        {Manager::ENTITY_TELEPORTATION, 1},    // recalls to the base
        {Manager::ENTITY_RESURRECTION, 1},     // heroes saved
        {Manager::ENTITY_PIERCING_HIT, 2},     // extra hits
        {Manager::ENTITY_HEAL, 1},
    };
    for (const auto& c : cases) {
        const auto power = GamePlayEntity_Classes::Table()[static_cast<size_t>(c.power)](
            Info(c.power, 1), PLAYER_ID::PLAYER_1);
        EXPECT_EQ(power->Get_DurationMaxValue(), c.shown) << c.power;
    }
    const auto bounty = GamePlayEntity_Classes::Table()[Manager::ENTITY_BOUNTY_KILL](
        Info(Manager::ENTITY_BOUNTY_KILL, 1), PLAYER_ID::PLAYER_1);
    EXPECT_EQ(dynamic_cast<Entity_BountyKill&>(*bounty).ExtraGoldPerKill, 5);
    const auto chains = GamePlayEntity_Classes::Table()[Manager::ENTITY_CHAIN_LIGHTNING](
        Info(Manager::ENTITY_CHAIN_LIGHTNING, 1), PLAYER_ID::PLAYER_1);
    EXPECT_EQ(dynamic_cast<Entity_LightningChains&>(*chains).damage, 10);
}

// The shipped arena with both decks of shipped cards.
class ShippedPowersArenaTest : public matchtest::MatchFixture {
protected:
    void StartWith(const std::vector<std::pair<int32_t, int32_t>>& side1Cards) {
        LoadShippedCards();
        // The shipped defines the fixture's table lacks (the kill's gold among them).
        LocalMatch::LoadHeroCatalogue();
        ItemInfo_Manager& cards = ItemInfo_Manager::instance();
        cards.Clear();
        for (const auto& [power, tier] : side1Cards) {
            cards.player1ItemsInfo.emplace(static_cast<int32_t>(cards.player1ItemsInfo.size()),
                                           Info(power, tier));
        }
        LoadArena();
    }
    void TearDown() override {
        ItemInfo_Manager::instance().Clear();
        MatchFixture::TearDown();
    }
    Manager& manager() const { return *Manager::Get_Instance(); }
};

// The mines power drops its salvo on the drop points of every shipped tower and portal: a
// second-tier card drops two bombs a salvo, on the first points of the tower's container.
TEST_F(ShippedPowersArenaTest, MinesDropTheirSalvoOnEveryShippedTowersContainer) {
    StartWith({{Manager::ENTITY_MINES, 2}});
    manager().ActivateEntity(PLAYER_ID::PLAYER_1, Manager::ENTITY_MINES, true);
    auto* mines = dynamic_cast<Entity_Mines*>(
        manager().get_ActiveEntityWithID(Manager::ENTITY_MINES, PLAYER_ID::PLAYER_1));
    ASSERT_NE(mines, nullptr);
    EXPECT_EQ(mines->get_nbMines(), 2);
    int32_t towers = 0;
    for (const auto& tower : control().towerList) {
        ASSERT_NE(tower->MinesContainer.get(), nullptr) << tower->name();
        EXPECT_EQ(mines->ShootBombs(tower.get()), 2) << tower->name();
        ++towers;
    }
    EXPECT_EQ(towers, 8);
}

// The redirection power finds the arena's two switchable boosters, turns them by half a turn
// and turns a booster back after the card's one contact.
TEST_F(ShippedPowersArenaTest, RedirectionTurnsTheArenasSwitchableBoosters) {
    StartWith({{Manager::ENTITY_REDIRECTION, 1}});
    GamePlay_Entity* power =
        manager().get_AvailableEntityWithID(Manager::ENTITY_REDIRECTION, PLAYER_ID::PLAYER_1);
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->Get_DurationMaxValue(), 2);
    std::vector<engine::GameObject*> boosters;
    std::vector<float> before;
    for (const char* name : {"BoostBumper_Switch_0", "BoostBumper_Switch_1"}) {
        engine::GameObject* booster = engine::GameObject::Find(name);
        ASSERT_NE(booster, nullptr) << name;
        ASSERT_NE(booster->GetComponent<PlayerSpell_PathwaySwitch>(), nullptr) << name;
        boosters.push_back(booster);
        before.push_back(booster->transform()->eulerAngles().z);
    }
    manager().ActivateEntity(PLAYER_ID::PLAYER_1, Manager::ENTITY_REDIRECTION, true);
    for (size_t i = 0; i < boosters.size(); ++i) {
        const float turned =
            std::fmod(boosters[i]->transform()->eulerAngles().z - before[i] + 720.0f, 360.0f);
        EXPECT_NEAR(turned, 180.0f, 0.01f) << boosters[i]->name();
    }
    manager().OnHeroCollideBooster(&hero(0), boosters[0]);
    EXPECT_EQ(power->Get_DurationMaxValue(), 1);
    // The bumpers tell the powers through the arena's hooks, which the manager answers.
    MapEventHooks::Current().OnHeroCollideBooster(hero(0), boosters[1]);
    EXPECT_FALSE(
        manager().HasEntityActive_WithOwner(Manager::ENTITY_REDIRECTION, PLAYER_ID::PLAYER_1));
}

// A kill by a side whose bounty power is active pays the kill's gold and the card's gold per
// kill on top.
TEST_F(ShippedPowersArenaTest, ABountyKillPaysItsGoldPerKillOnTopOfTheKillsGold) {
    StartWith({{Manager::ENTITY_BOUNTY_KILL, 1}});
    rounds().OnSwitchTurn(PLAYER_ID::PLAYER_1, 0.0f, 0, -1);
    for (int i = 0; i < 60 && !rounds().isPlaying; ++i) {
        Frames(1);
    }
    ASSERT_TRUE(rounds().isPlaying);
    matchtest::RunUntilMoveSent();
    Resources_Manager& gold = *Resources_Manager::instance;
    const int32_t perKill = gold.GetNbGold("BASE_HERO_KILL");
    const auto killOne = [&](int32_t victim) {
        const int32_t start = gold.GetResourceCounter(GameConstants::RESOURCE_GOLD);
        hero(victim).LoseHP(100000, &hero(0), nullptr, 1);
        // The reward is paid as the death's picture ends.
        hero(victim).EndOfDeathAnimation();
        return gold.GetResourceCounter(GameConstants::RESOURCE_GOLD) - start;
    };
    EXPECT_EQ(killOne(4), perKill);
    manager().ActivateEntity(PLAYER_ID::PLAYER_1, Manager::ENTITY_BOUNTY_KILL, true);
    EXPECT_EQ(killOne(5), perKill + 5);
}

// The teleportation card opens the side's base spawn points to its recalls: before it a tap
// on the hero and then on a base point recalls nothing; with it active the same taps send the
// hero there once the recall's time has run, and the card's one recall closes the base again.
TEST_F(ShippedPowersArenaTest, TeleportationOpensTheBaseSpawnPointsForTheCardsRecalls) {
    StartWith({{Manager::ENTITY_TELEPORTATION, 1}});
    rounds().OnSwitchTurn(PLAYER_ID::PLAYER_1, 0.0f, 0, -1);
    for (int i = 0; i < 60 && !rounds().isPlaying; ++i) {
        Frames(1);
    }
    ASSERT_TRUE(rounds().isPlaying);
    matchtest::RunUntilMoveSent();
    ASSERT_FALSE(control().player1Spwaners.empty());
    engine::Transform* parent = control().player1Spwaners[0]->transform()->parent();
    ASSERT_NE(parent, nullptr);
    SpwanScript* base = parent->gameObject()->GetComponent<SpwanScript>();
    ASSERT_NE(base, nullptr);
    ASSERT_TRUE(base->isBaseSpawner);
    EXPECT_FALSE(ScriptedInput::ScriptedRecall(0, *base));
    EXPECT_FALSE(control().IsRecallUnderWay());

    manager().ActivateEntity(PLAYER_ID::PLAYER_1, Manager::ENTITY_TELEPORTATION, true);
    ASSERT_TRUE(ScriptedInput::ScriptedRecall(0, *base));
    for (int i = 0; i < 240 && control().IsRecallUnderWay(); ++i) {
        Frames(1);
    }
    EXPECT_FALSE(control().IsRecallUnderWay());
    const core::Vector3 at = hero(0).transform()->position();
    const core::Vector3 point = base->transform()->position();
    EXPECT_NEAR(at.x, point.x, 5.0f);
    EXPECT_NEAR(at.y, point.y, 5.0f);
    EXPECT_FALSE(
        manager().HasEntityActive_WithOwner(Manager::ENTITY_TELEPORTATION, PLAYER_ID::PLAYER_1));
    EXPECT_FALSE(base->AcceptsRecallOf(hero(1)));
}

}  // namespace
