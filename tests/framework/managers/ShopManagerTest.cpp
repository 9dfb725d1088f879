/*
 * Tests the shop manager against a fake sender that records calls and lets a test hand back
 * replies. An item request travels to the sender, its reply fills the shared item list, and an
 * event tells the listeners. Once that list holds items, later requests are answered from it.
 * Purchases are guarded by one outstanding-request flag, which a reply or a timeout on the
 * fixture's own clock releases.
 */
#include <gtest/gtest.h>

#include "framework/FakeSender.h"
#include "framework/managers/ShopManager.h"
#include "serializer/Serializer.h"

using Ostrel::ShopManager;

namespace {

class ShopManagerTest : public frameworktest::SenderTest {
protected:
    void SetUp() override {
        SenderTest::SetUp();
        ShopManager::Instance();
        // Replaces the time source with a field, so the timeout test can move time without
        // waiting.
        ShopManager::clock = [this] { return now; };
        ShopManager::OnRecivedItems +=
            [this](int32_t n, const core::Value& d, const core::Value& p) {
                items.push_back({n, d, p});
            };
        ShopManager::OnRecivedBuy += [this](int32_t n, const core::Value& d, const core::Value& p) {
            buys.push_back({n, d, p});
        };
    }
    static core::Value ItemTable(int32_t id, float price, float gold) {
        return core::Value::Table(
            {{"itemId", id}, {"price", price}, {"priceGold", gold}, {"label", "x"}});
    }
    struct Raised {
        int32_t num;
        core::Value data, parameters;
    };
    double now = 100.0;
    std::vector<Raised> items, buys;
};

}  // namespace

TEST_F(ShopManagerTest, TheListIsAskedForOnceAndThenAnsweredLocally) {
    ShopManager::GetItemList("p1");
    ASSERT_EQ(sender->calls.size(), 1u);
    EXPECT_EQ(sender->calls[0].method, "GetItemList");
    sender->Reply(
        core::Value::Table({{"list", core::Value::List({ItemTable(1, 1.5f, 0), ItemTable(2, 1, 1),
                                                        "junk", ItemTable(3, 0, 5)})},
                            {"param", "p1"}}));
    // Four entries arrive but three are stored: the text "junk" is skipped and does not fail the
    // reply.
    ASSERT_EQ(ShopManager::Items.size(), 3u);
    EXPECT_EQ(ShopManager::Items[0]->itemId, 1);
    EXPECT_EQ(ShopManager::Items[0]->price, 1.5f);

    ShopManager::GetItemList("p2");
    EXPECT_EQ(sender->calls.size(), 1u);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].num, 3);
    // The local answer carries the item count and the new caller's parameter, with null in place
    // of data.
    EXPECT_TRUE(items[1].data.IsNull());
    EXPECT_EQ(items[1].parameters, core::Value("p2"));
}

TEST_F(ShopManagerTest, ItemRecordsRoundTripThroughTheSerializer) {
    auto item = std::make_shared<UShopItem>();
    item->itemId = 4;
    item->priceGold = 2.5f;
    item->IconName("crown.png");
    // Sends the record through encoding and back, so the reply holds a typed item object instead
    // of a plain table as in the test above.
    Ostrel::Serializer serializer;
    const core::Value decoded = serializer.Decode(
        serializer.Encode(core::Value::Table({{"list", core::Value::List({core::Value(item)})}})));
    ShopManager::GetItemList(nullptr);
    sender->Reply(decoded);
    ASSERT_EQ(ShopManager::Items.size(), 1u);
    // The stored item is the decoded object, so a matching field proves that the value survived
    // encoding.
    EXPECT_NE(ShopManager::Items[0], item);
    EXPECT_EQ(ShopManager::Items[0]->itemId, 4);
    EXPECT_EQ(ShopManager::Items[0]->priceGold, 2.5f);
    EXPECT_EQ(ShopManager::Items[0]->IconName(), "crown.png");
}

TEST_F(ShopManagerTest, AnEmptyListOrANonTableReply) {
    ShopManager::GetItemList(nullptr);
    // A reply that is not a table raises no items event. The fake then answers the same call again
    // with a proper but empty list.
    sender->Reply(core::Value("oops"));
    EXPECT_TRUE(items.empty());
    sender->Reply(core::Value::Table({{"list", core::Value::List()}}));
    EXPECT_TRUE(ShopManager::Items.empty());
    ShopManager::GetItemList(nullptr);
    // An empty list does not count as loaded, so asking again sends a second call.
    EXPECT_EQ(sender->calls.size(), 2u);
}

TEST_F(ShopManagerTest, CanBuyMultipliesInSinglePrecision) {
    ShopManager::GetItemList(nullptr);
    sender->Reply(core::Value::Table({{"list", core::Value::List({ItemTable(1, 1.5f, 0)})}}));
    // Three items at 1.5 cost 4.5, so 4 is too little and 5 is enough.
    EXPECT_FALSE(ShopManager::CanBuy(0, 3, 4, 0));
    EXPECT_TRUE(ShopManager::CanBuy(0, 3, 5, 0));
    // The first argument is a position in the list, not an item id: id 1 sits at position 0, and
    // position 1 is out of range.
    EXPECT_THROW(ShopManager::CanBuy(1, 1, 5, 0), std::out_of_range);
}

TEST_F(ShopManagerTest, OnePurchaseAtATimeAndTheEventCarriesTheRepliedId) {
    EXPECT_TRUE(ShopManager::RequestBuyItem(7, 2, "p"));
    // Refused while the first purchase has no reply, and nothing is sent for it.
    EXPECT_FALSE(ShopManager::RequestBuyItem(8, 1, "p"));
    ASSERT_EQ(sender->calls.size(), 1u);
    const core::Table& sent = sender->LastTable();
    EXPECT_EQ(sent.Get("key"), core::Value(7));
    EXPECT_EQ(sent.Get("count"), core::Value(2));
    sender->Reply(core::Value::Table({{"key", 9}, {"count", 2}, {"param", "p"}}));
    ASSERT_EQ(buys.size(), 1u);
    // The request was for 7 but the reply says 9, and the event follows the reply.
    EXPECT_EQ(buys[0].num, 9);
    EXPECT_EQ(buys[0].data, core::Value(2));
    EXPECT_FALSE(ShopManager::SendedRequest);
    EXPECT_TRUE(ShopManager::RequestBuyItem(8, 1, "p"));
    sender->Reply(core::Value("not a table"));
    EXPECT_EQ(buys.size(), 1u);
    // An unusable reply raises no event but still frees the next purchase.
    EXPECT_FALSE(ShopManager::SendedRequest);
}

TEST_F(ShopManagerTest, ALostPurchaseReplyNoLongerBlocksAfterItsTimeOut) {
    // The gateway turns an error reply into nothing: the callback never runs.
    EXPECT_TRUE(ShopManager::RequestBuyItem(7, 1, nullptr));
    // One second short of the limit the request is still blocked. The next step reaches the limit
    // exactly, which is already enough to send again.
    now += ShopManager::kBuyTimeoutSeconds - 1;
    EXPECT_FALSE(ShopManager::RequestBuyItem(7, 1, nullptr));
    now += 1;
    EXPECT_TRUE(ShopManager::RequestBuyItem(7, 1, nullptr));
    EXPECT_EQ(sender->calls.size(), 2u);
}
