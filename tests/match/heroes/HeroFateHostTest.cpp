// What a hero's damage, death and return tell the floors above them, through the host the match
// hands over: each step in its turn (the other client and every replay see the same order),
// and an error rather than a silent skip when the match handed no host over.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Log.h"
#include "match/heroes/HeroArena.h"
#include "match/heroes/HeroFateHost.h"
#include "match/hosts/MatchHeroFateHost.h"

namespace {

// The match's own host, noting each thing the heroes tell the floors above before it does it.
class NotingFateHost : public MatchHeroFateHost {
    using Base = MatchHeroFateHost;

public:
    // One line per call, in the order the calls arrive. The tests compare it whole, so a missing,
    // extra or swapped step fails.
    std::vector<std::string> told;

    void OnLinkedHeroDeath(HeroScript& h) override {
        Base::OnLinkedHeroDeath(Noted("linked death", h));
    }
    // Called with zero levels too: a death that costs none still notes "lost levels 0".
    void OnHeroLostLevels(HeroScript& h, int32_t levels) override {
        Base::OnHeroLostLevels(Noted("lost levels " + std::to_string(levels), h), levels);
    }
    // The killer may be null and is then written as "none". Assistants follow in the order
    // received, as in "kill by 0 assist 2 (hero 5)".
    void OnKill(HeroScript* killer, HeroScript& dead,
                const std::vector<int32_t>& assists) override {
        std::string line = "kill by " + (killer ? std::to_string(killer->uniqueID) : "none");
        for (int32_t id : assists) {
            line += " assist " + std::to_string(id);
        }
        Base::OnKill(killer, Noted(line, dead), assists);
    }
    void LeaveBush(HeroScript& h) override { Base::LeaveBush(Noted("bush exit", h)); }
    void OnSpellsDead(HeroScript& h) override { Base::OnSpellsDead(Noted("spells dead", h)); }
    // What arrives here is a GameObject and not a hero, so the line carries no hero number.
    void ReleaseSight(engine::GameObject& sight) override {
        told.push_back("sight released");
        Base::ReleaseSight(sight);
    }
    void OnHeroDead(HeroScript& h) override { Base::OnHeroDead(Noted("dead", h)); }
    void OnHeroColliderDisabled(HeroScript& h) override {
        Base::OnHeroColliderDisabled(Noted("collider off", h));
    }
    void OnHeroResurrection(HeroScript& h) override { Base::OnHeroResurrection(Noted("back", h)); }
    void ApplyHeroLayer(HeroScript& h) override { Base::ApplyHeroLayer(Noted("layer", h)); }
    void StockLinkedDamage(HeroScript& h, int32_t damage) override {
        Base::StockLinkedDamage(Noted("linked damage " + std::to_string(damage), h), damage);
    }
    // The life is read before the base host runs, so the line holds the value at the time of the
    // call.
    void OnHeroHPChanged(HeroScript& h) override {
        Base::OnHeroHPChanged(Noted("life " + std::to_string(h.HP()), h));
    }
    void OnHeroLoseHP(HeroScript& h, int32_t before) override {
        Base::OnHeroLoseHP(Noted("lost life from " + std::to_string(before), h), before);
    }
    void OnHitOpponent(HeroScript* striker, HeroScript& struck) override {
        const std::string by = striker ? std::to_string(striker->uniqueID) : "none";
        Base::OnHitOpponent(striker, Noted("hit by " + by, struck));
    }

private:
    // Returns the same hero so that an override can note and forward in one expression. Arguments
    // are evaluated before the base method is entered, so the line stands ahead of anything that
    // method sets off in turn.
    HeroScript& Noted(const std::string& what, HeroScript& hero) {
        told.push_back(what + " (hero " + std::to_string(hero.uniqueID) + ")");
        return hero;
    }
};

class HeroFateHostTest : public matchtest::HeroArenaTest {
protected:
    // The noting host goes in last, so nothing from the arena's start or the first turn lands in
    // its list.
    void SetUp() override {
        HeroArenaTest::SetUp();
        StartFirstTurn();
        sync().Start_Sampler("test");
        HeroFateHost::Install(&noting_);
    }
    // The shared host goes back before the arena is torn down: noting_ is a member of this fixture
    // and must not stay installed once the fixture is gone. This also replaces the null host that
    // one test installs.
    void TearDown() override {
        HeroFateHost::Install(&MatchHeroFateHost::Shared());
        HeroArenaTest::TearDown();
    }

    NotingFateHost noting_;
};

// The cases share one arena and run in turn, so each acts on a different hero: 4 is hit, 5 dies, 6
// returns.
TEST_F(HeroFateHostTest, DamageDeathAndReturnTellTheFloorsAboveInTheirOrder) {
    struct Case {
        const char* label;
        std::function<void()> act;
        std::vector<std::string> told;
    };
    const std::vector<Case> cases = {
        {"a hit that leaves life",
         [this] {
             // The striker's heroAttack of 30 comes back as the linked damage, and life goes from
             // 100 to 70.
             hero(0).heroAttack = 30;
             hero(4).AddHeroDmg(&hero(0), 90.0f, WorldOf(4), 1.0f);
         },
         {"linked damage 30 (hero 4)", "life 70 (hero 4)", "lost life from 100 (hero 4)",
          "hit by 0 (hero 4)"}},
        {"a death with a killer and an assistant",
         [this] {
             hero(5).assistHeroes = {{1, {2, 0}}};
             // Calls the death directly, so no damage or life lines come before it. Hero 0 is told
             // as the killer and not as an assistant.
             hero(5).OnDeath(&hero(0));
         },
         {"linked death (hero 5)", "lost levels 0 (hero 5)", "kill by 0 assist 2 (hero 5)",
          "bush exit (hero 5)", "spells dead (hero 5)", "sight released", "dead (hero 5)"}},
        {"a return on the device that records",
         [this] {
             hero(6).OnDeath(nullptr);
             // Drops the lines of the death, so that the return alone is compared.
             noting_.told.clear();
             // With one round left, a single decrement brings the hero back.
             hero(6).deadNbRound = 1;
             hero(6).DecrementDeath(false);
         },
         {"bush exit (hero 6)", "collider off (hero 6)", "back (hero 6)", "layer (hero 6)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        noting_.told.clear();
        c.act();
        EXPECT_EQ(noting_.told, c.told);
    }
}

TEST_F(HeroFateHostTest, WithoutAHostADeathSaysSoAndStillTakesTheHeroDown) {
    HeroFateHost::Install(nullptr);
    // Must exist before the death so that it catches the error logged there.
    core::LogCapture capture;
    HeroScript& dead = hero(5);
    dead.OnDeath(&hero(0));
    EXPECT_EQ(dead.HP(), 0);
    EXPECT_GT(dead.deadNbRound, 0);
    // The killer's count rises with no host installed, so it does not depend on the host being
    // told.
    EXPECT_EQ(hero(0).kill, 1);
    EXPECT_TRUE(capture.Contains(core::LogLevel::Error, "Die: no hero fate host is installed"));
}

}  // namespace
