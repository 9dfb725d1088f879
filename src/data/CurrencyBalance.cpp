/*
 * Applies every gain or spend through a transaction object that reports back to the wallet that
 * made it. CreateTransaction checks the range, files the transaction in two lists and validates
 * it; the internal listener then carries each state change back to the wallet's OnTransaction
 * methods, which adjust the amounts and tell the balance listeners. Being in a list is what makes
 * a change count: Take removes the entry, so a repeated report finds nothing and is ignored.
 */
#include "data/CurrencyBalance.h"

#include <algorithm>
#include <limits>

#include "app/bus/Messenger.h"
#include "app/services/QGAnalytics.h"

// Forwards the transactions' notifications to the balance that made them.
class CurrencyBalance::CurrencyBalanceTransactionListener final : public TransactionListener {
public:
    explicit CurrencyBalanceTransactionListener(CurrencyBalance& balance) : balance(balance) {}
    void OnTransactionValidated(CurrencyTransaction& t) override {
        balance.OnTransactionValidated(t);
    }
    void OnTransactionRejected(CurrencyTransaction& t) override {
        balance.OnTransactionRejected(t);
    }
    void OnTransactionDisplayed(CurrencyTransaction& t) override {
        balance.OnTransactionDisplayed(t);
    }

private:
    CurrencyBalance& balance;
};

namespace {

// Locks the entries that are still alive and skips the expired ones. Callers loop over this copy,
// so a callback may add or remove listeners without disturbing the loop; one removed midway is
// still called in that round.
template <class T>
std::vector<std::shared_ptr<T>> LiveCopy(const std::vector<std::weak_ptr<T>>& list) {
    std::vector<std::shared_ptr<T>> live;
    live.reserve(list.size());
    for (const auto& weak : list) {
        if (auto strong = weak.lock()) {
            live.push_back(std::move(strong));
        }
    }
    return live;
}

// Also sweeps out expired entries, and removes the item as many times as it was added.
template <class T>
void RemoveFrom(std::vector<std::weak_ptr<T>>& list, const std::shared_ptr<T>& item) {
    std::erase_if(list, [&item](const std::weak_ptr<T>& weak) {
        const auto strong = weak.lock();
        return !strong || strong == item;
    });
}

// Removes the transaction from the list; false when it was not there.
bool Take(std::vector<CurrencyBalance::Transaction>& list, const CurrencyTransaction& t) {
    // Compares by address, not by amount: two gains of 5 are different entries.
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&t](const auto& entry) { return entry.get() == &t; });
    if (it == list.end()) {
        return false;
    }
    list.erase(it);
    return true;
}

// Amounts stay within 32 bits: a server value near the limit must not wrap the wallet.
int32_t Clamp32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

// --- CurrencyTransaction ---

template <class Notify>
void CurrencyTransaction::NotifyAll(Notify notify) {
    // Keeps this transaction alive while listeners run (they may drop the last holder).
    const auto self = shared_from_this();
    for (const auto& listener : LiveCopy(listeners)) {
        notify(*listener);
    }
}

void CurrencyTransaction::Validate() {
    if (state != TransactionState::PENDING) {
        return;
    }
    // The state changes before anyone is told, so a listener that calls Validate or Reject again
    // stops at the check above.
    state = TransactionState::VALIDATED;
    NotifyAll([this](TransactionListener& l) { l.OnTransactionValidated(*this); });
}

void CurrencyTransaction::Reject() {
    if (state != TransactionState::PENDING) {
        return;
    }
    state = TransactionState::REJECTED;
    NotifyAll([this](TransactionListener& l) { l.OnTransactionRejected(*this); });
}

void CurrencyTransaction::DisplayInBalance() {
    if (displayed) {
        return;
    }
    displayed = true;
    NotifyAll([this](TransactionListener& l) { l.OnTransactionDisplayed(*this); });
}

void CurrencyTransaction::AddListener(const std::shared_ptr<TransactionListener>& listener) {
    if (listener) {
        listeners.push_back(listener);
    }
}

void CurrencyTransaction::RemoveListener(const std::shared_ptr<TransactionListener>& listener) {
    RemoveFrom(listeners, listener);
}

// --- CurrencyBalance ---

CurrencyBalance::CurrencyBalance(int32_t currencyType)
    : currencyType(currencyType),
      internalTransactionListener(std::make_shared<CurrencyBalanceTransactionListener>(*this)) {}

void CurrencyBalance::InitBalance(int32_t balance) {
    validatedAmount = balance;
    displayedAmount = balance;
    Messenger::Broadcast(ON_CURRENCY_CHANGE);
    // Summed in 64 bits and clamped once at the end. With a server value of 100 and a pending gain
    // of 10, the amount drops to 90, and the Validate call below brings it back to 100.
    int64_t validated = validatedAmount;
    for (const Transaction& t : pendingTransactions) {
        validated -= t->GetAmount();
    }
    validatedAmount = Clamp32(validated);
    // A copy: validation takes each one off the list.
    const std::vector<Transaction> pending = pendingTransactions;
    for (const Transaction& t : pending) {
        t->Validate();
    }
    // A coin of 5 still in flight makes a server value of 100 show as 95; its DisplayInBalance
    // later adds the 5.
    int64_t displayed = displayedAmount;
    for (const Transaction& t : pendingDisplayTransactions) {
        displayed -= t->GetAmount();
    }
    displayedAmount = Clamp32(displayed);
}

CurrencyBalance::Transaction CurrencyBalance::CreateTransaction(int32_t amount,
                                                                bool displayedImmediatly) {
    // Widened before adding, so the sum cannot overflow before it is tested. With 50 validated, a
    // spend of 50 gives 0 and passes, while 60 gives -10 and is refused.
    const int64_t after = static_cast<int64_t>(validatedAmount) + amount;
    if (after < 0 || after > std::numeric_limits<int32_t>::max()) {
        return nullptr;
    }
    auto transaction = std::make_shared<CurrencyTransaction>(amount);
    // Both lists and the listener must be in place before Validate: it notifies at once, and
    // OnTransactionValidated ignores a transaction it cannot find in the list.
    pendingDisplayTransactions.push_back(transaction);
    pendingTransactions.push_back(transaction);
    transaction->AddListener(internalTransactionListener);
    transaction->Validate();
    // Without this the transaction waits in pendingDisplayTransactions until its holder calls
    // DisplayInBalance: from 100, a gain of 5 leaves 105 validated and 100 displayed.
    if (displayedImmediatly) {
        transaction->DisplayInBalance();
    }
    return transaction;
}

bool CurrencyBalance::ForceChangeBalance(int32_t amount) {
    const Transaction transaction = CreateTransaction(amount, true);
    if (!transaction) {
        return false;
    }
    transaction->DisplayInBalance();
    transaction->Validate();
    // The third call to the listeners for one change: validation and display inside
    // CreateTransaction each made one, and the two calls above change nothing more.
    NotifyBalanceListeners(*transaction);
    return true;
}

void CurrencyBalance::AddListener(const std::shared_ptr<CurrencyBalanceListener>& listener) {
    if (listener) {
        listeners.push_back(listener);
    }
}

void CurrencyBalance::RemoveListener(const std::shared_ptr<CurrencyBalanceListener>& listener) {
    RemoveFrom(listeners, listener);
}

void CurrencyBalance::Clear() {
    validatedAmount = 0;
    displayedAmount = 0;
    pendingTransactions.clear();
    listeners.clear();
    internalTransactionListener = std::make_shared<CurrencyBalanceTransactionListener>(*this);
}

void CurrencyBalance::OnTransactionValidated(CurrencyTransaction& transaction) {
    if (!Take(pendingTransactions, transaction)) {
        return;
    }
    // A type other than soft is logged as "hard". The amount keeps its sign, so a spend is logged
    // as a negative number.
    const char* key = currencyType == TYPE_CURRENCY_SOFT ? "soft" : "hard";
    QGAnalytics::LogEvent("Currency", {{key, core::Value(transaction.GetAmount())}});
    validatedAmount = Clamp32(static_cast<int64_t>(validatedAmount) + transaction.GetAmount());
    // Sent after the amount is updated, so a handler that reads the getter sees the new value.
    Messenger::Broadcast(ON_CURRENCY_CHANGE);
    NotifyBalanceListeners(transaction);
}

void CurrencyBalance::OnTransactionRejected(CurrencyTransaction& transaction) {
    if (!Take(pendingTransactions, transaction)) {
        return;
    }
    displayedAmount = Clamp32(static_cast<int64_t>(displayedAmount) - transaction.GetAmount());
    NotifyBalanceListeners(transaction);
}

// Touches the displayed amount alone; validation has counted the gain already, so
// ON_CURRENCY_CHANGE is not broadcast here.
void CurrencyBalance::OnTransactionDisplayed(CurrencyTransaction& transaction) {
    if (!Take(pendingDisplayTransactions, transaction)) {
        return;
    }
    displayedAmount = Clamp32(static_cast<int64_t>(displayedAmount) + transaction.GetAmount());
    NotifyBalanceListeners(transaction);
}

void CurrencyBalance::NotifyBalanceListeners(CurrencyTransaction& transaction) {
    for (const auto& listener : LiveCopy(listeners)) {
        listener->OnBalanceChanged(*this, transaction);
    }
}
