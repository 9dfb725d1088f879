#pragma once

#include "app/bus/BusEvent.h"

#include <cstdint>
#include <memory>
#include <vector>

// The client-side wallet of one currency. The server is the authority: `validatedAmount` is what
// the client believes the server holds, `displayedAmount` what the counters show. The two differ
// only while a credit is on its way to the screen (a farm coin in flight). Every client-side gain
// or spend is a CurrencyTransaction, validated at once when created; a change that would take the
// validated amount below zero is refused.
//
// Listeners are held weakly: a transaction that outlives its balance (a coin still flying after
// the player data was rebuilt) notifies nobody instead of a freed wallet. Main thread only.
class CurrencyBalance {
public:
    static constexpr int32_t TYPE_CURRENCY_SOFT = 0;
    static constexpr int32_t TYPE_CURRENCY_HARD = 1;
    // Event-bus name (no argument), broadcast whenever the validated amount changes.
    static constexpr BusEvent<> ON_CURRENCY_CHANGE{"ON_CURRENCY_CHANGE"};

    class CurrencyTransaction;

    class TransactionListener {
    public:
        virtual ~TransactionListener() = default;
        virtual void OnTransactionValidated(CurrencyTransaction& transaction) = 0;
        virtual void OnTransactionRejected(CurrencyTransaction& transaction) = 0;
        virtual void OnTransactionDisplayed(CurrencyTransaction& transaction) = 0;
    };

    class CurrencyBalanceListener {
    public:
        virtual ~CurrencyBalanceListener() = default;
        virtual void OnBalanceChanged(CurrencyBalance& balance,
                                      CurrencyTransaction& transaction) = 0;
    };

    enum class TransactionState : int32_t { PENDING = 0, VALIDATED = 1, REJECTED = 2 };

    // One gain (positive) or spend (negative). Each state change notifies the listeners in list
    // order, over a copy of the list.
    class CurrencyTransaction : public std::enable_shared_from_this<CurrencyTransaction> {
    public:
        explicit CurrencyTransaction(int32_t amount) : amount(amount) {}

        // PENDING -> VALIDATED; nothing in any other state.
        void Validate();
        // PENDING -> REJECTED; nothing in any other state.
        void Reject();
        // Once only, in any state.
        void DisplayInBalance();

        void AddListener(const std::shared_ptr<TransactionListener>& listener);
        void RemoveListener(const std::shared_ptr<TransactionListener>& listener);

        int32_t GetAmount() const { return amount; }
        TransactionState GetState() const { return state; }
        bool IsDisplayed() const { return displayed; }

    private:
        template <class Notify>
        void NotifyAll(Notify notify);

        std::vector<std::weak_ptr<TransactionListener>> listeners;
        int32_t amount;
        TransactionState state = TransactionState::PENDING;
        bool displayed = false;
    };
    using Transaction = std::shared_ptr<CurrencyTransaction>;

    explicit CurrencyBalance(int32_t currencyType);
    CurrencyBalance(const CurrencyBalance&) = delete;
    CurrencyBalance& operator=(const CurrencyBalance&) = delete;

    // A server value: both amounts take it, ON_CURRENCY_CHANGE is broadcast, then what is still
    // pending is held back (pending transactions from the validated amount, undisplayed ones from
    // the displayed amount).
    void InitBalance(int32_t balance);
    // The new, already validated transaction, or null (nothing changes, nothing is told) when the
    // validated amount would fall below 0 or beyond the 32-bit range.
    Transaction CreateTransaction(int32_t amount, bool displayedImmediatly);
    // CreateTransaction(amount, true), then every balance listener hears of it once more. False
    // when refused.
    bool ForceChangeBalance(int32_t amount);

    int32_t GetValidatedAmount() const { return validatedAmount; }
    int32_t GetDisplayedAmount() const { return displayedAmount; }
    int32_t GetCurrencyType() const { return currencyType; }
    const std::vector<Transaction>& GetPendingTransactions() const { return pendingTransactions; }
    const std::vector<Transaction>& GetPendingDisplayTransactions() const {
        return pendingDisplayTransactions;
    }

    void AddListener(const std::shared_ptr<CurrencyBalanceListener>& listener);
    void RemoveListener(const std::shared_ptr<CurrencyBalanceListener>& listener);

    // Both amounts 0, pending transactions and listeners dropped, a new internal listener (the
    // transactions made before no longer reach this balance); undisplayed ones are kept.
    void Clear();

    // The balance's reactions to its own transactions.
    void OnTransactionValidated(CurrencyTransaction& transaction);
    void OnTransactionRejected(CurrencyTransaction& transaction);
    void OnTransactionDisplayed(CurrencyTransaction& transaction);

    // Fields in the order of the data model; read through the getters.
    int32_t validatedAmount = 0;
    int32_t displayedAmount = 0;

private:
    class CurrencyBalanceTransactionListener;

    void NotifyBalanceListeners(CurrencyTransaction& transaction);

    int32_t currencyType;
    std::shared_ptr<CurrencyBalanceTransactionListener> internalTransactionListener;
    std::vector<std::weak_ptr<CurrencyBalanceListener>> listeners;
    std::vector<Transaction> pendingTransactions;
    std::vector<Transaction> pendingDisplayTransactions;
};

using CurrencyTransaction = CurrencyBalance::CurrencyTransaction;
using TransactionListener = CurrencyBalance::TransactionListener;
using CurrencyBalanceListener = CurrencyBalance::CurrencyBalanceListener;
using TransactionState = CurrencyBalance::TransactionState;
