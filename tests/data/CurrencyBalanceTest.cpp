/*
 * Exercises a currency balance that keeps two amounts, the validated one and the displayed one,
 * which differ while a transaction is still waiting to be shown. The fixture counts currency
 * change messages and records analytics events, so each test can check the amounts together with
 * what was announced. InitBalance raises a change message too, which is why tests reset the
 * counter after it. The cases cover refusals at both ends of the range, delayed display, listener
 * calls and transactions that outlive their balance or a Clear.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/Messenger.h"
#include "app/services/QGAnalytics.h"
#include "data/CurrencyBalance.h"
#include "support/EngineFixture.h"

namespace {

// Stands in for the analytics service and keeps copies of the events, so they can be read after
// the call that sent them.
struct AnalyticsRecorder : QGAnalyticsService {
    void CustomEvent(const std::string& name,
                     const std::map<std::string, core::Value>& parameters) override {
        events.push_back({name, parameters});
    }
    std::vector<std::pair<std::string, std::map<std::string, core::Value>>> events;
};

// Stores plain numbers at the moment of each call, since the balance passed by reference may
// change afterwards.
struct BalanceRecorder : CurrencyBalanceListener {
    void OnBalanceChanged(CurrencyBalance& balance, CurrencyTransaction& transaction) override {
        seen.push_back({balance.GetValidatedAmount(), transaction.GetAmount()});
    }
    std::vector<std::pair<int32_t, int32_t>> seen;  // validated amount, transaction amount
};

class CurrencyBalanceTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        analytics = std::make_shared<AnalyticsRecorder>();
        QGAnalyticsService::SetCurrent(analytics);
        Messenger::AddListener(CurrencyBalance::ON_CURRENCY_CHANGE, [this] { ++changes; });
    }
    // The service is unset before the base fixture is torn down, so it no longer points at this
    // test's recorder.
    void TearDown() override {
        QGAnalyticsService::SetCurrent(nullptr);
        EngineFixture::TearDown();
    }

    std::shared_ptr<AnalyticsRecorder> analytics;
    int changes = 0;
};

TEST_F(CurrencyBalanceTest, DebitsDownToZeroAreAcceptedAndBelowRefused) {
    struct Case {
        int32_t start;
        int32_t amount;
        bool accepted;
        int32_t validatedAfter;
    };
    // Zero is the lowest amount allowed: 10 - 10 = 0 is accepted, while 10 - 11 = -1 is refused
    // and leaves 10 in place. A zero change counts as accepted and is announced like the others.
    const Case cases[] = {
        {10, -10, true, 0},
        {10, -11, false, 10},
        {0, 0, true, 0},
        {5, 20, true, 25},
        // The wallet never wraps around.
        {std::numeric_limits<int32_t>::max() - 1, 5, false,
         std::numeric_limits<int32_t>::max() - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.amount));
        CurrencyBalance balance(CurrencyBalance::TYPE_CURRENCY_SOFT);
        balance.InitBalance(c.start);
        // Reset after InitBalance, which announces a change of its own; otherwise the count below
        // would be one too high.
        changes = 0;
        analytics->events.clear();
        // With true the transaction is validated and displayed at once, so both amounts move and
        // both pending lists end empty. A refusal is a null result.
        const CurrencyBalance::Transaction t = balance.CreateTransaction(c.amount, true);
        EXPECT_EQ(t != nullptr, c.accepted);
        EXPECT_EQ(balance.GetValidatedAmount(), c.validatedAfter);
        EXPECT_EQ(balance.GetDisplayedAmount(), c.validatedAfter);
        EXPECT_TRUE(balance.GetPendingTransactions().empty());
        EXPECT_TRUE(balance.GetPendingDisplayTransactions().empty());
        EXPECT_EQ(changes, c.accepted ? 1 : 0);
        // Asserted and not just expected, because the first event is indexed below.
        ASSERT_EQ(analytics->events.size(), c.accepted ? 1u : 0u);
        if (c.accepted) {
            EXPECT_EQ(t->GetState(), TransactionState::VALIDATED);
            EXPECT_EQ(analytics->events[0].first, "Currency");
            EXPECT_EQ(analytics->events[0].second.at("soft"), core::Value(c.amount));
        }
    }
}

TEST_F(CurrencyBalanceTest, ACoinInFlightIsHeldBackFromTheDisplayAcrossAServerUpdate) {
    CurrencyBalance balance(CurrencyBalance::TYPE_CURRENCY_HARD);
    balance.InitBalance(100);
    changes = 0;
    // With false the amount is validated at once but its display waits: validated goes from 100 to
    // 150 while displayed stays at 100.
    const CurrencyBalance::Transaction coin = balance.CreateTransaction(50, false);
    ASSERT_TRUE(coin);
    EXPECT_EQ(balance.GetValidatedAmount(), 150);
    EXPECT_EQ(balance.GetDisplayedAmount(), 100);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(analytics->events.back().second.count("hard"), 1u);

    // The new server amount replaces the validated one, and the 50 still in flight is taken off
    // the display: 160 - 50 = 110.
    balance.InitBalance(160);
    EXPECT_EQ(balance.GetValidatedAmount(), 160);
    EXPECT_EQ(balance.GetDisplayedAmount(), 110);
    EXPECT_EQ(changes, 2);

    // Displaying the coin releases the 50 held back, so 110 becomes 160. A second addition would
    // give 210, which the repeated call must not cause.
    coin->DisplayInBalance();
    coin->DisplayInBalance();  // once only
    coin->Validate();          // already validated: nothing
    EXPECT_EQ(balance.GetValidatedAmount(), 160);
    EXPECT_EQ(balance.GetDisplayedAmount(), 160);
    EXPECT_EQ(changes, 2);  // the display completing is no currency change
    EXPECT_TRUE(balance.GetPendingDisplayTransactions().empty());
}

TEST_F(CurrencyBalanceTest, AForcedChangeIsHeardAtValidationDisplayAndOnceMore) {
    CurrencyBalance balance(CurrencyBalance::TYPE_CURRENCY_SOFT);
    balance.InitBalance(30);
    auto listener = std::make_shared<BalanceRecorder>();
    balance.AddListener(listener);

    // All three calls report 10, which is 30 - 20, so the validated amount has already changed
    // when the first one arrives.
    EXPECT_TRUE(balance.ForceChangeBalance(-20));
    EXPECT_EQ(listener->seen,
              (std::vector<std::pair<int32_t, int32_t>>{{10, -20}, {10, -20}, {10, -20}}));
    EXPECT_EQ(balance.GetDisplayedAmount(), 10);

    listener->seen.clear();
    // 10 - 11 would fall below zero, so the change is refused and the listener hears nothing.
    EXPECT_FALSE(balance.ForceChangeBalance(-11));
    EXPECT_TRUE(listener->seen.empty());
    EXPECT_EQ(balance.GetValidatedAmount(), 10);

    balance.RemoveListener(listener);
    // The change itself succeeds, so the silence afterwards is due to the removed listener and not
    // to a refusal.
    EXPECT_TRUE(balance.ForceChangeBalance(5));
    EXPECT_TRUE(listener->seen.empty());
}

TEST_F(CurrencyBalanceTest, ATransactionOutlivingItsBalanceOrAClearReachesNoWallet) {
    // Declared outside the inner block so that it is still held when the balance it came from is
    // destroyed.
    CurrencyBalance::Transaction coin;
    {
        CurrencyBalance balance(CurrencyBalance::TYPE_CURRENCY_SOFT);
        balance.InitBalance(10);
        coin = balance.CreateTransaction(5, false);
        ASSERT_TRUE(coin);
    }
    coin->DisplayInBalance();  // the wallet is gone: nothing to reach
    EXPECT_TRUE(coin->IsDisplayed());

    CurrencyBalance balance(CurrencyBalance::TYPE_CURRENCY_SOFT);
    balance.InitBalance(10);
    const CurrencyBalance::Transaction flying = balance.CreateTransaction(5, false);
    // Clear sets the validated amount to 0 but leaves the transaction in the pending display list.
    // Displaying it later must not add its 5 to the emptied balance.
    balance.Clear();
    EXPECT_EQ(balance.GetValidatedAmount(), 0);
    EXPECT_EQ(balance.GetPendingDisplayTransactions().size(), 1u);
    flying->DisplayInBalance();
    EXPECT_EQ(balance.GetDisplayedAmount(), 0);
}

}  // namespace
