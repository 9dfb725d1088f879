// The shipped lobby's moving hero, its timed chests' pictures, the farm monster's countdown, the
// chest pop-up's contents and the shop's gauge, read off the shipped scenes against the local
// server with the shipped content.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/pictures/AsyncImage.h"
#include "app/pictures/CachedImage.h"
#include "app/pictures/SpriteManager.h"
#include "collection/BuildMenu.h"
#include "collection/HeroMenu.h"
#include "core/Value.h"
#include "data/EntityCollectionDatas.h"
#include "data/EntityHeroDatas.h"
#include "data/GDDefines.h"
#include "data/LeagueDatas.h"
#include "data/PlayerEntityDeck.h"
#include "data/ShopDatas.h"
#include "economy/FarmPickups.h"
#include "economy/FarmScene.h"
#include "economy/PopupPack.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/anim/Animator.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "lobby/ShippedLobbyFixture.h"
#include "match/session/ResourceItem.h"
#include "match/session/Resources_Manager.h"
#include "match/session/ShopItemProgressBar.h"
#include "testing/UIDriver.h"
#include "ui/popups/PopupManager.h"
#include "ui/widgets/QGTimer.h"

namespace {

using V = core::Value;

// Object paths in the shipped scene. The driver looks objects up by these names, so renaming an
// object in the scene breaks the tests that use its path.
const std::string kHomeScreen = "LobbyCanvas/Home";
const std::string kFigure = kHomeScreen + "/HeroFigure";
// The hero that the tests grant and upgrade. Its blue picture is B_brutus.png, which the pool
// chest test checks.
constexpr int32_t kBrutus = 111;

// Gives an empty string both for a missing component and for one that has no cached entry yet. A
// test can thus poll it while a picture loads, and a comparison with a file name fails plainly
// instead of crashing.
std::string PictureOf(const AsyncImage* picture) {
    if (picture == nullptr || !picture->GetCachedImageEntry()) {
        return {};
    }
    return picture->GetCachedImageEntry()->GetFilename();
}

// Prepares an account in the server's storage, then boots the real lobby on it. Storage is changed
// before the client connects, so the first data the lobby loads already holds the score and the
// copies a test asked for.
class LobbyHomeFigureAndChestsTest : public lobbytest::ShippedLobbyFixture {
protected:
    // The defaults leave a fresh account as it is: a score or a copy count of 0 skips its storage
    // step. Fifteen copies are what the two upgrades consume, 5 and then 10, which takes the hero
    // from tier 1 to tier 3. The function returns void because ASSERT_TRUE needs that.
    void Boot(const std::string& name, int32_t brutusCopies = 0, int32_t score = 0) {
        account = server_->CreateAccount(name);
        if (score != 0) {
            Store([&](server::Storage& s) { s.players().SetScore(account.id, score); });
        }
        if (brutusCopies > 0) {
            Store([&](server::Storage& s) {
                s.collection().Grant(account.id, kBrutus, brutusCopies);
                // Tier 3: two upgrades (5 and 10 copies spent, as the shipped tiers ask).
                s.collection().Upgrade(account.id, kBrutus, 0);
                s.collection().Upgrade(account.id, kBrutus, 0);
            });
        }
        // Being in the lobby is not enough for these tests, since they read the deck and the
        // collection. The condition also waits for the build menu, and it tests the instance first
        // because it is polled before the menu exists.
        ASSERT_TRUE(BootToLobby(
            account.token, [] { return BuildMenu::instance && BuildMenu::instance->IsLoaded(); }));
    }
    // These accessors look the component up again on each call, so a test keeps no reference of
    // its own across frames.
    HeroAnimationMenu& Animation() { return driver.Get<HeroAnimationMenu>(kFigure); }
    HeroMenu& Figure() { return *Animation().heroMenu.get(); }
    engine::Animator& FigureAnimator() { return *Figure().GetComponent<engine::Animator>(); }

    server::PlayerStore::NewAccount account;
    engine::testing::UIDriver driver;
};

TEST_F(LobbyHomeFigureAndChestsTest, TheFigureShowsADeckHeroAtAPlaceWithThatPlacesMovement) {
    Boot("figure");
    // Hidden until the first change, about two seconds after the lobby starts.
    std::set<int32_t> deck;
    // Deck slots count from 1. The set holds the hero ids that the figure is allowed to show.
    for (int32_t slot = 1; slot <= 4; ++slot) {
        deck.insert(PlayerEntityDeck::instance().GetHero(slot));
    }
    // Waits for two things together: the change clock has just restarted, and the picture has
    // arrived. The picture loads asynchronously, so the figure can be in place before it has one.
    ASSERT_TRUE(PumpUntil(
        [&] { return Animation().time < 1.0f && !PictureOf(Figure().image.get()).empty(); }));
    const std::string shown = PictureOf(Figure().image.get());
    bool fromDeck = false;
    for (int32_t id : deck) {
        // The figure uses the blue picture, named from the hero's image name: brutus gives
        // B_brutus.png. A hero without an image name gives "B_.png", which would match nothing
        // useful.
        const auto hero = EntityHeroDatas::instance().GetHero(id);
        fromDeck = fromDeck || (hero && shown == "B_" + hero->image_name.value_or("") + ".png");
    }
    EXPECT_TRUE(fromDeck) << shown;

    // Each place plays its own movement, and the state behaviour finds the figure (the
    // figure's own changes held meanwhile).
    Animation().animationHeroActive = false;
    // Places count from 0, but deck slots and movement names count from 1. Place 0 therefore takes
    // the hero of slot 1 and must be playing HeroMenuMove_1, and place 3 takes slot 4 and plays
    // HeroMenuMove_4.
    for (int32_t place = 0; place < 4; ++place) {
        SCOPED_TRACE(place);
        Animation().ShowHero(1 + place, place, 0);
        // The frames let the animator enter the new state before its name is read.
        Frames(2);
        EXPECT_EQ(Figure().transform()->parent(),
                  Animation().heroSpwanList[static_cast<size_t>(place)]->transform());
        EXPECT_TRUE(FigureAnimator().GetCurrentAnimatorStateInfo(0).IsName(
            "HeroMenuMove_" + std::to_string(place + 1)));
        // The state behaviour belongs to the animator and holds its own link to the figure. The
        // test checks that this link leads back to the same HeroMenu.
        auto* machine = FigureAnimator().GetBehaviour<HeroMenuStateMachine>();
        ASSERT_NE(machine, nullptr);
        EXPECT_EQ(machine->heroMenu.get(), &Figure());
    }
    // The movement brings the figure in, then takes it away before the next change.
    Animation().ShowHero(1, 0, 0);
    // At 60 frames a second, the figure has reached full size after one second. The next 575
    // frames bring the total to 635, about 10.6 seconds, by which time it has shrunk below a fifth
    // of its size.
    Frames(60);
    EXPECT_NEAR(Figure().transform()->localScale().x, 1.0f, 0.05f);
    Frames(9 * 60 + 35);
    EXPECT_LT(Figure().transform()->localScale().x, 0.2f);
}

TEST_F(LobbyHomeFigureAndChestsTest, AHeroAtTierThreeWearsTheSecondOrnamentAndTheFigureStaysHome) {
    Boot("ornament", 15);
    // Makes sure that the grant and both upgrades reached the client. Without this, a missing
    // ornament below could be blamed on the figure.
    ASSERT_EQ(EntityCollectionDatas::instance().GetEntityCollection(kBrutus)->tier, 3);
    // The slot is searched for instead of assumed, so the test does not depend on the order of the
    // starting deck. Staying at 0 means the hero is not in the deck, and the assertion stops the
    // test there.
    int32_t brutusSlot = 0;
    for (int32_t slot = 1; slot <= 4; ++slot) {
        if (PlayerEntityDeck::instance().GetHero(slot) == kBrutus) {
            brutusSlot = slot;
        }
    }
    ASSERT_GT(brutusSlot, 0);
    Animation().ShowHero(brutusSlot, 1, 0);
    Frames(1);
    ASSERT_TRUE(Figure().currentSpike);
    // The ornament is named after the tier, so tier 3 gives TierSpikes3, the second one because
    // tier 1 has none. It must hang under the figure's own container to move with it.
    EXPECT_EQ(Figure().currentSpike->name(), "TierSpikes3");
    EXPECT_EQ(Figure().currentSpike->transform()->parent(), Figure().spikesContainer->transform());
    // A tier 1 hero takes the ornament away.
    const int32_t other = brutusSlot == 1 ? 2 : 1;
    // Boot upgraded one hero, so another slot holds a tier 1 hero. The reference must be empty
    // afterwards, or the old ornament would stay on the new hero.
    Animation().ShowHero(other, 2, 0);
    Frames(1);
    EXPECT_FALSE(Figure().currentSpike);

    // Another tab hides the figure and stops its changes; home brings it back.
    driver.Press("LobbyCanvas/NavBar/Deck");
    EXPECT_FALSE(Animation().animationHeroActive);
    // The last ShowHero used place index 2, which the scene calls Place 3, so the figure now sits
    // under that object.
    EXPECT_FALSE(driver.IsActive(kFigure + "/Place 3/Hero/Picture"));
    const std::string before = PictureOf(Figure().image.get());
    // Eleven seconds is longer than the movement of about 10.6 seconds, so a change that was still
    // running would have swapped the picture by now.
    Frames(11 * 60);
    EXPECT_EQ(PictureOf(Figure().image.get()), before);
    driver.Press("LobbyCanvas/NavBar/Home");
    EXPECT_TRUE(Animation().animationHeroActive);
    EXPECT_TRUE(Figure().image->gameObject()->activeSelf());
}

TEST_F(LobbyHomeFigureAndChestsTest, TheTimedChestsShowChestPicturesAndTheDestructionBarsFill) {
    Boot("chests");
    for (const char* chest :
         {"/ScheduledChest/Chest1", "/ScheduledChest/Chest2", "/DestructionChest/Chest"}) {
        SCOPED_TRACE(chest);
        const auto sprite = driver.SpriteOf(kHomeScreen + chest);
        // A sprite can exist without a texture, in which case nothing of the picture is drawn, so
        // both are checked.
        ASSERT_TRUE(sprite);
        EXPECT_TRUE(sprite->texture());
    }
    // The destruction bars are cut to their fill, so an empty one shows nothing of itself.
    engine::Transform* bars =
        driver.Find(kHomeScreen + "/DestructionChest/ProgressPanel/Bars")->transform();
    // Without this, a panel with no bars would let the loop below pass without checking anything.
    ASSERT_GT(bars->childCount(), 0);
    for (int32_t i = 0; i < bars->childCount(); ++i) {
        auto* bar = bars->GetChild(i)->gameObject()->GetComponent<engine::Image>();
        EXPECT_EQ(bar->type, engine::ImageType::Filled);
        EXPECT_EQ(bar->fillMethod, engine::FillMethod::Horizontal);
    }
}

TEST_F(LobbyHomeFigureAndChestsTest, TheHomeScreensIconsAndItsMapChestShowPictures) {
    Boot("icons");
    // Each icon shows its own picture in its own colours (not a tinted plain square).
    const std::vector<std::pair<std::string, std::string>> icons = {
        {"LobbyCanvas/NavBar/Shop/Frame/Icon", "tab_shop"},
        {"LobbyCanvas/NavBar/Deck/Frame/Icon", "tab_deck"},
        {"LobbyCanvas/NavBar/Spells/Frame/Icon", "tab_spells"},
        {"LobbyCanvas/NavBar/Home/Frame/Icon", "tab_home"},
        {"LobbyCanvas/NavBar/Farm/Frame/Icon", "tab_farm"},
        {"LobbyCanvas/NavBar/Team/Frame/Icon", "tab_team"},
        {kHomeScreen + "/Gold/Icon", "coin"},
        {kHomeScreen + "/Gems/Icon", "gem"},
        {kHomeScreen + "/PlayButton/Icon", "play"},
        {kHomeScreen + "/QuestButton/Icon", "quest"},
        {"LobbyCanvas/FarmPanel/Gold/Icon", "coin"},
        {"LobbyCanvas/FarmPanel/Gems/Icon", "gem"},
        {"LobbyCanvas/FarmPanel/Map/Bush1", "bush"},
        {"LobbyCanvas/FarmPanel/Map/Bush3", "bush"},
        {"LobbyCanvas/FarmPanel/Map/Monster/Figure", "monster"},
        // What a tap on the farm drops.
        {"LobbyCanvas/FarmPanel/Pickups/Coin", "coin"},
        {"LobbyCanvas/FarmPanel/Pickups/Gem", "gem"},
        {"LobbyCanvas/FarmPanel/Pickups/Orb", "xp_orb"},
    };
    // Collects textures by address, so icons that share a picture count once. The eighteen rows
    // above reduce to thirteen because coin and gem each appear three times and bush twice: 18 - 2
    // - 2 - 1 = 13.
    std::set<const engine::Texture2D*> textures;
    for (const auto& [path, picture] : icons) {
        SCOPED_TRACE(path);
        const auto sprite = driver.SpriteOf(path);
        ASSERT_TRUE(sprite);
        ASSERT_TRUE(sprite->texture());
        // The cache gives the same texture object for the same path, so comparing pointers proves
        // that the icon uses this picture and not a copy or a placeholder.
        EXPECT_EQ(sprite->texture(), engine::TextureCache::Load("pictures/lobby/" + picture));
        EXPECT_EQ(driver.Get<engine::Image>(path).color, core::Color::white());
        textures.insert(sprite->texture().get());
    }
    // Thirteen pictures: the farm shares the home screen's coin and gem, and its bushes one.
    EXPECT_EQ(textures.size(), 13u);

    // The starter chest in the map's first slot shows its chest picture over a clear slot.
    const std::string chest = kHomeScreen + "/MapChest/Slot1/MapChestItem";
    ASSERT_NE(driver.TryFind(chest), nullptr);
    auto& picture = driver.Get<engine::RawImage>(chest + "/Image");
    // The chest picture is loaded asynchronously. Waiting for the image to be enabled and textured
    // keeps the name check below from reading an entry that has not arrived.
    ASSERT_TRUE(PumpUntil([&] { return picture.isActiveAndEnabled() && picture.texture; }));
    EXPECT_EQ(PictureOf(&driver.Get<AsyncImage>(chest + "/Image")), "Runes_pack_1.png");
    // A zero alpha on the slot's own image leaves just the chest picture visible.
    EXPECT_EQ(driver.Get<engine::Image>(chest).color.a, 0.0f);
    // Only the daily-quest stack counts its chests.
    EXPECT_FALSE(driver.IsActive(chest + "/Counter"));
}

namespace {

// The price icons under a list's tiles, in the tiles' order.
std::vector<std::shared_ptr<engine::Texture2D>> IconsUnder(engine::testing::UIDriver& driver,
                                                           const std::string& list,
                                                           const std::string& icon) {
    // A tile with no icon, or with an icon that has no sprite, adds a null entry instead of being
    // skipped. The list stays in step with the tiles, and comparing it with the expected list
    // points to the tile at fault. The white colour check covers the icons that do have a sprite.
    std::vector<std::shared_ptr<engine::Texture2D>> textures;
    engine::Transform* content = driver.Find(list)->transform();
    for (int32_t i = 0; i < content->childCount(); ++i) {
        engine::Transform* found = content->GetChild(i)->Find(icon);
        const auto* image = found ? found->gameObject()->GetComponent<engine::Image>() : nullptr;
        textures.push_back(image && image->sprite ? image->sprite->texture() : nullptr);
        if (image && image->sprite) {
            EXPECT_EQ(image->color, core::Color::white()) << list << " " << i;
        }
    }
    return textures;
}

}  // namespace

TEST_F(LobbyHomeFigureAndChestsTest, TheLobbysSpritesCoverEveryRankAndEveryPriceShowsItsCurrency) {
    Boot("prices");
    ASSERT_TRUE(SpriteManager::getInstance());
    // One badge per rank the thresholds give (rank 0 below the first), the five top-list rows
    // and the six card backgrounds, each with its picture.
    const size_t playerRanks = GDDefines::GetArray("PLAYER_RANK_POINTS")->Count() + 1;
    const size_t teamRanks = GDDefines::GetArray("TEAM_RANK_POINTS")->Count() + 1;
    const std::vector<std::pair<SpriteManager::SpriteList, size_t>> lists = {
        {SpriteManager::getPlayerRankBadgesSprites(), playerRanks},
        {SpriteManager::getTeamRankBadgesSprites(), teamRanks},
        {SpriteManager::getTopTeamsAndPlayersSprites(), 5},
        {SpriteManager::getBuildItemBakgroundSprites(), 6},
    };
    for (size_t l = 0; l < lists.size(); ++l) {
        SCOPED_TRACE(l);
        // The size must match exactly, so a leftover badge fails just as a missing one does.
        EXPECT_EQ(lists[l].first.size(), lists[l].second);
        for (const auto& sprite : lists[l].first) {
            EXPECT_TRUE(sprite && sprite->texture());
        }
    }
    const auto coin = engine::TextureCache::Load("pictures/lobby/coin");
    const auto gem = engine::TextureCache::Load("pictures/lobby/gem");
    ASSERT_TRUE(SpriteManager::getSoftCurrencySprite());
    ASSERT_TRUE(SpriteManager::getHardCurrencySprite());
    EXPECT_EQ(SpriteManager::getSoftCurrencySprite()->texture(), coin);
    EXPECT_EQ(SpriteManager::getHardCurrencySprite()->texture(), gem);

    // The shop: gold is bought with gems; the wooden and silver chests cost gold, the others
    // gems. The spell shop's tiles cost gold.
    driver.Press("LobbyCanvas/NavBar/Shop");
    Frames(12);
    const std::string shop = "LobbyCanvas/ShopPanel/Scroll/Content";
    using Textures = std::vector<std::shared_ptr<engine::Texture2D>>;
    // Four copies of the gem texture: this fixes the number of gold offers as well as the currency
    // of each.
    EXPECT_EQ(IconsUnder(driver, shop + "/ListSoft", "PriceIcon"), Textures(4, gem));
    // The order matters here, since the textures come in tile order: two chests for gold, then
    // three for gems.
    EXPECT_EQ(IconsUnder(driver, shop + "/ListPack", "PriceIcon"),
              (Textures{coin, coin, gem, gem, gem}));
    driver.Press("LobbyCanvas/NavBar/Spells");
    Frames(12);
    const Textures spells = IconsUnder(driver, "LobbyCanvas/SpellShopPanel/Tiles", "Gold");
    // The number of spell tiles is not fixed by this test, but an empty list must fail, or the
    // loop would check nothing.
    EXPECT_FALSE(spells.empty());
    for (const auto& texture : spells) {
        EXPECT_EQ(texture, coin);
    }
}

TEST_F(LobbyHomeFigureAndChestsTest, AKilledFarmMonsterCountsDownToItsReturn) {
    Boot("farmer");
    const std::string monster = "LobbyCanvas/FarmPanel/Map/Monster";
    driver.Press("LobbyCanvas/NavBar/Farm");
    auto& spawner = driver.Get<FarmMonsterInstanceBehaviour>(monster);
    // The monster's state comes from the server, so it is read after the spawner has synchronized.
    ASSERT_TRUE(PumpUntil([&] {
        return spawner.GetConnectionState() == ServerSingletonSpawnerConnectionState::Synchronized;
    }));
    ASSERT_EQ(spawner.GetState(), ServerSingletonSpawnerState::Alive);
    Frames(2);
    EXPECT_FALSE(driver.IsActive(monster + "/Countdown/WhenDead"));
    // Three taps (the coins of a tap may land over the figure: the taps go to the monster).
    for (int hit = 0; hit < 3; ++hit) {
        spawner.Hit();
    }
    // The death is waited for because it does not have to be known as soon as the third hit
    // returns.
    ASSERT_TRUE(PumpUntil([&] { return spawner.GetState() == ServerSingletonSpawnerState::Dead; }));
    Frames(2);
    ASSERT_TRUE(driver.IsActive(monster + "/Countdown/WhenDead"));
    auto& timer = driver.Get<QGTimer>(monster + "/Countdown/WhenDead/Timer");
    // The full wait is 900 seconds, or 15 minutes. The time left may differ from it by up to five
    // seconds, which covers the frames spent since the death.
    EXPECT_EQ(timer.GetMaxTime(), 900);
    EXPECT_NEAR(timer.GetTimer(), 900.0f, 5.0f);
    Frames(60);
    const std::string left = driver.TextOf(monster + "/Countdown/WhenDead/Timer");
    // Searching backwards from position 0 tests for a prefix. After another second of frames the
    // timer is a little under 15 minutes, for example 899 seconds is 14m and 59s, and a value
    // still on the full minute is accepted too.
    EXPECT_TRUE(left.rfind("14m", 0) == 0 || left.rfind("15m", 0) == 0) << left;
    EXPECT_EQ(driver.TextOf(monster + "/Countdown/WhenDead/Caption"), "Back in");
}

// The rows are listed in the order in which the test walks the pop-up, rarity 2 first, because the
// two lists are compared whole.
struct PackCase {
    int32_t type;
    std::vector<std::pair<std::string, std::string>> rows;  // shown rows and their counts
};

TEST_F(LobbyHomeFigureAndChestsTest, APacksPopUpNamesWhatTheChestMayHold) {
    Boot("buyer");
    // Type 1 promises no particular rarity, so its list is empty and the pop-up hides the whole
    // rarity section. Type 4 checks that two rows can show together with different counts.
    const std::vector<PackCase> cases = {
        {1, {}},
        {2, {{"rarity_2", "x1"}}},
        {3, {{"rarity_3", "x1"}}},
        {4, {{"rarity_3", "x2"}, {"rarity_4", "x1"}}},
    };
    for (const PackCase& c : cases) {
        SCOPED_TRACE(c.type);
        // Declared inside the loop so that each case starts with an empty value. A type missing
        // from the shop then stops at the table assertion instead of reusing the previous pack.
        V pack;
        for (const auto& offer : *ShopDatas::instance().GetShopDatas("pack")) {
            if (offer.AsTable()->Get("type").ToInt32() == c.type) {
                pack = offer;
            }
        }
        ASSERT_TRUE(pack.IsTable());
        PopupPack* popup = PopupPack::Show(pack, {}, {}, false);
        Frames(2);
        std::vector<std::pair<std::string, std::string>> shown;
        for (engine::GameObject* row :
             {popup->rarity_2, popup->rarity_3, popup->rarity_4, popup->mercenary}) {
            // Looks at the whole chain of parents, not just the row's own flag. A row left on
            // under a hidden rarity section is not visible and must not count as shown.
            if (row->activeInHierarchy()) {
                shown.emplace_back(row->name(), row->transform()
                                                    ->Find("Texts/TextNb")
                                                    ->gameObject()
                                                    ->GetComponent<engine::Text>()
                                                    ->text());
            }
        }
        EXPECT_EQ(shown, c.rows);
        EXPECT_EQ(popup->rarityContent->activeSelf(), !c.rows.empty());
        EXPECT_TRUE(popup->panelGold->activeInHierarchy());
        EXPECT_FALSE(popup->panelMerc->activeSelf());
        EXPECT_EQ(PictureOf(popup->image), "Runes_pack_" + std::to_string(c.type) + ".png");
        // Closes the pop-up and lets two frames pass before the next case opens its own.
        popup->Close();
        Frames(2);
    }
}

TEST_F(LobbyHomeFigureAndChestsTest, AHeroChestListsTheHeroesNotOwnedAndAPoolChestItsCards) {
    // A Silver player (league 4 of the six, 1 the top): the heroes of his league and the lower
    // ones are those a hero chest may give.
    Boot("collector", 0, 750);
    ASSERT_NE(LeagueDatas::instance().GetPlayerDatas(), nullptr);
    // Confirms that a score of 750 puts the player in league 4. The expected list below is built
    // from this number, so a change in the league thresholds fails here first.
    const int32_t league = LeagueDatas::instance().GetPlayerDatas()->Get("league").ToInt32();
    ASSERT_EQ(league, 4);
    V mercenary;
    for (const auto& offer : *ShopDatas::instance().GetShopDatas("pack")) {
        if (offer.AsTable()->Get("type").ToInt32() == 5) {
            mercenary = offer;
        }
    }
    ASSERT_TRUE(mercenary.IsTable());
    PopupPack* popup = PopupPack::Show(mercenary, {}, {}, false);
    Frames(2);
    // Type 5 uses the hero panel in place of the rarity rows, while the gold and cards panel stays
    // visible.
    EXPECT_TRUE(popup->panelMerc->activeSelf());
    EXPECT_TRUE(popup->panelGoldAndCards->activeSelf());
    EXPECT_FALSE(popup->rarityContent->activeSelf());
    std::vector<std::string> listed;
    for (int32_t i = 0; i < popup->contentMerc->childCount(); ++i) {
        listed.push_back(popup->contentMerc->GetChild(i)->gameObject()->name());
    }
    // Builds the expected list from the same catalogue: released heroes that the player does not
    // own and whose league is not above his. League 1 is the top, so "his or lower" means a
    // league_id of 4 or more.
    std::vector<std::string> expected;
    for (const auto& hero : *EntityHeroDatas::instance().GetHeroes()) {
        if (hero->released != 0 && !EntityCollectionDatas::instance().Contains(hero->id) &&
            hero->league_id >= league) {
            // The tile names begin with a space, and the expected names need the same one to
            // match.
            expected.push_back(" hero_" + std::to_string(hero->id));
        }
    }
    ASSERT_FALSE(expected.empty());
    // Compares the order as well as the contents, so the tiles must follow the catalogue's order.
    EXPECT_EQ(listed, expected);
    // Silver's own heroes and Bronze's are there; Gold's, a higher league, are not.
    for (const char* shown : {" hero_115", " hero_118"}) {
        EXPECT_NE(std::find(listed.begin(), listed.end(), shown), listed.end()) << shown;
    }
    EXPECT_EQ(std::find(listed.begin(), listed.end(), " hero_121"), listed.end());
    EXPECT_EQ(popup->txtMerc->text(),
              "UNLOCK A NEW MERC\nwith enough cards to upgrade to lvl 5 !!!");
    popup->Close();
    Frames(2);

    // A chest with pools shows its cards instead of the counts and rows; a hero's icon is its
    // blue face.
    popup = PopupPack::Show(
        V::Table({{"type", 2},
                  {"currency", "soft"},
                  {"cost", 10},
                  {"rarity_2", V::List({2, 1})},
                  {"pools", V::List({V::Table({{"cards", V::List({kBrutus, 201})}})})}}),
        {}, {}, false);
    Frames(2);
    // The pack above also carries a rarity_2 entry, yet the rarity section stays hidden, which
    // shows that pools win when both are present.
    EXPECT_TRUE(popup->panelEntity->activeSelf());
    EXPECT_FALSE(popup->panelGoldAndCards->activeSelf());
    EXPECT_FALSE(popup->rarityContent->activeSelf());
    // The two tiles follow the pool's order: the hero 111 first, then the card 201.
    ASSERT_EQ(popup->contentEntity->childCount(), 2);
    EXPECT_EQ(
        PictureOf(popup->contentEntity->GetChild(0)->gameObject()->GetComponent<AsyncImage>()),
        "B_brutus.png");
    EXPECT_EQ(
        PictureOf(popup->contentEntity->GetChild(1)->gameObject()->GetComponent<AsyncImage>()),
        "piercing_hit.png");
}

TEST_F(LobbyHomeFigureAndChestsTest, AHeroChestForAPlayerOwningEveryHeroAsksForUpgrades) {
    // Does not use Boot, which grants copies of a single hero. The grants still come before the
    // client connects, so the lobby loads a complete collection.
    account = server_->CreateAccount("owner");
    // Every released hero of the content's catalogue.
    for (int32_t id = 111; id <= 128; ++id) {
        Store([&](server::Storage& s) { s.collection().Grant(account.id, id, 1); });
    }
    ASSERT_TRUE(BootToLobby(account.token));
    V mercenary;
    for (const auto& offer : *ShopDatas::instance().GetShopDatas("pack")) {
        if (offer.AsTable()->Get("type").ToInt32() == 5) {
            mercenary = offer;
        }
    }
    PopupPack* popup = PopupPack::Show(mercenary, {}, {}, false);
    Frames(2);
    EXPECT_TRUE(popup->panelMerc->activeSelf());
    // With no hero left to win, the panel stays open but its list is empty, and the text changes
    // from a promise to a congratulation.
    EXPECT_EQ(popup->contentMerc->childCount(), 0);
    EXPECT_EQ(popup->txtMerc->text(), "CONGRATS!! You own all mercs!!\nUpgrade them!!");
}

TEST_F(LobbyHomeFigureAndChestsTest, TheShopsGaugeFollowsItsScrollbarAndStaysWithinItsHeight) {
    Boot("gauge");
    driver.Press("LobbyCanvas/NavBar/Shop");
    const std::string bar = "LobbyCanvas/ShopPanel/ScrollBar";
    auto& gauge = driver.Get<ShopItemProgressBar>(bar);
    auto* filler = gauge.progressFiller.get();
    ASSERT_NE(filler, nullptr);
    EXPECT_FLOAT_EQ(gauge.currentPercent, 0.0f);
    // No frame is stepped between setting the scrollbar and reading the gauge, so the change has
    // to pass through at once. The filler's height is the share of the total height, here a
    // quarter.
    driver.Get<engine::Scrollbar>(bar).SetValue(0.25f);
    EXPECT_FLOAT_EQ(gauge.currentPercent, 0.25f);
    EXPECT_FLOAT_EQ(filler->sizeDelta().y, 0.25f * gauge.totalHeight);
    // A share above 1 is held at 1, so the filler cannot grow past the gauge.
    gauge.SetProgress(1.5f);
    EXPECT_FLOAT_EQ(gauge.currentPercent, 1.0f);
    EXPECT_FLOAT_EQ(filler->sizeDelta().y, gauge.totalHeight);

    // Animated: the share moves over the delay and the callback runs once it is there.
    int called = 0;
    // The gauge is full at this point, so the animation runs downwards from 1 to 0.5. After one
    // frame it must still be above the target, which rules out a jump.
    gauge.AnimateProgressTo(0.5f, [&] { ++called; });
    Frames(1);
    EXPECT_GT(gauge.currentPercent, 0.5f);
    // Turns the delay into frames at 60 a second and adds five to spare, so rounding cannot leave
    // the animation just short of its end.
    Frames(static_cast<int>(gauge.delayToProgress * 60) + 5);
    EXPECT_FLOAT_EQ(gauge.currentPercent, 0.5f);
    EXPECT_EQ(called, 1);

    // With gold earned this round, one coin per gold drops into the filler while it moves, and
    // they all go once the delay after the end has passed.
    auto* resources = engine::GameObject::Create("Resources")->AddComponent<Resources_Manager>();
    // The manager is there to hold the earned amounts. Disabling it keeps its own per-frame work
    // out of the test.
    resources->SetEnabled(false);
    // Index 0 is the resource type given to the coin template below. The two must agree for the
    // three units to become three coins.
    resources->resourceEarnedThisRound[0] = 3;
    engine::GameObject* coin = engine::GameObject::CreateUI("Coin", gauge.transform());
    coin->AddComponent<ResourceItem>()->resourceType = 0;
    // Glow is the template's first child, which is the object that the test later expects to be
    // switched off.
    engine::GameObject::CreateUI("Glow", coin->transform());
    coin->SetActive(false);
    // The coins in resourcesTab are made from this inactive template, so it has to be set before
    // the animation starts.
    gauge.resourceIconTemplate = coin;
    gauge.AnimateProgressTo(1.0f);
    Frames(1);
    ASSERT_EQ(gauge.resourcesTab.size(), 3u);
    EXPECT_FALSE(coin->transform()->GetChild(0)->gameObject()->activeSelf());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(gauge.resourcesTab[i]->transform()->parent(), filler);
        // The coins start stacked 75 units apart, so relative to the first they stand at 0, 75 and
        // 150. That spacing makes them land one after another.
        EXPECT_NEAR(gauge.orginPosTab[i].y - gauge.orginPosTab[0].y, 75.0f * float(i), 0.01f);
    }
    Frames(static_cast<int>(gauge.delayToProgress * 60) + 5);
    EXPECT_FLOAT_EQ(gauge.currentPercent, 1.0f);
    for (const auto& icon : gauge.resourcesTab) {
        // A landed coin is hidden but stays in the list until the clean-up that follows.
        EXPECT_FALSE(icon->activeSelf());  // landed
    }
    // One long step carries time past the delay that follows the animation's end. The two frames
    // after it let the clean-up run, so both the list and the filler's children are gone.
    Step(gauge.delayToProgress + 0.1);
    Frames(2);
    EXPECT_TRUE(gauge.resourcesTab.empty());
    EXPECT_EQ(filler->childCount(), 0);
}

}  // namespace
