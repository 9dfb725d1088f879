/*
 * Runs the league list popup and the lobby's league box frame by frame and checks what a player
 * would see. The tests first fill shared data singletons: LeagueDatas with the ladder and the
 * player's standing, and the hero and item tables with cards. Only then do they create the popup
 * or the box, whose rows, labels and unlocked cards are compared with that data. Taps and the back
 * key are played through the widgets and the UI fixture, so hiding, restoring and turning are
 * checked over the same path as in the game.
 */
#include "economy/PopupLeagueList.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "collection/BuildMenu.h"
#include "collection/EntityItemDetails.h"
#include "content/GameContent.h"
#include "content/StartupSections.h"
#include "core/Log.h"
#include "data/EntityHeroDatas.h"
#include "data/EntityItemDatas.h"
#include "data/LeagueDatas.h"
#include "economy/Reward.h"
#include "engine/scene/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "lobby/PlayerLeagueInfos.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/popups/PopupFixture.h"
#include "ui/popups/PopupManager.h"

namespace {

using core::Value;

// Holds the builders for the ladder and catalogue records. League ids fall as the ladder climbs:
// in the small ladders here 3 is Wood, 2 is Gold and 1 is Master.
class PopupLeagueListTest : public popuptest::PopupFixture {
protected:
    // Leaves the "rewards" key out altogether when no rewards are passed, rather than storing a
    // null under it, so a league without a reward is one that lacks the key.
    static Value League(int32_t id, const char* name, int32_t elo, Value rewards = Value()) {
        Value league = Value::Table({{"id", id}, {"name", name}, {"elo_in", elo}});
        if (!rewards.IsNull()) {
            league.AsTable()->Set("rewards", rewards);
        }
        return league;
    }
    // The league is the part that matters: it decides which row lists the card and whether the
    // player has it unlocked. The client id is the last two digits of the id, so 201 gives 1 and
    // 250 gives 50.
    static Value Card(int32_t id, int32_t league) {
        return Value::Table({{"id", id},
                             {"name", "card"},
                             {"league_id", league},
                             {"released", 1},
                             {"rarity", 1},
                             {"client_id", id % 100},
                             {"cost", 1},
                             {"tiers", Value::List()}});
    }
};

// The ladder is handed over highest first (Master, Gold, Wood) while the rows must come out lowest
// first, so the popup can't just keep the order it receives.
TEST_F(PopupLeagueListTest, LeaguesListFromTheLowestWithThePlayersMarkedAndAtMost32Cards) {
    const Value ladder =
        Value::List({League(1, "Master", 2000),
                     League(2, "Gold", 1200, Value::Table({{"type", "hard"}, {"value", 20}})),
                     League(3, "Wood", 0, Value::Table({{"type", "soft"}, {"value", 100}}))});
    LeagueDatas::instance().LoadExternal(ladder);
    LeagueDatas::instance().SetPlayerDatas(Value::Table({{"league", 2}, {"points", 1300}}));
    // Makes 40 Wood cards, ids 201 to 240, which is more than a row may hold, so the row has to
    // cut the list at kMaxCards.
    for (int32_t id = 201; id < 241; ++id) {
        EntityItemDatas::instance().AddValue(std::to_string(id), Card(id, 3));
    }
    // The single Master card stands above the player's Gold league, and Gold itself gets no card,
    // which covers the locked and the empty case.
    EntityItemDatas::instance().AddValue("250", Card(250, 1));

    PopupLeagueList* popup = PopupLeagueList::Show(ladder, false);
    ASSERT_EQ(popup->rows.size(), 3u);
    std::vector<std::string> names;
    for (const auto& row : popup->rows) {
        names.push_back(row->textName->text());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"League Wood", "League Gold", "League Master"}));
    EXPECT_EQ(popup->playerRow.get(), popup->rows[1].get());
    EXPECT_TRUE(popup->rows[1]->activeAnim->activeSelf());
    EXPECT_FALSE(popup->rows[0]->activeAnim->activeSelf());

    LeagueListItem* wood = popup->rows[0].get();
    EXPECT_EQ(wood->textPoints->text(), "");  // no entry score
    // The amount is shown with a plus sign in front: a reward value of 100 reads "+100".
    EXPECT_EQ(wood->reward->text->text(), "+100");
    EXPECT_EQ(wood->cards.size(), size_t(LeagueListItem::kMaxCards));
    EXPECT_TRUE(wood->cards.front().isUnlocked);  // a lower league than the player's

    LeagueListItem* gold = popup->rows[1].get();
    EXPECT_EQ(gold->textPoints->text(), "1200");
    EXPECT_FALSE(gold->goUnlockableEntitiesContainer->activeSelf());  // no cards

    LeagueListItem* master = popup->rows[2].get();
    EXPECT_TRUE(master->textMaster->activeSelf());
    // Master has an entry score of 2000, yet its label takes the place of the score, so this text
    // is empty for another reason than Wood's, whose score is 0.
    EXPECT_EQ(master->textPoints->text(), "");
    // Master was built without rewards, so its whole reward block is hidden instead of showing an
    // empty amount.
    EXPECT_FALSE(master->rewards->activeSelf());
    ASSERT_EQ(master->cards.size(), 1u);
    EXPECT_FALSE(master->cards[0].isUnlocked);  // a higher league: shown grey
}

TEST_F(PopupLeagueListTest, TheLeagueBoxAnimatesAMatchsPointsOnce) {
    LeagueDatas::instance().LoadExternal(Value::List({League(2, "Gold", 1200)}));
    // Two calls are needed: the first sets the standing to compare with, the second brings the new
    // total. The difference stored is 500 - 488 = 12, and the box later animates from it.
    LeagueDatas::instance().SetPlayerDatas(Value::Table({{"league", 2}, {"points", 488}}));
    LeagueDatas::instance().SetPlayerDatas(Value::Table({{"league", 2}, {"points", 500}}));
    ASSERT_EQ(LeagueDatas::instance().GetPlayerDatas()->Get("score_diff"), Value(12));

    PlayerLeagueInfos* box = PlayerLeagueInfos::Create(canvas->transform());
    // After its first frame the box still shows the old total of 488, with the 12 points beside
    // it; the new total may appear only when the animation ends.
    ui.Frame(1);
    EXPECT_EQ(box->textName->text(), "League Gold");
    EXPECT_EQ(box->textScore->text(), "488");
    EXPECT_TRUE(box->endGameAnimContent->activeSelf());
    EXPECT_EQ(box->endGameAnimScoreText->text(), "12");
    // At that pace the animation needs 0.99 / 0.015 = 66 frames, so 80 leave some margin.
    ui.Frame(80);  // 0.015 a frame up to 0.99
    EXPECT_FALSE(box->endGameAnimContent->activeSelf());
    EXPECT_EQ(box->textScore->text(), "500");

    // Back in the lobby: the total at once, no animation.
    engine::Object::Destroy(box->gameObject());
    // The player's data isn't set again before this second box, so the 12 points have to count as
    // already shown; otherwise each return to the lobby would replay them.
    box = PlayerLeagueInfos::Create(canvas->transform());
    ui.Frame(1);
    EXPECT_EQ(box->textScore->text(), "500");
    EXPECT_FALSE(box->endGameAnimContent->activeSelf());
}

// A league card's tap shows its details from the deck building screen in the list's place,
// without the upgrade and use buttons; the back key brings the list back as it was.
TEST_F(PopupLeagueListTest, ALeagueCardShowsItsDetailsInTheListsPlaceUntilTheBackKey) {
    core::LogCapture capture;  // the bare deck screen and details warn of what they lack
    const Value ladder = Value::List({League(2, "Gold", 1200), League(3, "Wood", 0)});
    LeagueDatas::instance().LoadExternal(ladder);
    // The player stands in Wood (3), so card 201 of Wood is unlocked and card 202 of Gold is not.
    // One popup thus shows both looks.
    LeagueDatas::instance().SetPlayerDatas(Value::Table({{"league", 3}, {"points", 10}}));
    EntityItemDatas::instance().AddValue("201", Card(201, 3));
    EntityItemDatas::instance().AddValue("202", Card(202, 2));

    // The deck building screen, loaded (it hides itself), with its item details window.
    engine::GameObject* screen = engine::GameObject::CreateUI("Build", canvas->transform());
    auto* menu = screen->AddComponent<BuildMenu>();
    engine::GameObject* list = engine::GameObject::CreateUI("List", screen->transform());
    menu->buildListScroll = list->AddComponent<engine::ScrollRect>();
    engine::GameObject* window = engine::GameObject::CreateUI("ItemDetails", screen->transform());
    // The window starts hidden so that the back key has a definite state to return to.
    window->SetActive(false);
    auto* background = window->AddComponent<engine::Image>();
    // The background gets a colour of its own, because the details take over the popup's colour
    // while they stand in for the list and must give this one back afterwards.
    background->color = core::Color(0.2f, 0.3f, 0.4f, 1.0f);
    auto* details = window->AddComponent<EntityItemDetails>();
    // The buttons are children of the window, and the checks below read their own active flags, so
    // a button hidden by itself is told apart from one inside a hidden window.
    const auto button = [window](const char* name) {
        return engine::GameObject::CreateUI(name, window->transform())
            ->AddComponent<engine::Button>();
    };
    details->btnUpgrade = button("Upgrade");
    details->btnUse = button("Use");
    menu->itemDetailsWindow = details;
    // Loading is spread over frames, so this polls for it; the limit of 30 makes a menu that never
    // loads fail at the next assertion instead of hanging the test.
    for (int i = 0; i < 30 && !menu->IsLoaded(); ++i) {
        ui.Frame(1);
    }
    ASSERT_TRUE(menu->IsLoaded());
    ASSERT_FALSE(screen->activeSelf());

    PopupLeagueList* popup = PopupLeagueList::Show(ladder, false);
    ui.Frame(1);
    LeagueListItem* wood = popup->rows[0].get();
    LeagueListItem* gold = popup->rows[1].get();
    // The sizes are asserted before the widgets are indexed, since reading element 0 of an empty
    // list would be undefined behaviour.
    ASSERT_EQ(wood->cardWidgets.size(), 1u);
    ASSERT_EQ(gold->cardWidgets.size(), 1u);
    BuildEntityLeague* card = wood->cardWidgets[0].get();
    EXPECT_EQ(card->type, EntityType::ITEMS);
    EXPECT_TRUE(card->isUnlocked);
    // No material means the picture is drawn in its normal colours; a locked card takes the deck
    // menu's grey material instead.
    EXPECT_EQ(card->entityImage->material, nullptr);
    EXPECT_FALSE(gold->cardWidgets[0]->isUnlocked);  // a higher league: grey
    EXPECT_EQ(gold->cardWidgets[0]->entityImage->material, menu->grayScaleMaterial);
    // Both stack sizes are taken with the popup already open, so its own back entry is counted.
    // Later checks compare with these numbers and don't depend on what else is registered.
    const size_t popupEntries = BackButtonHandler::popupBackFunctionStack().size();
    const size_t screenEntries = BackButtonHandler::backFunctionStack().size();
    ASSERT_GE(popupEntries, 1u);

    // The popup is only hidden, not closed, which is how its rows survive until the back key. Its
    // entry leaves the popup stack and one joins the screen stack, so the next back press goes to
    // the details and not to the hidden list.
    card->button->Press();
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_TRUE(window->activeSelf());
    EXPECT_FALSE(list->activeSelf());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(details->btnUpgrade->gameObject()->activeSelf());
    EXPECT_FALSE(details->btnUse->gameObject()->activeSelf());
    EXPECT_EQ(background->color, popup->backgroundColor);
    EXPECT_EQ(BackButtonHandler::popupBackFunctionStack().size(), popupEntries - 1);
    EXPECT_EQ(BackButtonHandler::backFunctionStack().size(), screenEntries + 1);

    // This back press uses up the screen entry and undoes the whole swap: visibility, both
    // buttons, the background colour and the two stacks must be as they were before the tap.
    ui.Back();
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_TRUE(list->activeSelf());
    EXPECT_FALSE(window->activeSelf());
    EXPECT_TRUE(details->btnUpgrade->gameObject()->activeSelf());
    EXPECT_TRUE(details->btnUse->gameObject()->activeSelf());
    EXPECT_EQ(background->color, core::Color(0.2f, 0.3f, 0.4f, 1.0f));
    EXPECT_EQ(BackButtonHandler::popupBackFunctionStack().size(), popupEntries);
    EXPECT_EQ(BackButtonHandler::backFunctionStack().size(), screenEntries);

    ui.Back();  // the list's own entry again: it closes
    // Gives the closing time to finish before the manager is asked for its current popup.
    ui.Frame(30);
    EXPECT_EQ(PopupManager::current().get(), nullptr);
}

// A tapped row with cards turns a quarter, changes face and turns back; one without only shakes;
// a tap during the turn does nothing.
TEST_F(PopupLeagueListTest, ATappedRowTurnsToItsCardsOrShakesWithoutAny) {
    const Value ladder = Value::List({League(2, "Gold", 1200), League(3, "Wood", 0)});
    LeagueDatas::instance().LoadExternal(ladder);
    LeagueDatas::instance().SetPlayerDatas(Value::Table({{"league", 3}, {"points", 10}}));
    EntityItemDatas::instance().AddValue("201", Card(201, 3));
    PopupLeagueList* popup = PopupLeagueList::Show(ladder, false);
    LeagueListItem* wood = popup->rows[0].get();  // one card
    LeagueListItem* gold = popup->rows[1].get();  // none
    ASSERT_EQ(wood->cards.size(), 1u);
    ASSERT_TRUE(gold->cards.empty());
    // Euler angles come back between 0 and 360, so a small turn to the left reads as a large
    // number. Mapping 330 to -30 keeps the lowest and highest angle meaningful on both sides of
    // zero.
    const auto angle = [](LeagueListItem* row) {
        const float y = row->transform()->localEulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    };

    // The extremes start at 0, the resting angle, so a row that swings to one side only leaves the
    // other extreme at 0.
    struct Trace {
        float high = 0.0f;
        float low = 0.0f;
        int faceChanges = 0;
    };
    // Taps a row twice, then steps time until it rests, recording the extreme angles and how often
    // the face changes. The loop is capped at 600 steps of 0.02, or 12 seconds, so an endless turn
    // fails the check after it.
    const auto run = [&](LeagueListItem* row) {
        Trace trace;
        // Starts from the face shown now, so the count is right whether the row turns to its cards
        // or back.
        bool shown = row->isShowingUnlockableEntities;
        row->button->Press();
        EXPECT_TRUE(row->IsTurning());
        row->button->Press();  // ignored while it turns
        for (int i = 0; i < 600 && row->IsTurning(); ++i) {
            Step(0.02);
            trace.high = std::max(trace.high, angle(row));
            trace.low = std::min(trace.low, angle(row));
            if (row->isShowingUnlockableEntities != shown) {
                shown = row->isShowingUnlockableEntities;
                ++trace.faceChanges;
            }
        }
        EXPECT_FALSE(row->IsTurning());
        // The comparison is exact: the row has to be put back at 0, since a small remainder would
        // add up over repeated taps.
        EXPECT_EQ(angle(row), 0.0f);
        return trace;
    };

    const Trace turn = run(wood);
    // A quarter turn is where the row is seen edge on, so the face can change there unnoticed; the
    // turn must get that far and change the face just once.
    EXPECT_NEAR(turn.high, 90.0f, 0.01f);
    EXPECT_EQ(turn.faceChanges, 1);
    EXPECT_TRUE(wood->isShowingUnlockableEntities);
    EXPECT_TRUE(wood->goUnlockableEntitiesContainer->activeSelf());
    EXPECT_FALSE(wood->imageLeague->activeSelf());
    EXPECT_FALSE(wood->textPoints->gameObject()->activeSelf());
    EXPECT_FALSE(wood->rewards->activeSelf());
    const Trace back = run(wood);  // the second tap shows the face again
    EXPECT_EQ(back.faceChanges, 1);
    EXPECT_TRUE(wood->imageLeague->activeSelf());
    EXPECT_FALSE(wood->goUnlockableEntitiesContainer->activeSelf());

    // The shake swings to about 40 degrees one way and 30 the other. Angles are read only once per
    // step, so the highest reading may miss the true peak, and the bounds are ranges rather than
    // exact values.
    const Trace shake = run(gold);
    EXPECT_GE(shake.high, 40.2f);
    EXPECT_LT(shake.high, 41.0f);
    EXPECT_LE(shake.low, -30.0f);
    EXPECT_GT(shake.low, -31.0f);
    EXPECT_EQ(shake.faceChanges, 0);
    EXPECT_TRUE(gold->imageLeague->activeSelf());
}

// The shipped ladder and catalogues: the list runs from Wood (the lowest league, where a new
// account stands) up to Legend, the top league with the master label; a card is unlocked for
// a player of its league or of a higher one, so the starter cards are for a Wood player and the
// top league's cards are grey to him.
TEST_F(PopupLeagueListTest, TheShippedLadderRunsUpToTheMasterLeagueAndUnlocksCardsFromBelow) {
    const core::Value sections =
        content::StartupSections(content::ReadContent(engine::Assets::SourceDir() / "content"));
    // The tables are emptied before the shipped catalogues are loaded, so that entries already in
    // these shared singletons can't mix with them.
    EntityHeroDatas::instance().ResetTable();
    EntityHeroDatas::instance().LoadExternal(sections.AsTable()->Get("heroes"));
    EntityItemDatas::instance().ResetTable();
    EntityItemDatas::instance().LoadExternal(sections.AsTable()->Get("items"));
    LeagueDatas::instance().LoadExternal(sections.AsTable()->Get("leagues"));

    // In the shipped ladder 6 is Wood and 1 is Legend, so a card is unlocked when its league id is
    // equal to or greater than the player's. Player league 4 is Silver: card 115 of Wood is open
    // to him.
    struct Case {
        int32_t playerLeague;
        int32_t card;
        bool unlocked;
    };
    const Case cases[] = {
        {6, 111, true},  {6, 204, true},   // starter hero and item, Wood player
        {6, 115, true},                    // a Wood hero outside the starter collection
        {6, 116, false}, {6, 128, false},  // Bronze and Legend heroes are above Wood
        {4, 115, true},  {4, 118, true},  {4, 121, false}, {4, 236, false},
        {1, 128, true},  {1, 236, true},  {1, 111, true},  // the top league has them all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "league " << c.playerLeague << " card " << c.card);
        // Clears the standing of the previous case; otherwise the new one would be taken as a
        // change from it, as the points of a match are.
        LeagueDatas::instance().playerDatas = nullptr;
        LeagueDatas::instance().SetPlayerDatas(
            Value::Table({{"league", c.playerLeague}, {"points", 0}}));
        PopupLeagueList* popup =
            PopupLeagueList::Show(Value(LeagueDatas::instance().GetLeagues()), false);
        ASSERT_EQ(popup->rows.size(), 6u);
        std::vector<std::string> names;
        // Points into a row's own card list, so it may be used only while the popup and its rows
        // are left unchanged, which holds until the popup is closed at the end of the case.
        const LeagueListItem::Card* found = nullptr;
        for (const auto& row : popup->rows) {
            names.push_back(row->textName->text());
            EXPECT_EQ(row->textMaster->activeSelf(), row.get() == popup->rows.back().get());
            for (const LeagueListItem::Card& card : row->cards) {
                if (card.entityID == c.card) {
                    found = &card;
                }
            }
        }
        EXPECT_EQ(names,
                  (std::vector<std::string>{"League Wood", "League Bronze", "League Silver",
                                            "League Gold", "League Platinum", "League Legend"}));
        EXPECT_EQ(popup->rows.back()->textPoints->text(), "");   // the master shows no score
        EXPECT_EQ(popup->rows.front()->textPoints->text(), "");  // Wood's entry score is 0
        EXPECT_EQ(popup->rows[1]->textPoints->text(), "300");
        ASSERT_NE(popup->playerRow.get(), nullptr);
        // Rows run from league 6 at index 0 to league 1 at index 5, hence 6 minus the id: league 4
        // is row 2, Silver.
        EXPECT_EQ(popup->playerRow.get(), popup->rows[size_t(6 - c.playerLeague)].get());
        // Stops here if no row lists the card, before the pointer is read.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->isUnlocked, c.unlocked);
        popup->Close();
    }
}

}  // namespace
