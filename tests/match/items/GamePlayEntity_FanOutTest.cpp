// The event fan-out: which side's powers hear each event, in which order, and what a power
// that ends itself during the walk does to the others.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "match/arena/ArenaPowers.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Classes.h"
#include "match/items/PowerArena.h"
#include "match/items/powers/PowerContext.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

// Free ids of the table, taken by the listening powers of these tests.
constexpr int32_t kFirst = 12;
// Dealt after kFirst on both sides, so the expected lines have 12 before 14 within a side.
constexpr int32_t kSecond = 14;

// One list shared by all listeners of both sides, which is what makes the order between the sides
// visible. It lives as long as the program, so tests must clear it themselves.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

// Writes "<side>.<id> <event> <hero ids>" for every event it hears.
class ListeningPower : public GamePlay_Entity {
public:
    ListeningPower(PLAYER_ID owner, int32_t id) : GamePlay_Entity(owner, id, 1, 1, 1, "", "", "") {}

    void Note(const std::string& what, const HeroScript* a = nullptr,
              const HeroScript* b = nullptr) {
        // For side 1's power 12, a collision of heroes 2 and 7 gives "1.12 collide 2 7". A null
        // hero adds nothing, so a kill without a source reads "1.12 kill 6".
        std::string line =
            std::to_string(static_cast<int>(owner)) + "." + std::to_string(clientID) + " " + what;
        for (const HeroScript* h : {a, b}) {
            if (h != nullptr) {
                line += " " + std::to_string(h->uniqueID);
            }
        }
        Heard().push_back(line);
    }
    void OnDead(HeroScript* hero) override { Note("dead", hero); }
    void OnEnnemyDead(HeroScript* hero) override { Note("enemy_dead", hero); }
    void OnKill(HeroScript* src, HeroScript* target, const std::vector<int32_t>&) override {
        Note("kill", src, target);
    }
    void OnHeroesCollideReplay(HeroScript* src, HeroScript* target) override {
        Note("collide", src, target);
    }
    void OnHitOpponent(HeroScript* src, HeroScript* target) override {
        // Noted before the power ends itself, so its own line is in the list either way.
        Note("hit", src, target);
        if (endOnHit) {
            powerctx::Desactivate(*this);
        }
    }
    void OnHeroChangeAllegiance(HeroScript* hero) override { Note("allegiance", hero); }
    HeroScript* OnHitTower(TowerScript*, HeroScript* src) override {
        Note("tower", src);
        return answer;
    }
    // Makes the power end itself from inside its own callback, while the manager is still going
    // through the side's powers.
    bool endOnHit = false;
    // The hero this power names when its side's tower is hit; null names nobody. The listener does
    // not own it.
    HeroScript* answer = nullptr;
};

// The id is a template argument, so Make<12> and Make<14> are two separate builders with the
// signature Register is given. The card's own data is ignored.
template <int32_t Id>
std::shared_ptr<GamePlay_Entity> Make(const ItemInfo_Manager::ItemInfo&, PLAYER_ID side) {
    return std::make_shared<ListeningPower>(side, Id);
}

class GamePlayEntity_FanOutTest : public matchtest::PowerFixture {
protected:
    void SetUp() override {
        PowerFixture::SetUp();
        Heard().clear();
        // The order matters: the classes must be known and the decks dealt before StartDecider
        // builds the sides' powers from them.
        GamePlayEntity_Classes::Register(kFirst, &Make<kFirst>);
        GamePlayEntity_Classes::Register(kSecond, &Make<kSecond>);
        for (PLAYER_ID side : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
            Deck(side, Card(kFirst));
            Deck(side, Card(kSecond));
        }
        StartDecider();
        for (PLAYER_ID side : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
            // Powers are put straight into the active list, past the purchase and its wait for the
            // buyer's turn, so both sides listen from the start.
            for (const auto& power : manager().get_AvailableEntities_WithOwner(side)) {
                manager().Add_ActiveEntity(power);
            }
        }
        // Drops whatever was heard while the match started, so a test begins with an empty list.
        Heard().clear();
    }
    void TearDown() override {
        // Registrations are static as well. Left in place, they would give later tests in the same
        // program a listener for any card with id 12 or 14.
        GamePlayEntity_Classes::Register(kFirst, nullptr);
        GamePlayEntity_Classes::Register(kSecond, nullptr);
        PowerFixture::TearDown();
    }
    // Dereferences the cast unchecked: the side must have that power, built by Make.
    ListeningPower& Listener(PLAYER_ID side, int32_t id) {
        return *dynamic_cast<ListeningPower*>(Power(side, id));
    }
    using Lines = std::vector<std::string>;
};

TEST_F(GamePlayEntity_FanOutTest, EachEventReachesItsSidesInTheirOrder) {
    // Heroes 1 and 2 belong to side 1, heroes 4 to 7 to side 2. The collision of 2 and 7 shows the
    // swap: side 1 is told (2, 7), then side 2 is told (7, 2).
    const struct {
        const char* name;
        std::function<void(GamePlayEntity_Manager&)> raise;
        Lines heard;
    } cases[] = {
        {"a death: the dead hero's side first",
         [this](GamePlayEntity_Manager& m) { m.OnDead(&hero(5)); },
         {"2.12 dead 5", "2.14 dead 5", "1.12 enemy_dead 5", "1.14 enemy_dead 5"}},
        {"a kill of a side 1 hero: side 2 hears it",
         [this](GamePlayEntity_Manager& m) { m.OnKill(&hero(4), &hero(1), {}); },
         {"2.12 kill 4 1", "2.14 kill 4 1"}},
        {"a kill of a side 2 hero: side 1 hears it",
         [this](GamePlayEntity_Manager& m) { m.OnKill(nullptr, &hero(6), {}); },
         {"1.12 kill 6", "1.14 kill 6"}},
        {"a played-back collision: each side its own hero first",
         [this](GamePlayEntity_Manager& m) { m.OnHeroesCollideReplay(&hero(2), &hero(7)); },
         {"1.12 collide 2 7", "1.14 collide 2 7", "2.12 collide 7 2", "2.14 collide 7 2"}},
        {"a hit: the hit hero's side",
         [this](GamePlayEntity_Manager& m) { m.OnHitOpponent(&hero(0), &hero(4)); },
         {"2.12 hit 0 4", "2.14 hit 0 4"}},
        {"a change of allegiance: the hero's side, then the other",
         [this](GamePlayEntity_Manager& m) { m.OnHeroChangeAllegiance(&hero(6)); },
         {"2.12 allegiance 6", "2.14 allegiance 6", "1.12 allegiance 6", "1.14 allegiance 6"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The lists are compared whole, so a missing line, an extra one or a wrong order fails the
        // case. A line left from the case before would do so too.
        Heard().clear();
        c.raise(manager());
        EXPECT_EQ(Heard(), c.heard);
    }
}

TEST_F(GamePlayEntity_FanOutTest, APowerEndingItselfDoesNotDisturbTheWalk) {
    // Power 12 leaves the active list in the middle of the walk. If the walk ran by position over
    // the live list, 14 would move into the freed place and be skipped.
    Listener(PLAYER_ID::PLAYER_2, kFirst).endOnHit = true;
    manager().OnHitOpponent(&hero(0), &hero(4));
    EXPECT_EQ(Heard(), (Lines{"2.12 hit 0 4", "2.14 hit 0 4"}));
    EXPECT_FALSE(Active(PLAYER_ID::PLAYER_2, kFirst));
    EXPECT_TRUE(Active(PLAYER_ID::PLAYER_2, kSecond));
    Heard().clear();
    // The second hit shows that the ending was real: only 14 is left to hear it.
    manager().OnHitOpponent(&hero(0), &hero(4));
    EXPECT_EQ(Heard(), (Lines{"2.14 hit 0 4"}));
}

TEST_F(GamePlayEntity_FanOutTest, ATowerHitAnswersTheLastHeroNamed) {
    // Any tower of side 2 will do; the loop keeps the last one.
    TowerScript* tower = nullptr;
    for (TowerScript* t : control().PlayerTowersList(PLAYER_ID::PLAYER_2)) {
        tower = t;
    }
    ASSERT_NE(tower, nullptr);
    // With no power naming a hero, the answer is null. The steps below add answers one at a time:
    // 12 names hero 5, then 14 names hero 6 and wins because it is asked later.
    EXPECT_EQ(manager().OnHitTower(tower, &hero(0)), nullptr);
    Listener(PLAYER_ID::PLAYER_2, kFirst).answer = &hero(5);
    EXPECT_EQ(manager().OnHitTower(tower, &hero(0)), &hero(5));
    Listener(PLAYER_ID::PLAYER_2, kSecond).answer = &hero(6);
    EXPECT_EQ(manager().OnHitTower(tower, &hero(0)), &hero(6));
    // Only the tower's side is asked.
    Listener(PLAYER_ID::PLAYER_1, kSecond).answer = &hero(1);
    EXPECT_EQ(manager().OnHitTower(tower, &hero(0)), &hero(6));
    // A null answer does not wipe an earlier one: with 14 silent again, hero 5 from power 12 comes
    // back.
    Listener(PLAYER_ID::PLAYER_2, kSecond).answer = nullptr;
    EXPECT_EQ(manager().OnHitTower(tower, &hero(0)), &hero(5));
}

// Empty active lists are a normal state: the events pass without effect, and a tower hit answers
// null.
TEST_F(GamePlayEntity_FanOutTest, WithoutActivePowersEveryEventGoesNowhere) {
    for (PLAYER_ID side : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
        manager().Remove_ActiveEntity_WithID(kFirst, side);
        manager().Remove_ActiveEntity_WithID(kSecond, side);
    }
    manager().OnDead(&hero(1));
    manager().OnKill(&hero(1), &hero(5), {});
    manager().OnHeroesCollideReplay(&hero(1), &hero(5));
    EXPECT_TRUE(Heard().empty());
    for (TowerScript* t : control().PlayerTowersList(PLAYER_ID::PLAYER_1)) {
        EXPECT_EQ(manager().OnHitTower(t, &hero(5)), nullptr);
    }
}

// The arena's questions as the match's own power manager answers them (the hooks it installs
// for the camps, portals and towers), not as a stand-in does.
class ArenaPowersAnswerTest : public matchtest::PowerFixture {};

TEST_F(ArenaPowersAnswerTest, TheCampsAndPortalsHearOfTheBuffEfficiencyPowerWhileItIsActive) {
    // The base values that the power scales. With v at 0.5 each expected result is its base times
    // 1.5: the range 0.2 becomes 0.3 and the regeneration 0.5 becomes 0.75.
    const char* bases =
        R"({"args":[["dot",3],["range",0.2],["ret",0.1],["regen",0.5],["ls",0.05]]})";
    Deck(PLAYER_ID::PLAYER_1,
         Card(Manager::ENTITY_BUFF_EFFICIENCY, 1, R"({"args":[["v",0.5]]})", bases));
    StartDecider();
    // Having the card is not enough: the arena gets an empty answer until the power is activated.
    EXPECT_FALSE(ArenaPowers::Current().BuffEfficiencyOf(PLAYER_ID::PLAYER_1).has_value());
    manager().ActivateEntity(PLAYER_ID::PLAYER_1, Manager::ENTITY_BUFF_EFFICIENCY, false);
    const std::optional<ArenaPowers::BuffEfficiency> power =
        ArenaPowers::Current().BuffEfficiencyOf(PLAYER_ID::PLAYER_1);
    ASSERT_TRUE(power.has_value());
    EXPECT_FLOAT_EQ(power->jungle_DotExtraDamageValue, 4.0f);  // 4.5 rounded down
    EXPECT_FLOAT_EQ(power->jungle_RangeExtraRatio, 1.5f * 0.2f);
    EXPECT_FLOAT_EQ(power->jungle_RetaliationExtraRatio, 1.5f * 0.1f);
    EXPECT_FLOAT_EQ(power->portal_RegenExtraRatio, 0.75f);
    EXPECT_FLOAT_EQ(power->portal_LifeStealExtraRatio, 1.5f * 0.05f);
    // The other side's camps and portals stay as they are.
    EXPECT_FALSE(ArenaPowers::Current().BuffEfficiencyOf(PLAYER_ID::PLAYER_2).has_value());
}

}  // namespace
