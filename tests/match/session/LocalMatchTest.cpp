// A whole match on one device, both sides scripted: it reaches its end and plays alike from
// the same seed.
#include "match/modes/LocalMatch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/Log.h"
#include "data/HeroInfo_Manager.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/support/MatchArena.h"

namespace {

class LocalMatchTest : public matchtest::MatchFixture {
protected:
    struct Run {
        std::vector<std::string> lines;
        MatchEntry::HeadlessMatchResult result;
    };
    Run Play(uint32_t seed) {
        TearDown();
        SetUp();
        game_.reset();
        // The catalogue's heroes ask for their faces; there is no picture cache to show them.
        core::Log::ExpectMessage(core::LogLevel::Warning, "no picture cache to show");
        Run run;
        MatchEntry::HeadlessMatchOptions options;
        options.seed = seed;
        run.result =
            LocalMatch::Play(options, [&](const std::string& line) { run.lines.push_back(line); });
        return run;
    }
};

TEST_F(LocalMatchTest, AScriptedMatchPlaysToTheRoundLimitAndAgainAlikeFromItsSeed) {
    // Seed 7 plays to the round limit with the camps and obstacles of the test arena.
    const Run first = Play(7);
    ASSERT_TRUE(first.result.ended);
    EXPECT_EQ(first.result.rounds, 24);
    // Decided at the round limit (by the structures standing, or a draw).
    EXPECT_NE(first.result.outcome.find("(round limit)"), std::string::npos)
        << first.result.outcome;
    ASSERT_EQ(first.lines.size(), 24u);
    EXPECT_EQ(first.lines.front().rfind("turn 1 PLAYER_2 gold ", 0), 0u) << first.lines.front();
    EXPECT_EQ(first.lines.back().rfind("turn 24 PLAYER_1 ", 0), 0u) << first.lines.back();
    const Run second = Play(7);
    EXPECT_EQ(second.lines, first.lines);
    EXPECT_EQ(second.result.gameSeconds, first.result.gameSeconds);
    // The heroes really moved, and another seed moves them otherwise.
    EXPECT_NE(first.lines.front().substr(first.lines.front().find("heroes")),
              first.lines.back().substr(first.lines.back().find("heroes")));
    EXPECT_NE(Play(5).lines, first.lines);
}

TEST_F(LocalMatchTest, ASeededMatchBringsACoreDownAndAgainAlike) {
    // Seed 145: side 2 fells side 1's structures and then its core.
    const Run first = Play(145);
    ASSERT_TRUE(first.result.ended);
    EXPECT_EQ(first.result.outcome, "PLAYER_2 won (core destroyed)");
    EXPECT_LT(first.result.rounds, 24);
    ASSERT_FALSE(first.lines.empty());
    // Heroes carry the catalogue's lives, and strikes took the structures' down.
    EXPECT_EQ(first.lines.front().find(":-/"), std::string::npos) << first.lines.front();
    EXPECT_NE(first.lines.front().find(" towers 400 400 300 400 400 300 300 300 cores 400/400"),
              std::string::npos)
        << first.lines.front();
    // Before the last turn side 1 had lost structures (the fall of its core ends the match
    // inside that turn, before its line).
    const std::string& last = first.lines.back();
    EXPECT_EQ(last.find(" towers 400 400 300"), std::string::npos) << last;
    const Run second = Play(145);
    EXPECT_EQ(second.lines, first.lines);
    EXPECT_EQ(second.result.outcome, first.result.outcome);
    EXPECT_EQ(second.result.rounds, first.result.rounds);
    EXPECT_EQ(second.result.gameSeconds, first.result.gameSeconds);
}

TEST_F(LocalMatchTest, TheRostersCarryTheSpellsOfTheirHeroCards) {
    ASSERT_TRUE(Play(5).result.ended);
    const HeroInfo_Manager& roster = HeroInfo_Manager::instance();
    for (const auto* side : {&roster.player1HeroesInfo, &roster.player2HeroesInfo}) {
        for (const auto& hero : *side) {
            ASSERT_NE(hero, nullptr);
            EXPECT_TRUE(HeroSpellsManager::IsSpellID(hero->spell1_id)) << hero->spell1_id;
            EXPECT_TRUE(HeroSpellsManager::IsSpellID(hero->spell2_id)) << hero->spell2_id;
        }
    }
    // The first hero of the content's catalogue: a charge and a shield push.
    EXPECT_EQ(roster.player1HeroesInfo[0]->spell1_id, HeroSpellsManager::SPELL_CHARGE);
    EXPECT_EQ(roster.player1HeroesInfo[0]->spell2_id, HeroSpellsManager::SPELL_SHIELD_PUSH);
}

TEST_F(LocalMatchTest, NoTurnLineShowsALivingHeroBeyondTheWalls) {
    // Seeds 2 and 5 once sent a hero of the waiting side through a wall; the walls' inner
    // faces stand at x = +-600 and y = +-1000.
    for (uint32_t seed : {2u, 5u, 121u}) {
        const Run run = Play(seed);
        ASSERT_TRUE(run.result.ended) << seed;
        for (const std::string& line : run.lines) {
            const size_t heroes = line.find(" heroes ");
            ASSERT_NE(heroes, std::string::npos) << line;
            size_t at = heroes + 8;
            for (int hero = 0; hero < 8; ++hero) {
                int id = 0;
                int hp = 0;
                int level = 0;
                int x = 0;
                int y = 0;
                int used = 0;
                ASSERT_EQ(std::sscanf(line.c_str() + at, "%d:%d/%d@%d,%d %n", &id, &hp, &level, &x,
                                      &y, &used),
                          5)
                    << line;
                at += static_cast<size_t>(used);
                if (hp > 0) {
                    EXPECT_TRUE(x >= -600 && x <= 600 && y >= -1000 && y <= 1000)
                        << "seed " << seed << ", hero " << id << " at " << x << "," << y << ": "
                        << line.substr(0, heroes);
                }
            }
        }
    }
}

}  // namespace
