#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "app/ServedNames.h"
#include "app/pictures/AsyncImage.h"
#include "app/shell/App.h"
#include "app/shell/GameManager.h"
#include "collection/BuildMenu.h"
#include "core/Statics.h"
#include "data/HeroCollectionDatas.h"
#include "data/PlayerData.h"
#include "data/PlayerDataScreens.h"
#include "data/PlayerScheduledChest.h"
#include "data/PlayerTeamScreens.h"
#include "economy/DestructionChest.h"
#include "economy/MapChest.h"
#include "economy/PopupPack.h"
#include "economy/ScheduledChest.h"
#include "economy/Shop.h"
#include "economy/TestHeroMap.h"
#include "engine/RectTransform.h"
#include "engine/anim/Animator.h"
#include "engine/scene/AskedNames.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "lobby/LaunchMenu.h"
#include "lobby/MainMenu.h"
#include "lobby/ShippedLobbyFixture.h"
#include "main/LocalSite.h"
#include "main/Startup.h"
#include "net/QGateway.h"
#include "platform/Http.h"
#include "server/LocalServer.h"
#include "server/storage/LobbyStore.h"
#include "server/storage/ProgressStore.h"
#include "support/EngineFixture.h"
#include "testing/UIDriver.h"
#include "ui/popups/PopupManager.h"

namespace {

constexpr int32_t kHero = 111;

// The shipped boot and lobby scenes against the real local server with the shipped content: a
// player walks from the home screen to the deck, opens a hero's details, upgrades it and goes
// back home with the back key; the server's store holds the upgrade afterwards.
class LobbyWalkTest : public lobbytest::ShippedLobbyFixture {
protected:
    void SetUp() override {
        ShippedLobbyFixture::SetUp();
        engine::AskedNames::StartRecording();
    }
    // Every text and picture the walk asked for is one the shipped content serves, in each
    // language.
    void TearDown() override {
        const auto missing = ServedNames::Check(engine::Assets::SourceDir() / "content",
                                                engine::AskedNames::Recorded());
        for (const ServedNames::Unserved& piece : missing) {
            ADD_FAILURE() << "not served: " << piece.owner << " has no " << piece.piece;
        }
        ShippedLobbyFixture::TearDown();
    }
    std::optional<server::CardRecord> StoredCard(int32_t player) {
        return Store([&](server::Storage& s) { return s.collection().Find(player, kHero); });
    }
};

TEST_F(LobbyWalkTest, HomeDeckHeroUpgradeAndBackHome) {
    // A new account: the starter's Brutus holds the five copies his second tier needs.
    const auto account = server_->CreateAccount("walker");

    ASSERT_TRUE(BootToLobby(account.token,
                            [] { return BuildMenu::instance && BuildMenu::instance->IsLoaded(); }));
    ASSERT_EQ(PlayerData::instance()->GetSoftCurrencyBalance().validatedAmount, 500);
    // The home screen's data came from the account: its four heroes and its timed chests.
    EXPECT_EQ(HeroCollectionDatas::instance().GetHeroCollection().size(), 4u);
    EXPECT_TRUE(PlayerScheduledChest::instance().IsLoaded());

    engine::testing::UIDriver driver;
    const std::string panel = "LobbyCanvas/BuildPanel";
    const std::string deck = panel + "/Lists/Content/Deck";
    driver.Press("LobbyCanvas/Home/DeckButton");
    ASSERT_TRUE(driver.IsActive(panel));
    EXPECT_EQ(LaunchMenu::instance->currentOpenPanel, LaunchMenu::BUILD_PANEL);
    EXPECT_EQ(driver.TextOf(deck + "/Card 111/Card/Front/Counter/Text"), "5 / 5");

    // The card, then its upgrade button: the hero's details.
    driver.Press(deck + "/Card 111");
    driver.Press(deck + "/Card 111/SelectedCard/Selected/Upgrade");
    ASSERT_TRUE(driver.IsActive(panel + "/HeroDetails"));
    EXPECT_FALSE(driver.IsActive(panel + "/Lists"));
    EXPECT_EQ(driver.TextOf(panel + "/HeroDetails/Counter"), "5 / 5");

    driver.Press(panel + "/HeroDetails/Upgrade");
    EXPECT_EQ(PlayerData::instance()->GetSoftCurrencyBalance().validatedAmount, 400);
    ASSERT_TRUE(
        PumpUntil([&] { return driver.TextOf(panel + "/HeroDetails/Counter") == "0 / 15"; }));
    ASSERT_TRUE(PumpUntil([&] {
        const auto card = StoredCard(account.id);
        return card && card->tier == 2;
    }));

    driver.Back();  // the details
    EXPECT_FALSE(driver.IsActive(panel + "/HeroDetails"));
    EXPECT_TRUE(driver.IsActive(panel + "/Lists"));
    EXPECT_EQ(driver.TextOf(deck + "/Card 111/Card/Front/Level"), "LVL 2");
    driver.Back();  // the deck
    EXPECT_FALSE(driver.IsActive(panel));
    EXPECT_EQ(LaunchMenu::instance->currentOpenPanel, -1);
    EXPECT_TRUE(driver.IsActive("LobbyCanvas/Home"));

    const auto card = StoredCard(account.id);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->tier, 2);
    EXPECT_EQ(card->quantity, 0);
    const auto player = Store([&](server::Storage& s) { return s.players().Find(account.id); });
    ASSERT_TRUE(player);
    EXPECT_EQ(player->softCurrency, 400);
}

// A hero that has run far enough since the last visit unlocks its first skill: the lobby shows
// the pop-up, still loads (the unlock's answer is not waited for) and the server keeps it.
TEST_F(LobbyWalkTest, ASkillUnlockedByTheLastMatchesIsShownAndStored) {
    const auto account = server_->CreateAccount("runner");
    Store([&](server::Storage& s) {
        server::LobbyStore(s.database()).AddHeroStats(account.id, kHero, 3000, 0);
    });

    ASSERT_TRUE(BootToLobby(account.token));
    EXPECT_EQ(HeroCollectionDatas::instance().GetHeroCollectionHero(kHero)->unlockedSkill, 1);
    ASSERT_TRUE(PumpUntil([&] {
        const auto card = StoredCard(account.id);
        return card && card->unlockedSkills == 1;
    }));
}

// The home screen's widgets filled from the server's main-menu data: the map's slots hold the
// account's stored chests (locked, counting down, the daily stack), the shop lists the content's
// packs and the profile strip names the player.
TEST_F(LobbyWalkTest, HomeScreenWidgetsShowTheMainMenuData) {
    const auto account = server_->CreateAccount("walker");
    const int32_t now = server_->Now();
    Store([&](server::Storage& s) {
        server::ProgressStore progress(s.database());
        progress.GrantChest(account.id, {.chestType = 1, .slot = 2, .openTime = 900}, now);
        progress.GrantChest(
            account.id, {.chestType = 2, .slot = 4, .openTime = 7200, .startTime = now - 200}, now);
        for (int i = 0; i < 2; ++i) {
            progress.GrantChest(account.id, {.chestType = 1, .state = "daily_slot"}, now);
        }
    });

    ASSERT_TRUE(BootToLobby(account.token));
    Step(1.0 / 60.0);

    engine::testing::UIDriver driver;
    const std::string map = "LobbyCanvas/Home/MapChest";
    ASSERT_TRUE(driver.IsActive(map));
    ASSERT_TRUE(MapChest::instance);
    const auto& chests = MapChest::instance->GetChests();
    // The starter chest in slot 1, the two granted ones; slot 3 stays empty.
    ASSERT_EQ(chests.size(), 3u);
    EXPECT_EQ(chests.count(0), 1u);
    EXPECT_EQ(chests.count(1), 1u);
    EXPECT_EQ(chests.count(3), 1u);
    EXPECT_NE(driver.TryFind(map + "/Slot1/MapChestItem"), nullptr);
    EXPECT_EQ(driver.TryFind(map + "/Slot3/MapChestItem"), nullptr);
    EXPECT_EQ(chests.at(1)->GetState(), MapChestItem::State::Iddle);
    EXPECT_FALSE(driver.IsActive(map + "/Slot2/MapChestItem/Countdown"));
    EXPECT_EQ(chests.at(3)->GetState(), MapChestItem::State::InProgress);
    ASSERT_TRUE(driver.IsActive(map + "/Slot4/MapChestItem/Countdown"));
    const int32_t left = std::stoi(driver.TextOf(map + "/Slot4/MapChestItem/Countdown"));
    EXPECT_GT(left, 6900);
    EXPECT_LE(left, 7000);
    // The daily stack: the scene's own slot, with its count.
    ASSERT_TRUE(driver.IsActive(map + "/DailySlot/MapChestItem"));
    EXPECT_EQ(driver.TextOf(map + "/DailySlot/MapChestItem/Counter/Text").substr(0, 2), "2/");

    // The timed chests were shown once their data came (the default links: no tutorial).
    EXPECT_TRUE(driver.IsActive("LobbyCanvas/Home/ScheduledChest"));
    EXPECT_TRUE(driver.IsActive("LobbyCanvas/Home/DestructionChest"));

    // The shop's tiles: one per pack of the content, priced from it.
    const Shop* shop = MainMenu::instance->shop.get();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->packItems.size(), 5u);
    EXPECT_EQ(shop->packItems[0]->txtPrice->text(), "150");
    EXPECT_EQ(shop->packItems[1]->txtPrice->text(), "600");
    EXPECT_EQ(shop->softOffers.size(), 4u);

    // The profile strip.
    EXPECT_EQ(driver.TextOf("LobbyCanvas/Home/PlayerProfile/Nickname"), "walker");
    EXPECT_EQ(driver.TextOf("LobbyCanvas/Home/PlayerProfile/Level"), "Level 1");
    // The player data reaches the strip, and the social screens' team chat, while the home
    // screen exists.
    ASSERT_NE(PlayerDataScreens::Current(), nullptr);
    EXPECT_TRUE(PlayerDataScreens::Current()->HasPlayerProfile());
    ASSERT_NE(PlayerTeamScreens::Current(), nullptr);
    EXPECT_TRUE(PlayerTeamScreens::Current()->HasTeamChatWindow());
    engine::SceneManager::LoadScene("UiDemo", engine::LoadSceneMode::Single);
    Step(1.0 / 60.0);
    EXPECT_EQ(PlayerDataScreens::Current(), nullptr);
    EXPECT_EQ(PlayerTeamScreens::Current(), nullptr);
}

// The object's path from its root, as the driver names it.
std::string LobbyPathOf(const engine::GameObject* object) {
    std::string path = object->name();
    for (const engine::Transform* t = object->transform()->parent(); t != nullptr;
         t = t->parent()) {
        path = t->gameObject()->name() + "/" + path;
    }
    return path;
}

engine::Animator* PictureAnimatorOf(const MapChestItem* item) {
    return item != nullptr && item->image ? item->image->GetComponent<engine::Animator>() : nullptr;
}

// How far a picture leans, in degrees either way.
float LeanOf(const engine::Transform* t) {
    const float z = t->localEulerAngles().z;
    return std::min(std::fabs(z), std::fabs(360.0f - z));
}

// The shipped map's animators: a ready chest pulses ("CanOpen"), a locked one wobbles
// ("CanStartUnlock") once a countdown may start, and a runner shown for the first time drops
// into place ("Falling") and ends at its rest pose.
TEST_F(LobbyWalkTest, TheMapsRunnersFallIntoPlaceAndItsChestsComeAlive) {
    const auto account = server_->CreateAccount("walker");
    const int32_t now = server_->Now();
    Store([&](server::Storage& s) {
        server::ProgressStore(s.database())
            .GrantChest(account.id,
                        {.chestType = 1, .slot = 2, .openTime = 900, .startTime = now - 1000}, now);
    });

    ASSERT_TRUE(BootToLobby(account.token, [] {
        return MapChest::instance && MapChest::instance->GetChests().size() == 2;
    }));
    MapChest* map = MapChest::instance.get();
    MapChestItem* locked = map->GetChests().at(0).get();  // the starter chest
    MapChestItem* ready = map->GetChests().at(1).get();
    ASSERT_EQ(locked->GetState(), MapChestItem::State::Iddle);
    // The start-up's other replies carry the chest list too: let them all come first.
    int frames = 0;
    ASSERT_TRUE(PumpUntil([&] { return ++frames > 600; }));
    // The reply counted the chest's whole time as elapsed: ready once the device clock moves.
    wallClock().Set(kWallClockStart + 2.0);
    Advance(2.5);  // past the longest wait before the chests come alive
    ASSERT_EQ(ready->GetState(), MapChestItem::State::Available);
    engine::Animator* pulse = PictureAnimatorOf(ready);
    engine::Animator* wobble = PictureAnimatorOf(locked);
    ASSERT_NE(pulse, nullptr);
    ASSERT_NE(wobble, nullptr);
    float biggest = 0.0f;
    float lean = 0.0f;
    for (int frame = 0; frame < 90; ++frame) {
        Step(1.0 / 60.0);
        biggest = std::max(biggest, ready->image->transform()->localScale().x);
        lean = std::max(lean, LeanOf(locked->image->transform()));
    }
    EXPECT_TRUE(pulse->enabled());
    EXPECT_TRUE(pulse->GetCurrentAnimatorStateInfo(0).IsName("CanOpen"));
    EXPECT_TRUE(pulse->GetCurrentAnimatorStateInfo(0).loop);
    EXPECT_GT(biggest, 1.05f);
    EXPECT_TRUE(wobble->GetCurrentAnimatorStateInfo(0).IsName("CanStartUnlock"));
    EXPECT_GT(lean, 3.0f);
    // The free chest's first picture pulses too (the account has one free chest waiting); the
    // destruction chest's picture carries the same controller, off until enough destructions.
    ASSERT_TRUE(ScheduledChest::instance);
    ASSERT_EQ(PlayerScheduledChest::instance().GetNbChestAvailable(), 1);
    engine::Animator* freeChest =
        ScheduledChest::instance->chestImg[0]->GetComponent<engine::Animator>();
    ASSERT_NE(freeChest, nullptr);
    EXPECT_TRUE(freeChest->enabled());
    EXPECT_TRUE(freeChest->GetCurrentAnimatorStateInfo(0).IsName("CanOpen"));
    EXPECT_FALSE(
        ScheduledChest::instance->chestImg[1]->GetComponent<engine::Animator>()->enabled());
    ASSERT_TRUE(DestructionChest::instance);
    const engine::Animator* destruction =
        DestructionChest::instance->chestImg->GetComponent<engine::Animator>();
    ASSERT_NE(destruction, nullptr);
    ASSERT_TRUE(destruction->runtimeAnimatorController());
    EXPECT_EQ(destruction->runtimeAnimatorController()->name(), "ChestPicture");
    EXPECT_FALSE(destruction->enabled());

    // The locked chest's countdown is asked for: its runner shows at the path's start and drops
    // in, its picture calms down upright.
    TestHeroMap* runner = map->raceHeroesList[0].get();
    ASSERT_NE(runner, nullptr);
    ASSERT_FALSE(runner->gameObject()->activeSelf());
    engine::testing::UIDriver driver;
    driver.Press("LobbyCanvas/Home/MapChest/Slot1/MapChestItem");
    auto* popup = dynamic_cast<PopupPack*>(PopupManager::current().get());
    ASSERT_NE(popup, nullptr);
    driver.Press(LobbyPathOf(popup->panelTimer->gameObject()));
    Step(1.0 / 60.0);
    ASSERT_TRUE(runner->gameObject()->activeSelf());
    Step(1.0 / 60.0);
    auto* animator = runner->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Falling"));
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).loop);
    const auto* figure = dynamic_cast<const engine::RectTransform*>(runner->image->transform());
    ASSERT_NE(figure, nullptr);
    EXPECT_GT(figure->anchoredPosition().y, 20.0f) << "the figure starts above its place";
    EXPECT_LT(runner->transform()->localScale().x, 1.0f);
    Advance(1.0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(figure->anchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(runner->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(runner->transform()->localScale().y, 1.0f);
    // The server's reply starts the countdown, which calms the chest.
    ASSERT_TRUE(PumpUntil([&] { return locked->GetState() == MapChestItem::State::InProgress; }));
    EXPECT_FALSE(wobble->enabled());
    EXPECT_FLOAT_EQ(locked->image->transform()->localScale().x, 1.0f);
    EXPECT_LT(LeanOf(locked->image->transform()), 1e-3f);
}

}  // namespace
