// The shipped lobby's league list, the team selection's hero tooltip, the shop's gauge and the
// hero chest of a new player, as a person meets them (ShippedGameFixture): pressed and read on
// the screen, with the shipped templates, content and pictures.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/pictures/AsyncImage.h"
#include "collection/BuildMenu.h"
#include "collection/HeroDetails.h"
#include "core/Json.h"
#include "core/Mathf.h"
#include "data/EntityCollectionDatas.h"
#include "data/EntityHeroDatas.h"
#include "data/LeagueDatas.h"
#include "economy/PopupLeagueList.h"
#include "economy/PopupPack.h"
#include "economy/Shop.h"
#include "engine/RectTransform.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "lobby/TeamSelect.h"
#include "main/FrameShot.h"
#include "main/ShippedGameFixture.h"
#include "match/api/MatchSessionScreens.h"
#include "match/session/ShopItemProgressBar.h"
#include "server/storage/Storage.h"

namespace {

const std::string kLeagueBox = "LobbyCanvas/Home/PlayerLeagueInfos/Content";
const std::string kSelect = "LobbyCanvas/TeamSelect";
const std::string kToolTip = kSelect + "/ToolTipHero";

class ShippedLobbyLeagueTest : public shippedtest::ShippedGameFixture {
protected:
    // A new account with that score, booted to its lobby and settled.
    bool BootPlayerWithScore(const std::string& nickname, int32_t score) {
        const auto account = server_->CreateAccount(nickname);
        Store([&](server::Storage& s) { s.players().SetScore(account.id, score); });
        if (!BootToLobby(account.token)) {
            return false;
        }
        SettleLobby();
        return true;
    }
    // The picture at that path has arrived through the picture cache.
    bool PictureShown(const std::string& path) const {
        engine::GameObject* go = driver.TryFind(path);
        const auto* raw = go != nullptr ? go->GetComponent<engine::RawImage>() : nullptr;
        return raw != nullptr && raw->texture != nullptr && raw->isActiveAndEnabled();
    }
    // The frame as the window shows it, kept in the build tree's lobby-shots folder.
    void Shot(const std::string& name) {
        const std::filesystem::path dir =
            std::filesystem::path(ARENA_CLIENT_PATH).parent_path().parent_path() / "tests" /
            "lobby-shots";
        std::filesystem::create_directories(dir);
        EXPECT_NE(shippedtest::FrameShot((dir / name).string(), name), nullptr) << name;
    }
    static bool Inside(const core::Rect& inner, const core::Rect& outer) {
        return inner.xMin() >= outer.xMin() - 1.0f && inner.xMax() <= outer.xMax() + 1.0f &&
               inner.yMin() >= outer.yMin() - 1.0f && inner.yMax() <= outer.yMax() + 1.0f;
    }
};

// A Gold player's league box opens every league from the lowest, each with its picture, entry
// score and reward, in a list that scrolls; his own league is marked and brought to the top of
// the view, and the season's end counts down above the list.
TEST_F(ShippedLobbyLeagueTest, TheLeagueListScrollsToThePlayersLeagueWithItsPicturesAndCountdown) {
    ASSERT_TRUE(BootPlayerWithScore("climber", 1300));
    ASSERT_TRUE(Pressable(kLeagueBox));
    Press(kLeagueBox);
    auto* list = dynamic_cast<PopupLeagueList*>(PopupManager::current().get());
    ASSERT_NE(list, nullptr);
    const std::string popup = PathTo(list->gameObject());
    EXPECT_EQ(Text(popup + "/TitleBar/Title"), "Leagues");
    const std::string view = popup + "/Scroll/Viewport";
    const std::vector<std::string> rows = ShownRows(view + "/Content");
    ASSERT_EQ(rows.size(), 6u);
    const char* names[] = {"League Wood", "League Bronze",   "League Silver",
                           "League Gold", "League Platinum", "League Legend"};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(Text(rows[i] + "/Name"), names[i]) << rows[i];
        EXPECT_EQ(Shown(rows[i] + "/Active"), i == 3) << rows[i];  // Gold, the player's
    }
    EXPECT_EQ(Text(rows[3] + "/Active/Label"), "YOUR LEAGUE");

    // Entry scores, the top league's label, the rewards: gold, gems, the top league's chest.
    EXPECT_FALSE(Shown(rows[0] + "/Score/Icon"));  // Wood is entered with no score
    EXPECT_EQ(Text(rows[0] + "/Score/Points"), "");
    EXPECT_TRUE(Shown(rows[1] + "/Score/Icon"));
    EXPECT_EQ(Text(rows[1] + "/Score/Icon/Caption"), "Entry score");
    // The entry score goes by the trophy cup, as the league box's score does, not a bare square.
    const auto trophy = driver.SpriteOf(rows[1] + "/Score/Icon");
    ASSERT_NE(trophy, nullptr);
    EXPECT_EQ(trophy->texture(), engine::TextureCache::Load("pictures/match/cup"));
    EXPECT_EQ(Text(rows[1] + "/Score/Points"), "300");
    EXPECT_EQ(Text(rows[3] + "/Score/Points"), "1200");
    EXPECT_TRUE(Shown(rows[5] + "/Score/Master"));
    EXPECT_EQ(Text(rows[5] + "/Score/Points"), "");
    EXPECT_EQ(Text(rows[0] + "/Rewards/Reward/Amount"), "+100");
    EXPECT_EQ(Text(rows[4] + "/Rewards/Reward/Amount"), "+50");
    // Gold by its coin, gems by their gem.
    const auto coin = driver.SpriteOf(rows[0] + "/Rewards/Reward/Icon");
    const auto gem = driver.SpriteOf(rows[4] + "/Rewards/Reward/Icon");
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(gem, nullptr);
    EXPECT_NE(coin, gem);
    EXPECT_EQ(driver.SpriteOf(rows[1] + "/Rewards/Reward/Icon"), coin);
    EXPECT_FALSE(Shown(rows[5] + "/Rewards/Reward"));
    EXPECT_TRUE(Shown(rows[5] + "/Rewards/Chest/Picture"));

    // The season's countdown, as days, hours and minutes left.
    ASSERT_TRUE(Shown(popup + "/Season/Time"));
    EXPECT_EQ(Text(popup + "/Season/Caption"), "Season ends in");
    EXPECT_TRUE(std::regex_search(Text(popup + "/Season/Time"), std::regex("[0-9]+[dhm]")))
        << Text(popup + "/Season/Time");

    // Once laid out, the player's league stands at the top of the view and Wood above it.
    Frames(4);
    const core::Rect shown = driver.ScreenRectOf(view);
    EXPECT_TRUE(Inside(driver.ScreenRectOf(rows[3]), shown));
    EXPECT_FALSE(driver.ScreenRectOf(rows[0]).Overlaps(shown));

    // Every league's picture, the chest's and the cards' arrive; cards above Gold are grey.
    ASSERT_TRUE(PumpFor(10, [&] {
        for (const std::string& row : rows) {
            if (!PictureShown(row + "/League")) {
                return false;
            }
        }
        return PictureShown(rows[5] + "/Rewards/Chest/Picture");
    }));
    ASSERT_FALSE(list->rows[0]->cardWidgets.empty());
    ASSERT_FALSE(list->rows[5]->cardWidgets.empty());
    const std::string woodCard = PathTo(list->rows[0]->cardWidgets[0]->gameObject());
    EXPECT_TRUE(PumpFor(10, [&] { return PictureShown(woodCard + "/Card/Picture"); }));
    ASSERT_NE(BuildMenu::instance.get(), nullptr);
    EXPECT_EQ(list->rows[0]->cardWidgets[0]->entityImage->material, nullptr);
    EXPECT_EQ(list->rows[5]->cardWidgets[0]->entityImage->material,
              BuildMenu::instance->grayScaleMaterial);

    // The wheel and a drag of the list move it.
    engine::RectTransform& content = driver.Get<engine::RectTransform>(view + "/Content");
    const float top = content.anchoredPosition().y;
    driver.Scroll(view, {0.0f, 1.0f});
    Frames(10);
    const float wheeled = content.anchoredPosition().y;
    EXPECT_NE(wheeled, top);
    driver.Drag(driver.ScreenCenterOf(view), driver.ScreenCenterOf(view) + core::Vector2{0, 150},
                6);
    Frames(10);
    EXPECT_NE(content.anchoredPosition().y, wheeled);
    Frames(120);

    // A tap on a row turns it to its cards and back to rest.
    const std::string wood = PathTo(list->rows[0]->gameObject());
    driver.Get<engine::ScrollRect>(popup + "/Scroll").SetVerticalNormalizedPosition(1.0f);
    Frames(60);
    ASSERT_TRUE(Inside(driver.ScreenRectOf(wood), driver.ScreenRectOf(view)));
    Press(wood);
    ASSERT_TRUE(PumpFor(5, [&] { return list->rows[0]->isShowingUnlockableEntities; }));
    EXPECT_FALSE(Shown(wood + "/League"));
    EXPECT_TRUE(Shown(wood + "/Cards"));
    ASSERT_TRUE(PumpFor(5, [&] { return !list->rows[0]->IsTurning(); }));

    // A hero's card shows his details in the list's place, without upgrade or use; the back
    // key brings the list back where it was.
    const std::string brutus = wood + "/Cards/Card 111";
    ASSERT_TRUE(Pressable(brutus));
    Press(brutus);
    HeroDetails* details = BuildMenu::instance->heroDetailsWindow.get();
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(details->gameObject()->activeInHierarchy());
    EXPECT_FALSE(list->gameObject()->activeInHierarchy());
    EXPECT_FALSE(details->btnUpgrade && details->btnUpgrade->gameObject()->activeInHierarchy());
    driver.Back();
    Frames(3);
    EXPECT_TRUE(list->gameObject()->activeInHierarchy());
    EXPECT_FALSE(details->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Inside(driver.ScreenRectOf(wood), driver.ScreenRectOf(view)));
}

// A finger resting on a hero of the team selection shows that hero's tooltip (his first
// level's life, his spells) across the screen's width, away from the card, until it lifts; a
// quick tap shows none. Opened as the match session opens it when an opponent is found.
TEST_F(ShippedLobbyLeagueTest, ALongPressOnATeamSelectionHeroShowsItsTooltipUntilTheFingerLifts) {
    ASSERT_TRUE(BootNewPlayer("chooser"));
    MatchSessionScreens::Get().OpenTeamSelect(core::ParseJson(
        R"({"user_id": 1, "opp_nb_game": 3, "opp_nickname": "rival",
            "opp_hero_1": {"id": 118, "counter": 1}, "opp_hero_2": {"id": 119, "counter": 3},
            "opp_hero_3": {"id": 120, "counter": 0}, "opp_hero_4": {"id": 121, "counter": 2}})"));
    ASSERT_TRUE(PumpFor(5, [&] { return Shown(kSelect + "/Side1/Slot1/Face"); }));
    ASSERT_FALSE(Shown(kToolTip));
    // A collection card shown (those of the line-up are hidden); they share one name.
    HeroSelect* collected = nullptr;
    for (HeroSelect* card :
         driver.Find(kSelect + "/Side1/Collection")->GetComponentsInChildren<HeroSelect>()) {
        if (collected == nullptr && card->gameObject()->activeInHierarchy()) {
            collected = card;
        }
    }
    ASSERT_NE(collected, nullptr);

    // The line-up (upper half), a collection card (lower half), an opponent's hero (upper).
    HeroSelect* cards[] = {&driver.Get<HeroSelect>(kSelect + "/Side1/Slot1"), collected,
                           &driver.Get<HeroSelect>(kSelect + "/Side1/Opponent2")};
    const core::Rect screen = driver.ScreenRectOf(kSelect);
    const auto rectOf = [](engine::GameObject* go) {
        return engine::RectTransformUtility::ScreenRect(
            *dynamic_cast<engine::RectTransform*>(go->transform()));
    };
    for (HeroSelect* card : cards) {
        SCOPED_TRACE(PathTo(card->gameObject()));
        const auto& hero = card->GetData();
        ASSERT_TRUE(hero);
        // The finger rests on the hero's face.
        engine::GameObject* face = card->image->gameObject();
        const core::Vector2 finger = rectOf(face).center();
        driver.PointerDownAt(finger);
        Frames(2);
        EXPECT_FALSE(Shown(kToolTip));  // not yet: a tap is not a rest
        Frames(10);
        ASSERT_TRUE(Shown(kToolTip));
        const auto* level = hero->Level(1);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(Text(kToolTip + "/Hp"), std::to_string(level->hp));
        EXPECT_EQ(Text(kToolTip + "/Attack"), std::to_string(level->hero_attack));
        EXPECT_FALSE(Text(kToolTip + "/Spell1/Title").empty());
        const core::Rect tip = driver.ScreenRectOf(kToolTip);
        const core::Rect place = rectOf(card->gameObject());
        EXPECT_FLOAT_EQ(tip.width, screen.width);
        EXPECT_TRUE(Inside(tip, screen));
        EXPECT_FALSE(tip.Overlaps(place));
        // On the other half of the screen from the card.
        EXPECT_NE(tip.center().y < screen.center().y, place.center().y < screen.center().y);
        if (card == collected) {
            Shot("shipped-team-selection-tooltip.png");
        }
        driver.PointerUpAt(finger);
        Frames(2);
        EXPECT_FALSE(Shown(kToolTip));
    }

    // A rest, then a drag onto the line-up: the tooltip shows on the way, the drop still takes
    // the slot, and the tooltip leaves with the finger.
    const std::string name = collected->GetData()->name.value_or("");
    const core::Vector2 from = rectOf(collected->image->gameObject()).center();
    const core::Vector2 to = driver.ScreenCenterOf(kSelect + "/Side1/Slot3");
    driver.PointerDownAt(from);
    Frames(12);
    EXPECT_TRUE(Shown(kToolTip));
    for (int step = 1; step <= 8; ++step) {
        driver.PointerMoveTo(from + (to - from) * (static_cast<float>(step) / 8.0f));
        Frames(1);
    }
    driver.PointerUpAt(to);
    Frames(3);
    EXPECT_EQ(Text(kSelect + "/Side1/Slot3/Name"), name);
    EXPECT_FALSE(Shown(kToolTip));

    // A quick tap: no tooltip at all.
    const core::Vector2 tap = driver.ScreenCenterOf(kSelect + "/Side1/Slot2/Face");
    driver.PointerDownAt(tap);
    Frames(1);
    driver.PointerUpAt(tap);
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        EXPECT_FALSE(Shown(kToolTip)) << i;
    }
}

// The shop's gauge follows the list however it scrolls: a drag of the content, the wheel, and
// the list's own glide after a flick, not only a drag of its bar.
TEST_F(ShippedLobbyLeagueTest, TheShopsGaugeFollowsTheListsDragWheelAndGlide) {
    ASSERT_TRUE(BootNewPlayer("shopper"));
    Press("LobbyCanvas/NavBar/Shop", 10);
    const std::string scroll = "LobbyCanvas/ShopPanel/Scroll";
    auto& list = driver.Get<engine::ScrollRect>(scroll);
    // Today's offers fit in the view: a shop with three times as much to show scrolls.
    engine::RectTransform& content = driver.Get<engine::RectTransform>(scroll + "/Content");
    content.SetSizeDelta({content.sizeDelta().x, content.sizeDelta().y * 3.0f});
    list.SetVerticalNormalizedPosition(0.5f);
    auto& gauge = driver.Get<ShopItemProgressBar>("LobbyCanvas/ShopPanel/ScrollBar");
    const auto follows = [&] {
        const float position = core::Mathf::Clamp01(list.verticalNormalizedPosition());
        return std::abs(gauge.currentPercent - position) < 1e-4f &&
               std::abs(gauge.progressFiller->sizeDelta().y - position * gauge.totalHeight) < 0.05f;
    };
    Frames(5);
    EXPECT_TRUE(follows()) << gauge.currentPercent;

    // The wheel, down and up again, over the list's blank space.
    for (const float wheel : {-3.0f, 2.0f}) {
        const float before = gauge.currentPercent;
        driver.Scroll(scroll, {0.0f, wheel});
        Frames(30);
        EXPECT_NE(gauge.currentPercent, before) << wheel;
        EXPECT_TRUE(follows()) << wheel;
    }
    // A drag of the content (slow: no glide after it).
    const core::Vector2 middle = driver.ScreenCenterOf(scroll);
    float before = gauge.currentPercent;
    driver.Drag(middle, middle + core::Vector2{0.0f, -120.0f}, 20);
    Frames(30);
    EXPECT_NE(gauge.currentPercent, before);
    EXPECT_TRUE(follows());
    // A flick: the list glides on after the finger lifts, and the gauge with it.
    before = gauge.currentPercent;
    driver.Drag(middle, middle + core::Vector2{0.0f, 120.0f}, 2);
    const float lifted = gauge.currentPercent;
    Frames(2);
    EXPECT_NE(gauge.currentPercent, lifted);  // still moving
    EXPECT_TRUE(follows());
    Frames(120);
    EXPECT_NE(gauge.currentPercent, before);
    EXPECT_TRUE(follows());
}

// A new player's mercenary chest (the shop's hero chest) names a hero he can win: the Wood
// league unlocks one beyond the starter heroes.
TEST_F(ShippedLobbyLeagueTest, ANewPlayersHeroChestOffersAHeroHeDoesNotOwn) {
    ASSERT_TRUE(BootNewPlayer("starter"));
    ASSERT_EQ(LeagueDatas::instance().GetPlayerDatas()->Get("league").ToInt32(), 6);
    Press("LobbyCanvas/NavBar/Shop", 10);
    // The mercenary chest's tile (type 5) among the packs, tapped where it stands.
    engine::GameObject* tile = nullptr;
    for (PackItem* item : driver.Find("LobbyCanvas/ShopPanel/Scroll/Content/ListPack")
                              ->GetComponentsInChildren<PackItem>()) {
        if (item->datas && item->datas->Get("type").ToInt32() == 5) {
            tile = item->gameObject();
        }
    }
    ASSERT_NE(tile, nullptr);
    auto* place = dynamic_cast<engine::RectTransform*>(tile->transform());
    ASSERT_NE(place, nullptr);
    driver.TapAt(engine::RectTransformUtility::ScreenCenter(*place));
    Frames(3);
    auto* popup = dynamic_cast<PopupPack*>(PopupManager::current().get());
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->panelMerc->activeInHierarchy());
    ASSERT_GT(popup->contentMerc->childCount(), 0);
    for (int32_t i = 0; i < popup->contentMerc->childCount(); ++i) {
        const std::string name = popup->contentMerc->GetChild(i)->gameObject()->name();
        const int32_t id = std::stoi(name.substr(std::string(" hero_").size()));
        EXPECT_FALSE(EntityCollectionDatas::instance().Contains(id)) << name;
    }
    EXPECT_EQ(popup->txtMerc->text(),
              "UNLOCK A NEW MERC\nwith enough cards to upgrade to lvl 5 !!!");
}

}  // namespace
