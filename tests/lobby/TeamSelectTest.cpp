// The pre-match team selection: the opponent's pick ratios, the line-up drops, the countdown
// and the single request "6".

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/TextForm.h"
#include "core/Value.h"
#include "data/CatalogueFixtures.h"
#include "data/EntityHeroDatas.h"
#include "data/GDDefinesTestSupport.h"
#include "data/PlayerEntityDeck.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/TeamSelect.h"
#include "support/EngineFixture.h"

namespace {

using V = core::Value;

// Builds a TeamSelect panel with both sides' cards, a hero catalogue, a deck and a ten-second
// countdown. Tests start with screen->Init(Opponent(...)), act through card drops, OnPlayClick or
// Run, and then read the screen's fields and the recorded requests.
class TeamSelectTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        HeroSelect::Register();
        // Heroes 111 to 114 fill the deck's line-up, which leaves 115 and 116 as the released
        // heroes free to be picked.
        V heroes = V::List();
        for (int id = 111; id <= 117; ++id) {
            V hero = datatest::HeroEntry(id);
            // 117 stands for the computer's training heroes, which the server never gives.
            hero.AsTable()->Set("released", id == 117 ? 0 : 1);
            heroes.AsList()->Add(hero);
        }
        EntityHeroDatas::instance().LoadExternal(heroes);
        // The time-out checks count from this value: nothing is sent at 9.5 s, and the request is
        // there at 10.2 s.
        datatest::LoadDefines({{"TIMER_CHARACTER_SELECT", "number", "10"}});
        LoadDeck(V::List({V::Table({{"id_slot", 1}, {"id_item", 201}, {"cost_category", 1}}),
                          V::Table({{"id_slot", 3}, {"id_item", 202}, {"cost_category", 2}})}));

        engine::GameObject* panel = engine::GameObject::CreateUI("TeamSelect");
        // The panel stays inactive until its references are filled in below, so the component is
        // never active with only half of them set.
        panel->SetActive(false);
        screen = panel->AddComponent<TeamSelect>();
        // Both sides get a full set of parts, because Init picks the side to use; in these tests
        // that is index 0, and the other one is hidden.
        for (int side = 0; side < 2; ++side) {
            engine::GameObject* view =
                engine::GameObject::CreateUI("Side" + std::to_string(side + 1), panel->transform());
            screen->playerList[side] = view;
            for (int i = 0; i < 4; ++i) {
                screen->playerHeroesList[side].push_back(Card("LineUp", view));
                HeroSelect* opp = Card("Opp", view);
                opp->txtUseCoeff = engine::GameObject::CreateUI("Ratio", opp->transform())
                                       ->AddComponent<engine::Text>();
                screen->playerHeroesOppList[side].push_back(opp);
            }
            screen->playerHeroesListList[side] =
                engine::GameObject::CreateUI("Collection", view->transform())->transform();
            screen->textOpponent[side] = engine::GameObject::CreateUI("Caption", view->transform())
                                             ->AddComponent<engine::Text>();
            screen->btnPlayList[side] = engine::GameObject::CreateUI("Play", view->transform())
                                            ->AddComponent<engine::Button>();
        }
        engine::GameObject* card = engine::GameObject::CreateUI("CollectionCard");
        card->AddComponent<HeroSelect>();
        // The template stands outside the panel and inactive, so it is neither shown nor counted
        // among the collection's children.
        card->SetActive(false);
        screen->collectionCardTemplate = card;
        screen->waitTimer = engine::GameObject::CreateUI("Wait", panel->transform());
        screen->txt = engine::GameObject::CreateUI("Status", panel->transform())
                          ->AddComponent<engine::Text>();
        panel->SetActive(true);
        // Requests end up in sent as name and arguments, which lets a test check both what was
        // asked and how many times.
        TeamSelect::Sender() = [this](const std::string& name, const V& args) {
            sent.emplace_back(name, args);
        };
    }
    // Slots 1 to 4 always hold heroes 111 to 114; only the items vary. A later call replaces the
    // deck loaded by SetUp, and must come before Init, which takes the item slots from it.
    static void LoadDeck(const V& items) {
        V heroes = V::List();
        for (int slot = 1; slot <= 4; ++slot) {
            heroes.AsList()->Add(V::Table({{"slot", slot}, {"id_hero", 110 + slot}}));
        }
        PlayerEntityDeck::instance().LoadExternal(
            V::Table({{"hero_deck", heroes}, {"item_deck", items}}));
    }
    HeroSelect* Card(const char* name, engine::GameObject* parent) {
        return engine::GameObject::CreateUI(name, parent->transform())->AddComponent<HeroSelect>();
    }
    // Each pair is a hero id and the number of games he was played in. The keys count from one,
    // and a list shorter than four leaves the remaining keys out.
    static V Opponent(int games, std::vector<std::pair<int, int>> heroes) {
        V p = V::Table({{"user_id", 1}, {"opp_nb_game", games}, {"opp_nickname", "Zed"}});
        for (size_t i = 0; i < heroes.size(); ++i) {
            p.AsTable()->Set("opp_hero_" + std::to_string(i + 1),
                             V::Table({{"id", heroes[i].first}, {"counter", heroes[i].second}}));
        }
        return p;
    }
    // The index counts from zero, while the deck and the request count slots from one: LineUp(0)
    // is slot 1.
    HeroSelect* LineUp(int i) { return screen->playerHeroesList[0][i].get(); }
    std::vector<std::string> Ratios() {
        std::vector<std::string> out;
        for (const auto& card : screen->playerHeroesOppList[0]) {
            out.push_back(card->txtUseCoeff->text());
        }
        return out;
    }
    // Whole steps of 0.1 s.
    void Run(double seconds) {
        // Rounding keeps a product that falls just below a whole number from losing a step, so
        // Run(0.7) is 7 steps.
        const int steps = static_cast<int>(std::lround(seconds * 10));
        for (int i = 0; i < steps; ++i) {
            Step(0.1);
        }
    }

    TeamSelect* screen = nullptr;
    std::vector<std::pair<std::string, V>> sent;
};

TEST_F(TeamSelectTest, TheOpponentsHeroesShowHowOftenHePlayedThem) {
    struct Case {
        int games;
        std::vector<std::pair<int, int>> heroes;
        std::vector<std::string> ratios;
    };
    // No games gives 0% whatever the counters say, and 7 out of 3 is capped at 100%. With 8 games
    // the halves show the rounding: 1 is 12.5 and becomes 12, 3 is 37.5 and becomes 38, 5 is 62.5
    // and becomes 62.
    const Case cases[] = {
        {0, {{111, 3}, {112, 0}, {113, 9}, {114, 1}}, {"0%", "0%", "0%", "0%"}},
        {3, {{111, 1}, {112, 7}, {113, 3}, {114, 0}}, {"33%", "100%", "100%", "0%"}},
        {8,
         {{111, 1}, {112, 4}, {113, 3}, {114, 5}},
         {"12%", "50%", "38%", "62%"}},  // halves to even
    };
    // Init runs again on the same screen, so it has to overwrite the ratios left by the previous
    // case.
    for (const Case& c : cases) {
        screen->Init(Opponent(c.games, c.heroes));
        EXPECT_EQ(Ratios(), c.ratios) << c.games;
    }
    EXPECT_EQ(screen->textOpponent[0]->text(), "Zed might choose : ");
    EXPECT_FALSE(screen->playerList[1]->activeSelf());
}

TEST_F(TeamSelectTest, TheCollectionShowsEveryReleasedHeroButTheLineUp) {
    screen->Init(Opponent(2, {{111, 1}}));
    engine::Transform* collection = screen->playerHeroesListList[0].get();
    // Heroes 111 to 116 each have a card, and 117 has none because it is not released. The four in
    // the line-up keep theirs but inactive, which is why the loop below filters on activeSelf.
    ASSERT_EQ(collection->childCount(), 6);
    std::vector<int> shown;
    for (int i = 0; i < collection->childCount(); ++i) {
        engine::GameObject* card = collection->GetChild(i)->gameObject();
        if (card->activeSelf()) {
            shown.push_back(card->GetComponent<HeroSelect>()->HeroId());
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{115, 116}));

    // A collection hero dropped on slot 2 takes it; the card shows the hero that left.
    HeroSelect* fifth = collection->GetChild(4)->gameObject()->GetComponent<HeroSelect>();
    // The card dropped on is the receiver and the dragged one is the argument. The result is false
    // even though the exchange takes place, so it must not be read as a refusal.
    EXPECT_FALSE(LineUp(1)->OnReceiveDrop(fifth));
    EXPECT_EQ(screen->heroSelected[1], 115);
    EXPECT_EQ(fifth->HeroId(), 112);
    EXPECT_EQ(LineUp(1)->HeroId(), 115);
}

TEST_F(TeamSelectTest, TimingOutSendsTheLineUpOnceAndShowsTheWaitFourSecondsLater) {
    screen->Init(Opponent(2, {{111, 1}}));
    EXPECT_FALSE(screen->waitTimer->activeSelf());
    // Two line-up cards swap: two writes, so the choice counts as changed.
    LineUp(0)->OnReceiveDrop(LineUp(3));
    // The count goes up per slot written, not per drop: slot 1 takes 114 and slot 4 takes 111.
    EXPECT_EQ(screen->nb_change, 2);
    Run(9.5);
    EXPECT_TRUE(sent.empty()) << screen->timerSelect;
    Run(0.7);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, "6");
    // The swap shows in the first and last hero, and each item travels as a pair of slot and item
    // id.
    const V expected = V::Table(
        {{"heroes",
          V::Table({{"heroID1", 114}, {"heroID2", 112}, {"heroID3", 113}, {"heroID4", 111}})},
         {"items", V::List({V::List({1, 201}), V::List({3, 202})})}});
    EXPECT_EQ(core::ToText(sent[0].second), core::ToText(expected));
    // The time-out also stores the new line-up in the player's deck, where slot 1 held 111 before.
    EXPECT_EQ(PlayerEntityDeck::instance().GetHero(1), 114);
    EXPECT_EQ(screen->txt->text(), "Waiting opponent choice");
    EXPECT_FALSE(screen->waitTimer->activeSelf());
    Run(3.6);  // 13.8 s: the time-out came at 10 s
    EXPECT_FALSE(screen->waitTimer->activeSelf());
    // This reaches 14.2 s, just past the four seconds that follow the time-out at 10 s.
    Run(0.4);
    EXPECT_TRUE(screen->waitTimer->activeSelf());
    EXPECT_EQ(sent.size(), 1u);

    // Ready: a drop changes nothing.
    LineUp(0)->OnReceiveDrop(LineUp(1));
    EXPECT_EQ(screen->heroSelected[0], 114);
    EXPECT_EQ(LineUp(0)->HeroId(), 114);
}

TEST_F(TeamSelectTest, PlayingBeforeTheTimeOutSendsOnceAndADeckWithoutItemsSendsNone) {
    LoadDeck(V::List());
    screen->Init(Opponent(2, {{111, 1}}));
    EXPECT_TRUE(screen->itemSlots.empty());
    // Two clicks and then the countdown running out give three occasions to send, of which only
    // the first may do so.
    screen->OnPlayClick();
    screen->OnPlayClick();
    Run(11.0);
    ASSERT_EQ(sent.size(), 1u);
    // Without items the request still carries the key, with an empty list.
    EXPECT_EQ(core::ToText(sent[0].second.AsTable()->Get("items")), core::ToText(V::List()));
    EXPECT_FALSE(screen->btnPlay->gameObject()->activeSelf());
}

TEST_F(TeamSelectTest, ItemSlotsRefuseAStrangeSlotAndATwiceHeldItem) {
    screen->Init(Opponent(2, {{111, 1}}));
    // The inner catch checks the message and throws again, so that EXPECT_THROW can still check
    // the type.
    EXPECT_THROW(
        {
            try {
                screen->OnItemSelected(9, 300);
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "bad item slot : 9");
                throw;
            }
        },
        std::invalid_argument);
    EXPECT_THROW(
        {
            try {
                // Slot 2 is free, so the refusal comes from item 201, which the deck already holds
                // in slot 1.
                screen->OnItemSelected(2, 201);
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "item already in deck");
                throw;
            }
        },
        std::invalid_argument);
    // Item id 0 removes the slot's entry altogether instead of leaving a pair with 0 in it.
    screen->OnItemSelected(1, 0);  // cleared
    // Slot 8 is accepted although the deck had no entry for it, while 9 was refused above.
    screen->OnItemSelected(8, 205);
    // The exact list also shows that the two refused calls left nothing behind.
    EXPECT_EQ(screen->itemSlots, (std::vector<std::pair<int32_t, int32_t>>{{3, 202}, {8, 205}}));
}

}  // namespace
