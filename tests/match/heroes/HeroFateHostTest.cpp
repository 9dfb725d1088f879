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
public:
    std::vector<std::string> told;

    void OnLinkedHeroDeath(HeroScript& hero) override {
        Note("linked death", hero);
        MatchHeroFateHost::OnLinkedHeroDeath(hero);
    }
    void OnHeroLostLevels(HeroScript& hero, int32_t levels) override {
        Note("lost levels " + std::to_string(levels), hero);
        MatchHeroFateHost::OnHeroLostLevels(hero, levels);
    }
    void OnKill(HeroScript* killer, HeroScript& dead,
                const std::vector<int32_t>& assistIds) override {
        std::string line = "kill by " + (killer ? std::to_string(killer->uniqueID) : "none");
        for (int32_t id : assistIds) {
            line += " assist " + std::to_string(id);
        }
        Note(line, dead);
        MatchHeroFateHost::OnKill(killer, dead, assistIds);
    }
    void LeaveBush(HeroScript& hero) override {
        Note("bush exit", hero);
        MatchHeroFateHost::LeaveBush(hero);
    }
    void OnSpellsDead(HeroScript& hero) override {
        Note("spells dead", hero);
        MatchHeroFateHost::OnSpellsDead(hero);
    }
    void ReleaseSight(engine::GameObject& sight) override {
        told.push_back("sight released");
        MatchHeroFateHost::ReleaseSight(sight);
    }
    void OnHeroDead(HeroScript& hero) override {
        Note("dead", hero);
        MatchHeroFateHost::OnHeroDead(hero);
    }
    void OnHeroColliderDisabled(HeroScript& hero) override {
        Note("collider off", hero);
        MatchHeroFateHost::OnHeroColliderDisabled(hero);
    }
    void OnHeroResurrection(HeroScript& hero) override {
        Note("back", hero);
        MatchHeroFateHost::OnHeroResurrection(hero);
    }
    void ApplyHeroLayer(HeroScript& hero) override {
        Note("layer", hero);
        MatchHeroFateHost::ApplyHeroLayer(hero);
    }
    void StockLinkedDamage(HeroScript& hero, int32_t damage) override {
        Note("linked damage " + std::to_string(damage), hero);
        MatchHeroFateHost::StockLinkedDamage(hero, damage);
    }
    void OnHeroHPChanged(HeroScript& hero) override {
        Note("life " + std::to_string(hero.HP()), hero);
        MatchHeroFateHost::OnHeroHPChanged(hero);
    }
    void OnHeroLoseHP(HeroScript& hero, int32_t hpBefore) override {
        Note("lost life from " + std::to_string(hpBefore), hero);
        MatchHeroFateHost::OnHeroLoseHP(hero, hpBefore);
    }
    void OnHitOpponent(HeroScript* striker, HeroScript& struck) override {
        Note("hit by " + (striker ? std::to_string(striker->uniqueID) : "none"), struck);
        MatchHeroFateHost::OnHitOpponent(striker, struck);
    }

private:
    void Note(const std::string& what, const HeroScript& hero) {
        told.push_back(what + " (hero " + std::to_string(hero.uniqueID) + ")");
    }
};

class HeroFateHostTest : public matchtest::HeroArenaTest {
protected:
    void SetUp() override {
        HeroArenaTest::SetUp();
        StartFirstTurn();
        sync().Start_Sampler("test");
        herofate::SetHost(&noting_);
    }
    void TearDown() override {
        herofate::SetHost(&MatchHeroFateHost::Shared());
        HeroArenaTest::TearDown();
    }

    NotingFateHost noting_;
};

TEST_F(HeroFateHostTest, DamageDeathAndReturnTellTheFloorsAboveInTheirOrder) {
    struct Case {
        const char* label;
        std::function<void()> act;
        std::vector<std::string> told;
    };
    const std::vector<Case> cases = {
        {"a hit that leaves life",
         [this] {
             hero(0).heroAttack = 30;
             hero(4).AddHeroDmg(&hero(0), 90.0f, WorldOf(4), 1.0f);
         },
         {"linked damage 30 (hero 4)", "life 70 (hero 4)", "lost life from 100 (hero 4)",
          "hit by 0 (hero 4)"}},
        {"a death with a killer and an assistant",
         [this] {
             hero(5).assistHeroes = {{1, {2, 0}}};
             hero(5).OnDeath(&hero(0));
         },
         {"linked death (hero 5)", "lost levels 0 (hero 5)", "kill by 0 assist 2 (hero 5)",
          "bush exit (hero 5)", "spells dead (hero 5)", "sight released", "dead (hero 5)"}},
        {"a return on the device that records",
         [this] {
             hero(6).OnDeath(nullptr);
             noting_.told.clear();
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
    herofate::SetHost(nullptr);
    core::LogCapture capture;
    HeroScript& dead = hero(5);
    dead.OnDeath(&hero(0));
    EXPECT_EQ(dead.HP(), 0);
    EXPECT_GT(dead.deadNbRound, 0);
    EXPECT_EQ(hero(0).kill, 1);
    EXPECT_TRUE(capture.Contains(core::LogLevel::Error, "Die: no fate host handed over"));
}

}  // namespace
