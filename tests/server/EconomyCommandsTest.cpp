/*
 * Drives the economy commands through the server's gateway and checks both the reply table and
 * what ends up in storage. A test creates an account, plants chests, scores or balances straight
 * in the stores through Store, moves the fixture's clock where a countdown matters, then sends a
 * command with Plain. It then compares the reply with what WalletOf, CardsOf or Scalar read back.
 * Chest gold is not a fixed amount, so expected balances are built from the gold the reply
 * reveals. Several tests send a command again, or send one that must be refused, to show that
 * balances and cards do not move.
 */
#include "server/commands/EconomyCommands.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ServerTestSupport.h"
#include "server/storage/LobbyStore.h"
#include "server/storage/ProgressStore.h"

namespace {

using core::Value;
using servertest::Args;
using servertest::kNow;
using servertest::ServerFixture;
using servertest::WireReply;

class EconomyCommandsTest : public ServerFixture {
protected:
    // The server loads the content at this path, and the prices, card counts and league limits
    // expected below have to agree with it.
    void Configure(server::ServerOptions& options) override {
        options.contentDir = ARENA_CONTENT_DIR;
    }

    // Writes the chest straight into the progress store and returns its id, which the commands
    // take as "id". A startTime of 0 leaves the countdown unstarted, so the chest needs
    // activeChest first; passing kNow makes it count down from that moment.
    int32_t GrantChest(const Account& who, int32_t type, int32_t slot, int32_t openTime,
                       int32_t startTime = 0) {
        return Store([&](server::Storage& s) {
            server::ChestRecord chest;
            chest.chestType = type;
            chest.slot = slot;
            chest.openTime = openTime;
            chest.startTime = startTime;
            return server::ProgressStore(s.database()).GrantChest(who.id, chest, kNow);
        });
    }
    // The defaulted comparison lets one EXPECT_EQ check both currencies, so a debit taken from the
    // wrong one fails even when the other is right.
    struct Wallet {
        int32_t soft = 0;
        int32_t hard = 0;
        bool operator==(const Wallet&) const = default;
    };
    // The account must exist in the player store, because the found record is read directly.
    Wallet WalletOf(const Account& who) {
        return Store([&](server::Storage& s) {
            const auto p = s.players().Find(who.id);
            return Wallet{p->softCurrency, p->hardCurrency};
        });
    }
    std::map<int32_t, int32_t> CardsOf(const Account& who) {
        return Store([&](server::Storage& s) {
            std::map<int32_t, int32_t> cards;
            for (const auto& card : s.collection().List(who.id)) {
                cards[card.entityId] = card.quantity;
            }
            return cards;
        });
    }
    // ChangeCurrencies takes differences, so the target is turned into one from the current
    // balance: going from {100, 60} to {100, 70} sends 0 and +10. Read and write are two separate
    // Store calls, so nothing else may change the account between them.
    void SetWallet(const Account& who, int32_t soft, int32_t hard) {
        const Wallet now = WalletOf(who);
        Store([&](server::Storage& s) {
            return s.players().ChangeCurrencies(who.id, soft - now.soft, hard - now.hard);
        });
    }
    // The reply of a plain command, expecting a table.
    core::Table Plain(const Account& who, const std::string& target, const std::string& method,
                      Value args = Value::Table()) {
        const WireReply reply = Call(who, target, method, std::move(args));
        EXPECT_TRUE(reply.value.IsTable()) << reply.body;
        // A reply that is no table has already been recorded as a failure; the empty table lets
        // the caller carry on without dereferencing a missing one.
        return reply.value.IsTable() ? *reply.value.AsTable() : core::Table();
    }
    // A refusal has no true under "success"; its text is then found under "error".
    static bool Succeeded(const core::Table& reply) { return reply.Get("success") == Value(true); }
    // Follows the nested tables without checking them, so the reply must carry a reveal. Callers
    // check Succeeded first.
    static int32_t Gold(const core::Table& reply) {
        return reply.Get("open_chest_reward")
            .AsTable()
            ->Get("currency_reward")
            .AsTable()
            ->Get("softCurrency")
            .AsInt32();
    }
    // Each entity is a pair of card id and quantity. Quantities are summed, so a card drawn twice,
    // as (115, 1) and (115, 2), counts as 3.
    static std::map<int32_t, int32_t> Revealed(const core::Table& reply) {
        std::map<int32_t, int32_t> cards;
        for (const Value& pair :
             *reply.Get("open_chest_reward").AsTable()->Get("entities").AsList()) {
            cards[pair.AsList()->At(0).AsInt32()] += pair.AsList()->At(1).AsInt32();
        }
        return cards;
    }
    static int32_t Total(const std::map<int32_t, int32_t>& cards) {
        int32_t n = 0;
        for (const auto& [id, q] : cards) {
            n += q;
        }
        return n;
    }
    // Searches the list of chests sent back with the reply, which shows whether an opened chest
    // has left it.
    static bool ListsChest(const core::Table& reply, int32_t id) {
        for (const Value& c : *reply.Get("chests_datas").AsTable()->Get("chest_list").AsList()) {
            if (c.AsTable()->Get("id") == Value(id)) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(EconomyCommandsTest, AMapChestOpensOnceWhenReadyAndItsResendReplaysTheReveal) {
    const Account ann = NewAccount("ann");
    const int32_t id = GrantChest(ann, 1, 2, 900);
    const Wallet before = WalletOf(ann);
    const auto cardsBefore = CardsOf(ann);

    // The chest was granted without a start time, so it is refused as not ready although nothing
    // else is wrong with the request.
    core::Table early = Plain(ann, "ChestGateway", "openChest", Args({{"id", id}, {"version", 1}}));
    EXPECT_FALSE(Succeeded(early));
    EXPECT_EQ(early.Get("error"), Value("The chest is not ready"));

    // Starting the chest fixes its end at kStart + 900. The two clock settings test both sides of
    // that limit: at 899 it stays shut, at exactly 900 it opens.
    EXPECT_TRUE(Succeeded(Plain(ann, "ChestGateway", "activeChest", Args({{"id", id}}))));
    clock().Set(kStart + 899);
    EXPECT_FALSE(Succeeded(Plain(ann, "ChestGateway", "openChest", Args({{"id", id}}))));
    clock().Set(kStart + 900);
    const core::Table opened = Plain(ann, "ChestGateway", "openChest", Args({{"id", id}}));
    ASSERT_TRUE(Succeeded(opened));
    const int32_t gold = Gold(opened);
    EXPECT_GE(gold, 20);
    EXPECT_LE(gold, 40);
    const auto revealed = Revealed(opened);
    EXPECT_EQ(Total(revealed), 3);  // the type's card_number
    EXPECT_FALSE(ListsChest(opened, id));
    EXPECT_EQ(WalletOf(ann), (Wallet{before.soft + gold, before.hard}));
    EXPECT_TRUE(opened.Get("player").IsNull());  // the reveal credits the client's wallet
    // Adds the revealed cards to the earlier collection, so the comparison also catches a card
    // that was stored but not revealed, or an old one that was lost.
    auto expected = cardsBefore;
    for (const auto& [card, n] : revealed) {
        expected[card] += n;
    }
    EXPECT_EQ(CardsOf(ann), expected);

    // The chest was already opened, yet the same request must succeed and show the same reveal, as
    // a client that lost the first reply would send it. DeepEquals is used because the two replies
    // hold separate tables; wallet and cards must stay as they were after the first opening.
    const core::Table again = Plain(ann, "ChestGateway", "openChest", Args({{"id", id}}));
    EXPECT_TRUE(Succeeded(again));
    EXPECT_TRUE(core::DeepEquals(again.Get("open_chest_reward"), opened.Get("open_chest_reward")));
    EXPECT_EQ(WalletOf(ann), (Wallet{before.soft + gold, before.hard}));
    EXPECT_EQ(CardsOf(ann), expected);
}

TEST_F(EconomyCommandsTest, OnlyOneSlottedChestCountsDownAndADailyChestNeedsAFreeSlot) {
    const Account bob = NewAccount("bob");
    const int32_t first = GrantChest(bob, 1, 1, 900);
    const int32_t second = GrantChest(bob, 2, 2, 10800);
    EXPECT_TRUE(Succeeded(Plain(bob, "ChestGateway", "activeChest", Args({{"id", first}}))));
    // A resend of the same start changes nothing and succeeds.
    EXPECT_TRUE(Succeeded(Plain(bob, "ChestGateway", "activeChest", Args({{"id", first}}))));
    // The first chest is still counting down, so a second one cannot start even though it has its
    // own slot.
    const core::Table busy = Plain(bob, "ChestGateway", "activeChest", Args({{"id", second}}));
    EXPECT_EQ(busy.Get("error"), Value("There already is a chest in progress"));

    // The first chest is now due, so it no longer blocks another start, but it keeps slot 1 until
    // it is opened. With slots 3 and 4 filled here, all four are taken.
    clock().Set(kStart + 900);
    for (int32_t slot = 3; slot <= 4; ++slot) {
        GrantChest(bob, 1, slot, 900);
    }
    // This chest is granted in the "daily_slot" state with no map slot set; activeChest has to
    // find one for it.
    server::ChestRecord daily;
    const int32_t stacked = Store([&](server::Storage& s) {
        daily.chestType = 1;
        daily.state = "daily_slot";
        daily.openTime = 900;
        return server::ProgressStore(s.database()).GrantChest(bob.id, daily, kNow);
    });
    const core::Table full = Plain(bob, "ChestGateway", "activeChest", Args({{"id", stacked}}));
    EXPECT_EQ(full.Get("error"), Value("There isn't slot available in map"));
    // Opening the first chest frees slot 1, the only free one, so the daily chest must land there.
    // The order matters: the same start was refused just before.
    EXPECT_TRUE(Succeeded(Plain(bob, "ChestGateway", "openChest", Args({{"id", first}}))));
    EXPECT_TRUE(Succeeded(Plain(bob, "ChestGateway", "activeChest", Args({{"id", stacked}}))));
    EXPECT_EQ(Scalar("SELECT slot FROM player_chests WHERE id = " + std::to_string(stacked)), 1);
}

// Time left is charged by the minute, rounded up: 3601 seconds are 60 full minutes and one second,
// so 61 gems. The wallet of 60 is one short on purpose, since rounding down would let this first
// attempt through.
TEST_F(EconomyCommandsTest, UnlockingNowCostsAGemPerStartedMinuteDebitedOnce) {
    const Account cid = NewAccount("cid");
    const int32_t id = GrantChest(cid, 2, 1, 10800, kNow);
    clock().Set(kStart + 10800 - 3601);  // 3601 seconds left: 61 gems
    SetWallet(cid, 100, 60);
    const core::Table shortOfGems =
        Plain(cid, "ChestGateway", "unlockChest", Args({{"id", id}, {"version", 1}}));
    EXPECT_EQ(shortOfGems.Get("error"), Value("Not enough gems"));
    EXPECT_EQ(WalletOf(cid), (Wallet{100, 60}));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM player_chests WHERE id = " + std::to_string(id)), 1);

    SetWallet(cid, 100, 70);
    const core::Table unlocked = Plain(cid, "ChestGateway", "unlockChest", Args({{"id", id}}));
    ASSERT_TRUE(Succeeded(unlocked));
    // The gold inside the chest is credited in the same command that debits the gems, leaving 70 -
    // 61 = 9 gems.
    const Wallet after{100 + Gold(unlocked), 70 - 61};
    EXPECT_EQ(WalletOf(cid), after);
    // The resend finds the chest already opened. Charging again would need 61 gems from the 9 that
    // remain, so it must succeed without touching the wallet.
    const core::Table resent = Plain(cid, "ChestGateway", "unlockChest", Args({{"id", id}}));
    EXPECT_TRUE(Succeeded(resent));
    EXPECT_EQ(WalletOf(cid), after);
    // Neither the refused attempt nor the resend may leave a row of its own.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM chest_openings"), 1);
}

TEST_F(EconomyCommandsTest, APackIsPaidInItsCurrencyAndRefusedPastTheBalance) {
    const Account dee = NewAccount("dee");
    // One purchase attempt: "wallet" is the balance set before it. "error" is compared only for
    // refused rows and "spent", the price, only for bought ones.
    struct Case {
        int32_t type;
        Wallet wallet;
        bool bought;
        const char* error;
        Wallet spent;
    };
    const std::vector<Case> cases = {
        {1, {150, 0}, true, "", {150, 0}},            // gold, exactly the price
        {1, {149, 5}, false, "Not enough gold", {}},  // one short
        {3, {0, 60}, true, "", {0, 60}},              // gems
        {3, {999, 59}, false, "Not enough gems", {}},
        {42, {999, 999}, false, "Unknown pack: 42", {}},
    };
    // One account goes through all the rows. SetWallet resets the balance each time, but cards
    // from bought packs pile up, so the collection is read anew before each attempt. Type 42 comes
    // with plenty of both currencies, so only the unknown type can cause its refusal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SetWallet(dee, c.wallet.soft, c.wallet.hard);
        const auto cards = CardsOf(dee);
        const core::Table reply =
            Plain(dee, "ChestGateway", "openChest", Args({{"type", c.type}, {"version", 1}}));
        EXPECT_EQ(Succeeded(reply), c.bought);
        if (!c.bought) {
            EXPECT_EQ(reply.Get("error"), Value(c.error));
            EXPECT_EQ(WalletOf(dee), c.wallet);
            EXPECT_EQ(CardsOf(dee), cards);
            continue;
        }
        // A pack may itself contain gold, which is added after the price is taken: the first row
        // ends at 150 - 150 plus the revealed gold.
        EXPECT_EQ(WalletOf(dee), (Wallet{c.wallet.soft - c.spent.soft + Gold(reply),
                                         c.wallet.hard - c.spent.hard}));
        EXPECT_GT(Total(Revealed(reply)), 0);
    }
}

TEST_F(EconomyCommandsTest, TheFreeChestKeepsAtMostTwoWaitingAndOpensEachOnce) {
    struct Case {
        int32_t at;
        int32_t waiting;
    };
    // Four hours in seconds, 14400: the time in which one more free chest becomes available.
    const int32_t reload = 240 * 60;
    // One chest waits from the reference time on, and another joins after a full reload, up to
    // two. With 14400 seconds, 14399 after the reference still gives 1, 14400 gives 2, and ten
    // reloads give 2 as well. A reference still in the future gives 0.
    for (const Case& c :
         std::vector<Case>{{-1, 0}, {0, 1}, {reload - 1, 1}, {reload, 2}, {10 * reload, 2}}) {
        EXPECT_EQ(server::economy::ScheduledChestsWaiting(kNow, reload, kNow + c.at), c.waiting)
            << c.at;
    }

    const Account eve = NewAccount("eve");
    // Reading the timed chests sets the reference to kNow for this player. Without this step the
    // reference would not yet lie a full reload back when the clock moves.
    Store([&](server::Storage& s) {  // first asked for now: one free chest waits
        return server::LobbyStore(s.database()).TimedChests(eve.id, kNow).scheduledReference;
    });
    clock().Set(kStart + reload);  // two
    const Wallet before = WalletOf(eve);
    // Each opening moves the reference forward by one reload rather than to the present. Two
    // chests wait at kNow + reload; after the first opening the reference equals the present, so
    // one is left. After the second it lies a reload ahead, so none waits and the third request
    // fails.
    const core::Table first = Plain(eve, "ChestGateway", "openScheduledChest");
    ASSERT_TRUE(Succeeded(first));
    EXPECT_EQ(first.Get("reference_available_time"), Value(kNow + reload));
    EXPECT_EQ(first.Get("server_time"), Value(kNow + reload));
    const core::Table second = Plain(eve, "ChestGateway", "openScheduledChest");
    ASSERT_TRUE(Succeeded(second));
    EXPECT_EQ(second.Get("reference_available_time"), Value(kNow + 2 * reload));
    EXPECT_FALSE(Succeeded(Plain(eve, "ChestGateway", "openScheduledChest")));
    EXPECT_EQ(WalletOf(eve).soft, before.soft + Gold(first) + Gold(second));
}

// Ten destructions are needed: nine are refused and the tenth makes the chest available. Opening
// sets the count back to 0 and the next available time an hour ahead.
TEST_F(EconomyCommandsTest, TheDestructionChestNeedsItsCountAndRestsAfterOpening) {
    const Account fay = NewAccount("fay");
    Store([&](server::Storage& s) {
        server::economy::AddDestructions(s, fay.id, 9, kNow);
        return 0;
    });
    EXPECT_EQ(Plain(fay, "ChestGateway", "openDestructionChest").Get("error"),
              Value("Not enough destructions"));
    Store([&](server::Storage& s) {
        server::economy::AddDestructions(s, fay.id, 1, kNow);
        return 0;
    });
    const core::Table opened = Plain(fay, "ChestGateway", "openDestructionChest");
    ASSERT_TRUE(Succeeded(opened));
    EXPECT_EQ(opened.Get("destruction_count"), Value(0));
    EXPECT_EQ(opened.Get("reference_available_time"), Value(kNow + 3600));
    // The count is full again and the clock has not moved, so the refusal can only come from the
    // resting time. Its different text shows which of the two conditions failed.
    Store([&](server::Storage& s) {
        server::economy::AddDestructions(s, fay.id, 10, kNow);
        return 0;
    });
    EXPECT_EQ(Plain(fay, "ChestGateway", "openDestructionChest").Get("error"),
              Value("The destruction chest is not available yet"));
}

TEST_F(EconomyCommandsTest, SpellsArePricedByTheCatalogueAndCappedPerSpell) {
    auto content = server::StartupContent::Load(ARENA_CONTENT_DIR);
    // Replaces the spell section with two known prices, so the sums below do not depend on the
    // content directory.
    content->sections.AsTable()->Set(
        "player_spells", Value(std::make_shared<core::List>(std::vector<Value>{
                             Args({{"id", 1}, {"cost", 30}}), Args({{"id", 2}, {"cost", 50}})})));
    // Registers the commands again with the edited content. This must precede the purchases, or
    // they would be priced from the content the server started with.
    server::RegisterEconomyCommands(server().gateway(), content);
    const Account gus = NewAccount("gus");
    SetWallet(gus, 200, 0);
    auto ids = [](std::vector<Value> v) {
        return Value(std::make_shared<core::List>(std::move(v)));
    };
    // Spells and counts are matched by position: two of spell 1 at 30 and one of spell 2 at 50
    // cost 110, leaving 90 of the 200 gold.
    const core::Table bought =
        Plain(gus, "PlayerGateway", "purchaseMultipleSpell",
              Args({{"spells_id", ids({1, 2})}, {"count_spells", ids({2, 1})}}));
    EXPECT_TRUE(Succeeded(bought));
    EXPECT_EQ(WalletOf(gus).soft, 200 - 110);
    EXPECT_EQ(Scalar("SELECT count FROM player_spells WHERE spell_id = 1"), 2);

    // Each pair holds a spell id and a count. Nine of spell 1 would also cost 270 with only 90
    // gold left, so the expected text requires the cap to be checked before the balance.
    const std::vector<std::pair<std::vector<Value>, const char*>> refused = {
        {{1, 9}, "Too many of spell 1"},  // 2 held + 9 > 10
        {{2, 2}, "Not enough gold"},      // 100 for 90
    };
    for (const auto& [counts, error] : refused) {
        const core::Table reply =
            Plain(gus, "PlayerGateway", "purchaseMultipleSpell",
                  Args({{"spells_id", ids({counts[0]})}, {"count_spells", ids({counts[1]})}}));
        EXPECT_EQ(reply.Get("error"), Value(error));
    }
    EXPECT_EQ(WalletOf(gus).soft, 90);
    EXPECT_EQ(Plain(gus, "PlayerGateway", "purchaseMultipleSpell",
                    Args({{"spells_id", ids({7})}, {"count_spells", ids({1})}}))
                  .Get("error"),
              Value("Unknown spell: 7"));
}

TEST_F(EconomyCommandsTest, TheLeagueRankingNamesThePlayersLeagueFromHisScore) {
    const Account hal = NewAccount("hal");
    const Account ivy = NewAccount("ivy");
    Store([&](server::Storage& s) {
        s.players().SetScore(hal.id, 750);
        s.players().SetScore(ivy.id, 100);
        return 0;
    });
    // The reply's "ranking" holds two lists: the player's division first, the master league
    // second. Both accounts appear in the first, highest score first, so hal with 750 stands
    // before ivy with 100.
    const core::Table ranking = Plain(hal, "DataLoader", "getLeagueRanking");
    ASSERT_TRUE(Succeeded(ranking));
    EXPECT_EQ(ranking.Get("league"), Value(4));
    EXPECT_EQ(ranking.Get("divisionName"), Value("Silver"));
    EXPECT_EQ(ranking.Get("idLeagueMaster"), Value(1));  // the top league
    const core::List& division = *ranking.Get("ranking").AsList()->At(0).AsList();
    ASSERT_EQ(division.Count(), 2u);
    EXPECT_EQ(division.At(0).AsTable()->Get("nickname"), Value("hal"));
    EXPECT_EQ(division.At(0).AsTable()->Get("player_id"), Value(hal.id));
    // The key itself must be absent for a player without a team, not merely hold an empty value.
    EXPECT_FALSE(division.At(1).AsTable()->Contains("teamID"));  // ivy has no team
    // Nobody reaches the master league yet: its list is empty, then holds its players only.
    EXPECT_EQ(ranking.Get("ranking").AsList()->At(1).AsList()->Count(), 0u);
    Store([&](server::Storage& s) {
        s.players().SetScore(ivy.id, 2600);
        return 0;
    });
    const core::Table masters = Plain(hal, "DataLoader", "getLeagueRanking");
    const core::List& master = *masters.Get("ranking").AsList()->At(1).AsList();
    ASSERT_EQ(master.Count(), 1u);
    EXPECT_EQ(master.At(0).AsTable()->Get("nickname"), Value("ivy"));
    // Takes ivy back below hal. With 2600 she would be ahead of him, and the last check reads the
    // first entry as his.
    Store([&](server::Storage& s) {
        s.players().SetScore(ivy.id, 100);
        return 0;
    });

    // Only now does hal have a team, so his entry must gain the name and id that ivy's lacked.
    Ok(hal, "TeamGateway", "createTeam",
       Args({{"team_name", "Hawks"},
             {"team_description", ""},
             {"team_type", "opened"},
             {"team_minimum_score_requirment", 0},
             {"team_location", "FR"}}));
    const core::Table again = Plain(hal, "DataLoader", "getLeagueRanking");
    const core::Table& first = *again.Get("ranking").AsList()->At(0).AsList()->At(0).AsTable();
    EXPECT_EQ(first.Get("teamName"), Value("Hawks"));
    EXPECT_GT(first.Get("teamID").ToInt32(), 0);
}

// A hero chest gives heroes unlocked in the player's league (league 1 is the top, so those of
// his league id or a larger one), as its pop-up lists them: a Wood player gets only Wood's
// heroes, a Silver player none above Silver.
TEST_F(EconomyCommandsTest, AHeroChestGivesOnlyHeroesOfThePlayersLeagueAndBelow) {
    // One league to check, with the score that places the player in it and the highest hero id he
    // may receive.
    struct Case {
        const char* name;
        int32_t score;
        int32_t lastHero;  // the heroes 111 to this one are those of his league and the lower
    };
    // Wood unlocks Sylva (115) beside the four starter heroes.
    const Case cases[] = {{"wood", 0, 115}, {"silver", 750, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Account who = NewAccount(c.name);
        Store([&](server::Storage& s) {
            s.players().SetScore(who.id, c.score);
            return 0;
        });
        // An open time of 0 with a start already set makes the chest ready at once, so no
        // activeChest call is needed.
        const int32_t id = GrantChest(who, 5, 1, 0, kStart);
        const core::Table opened = Plain(who, "ChestGateway", "openChest", Args({{"id", id}}));
        ASSERT_TRUE(Succeeded(opened));
        const auto revealed = Revealed(opened);
        // An empty reveal would let the loop below pass without checking a single card.
        ASSERT_FALSE(revealed.empty());
        // One opening shows only some of the possible heroes, so the test checks a range, not an
        // exact list: 111 to 115 for Wood, 111 to 120 for Silver.
        for (const auto& [card, n] : revealed) {
            EXPECT_GE(card, 111);
            EXPECT_LE(card, c.lastHero) << "card " << card << " x" << n;
        }
    }
}

}  // namespace
