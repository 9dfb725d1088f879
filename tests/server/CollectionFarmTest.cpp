/*
 * Checks card upgrades, hero skill unlocks and the farm's monsters and bushes against a small rule
 * set defined in Configure, whose numbers the expected balances are derived from. The tests send
 * gateway commands as a player, then read the players and collection tables to confirm what was
 * really spent, granted or left alone. Grant and AddHeroStats put cards and hero figures into the
 * storage directly, since these are preconditions and not what is being tested. Respawn and
 * regrowth depend on the fixture's clock, so the order of the Advance calls matters.
 */
#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "server/storage/LobbyStore.h"

namespace {

using servertest::Args;
using servertest::ServerFixture;
using servertest::WireReply;

// The ids also appear as text in the expected error messages, such as "Entity not owned: 101", so
// changing them means changing those strings.
constexpr int32_t kHero = 101;
constexpr int32_t kItem = 201;

class CollectionFarmTest : public ServerFixture {
protected:
    void Configure(server::ServerOptions& options) override {
        server::GameRules rules = server::GameRules::Defaults();
        // Each tier entry holds the tier, the copies it takes and the gold it costs: tier 2 needs
        // 5 copies and 100 gold, tier 3 needs 10 and 450.
        server::EntityRule hero{kHero, true, {{1, 0, 0}, {2, 5, 100}, {3, 10, 450}}};
        // The first skill is reached by distance (1000) and the second by tower hits (10), as the
        // unlock test shows.
        hero.spell1Unlock = 1000;
        hero.spell2Unlock = 10;
        hero.spell2Id = 7;
        rules.SetEntity(hero);
        // With a single tier, this card is at its maximum from the start.
        rules.SetEntity({kItem, false, {{1, 0, 0}}});
        // Monster 7 has 2 life and returns after 60 seconds. The first list is paid for a hit (1
        // soft currency), the second for the kill (2 hard currency and 30 xp).
        rules.SetMonsters(
            {{7, 2, 60,
              core::Value::List({core::Value::Table(
                  {{"type", "currency"}, {"currency_name", "soft"}, {"nb_coins", 1}})}),
              core::Value::List(
                  {core::Value::Table(
                       {{"type", "currency"}, {"currency_name", "hard"}, {"nb_coins", 2}}),
                   core::Value::Table({{"type", "xp"}, {"nb_xp", 30}})})}});
        rules.SetBushes(
            {{3, 300,
              core::Value::List({core::Value::Table(
                  {{"type", "currency"}, {"currency_name", "soft"}, {"nb_coins", 5}})})}});
        // Ripe loot can be taken for 100 seconds; with the 300 seconds of growth, an untouched
        // bush repeats every 400 seconds.
        rules.bushLootSeconds = 100;
        options.rules = rules;
    }
    void Grant(const Account& who, int32_t entity, int32_t quantity) {
        Store([&](server::Storage& s) { s.collection().Grant(who.id, entity, quantity); });
    }
    // The column name is pasted into the SQL text, so it has to be a real column of players; Card
    // does the same for collection.
    int64_t Column(const std::string& column, const Account& who) {
        return Scalar("SELECT " + column + " FROM players WHERE id = " + std::to_string(who.id));
    }
    int64_t Card(const std::string& column, const Account& who, int32_t entity) {
        return Scalar("SELECT " + column + " FROM collection WHERE player_id = " +
                      std::to_string(who.id) + " AND entity_id = " + std::to_string(entity));
    }
};

TEST_F(CollectionFarmTest, UpgradesACardWithItsCopiesAndGold) {
    const Account alice = NewAccount("alice");  // starts with the rules' 500 gold
    auto upgrade = [&](int32_t entity) {
        return Call(alice, "PlayerEntityCollectionGateway", "incrementEntityTier",
                    Args({{"entity_id", entity}}));
    };
    EXPECT_EQ(upgrade(999).Errors(), std::vector<std::string>{"Unknown entity: 999"});
    EXPECT_EQ(upgrade(kHero).Errors(), std::vector<std::string>{"Entity not owned: 101"});
    // Four copies are one short of the 5 that tier 2 takes. Three more make 7, so the upgrade
    // leaves 7 - 5 = 2, and the 500 gold become 400.
    Grant(alice, kHero, 4);
    EXPECT_EQ(upgrade(kHero).Errors(), std::vector<std::string>{"Not enough cards"});
    Grant(alice, kHero, 3);

    const WireReply done = upgrade(kHero);
    ASSERT_TRUE(done.Errors().empty());
    EXPECT_EQ(done.Data()->Get("tier"), core::Value(2));
    EXPECT_EQ(done.Data()->Get("quantity"), core::Value(2));
    EXPECT_EQ(Card("tier", alice, kHero), 2);
    EXPECT_EQ(Card("quantity", alice, kHero), 2);
    EXPECT_EQ(Column("soft_currency", alice), 400);
    // The reply also carries the player's new balance, which must agree with the stored one.
    const core::Value player = done.Section("player");
    ASSERT_TRUE(player.IsTable());
    EXPECT_EQ(player.AsTable()->Get("properties").AsTable()->Get("soft_currency"),
              core::Value(400));

    // Copies are now plentiful (2 + 20 = 22, with 10 needed), so the 400 gold against a price of
    // 450 is the one thing missing.
    Grant(alice, kHero, 20);
    EXPECT_EQ(upgrade(kHero).Errors(), std::vector<std::string>{"Not enough gold"});
    EXPECT_EQ(Card("quantity", alice, kHero), 22);  // nothing spent on a refusal
    Store([&](server::Storage& s) { s.players().ChangeCurrencies(alice.id, 1000, 0); });
    EXPECT_TRUE(upgrade(kHero).Errors().empty());
    EXPECT_EQ(upgrade(kHero).Errors(), std::vector<std::string>{"Maximum tier reached"});
    Grant(alice, kItem, 1);
    EXPECT_EQ(upgrade(kItem).Errors(), std::vector<std::string>{"Maximum tier reached"});
}

TEST_F(CollectionFarmTest, MarksOnlyOwnedCardsAsSeenAndUnlocksOwnedHeroes) {
    const Account alice = NewAccount("alice");
    const Account bob = NewAccount("bob");
    Grant(alice, kHero, 1);
    Grant(alice, kItem, 1);
    // Alice owns this card and bob does not: ownership is judged for the caller, not for whether
    // the card exists in some collection.
    EXPECT_EQ(
        Call(bob, "PlayerEntityCollectionGateway", "setEntityAsSeen", Args({{"entity_id", kHero}}))
            .Errors(),
        std::vector<std::string>{"Entity not owned: 101"});
    Ok(alice, "PlayerEntityCollectionGateway", "setEntityAsSeen", Args({{"entity_id", kHero}}));
    EXPECT_EQ(Card("seen", alice, kHero), 1);
    // The item is owned but is no hero, hence "Hero not owned". It shares the request with a valid
    // hero to show that one bad id refuses the whole list.
    EXPECT_EQ(Call(alice, "PlayerGateway", "unlockHeroSkills",
                   Args({{"hero_ids", core::Value::List({kItem, kHero})}}))
                  .Errors(),
              std::vector<std::string>{"Hero not owned: 201"});
    EXPECT_EQ(Card("skills_unlocked", alice, kHero), 0);  // the whole command was undone
}

TEST_F(CollectionFarmTest, UnlocksOnlyTheSkillsTheStoredFiguresReach) {
    const Account alice = NewAccount("alice");
    Grant(alice, kHero, 1);
    const auto unlock = [&] {
        return Call(alice, "PlayerGateway", "unlockHeroSkills",
                    Args({{"hero_ids", core::Value::List({kHero})}}));
    };
    // The amounts are added to the stored figures, so a test passes increments and not totals.
    const auto add = [&](int32_t distance, int32_t towerHit) {
        Store([&](server::Storage& s) {
            server::LobbyStore(s.database()).AddHeroStats(alice.id, kHero, distance, towerHit);
        });
    };
    EXPECT_EQ(unlock().Errors(), std::vector<std::string>{"Skill not reached: 101"});
    struct Step {
        int32_t distance, towerHit, expected;
    };
    // The figures add up; the second skill's figure unlocks both; nothing is ever taken back.
    for (const Step& step : {Step{999, 0, 0}, Step{1, 0, 1}, Step{0, 9, 1}, Step{0, 1, 2}}) {
        add(step.distance, step.towerHit);
        if (step.expected > 0) {
            EXPECT_TRUE(unlock().Errors().empty());
        }
        EXPECT_EQ(Card("skills_unlocked", alice, kHero), step.expected);
    }
    const Account bob = NewAccount("bob");
    Grant(bob, kHero, 1);
    Store([&](server::Storage& s) {
        // A negative distance must not lower the total, which stays 0. Ten tower hits alone then
        // give both skills, although the first skill's distance was not covered.
        server::LobbyStore(s.database()).AddHeroStats(bob.id, kHero, -5, 10);
    });
    EXPECT_TRUE(Call(bob, "PlayerGateway", "unlockHeroSkills",
                     Args({{"hero_ids", core::Value::List({kHero})}}))
                    .Errors()
                    .empty());
    EXPECT_EQ(Card("skills_unlocked", bob, kHero), 2);
    EXPECT_EQ(Scalar("SELECT distance FROM hero_stats WHERE player_id = " + std::to_string(bob.id)),
              0);
}

TEST_F(CollectionFarmTest, MonstersDieRewardAndRespawn) {
    const Account alice = NewAccount("alice");
    // Returns a copy of the instance table, so a result kept in a variable stays as it was while
    // later commands change the monster.
    auto monster = [&]() {
        auto data = Ok(alice, "FarmGateway", "getMonsterInstance", Args({{"monster_type_id", 7}}));
        return *data->Get("monster").AsTable()->Get("FarmSpawnableInstance").AsTable();
    };
    auto hit = [&]() {
        return Call(alice, "FarmGateway", "hitMonster", Args({{"monster_type_id", 7}}));
    };
    EXPECT_EQ(monster().Get("life"), core::Value(2));
    EXPECT_EQ(monster().Get("type_id"), core::Value(7));
    EXPECT_EQ(Call(alice, "FarmGateway", "hitMonster", Args({{"monster_type_id", 8}})).Errors(),
              std::vector<std::string>{"Unknown monster type"});

    EXPECT_TRUE(hit().Errors().empty());
    // The starting 500 plus 1 for the hit.
    EXPECT_EQ(Column("soft_currency", alice), 501);
    clock().Advance(5);
    EXPECT_TRUE(hit().Errors().empty());  // the killing tap
    EXPECT_EQ(Column("hard_currency", alice), 22);
    EXPECT_EQ(Column("xp", alice), 30);
    const auto dead = monster();
    EXPECT_EQ(dead.Get("life"), core::Value(0));
    // The kill is stamped with the time of the second hit, 5 seconds after the start, and the
    // respawn counts from there, not from the first hit.
    EXPECT_EQ(dead.Get("last_killed_timestamp"), core::Value(static_cast<int32_t>(kStart) + 5));
    EXPECT_EQ(dead.Get("server_time"), core::Value(static_cast<int32_t>(kStart) + 5));
    EXPECT_EQ(hit().Errors(), std::vector<std::string>{"The monster has not spawned yet"});

    // The home screen's data carry the whole farm as it stands: the dead spawner, the bush.
    const WireReply menu = Call(alice, "DataLoader", "getMainMenuDatas", Args({{"version", 1}}));
    ASSERT_TRUE(menu.value.IsTable());
    const auto& farm = *menu.value.AsTable()->Get("farm").AsTable();
    ASSERT_EQ(farm.Get("monsters").AsList()->Count(), 1u);
    EXPECT_EQ((*farm.Get("monsters").AsList())[0]
                  .AsTable()
                  ->Get("FarmSpawnableInstance")
                  .AsTable()
                  ->Get("life"),
              core::Value(0));
    ASSERT_EQ(farm.Get("bushs").AsList()->Count(), 1u);
    EXPECT_EQ(
        (*farm.Get("bushs").AsList())[0].AsTable()->Get("FarmBushInstance").AsTable()->Get("id"),
        core::Value(3));

    // Exactly 60 seconds after the kill the monster is back with its full life of 2, so the end of
    // the waiting time already counts as respawned.
    clock().Advance(60);
    EXPECT_EQ(monster().Get("life"), core::Value(2));
    auto all = Ok(alice, "FarmGateway", "getMonsterInstances");
    EXPECT_EQ(all->Get("monsters").AsList()->Count(), 1u);
}

TEST_F(CollectionFarmTest, BushesBearLootThenRegrow) {
    const Account alice = NewAccount("alice");
    auto bush = [&]() {
        auto data = Ok(alice, "FarmGateway", "resyncBush", Args({{"bush_id", 3}}));
        return *data->Get("bush").AsTable()->Get("FarmBushInstance").AsTable();
    };
    auto harvest = [&]() { return Call(alice, "FarmGateway", "hitBush", Args({{"bush_id", 3}})); };
    // A bush not yet touched is ripe at once, with the whole loot window of 100 seconds ahead.
    const auto fresh = bush();
    EXPECT_EQ(fresh.Get("id"), core::Value(3));
    EXPECT_EQ(fresh.Get("reload_time"), core::Value(300));
    EXPECT_EQ(fresh.Get("remaining_time_for_loot"), core::Value(100));
    EXPECT_TRUE(fresh.Get("rewards").IsList());

    EXPECT_TRUE(harvest().Errors().empty());
    EXPECT_EQ(Column("soft_currency", alice), 505);
    // The harvest restarts growth at once, so a second one straight away finds nothing. After 120
    // of the 300 seconds, 180 remain.
    EXPECT_EQ(harvest().Errors(), std::vector<std::string>{"The bush has no loot yet"});
    clock().Advance(120);
    EXPECT_EQ(bush().Get("remaining_time_before_spawn"), core::Value(180));

    // Unharvested loot spoils after its window and the bush regrows: ready at +300, spoiled at
    // +400, ready again at +700.
    clock().Advance(180 + 100 + 50);
    EXPECT_EQ(bush().Get("remaining_time_before_spawn"), core::Value(250));
    // Now at 450 + 260 = 710, ten seconds after the bush ripened at 700, leaving 90 of the 100
    // seconds. No command ran between the stages to move it along by hand.
    clock().Advance(260);
    EXPECT_EQ(bush().Get("remaining_time_for_loot"), core::Value(90));
    EXPECT_EQ(Call(alice, "FarmGateway", "resyncBush", Args({{"bush_id", 4}})).Errors(),
              std::vector<std::string>{"Unknown bush"});
}

}  // namespace
