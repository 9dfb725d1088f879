// A chest of the home map unlocked and opened end to end: the player's taps through the UI
// driver, the client's gateway over loopback, the local server deciding the content and storing
// it.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "app/shell/GameManager.h"
#include "collection/BuildEntity.h"
#include "core/Clock.h"
#include "data/ChestDatas.h"
#include "data/CurrencyBalance.h"
#include "data/EntityCollectionDatas.h"
#include "data/EntityDatas.h"
#include "data/PlayerData.h"
#include "economy/ChestCommandResender.h"
#include "economy/MapChest.h"
#include "economy/PlayerWallets.h"
#include "economy/PopupChestOpenning.h"
#include "economy/PopupPack.h"
#include "engine/scene/Assets.h"
#include "net/DataLoader.h"
#include "net/QGateway.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "server/LocalServer.h"
#include "shell/StartupSections.h"
#include "support/HttpPump.h"
#include "ui/gamepopups/GamePopupComponents.h"
#include "ui/popups/PopupFixture.h"
#include "ui/popups/PopupManager.h"

namespace {

using core::Value;

// Runs a real local server inside the test process and a client that talks to it over HTTP. Cards
// and wallets can be read twice, from the server's storage (the Stored helpers) and from the
// client's own records (the Client helpers), in the same shape, so a test compares the two sides
// with a plain equality.
class ChestOpeningLocalServerTest : public popuptest::PopupFixture {
protected:
    // The order matters: the server must run before the gateway can be given its address, the
    // account's token must be set before the loader asks for that player's data, and the map is
    // created after loading so that it finds the chests.
    void SetUp() override {
        PopupFixture::SetUp();
        RegisterGamePopupComponents();
        RegisterStartupSections();
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/arena-chest-e2e-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dataDir = pattern;
        platform::Files::SetPersistentDataPath(dataDir);
        platform::Device::OverrideDevelopmentBuild(false);
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        auto site = std::make_shared<ConfigSite>();
        site->androidProdVersion = "1.2.3";
        manager->config = site;

        serverClock = std::make_shared<core::ManualClock>(kWallClockStart);
        server::ServerOptions options;
        options.contentDir = (engine::Assets::SourceDir() / "content").string();
        options.clock = serverClock;
        server = std::make_unique<server::LocalServer>(options);
        // Port 0 lets the system pick a free port, so the root URL is read after the start.
        server->Start("127.0.0.1", 0);
        QGateway::InitGateway(server->rootUrl(), "gateway/", "gateway.php", "arena-test");
        player = engine::GameObject::Create("PlayerData")->AddComponent<PlayerData>();
        account = server->CreateAccount("ann");
        QGateway::SetDeviceID(account.token);
        DataLoader loader;
        loader.Load();
        // Waits for the loader to leave Loading, whatever the outcome, so that a failed load is
        // reported by the next check and not as a wait that ran out.
        ASSERT_TRUE(PumpUntil([&] { return loader.GetState() != DataLoaderState::Loading; }));
        ASSERT_EQ(loader.GetState(), DataLoaderState::Loaded);
        map = MapChest::Create(canvas->transform());
        ui.Frame(1);
    }
    // The server is stopped and destroyed before the base fixture goes down, and the data
    // directory is removed last. The error_code overload keeps a failed removal from throwing.
    void TearDown() override {
        server->Stop();
        server.reset();
        PopupFixture::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // Runs frames of 1/60 s while HTTP traffic goes on, until the condition holds. Callers assert
    // the result, since going on after a failed wait would check a state that never came.
    bool PumpUntil(const std::function<bool()>& done) {
        return testsupport::PumpHttpUntil([this] { Step(1.0 / 60); }, done);
    }
    // Both clocks move on: the server's and the device's.
    void Later(int32_t seconds) {
        // Moving one clock alone would leave server and device with different ideas of a chest's
        // remaining time.
        serverClock->Set(serverClock->Now() + seconds);
        wallClock().Set(wallClock().Now() + seconds);
    }
    // Key 0 is the slot the UI path calls Slot1. The map owns the item and a new chest list can
    // remove it, so the tests ask again each time and do not keep the pointer.
    MapChestItem* SlotItem() const {
        auto it = map->chestItemsDict.find(0);
        return it == map->chestItemsDict.end() ? nullptr : it->second.get();
    }
    std::map<int32_t, int32_t> StoredCards() {
        // The server works alongside the test, so the storage is read under the database's mutex;
        // the cards are copied out before it is released.
        std::lock_guard lock(server->storage().database().mutex());
        std::map<int32_t, int32_t> cards;
        for (const auto& card : server->storage().collection().List(account.id)) {
            cards[card.entityId] = card.quantity;
        }
        return cards;
    }
    static std::map<int32_t, int32_t> ClientCards() {
        std::map<int32_t, int32_t> cards;
        for (const auto& card : *EntityCollectionDatas::instance().GetEntityCollections()) {
            cards[card->entityID] = card->quantity;
        }
        return cards;
    }
    // Soft currency first, hard second, the order ClientWallet uses as well. The account must
    // exist, as the found player is dereferenced unchecked.
    std::pair<int32_t, int32_t> StoredWallet() {
        std::lock_guard lock(server->storage().database().mutex());
        const auto p = server->storage().players().Find(account.id);
        return {p->softCurrency, p->hardCurrency};
    }
    static std::pair<int32_t, int32_t> ClientWallet() {
        return {PlayerWallets::Get(CurrencyBalance::TYPE_CURRENCY_SOFT)->GetValidatedAmount(),
                PlayerWallets::Get(CurrencyBalance::TYPE_CURRENCY_HARD)->GetValidatedAmount()};
    }

    std::filesystem::path dataDir;
    GameManager* manager = nullptr;
    std::shared_ptr<core::ManualClock> serverClock;
    std::unique_ptr<server::LocalServer> server;
    // Its token identifies the client to the gateway; its id finds the same player in the storage.
    server::PlayerStore::NewAccount account;
    PlayerData* player = nullptr;
    MapChest* map = nullptr;
};

TEST_F(ChestOpeningLocalServerTest, TheStarterChestUnlocksOpensOnceAndBothSidesAgree) {
    const std::string slot = "Canvas/MapChest/Slot1/MapChestItem";
    ASSERT_NE(SlotItem(), nullptr);
    EXPECT_EQ(SlotItem()->GetState(), MapChestItem::State::Iddle);
    const auto cardsBefore = StoredCards();
    ASSERT_EQ(ClientCards(), cardsBefore);

    // The locked chest: its pop-up offers the countdown, which the server starts.
    ui.Press(slot);
    // The cast gives null when no pop-up or one of another type is in front, so the assertion
    // below covers both.
    auto* pack = dynamic_cast<PopupPack*>(PopupManager::current().get());
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->txtTimer->text(), "20 s");
    ui.Press(PathOf(pack, "PanelTimer"));
    ASSERT_TRUE(PumpUntil(
        [&] { return SlotItem() && SlotItem()->GetState() == MapChestItem::State::InProgress; }));

    // Twenty seconds later (the starter chest's shipped time) the chest is ready.
    Later(20);
    ui.Frame(1);
    // The end itself still counts as in progress: after exactly 20 s nothing is left but the chest
    // is not yet available, and one more second makes it so.
    EXPECT_EQ(SlotItem()->GetState(), MapChestItem::State::InProgress);  // 0 s left
    Later(1);
    ui.Frame(1);
    ASSERT_EQ(SlotItem()->GetState(), MapChestItem::State::Available);
    // Read now, because the item is gone once the chest is opened and the repeated request at the
    // end needs the id.
    const int32_t chestId = SlotItem()->datas->Get("id").AsInt32();

    ui.Press(slot);
    auto* opening = dynamic_cast<PopupChestOpenning*>(PopupManager::current().get());
    ASSERT_NE(opening, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return opening->contentShown; }));
    EXPECT_EQ(SlotItem(), nullptr);  // the new list has no chest in the slot
    // The number of taps depends on what the chest held, so the loop runs until the opening is no
    // longer in front. The limit of 20 keeps a stuck pop-up from hanging the test; the check after
    // the loop then fails.
    for (int i = 0; i < 20 && PopupManager::current().get() == opening; ++i) {
        ui.Press(PathOf(opening, "NextButton"));
        Step(1.0);
    }
    EXPECT_EQ(PopupManager::current().get(), nullptr);

    const auto cardsAfter = StoredCards();
    int32_t won = 0;
    for (const auto& [id, n] : cardsAfter) {
        // A card not owned before counts from 0. Going from 2 to 4 of one card and from none to 1
        // of another gives 2 + 1 = 3.
        won += n - (cardsBefore.count(id) ? cardsBefore.at(id) : 0);
    }
    EXPECT_EQ(won, 3);  // the wooden chest's cards
    EXPECT_EQ(ClientCards(), cardsAfter);
    // What the collection's cards show for each card, from the client's records, is what the
    // stored records give.
    for (const auto& [id, quantity] : cardsAfter) {
        SCOPED_TRACE(id);
        const auto entity = EntityDatas::instance().GetEntity(id);
        const auto owned = EntityCollectionDatas::instance().GetEntityCollection(id);
        ASSERT_TRUE(entity && owned);
        int32_t storedTier = 0;
        {
            // Held just for this read: the tier is copied out and the comparison below runs
            // without the lock.
            std::lock_guard lock(server->storage().database().mutex());
            storedTier = server->storage().collection().Find(account.id, id)->tier;
        }
        EXPECT_EQ(BuildEntity::CounterOf(*entity, owned->tier, owned->quantity).text,
                  BuildEntity::CounterOf(*entity, storedTier, quantity).text);
    }
    EXPECT_EQ(ClientWallet(), StoredWallet());
    // An account starts with 500 gold, so the chest must have added some.
    EXPECT_GT(StoredWallet().first, 500);

    // The same open again (a resend whose reply was lost) changes nothing on either side.
    bool answered = false;
    // The repeat is answered with success although the chest is already gone, so a client that
    // missed the first reply can still finish. The comparisons after it show that cards and
    // currency are not granted twice.
    ChestCommandResender::Get().Send("ChestGateway_openChest",
                                     Value::Table({{"id", chestId}, {"version", 1}}),
                                     [&](const Value& reply) {
                                         answered = true;
                                         EXPECT_EQ(reply.AsTable()->Get("success"), Value(true));
                                     });
    ASSERT_TRUE(PumpUntil([&] { return answered; }));
    EXPECT_EQ(StoredCards(), cardsAfter);
    EXPECT_EQ(ClientCards(), cardsAfter);
    EXPECT_EQ(ClientWallet(), StoredWallet());
}

TEST_F(ChestOpeningLocalServerTest, ARefusedPackClosesBothPopupsAndASoldOneEndsAsStored) {
    // The device believes it holds enough gems; the server knows better.
    PlayerWallets::Get(CurrencyBalance::TYPE_CURRENCY_HARD)->InitBalance(100);
    const Value pack = Value::Table({{"type", 3}, {"currency", "hard"}, {"cost", 60}});
    PopupPack* popup = PopupPack::Show(pack, {}, {}, false);
    ui.Frame(1);
    ui.Press(PathOf(popup, "PanelHard"));
    EXPECT_EQ(PopupManager::current().get(), popup);  // the opening waits behind it
    // No pending command means that the purchase has been settled; the frames after it let the
    // alert come to the front.
    ASSERT_TRUE(PumpUntil([&] { return ChestCommandResender::Get().PendingCount() == 0; }));
    ui.Frame(2);
    EXPECT_EQ(CurrentTitle(), "Erreur d'ouverture");
    EXPECT_EQ(PopupManager::current()->gameObject()->GetComponent<PopupAlert>()->GetMessage(),
              "Une erreur est survenue lors de l'ouverture de ce coffre veuillez réessayer plus "
              "tard");
    EXPECT_EQ(StoredWallet(), (std::pair<int32_t, int32_t>{500, 50}));
    EXPECT_EQ(ClientWallet().second, 100);  // nothing taken locally for a refused purchase
    PopupManager::current()->Close();
    ui.Frame(2);
    EXPECT_EQ(PopupManager::current().get(), nullptr);  // no opening left waiting

    // A pack the server sells: the price and the revealed gold end where the store has them.
    PlayerWallets::Get(CurrencyBalance::TYPE_CURRENCY_HARD)->InitBalance(50);
    popup = PopupPack::Show(Value::Table({{"type", 1}, {"currency", "soft"}, {"cost", 150}}), {},
                            {}, false);
    ui.Frame(1);
    ui.Press(PathOf(popup, "PanelSoft"));
    ASSERT_TRUE(PumpUntil([&] { return ChestCommandResender::Get().PendingCount() == 0; }));
    for (int i = 0; i < 20 && PopupManager::current().get() != nullptr; ++i) {
        Step(1.0);
        // The cast is null while another pop-up is in front; such a round just lets a second pass.
        // The reveals are driven by direct calls here, not by taps.
        if (auto* opening = dynamic_cast<PopupChestOpenning*>(PopupManager::current().get())) {
            opening->ShowNextEntityWon();
        }
    }
    EXPECT_EQ(PopupManager::current().get(), nullptr);
    // The gold revealed is worth less than the 150 paid, so the balance ends below the starting
    // 500.
    EXPECT_LT(StoredWallet().first, 500);
    EXPECT_EQ(ClientWallet(), StoredWallet());
    EXPECT_EQ(ClientCards(), StoredCards());
}

}  // namespace
