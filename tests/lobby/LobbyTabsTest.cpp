#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "collection/BuildMenu.h"
#include "collection/HeroDetails.h"
#include "data/EntityCollectionDatas.h"
#include "data/EntityHeroDatas.h"
#include "data/GDDefines.h"
#include "data/LeagueDatas.h"
#include "economy/PopupPack.h"
#include "economy/Shop.h"
#include "economy/SpellShopMainMenu.h"
#include "engine/GameObject.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "lobby/LaunchMenu.h"
#include "lobby/NotificationManager.h"
#include "lobby/PlayerLeagueInfos.h"
#include "lobby/ShippedLobbyFixture.h"
#include "social/TeamChatWindow.h"
#include "testing/UIDriver.h"
#include "ui/curves/QGCurveInstance.h"
#include "ui/popups/PopupManager.h"

namespace tabstest {

const std::string kCanvas = "LobbyCanvas";
const std::string kNav = kCanvas + "/NavBar";
const std::string kDeck = kCanvas + "/BuildPanel/Lists/Content/Deck";
const std::string kHero = kCanvas + "/BuildPanel/HeroDetails";
constexpr int32_t kBrutus = 111;

// What each tab of the shipped lobby shows a new player, read off the screen: the names, labels,
// counts and prices of the scene, its templates and the shipped content, as the client's links
// wire them.
class LobbyTabsTest : public lobbytest::ShippedLobbyFixture {
protected:
    void SetUp() override {
        ShippedLobbyFixture::SetUp();
        account = server_->CreateAccount("reader");
        ASSERT_TRUE(BootToLobby(
            account.token, [] { return BuildMenu::instance && BuildMenu::instance->IsLoaded(); }));
        Frames(30);
    }
    // The text is there and its rectangle lies inside the screen.
    void ExpectShown(const std::string& path, const std::string& text) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(driver.IsActive(path));
        EXPECT_EQ(driver.TextOf(path), text);
        const core::Rect rect = driver.ScreenRectOf(path);
        EXPECT_GE(rect.x, 0.0f);
        EXPECT_GE(rect.y, 0.0f);
        EXPECT_LE(rect.x + rect.width, static_cast<float>(engine::Screen::width()) + 0.5f);
        EXPECT_LE(rect.y + rect.height, static_cast<float>(engine::Screen::height()) + 0.5f);
    }
    std::vector<std::string> TextsUnder(const std::string& path, const char* child) {
        std::vector<std::string> texts;
        engine::Transform* list = driver.Find(path)->transform();
        for (int32_t i = 0; i < list->childCount(); ++i) {
            engine::Transform* tile = list->GetChild(i);
            if (!tile->gameObject()->activeSelf()) {
                continue;
            }
            for (int32_t k = 0; k < tile->childCount(); ++k) {
                if (tile->GetChild(k)->gameObject()->name() == child) {
                    texts.push_back(
                        tile->GetChild(k)->gameObject()->GetComponent<engine::Text>()->text());
                }
            }
        }
        return texts;
    }

    server::PlayerStore::NewAccount account;
    engine::testing::UIDriver driver;
};

TEST_F(LobbyTabsTest, TheHomeScreenShowsTheWalletAndTheTabsCarryTheirBadges) {
    ExpectShown(kCanvas + "/Home/Gold/Text", "500");
    ExpectShown(kCanvas + "/Home/Gems/Text", "50");
    // The league box, filled once the lobby's data are in, with the countdown to the season's
    // end when the season has one.
    const std::string league = kCanvas + "/Home/PlayerLeagueInfos/Content";
    ExpectShown(league + "/Name", "League Wood");
    ExpectShown(league + "/Score", "0");
    const int32_t seasonLeft = LeagueDatas::instance().GetEndSeasonTime();
    ASSERT_EQ(driver.IsActive(league + "/Season"), seasonLeft > 0);
    if (seasonLeft > 0) {
        Frames(70);
        EXPECT_FALSE(driver.TextOf(league + "/Season").empty()) << seasonLeft;
        EXPECT_NEAR(driver.Get<QGTimer>(league + "/Season").GetTimer(), seasonLeft, 3.0f);
    }
    // The team tab's badges (unseen chat lines, unread inbox) and the farm tab's.
    NotificationManager* badges = NotificationManager::getInstance();
    ASSERT_NE(badges, nullptr);
    EXPECT_FALSE(driver.IsActive(kNav + "/Team/ChatBadge"));
    badges->SetNbMessageTeamChatNotificationValue(3);
    badges->SetMessageInboxNotificationValue(4);
    badges->ShowMessageInboxNotification(true);
    badges->SetBaseNotificationValue(2);
    badges->ShowBaseNotification(true);
    Frames(1);
    ExpectShown(kNav + "/Team/ChatBadge/Count", "3");
    ExpectShown(kNav + "/Team/InboxBadge/Count", "4");
    ExpectShown(kNav + "/Farm/FarmBadge/Count", "2");
    badges->SetNbMessageTeamChatNotificationValue(0);
    EXPECT_FALSE(driver.IsActive(kNav + "/Team/ChatBadge"));
}

// The league box's cup follows its define, and after a match that won points the gain flies
// along the scene's path from its start to the points, which then show the new total.
TEST_F(LobbyTabsTest, TheLeagueBoxShowsItsCupAndFliesThePointsWonAlongItsPath) {
    const std::string box = kCanvas + "/Home/PlayerLeagueInfos";
    auto& infos = driver.Get<PlayerLeagueInfos>(box);
    ASSERT_TRUE(infos.endGameAnimCurve);
    EXPECT_TRUE(driver.IsActive(box + "/Content/Cup"));  // shipped on
    const auto setCup = [](bool shown) {
        GDDefines::instance().AddValue(
            "SHOW_CUP_IMG_IN_MAINMENU",
            core::Value::Table({{"type", GDDefines::DEFINE_TYPE_BOOL}, {"value", shown}}));
    };
    setCup(false);
    infos.SetLeagueInfos();
    EXPECT_FALSE(driver.IsActive(box + "/Content/Cup"));
    setCup(true);

    const core::TablePtr& record = LeagueDatas::instance().GetPlayerDatas();
    ASSERT_TRUE(record);
    record->Set("points", 40);
    record->Set("score_diff", 12);
    infos.SetLeagueInfos();
    EXPECT_TRUE(driver.IsActive(box + "/Content/Cup"));
    ExpectShown(box + "/Content/Score", "28");
    ExpectShown(box + "/EndGameAnim/Text", "12");
    const QGCurveInstance& path = *infos.endGameAnimCurve;
    const auto at = [&] { return infos.endGameAnimContent->transform()->position(); };
    const auto near = [](core::Vector3 a, core::Vector3 b) {
        return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f;
    };
    EXPECT_TRUE(near(at(), path.GetPoint(0.0f)));
    Frames(30);
    EXPECT_TRUE(near(at(), path.GetPoint(infos.animProgress)));
    EXPECT_FALSE(near(at(), path.GetPoint(0.0f)));
    Frames(45);
    EXPECT_FALSE(driver.IsActive(box + "/EndGameAnim"));
    ExpectShown(box + "/Content/Score", "40");
}

// The home screen's HEROES opens the heroes panel: every catalogue hero with its name, role and
// the tier held (the starter deck's heroes) or that it is not held yet; Close comes home.
TEST_F(LobbyTabsTest, TheHeroesPanelListsEveryHeroWithItsRoleAndTier) {
    driver.Press(kCanvas + "/Home/HeroesButton");
    Frames(3);
    ASSERT_EQ(LaunchMenu::instance->currentOpenPanel, LaunchMenu::MERCS_PANEL);
    const std::string list = kCanvas + "/Heroes/List";
    ASSERT_TRUE(driver.IsActive(list));
    const auto heroes = EntityHeroDatas::instance().GetHeroes();
    EXPECT_EQ(TextsUnder(list, "Name").size(), heroes->size());
    for (const auto& hero : *heroes) {
        const std::string card = list + "/Hero " + std::to_string(hero->id);
        ExpectShown(card + "/Name", hero->name.value_or(""));
        ExpectShown(card + "/Role", hero->role.value_or(""));
        const auto held = EntityCollectionDatas::instance().GetEntityCollection(hero->id);
        ExpectShown(card + "/Tier",
                    held ? "Tier " + std::to_string(held->tier) : std::string("Not yours yet"));
    }
    ExpectShown(list + "/Hero " + std::to_string(kBrutus) + "/Tier", "Tier 1");
    driver.Press(kCanvas + "/Heroes/Close");
    Frames(3);
    EXPECT_EQ(LaunchMenu::instance->currentOpenPanel, -1);
    EXPECT_FALSE(driver.IsActive(kCanvas + "/Heroes"));
    EXPECT_TRUE(driver.IsActive(kCanvas + "/Home/PlayButton"));
}

// The lobby's start-up makes only the battle deck; the deck screen's lists are made when it
// first opens, within the frame of the tap, each card named.
TEST_F(LobbyTabsTest, TheDeckScreensListsAreMadeWhenItFirstOpens) {
    BuildMenu* menu = BuildMenu::instance.get();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(BuildMenu::CardsOf(menu->battleDeckContents.get()).size(), 8u);
    EXPECT_FALSE(menu->ListsMade());
    EXPECT_TRUE(BuildMenu::CardsOf(menu->collectionContents.get()).empty());
    EXPECT_TRUE(BuildMenu::CardsOf(menu->notDiscoveredContents.get()).empty());
    driver.Press(kNav + "/Deck");
    Frames(1);
    EXPECT_TRUE(menu->ListsMade());
    const std::vector<BuildEntity*> undiscovered =
        BuildMenu::CardsOf(menu->notDiscoveredContents.get());
    EXPECT_FALSE(undiscovered.empty());
    Frames(12);
    for (const engine::Ref<engine::GameObject>& list :
         {menu->collectionContents, menu->notDiscoveredContents}) {
        for (BuildEntity* card : BuildMenu::CardsOf(list.get())) {
            SCOPED_TRACE(card->gameObject()->name());
            EXPECT_NE(card->entityID, 0);
            EXPECT_FALSE(card->entityName->text().empty());
        }
    }
}

TEST_F(LobbyTabsTest, DeckCardsAreNamedAndTheHeroDetailsAreLabelled) {
    driver.Press(kNav + "/Deck");
    Frames(12);
    ExpectShown(kDeck + "/Card 111/Card/Front/Name", "Brutus");
    ExpectShown(kDeck + "/Card 111/Card/Front/Level", "LVL 1");
    // The deck's items: named, with their rarity in words.
    const BuildEntity* item = nullptr;
    for (BuildEntity* card : BuildMenu::CardsOf(BuildMenu::instance->battleDeckContents.get())) {
        if (card->type == EntityType::ITEMS && card->entityID != 0) {
            item = card;
            break;
        }
    }
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->entityName->text().empty());
    const std::string rarity = item->entityRarity->text();
    EXPECT_TRUE(rarity == "Common" || rarity == "Rare" || rarity == "Epic" || rarity == "Legendary")
        << rarity;

    // The selection card stands on the card it selects, inside the screen.
    driver.Press(kDeck + "/Card 111");
    Frames(10);
    const core::Rect card = driver.ScreenRectOf(kDeck + "/Card 111");
    const core::Rect overlay = driver.ScreenRectOf(kDeck + "/Card 111/SelectedCard");
    EXPECT_NEAR(overlay.x + overlay.width / 2, card.x + card.width / 2, 1.0f);
    EXPECT_NEAR(overlay.y + overlay.height / 2, card.y + card.height / 2, 1.0f);
    ExpectShown(kDeck + "/Card 111/SelectedCard/Card/Front/Name", "Brutus");

    // The starter's Brutus holds the five copies of his second level: his selection offers
    // the upgrade, which opens his details as Info does.
    driver.Press(kDeck + "/Card 111/SelectedCard/Selected/Upgrade");
    ASSERT_TRUE(driver.IsActive(kHero));
    ExpectShown(kHero + "/Name", "Brutus - Level 1");
    ExpectShown(kHero + "/Counter", "5 / 5");
    ExpectShown(kHero + "/Role", "Tank");
    ExpectShown(kHero + "/Caption", "The tank");
    ExpectShown(kHero + "/Speed", "75 km/h");
    for (const auto& [label, text] :
         std::vector<std::pair<std::string, std::string>>{{"AttackLabel", "ATTACK"},
                                                          {"HpLabel", "HEALTH"},
                                                          {"ImpactLabel", "IMPACT"},
                                                          {"SpeedLabel", "SPEED"},
                                                          {"VisionLabel", "VISION"}}) {
        ExpectShown(kHero + "/" + label, text);
    }
    // The top tier's values beside the bars, and as many bars lit as the share says.
    const auto& details = driver.Get<HeroDetails>(kHero);
    int32_t maxima[3];
    HeroDetails::ComputeMaxReachable(maxima[0], maxima[1], maxima[2]);
    EXPECT_FALSE(driver.TextOf(kHero + "/AttackMax").empty());
    int32_t lit = 0;
    engine::Transform* bars = driver.Find(kHero + "/AttackBars")->transform();
    for (int32_t i = 0; i < bars->childCount(); ++i) {
        lit += bars->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(lit, std::stoi(driver.TextOf(kHero + "/Attack")) * 10 / maxima[0] + 1);
    // The guide: the story in the middle, the arrows to the play style and the tips.
    EXPECT_FALSE(driver.TextOf(kHero + "/Guide/Content/StoryPage/Text").empty());
    EXPECT_FALSE(driver.TextOf(kHero + "/Guide/Content/TipsPage/Text").empty());
    EXPECT_TRUE(driver.IsActive(kHero + "/ArrowLeft"));
    EXPECT_TRUE(driver.IsActive(kHero + "/ArrowRight"));
    driver.Press(kHero + "/ArrowRight");
    Frames(60);
    EXPECT_FLOAT_EQ(details.scroller->horizontalNormalizedPosition(), 1.0f);
    EXPECT_FALSE(driver.IsActive(kHero + "/ArrowRight"));
    EXPECT_TRUE(driver.IsActive(kHero + "/ArrowLeft"));
    // A hero owned at tier 1 wears no tier ornament.
    EXPECT_EQ(driver.Find(kHero + "/Spikes")->transform()->childCount(), 0);
}

// The ornament of the owned tier, and only one, after the details are shown again.
TEST_F(LobbyTabsTest, AnUpgradedHeroWearsItsTiersOrnament) {
    auto& record = *EntityCollectionDatas::instance().GetEntityCollection(kBrutus);
    record.quantity = 5;
    driver.Press(kNav + "/Deck");
    Frames(12);
    driver.Press(kDeck + "/Card 111");
    driver.Press(kDeck + "/Card 111/SelectedCard/Selected/Upgrade");
    driver.Press(kHero + "/Upgrade");
    const auto& details = driver.Get<HeroDetails>(kHero);
    ASSERT_TRUE(PumpUntil([&] {
        return !details.upgradeAnimAttack && !details.upgradeAnimHP && !details.upgradeAnimImpact;
    }));
    Frames(2);
    ExpectShown(kHero + "/Counter", "0 / 15");
    ExpectShown(kHero + "/Name", "Brutus - Level 2");
    engine::Transform* spikes = driver.Find(kHero + "/Spikes")->transform();
    ASSERT_EQ(spikes->childCount(), 1);
    EXPECT_EQ(spikes->GetChild(0)->gameObject()->name(), "TierSpikes2");
    EXPECT_EQ(spikes->GetChild(0)->childCount(), 1);
    driver.Get<HeroDetails>(kHero).DisplayHero(kBrutus);
    Frames(2);
    EXPECT_EQ(spikes->childCount(), 1);
}

TEST_F(LobbyTabsTest, TheShopListsItsOffersAndAPacksPopUpHasItsTitleBuyAndClose) {
    driver.Press(kNav + "/Shop");
    Frames(12);
    const std::string content = kCanvas + "/ShopPanel/Scroll/Content";
    ExpectShown(content + "/SoftSeparator/Label", "GOLD");
    ExpectShown(content + "/PackSeparator/Label", "CHESTS");
    EXPECT_EQ(TextsUnder(content + "/ListSoft", "Title"),
              (std::vector<std::string>{"500", "1200", "2600", "7000"}));
    EXPECT_EQ(TextsUnder(content + "/ListSoft", "Price"),
              (std::vector<std::string>{"50", "100", "200", "500"}));
    EXPECT_EQ(TextsUnder(content + "/ListPack", "Title"),
              (std::vector<std::string>{"Wooden chest", "Silver chest", "Golden chest",
                                        "Magic chest", "Mercenary chest"}));
    ExpectShown(content + "/ListPack/PackItem/Title", "Wooden chest");
    // What there is to pay with, above the offers (the home screen's wallet is slid away).
    ExpectShown(kCanvas + "/ShopPanel/Gold/Text", "500");
    ExpectShown(kCanvas + "/ShopPanel/Gems/Text", "50");

    driver.Press(content + "/ListPack/PackItem");
    Frames(10);
    auto* popup = dynamic_cast<PopupPack*>(PopupManager::current().get());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->titleText->text(), "Wooden chest");
    EXPECT_EQ(popup->txtNbRunes->text(), "x 3");
    EXPECT_EQ(popup->txtNbGold->text(), "20 - 40");
    ASSERT_TRUE(popup->panelSoft->gameObject()->activeInHierarchy());
    EXPECT_EQ(popup->panelSoft->transform()
                  ->Find("Caption")
                  ->gameObject()
                  ->GetComponent<engine::Text>()
                  ->text(),
              "BUY (gold)");
    EXPECT_EQ(popup->txtSoftAmount->text(), "150");
    ASSERT_TRUE(popup->closeButton->gameObject()->activeInHierarchy());
    popup->closeButton->Press();
    Frames(30);
    EXPECT_EQ(dynamic_cast<PopupPack*>(PopupManager::current().get()), nullptr);
}

TEST_F(LobbyTabsTest, TheSpellTilesNameTheirSpellAndItsPrice) {
    driver.Press(kNav + "/Spells");
    Frames(12);
    const auto& shop = driver.Get<SpellShopMainMenu>(kCanvas + "/SpellShopPanel/Tiles");
    ASSERT_EQ(shop.spellItems.size(), 4u);
    const std::string tiles = kCanvas + "/SpellShopPanel/Tiles";
    EXPECT_EQ(TextsUnder(tiles, "Name"),
              (std::vector<std::string>{"Haste", "Bulwark", "Farsight", "Second wind"}));
    EXPECT_EQ(TextsUnder(tiles, "Text_Cost"), (std::vector<std::string>{"30", "50", "80", "120"}));
    ExpectShown(tiles + "/SpellShopItem/Plus/Label", "+");
    ExpectShown(tiles + "/SpellShopItem/Minus/Label", "-");
    EXPECT_GE(driver.Get<engine::Text>(tiles + "/SpellShopItem/Text_Cost").fontSize, 28);
    // The gold the spells are bought with, beside them.
    ExpectShown(kCanvas + "/SpellShopPanel/Gold/Text", "500");
    ExpectShown(kCanvas + "/SpellShopPanel/Gems/Text", "50");
}

TEST_F(LobbyTabsTest, TheTeamTabTellsAPlayerWithoutATeamToJoinOne) {
    driver.Press(kNav + "/Team");
    const std::string chat = kCanvas + "/SocialScreens/Chat/Panel";
    // The player's team (none) comes with the social connection: later on a loaded machine.
    ASSERT_TRUE(PumpUntil([&] { return driver.IsActive(chat + "/JoinATeam/Text"); }));
    ExpectShown(chat + "/TeamName", "No team");
    ExpectShown(chat + "/JoinATeam/Text", "Join a team to chat with its members");
    ExpectShown(chat + "/Send/Label", "Send");
    ExpectShown(chat + "/Challenge/Label", "Battle");
    EXPECT_EQ(driver.ColorOf(chat).r < 0.5f, true);  // a dark panel, not a white one
}

// A new player's inbox says it holds nothing, where the list would be: the line is the top-most
// thing there, not hidden under the list's panel.
TEST_F(LobbyTabsTest, AnEmptyInboxSaysSoOverItsList) {
    driver.Press(kNav + "/Team");
    const std::string chat = kCanvas + "/SocialScreens/Chat/Panel";
    ASSERT_TRUE(PumpUntil([&] { return driver.IsInteractable(chat + "/Inbox"); }));
    driver.Press(chat + "/Inbox");
    const std::string empty = kCanvas + "/SocialScreens/Inbox/Window/Empty/Text";
    ASSERT_TRUE(PumpUntil([&] { return driver.IsActive(empty); }));
    ExpectShown(empty, "No message");
    engine::GameObject* top = driver.TopMostAt(driver.ScreenCenterOf(empty));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top, driver.Find(empty)) << "covered by " << top->name();
}

}  // namespace tabstest
