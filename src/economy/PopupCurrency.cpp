/*
 * Runs the trade of gems for gold, from building the window to reading the server's answer. Both
 * Show functions go through Build, SetAmount and SetConfirmCustomCallback before the pop-up
 * appears. A confirm press picks one of the two commands and hands it to Send, which asks the
 * gateway and starts a timeout; whichever finishes first ends the request in ConvertHardToSoftCB.
 * `waiting` and `attempt_` tie a reply or timeout to its own request, so a stale one is dropped. A
 * clean reply runs OnConverted, then the confirm action, then Close.
 */
#include "economy/PopupCurrency.h"

#include <cmath>
#include <exception>
#include <limits>

#include "app/pools/QGSoundManager.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "data/GDDefines.h"
#include "data/PlayerData.h"
#include "economy/EconomyPopupBuilder.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "net/QGateway.h"

namespace {

constexpr const char* kDomain = "economy";

void PlaySound(const char* name) {
    if (const engine::Ref<QGSoundManager> sounds = QGSoundManager::instance()) {
        sounds->Play(name);
    }
}

// The casts are unchecked, so this relies on CreateUI giving the object a RectTransform.
engine::Text* AddLabel(const char* name, engine::Transform* parent, float y) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    static_cast<engine::RectTransform*>(go->transform())->SetAnchoredPosition({0.0f, y});
    static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({400.0f, 60.0f});
    return go->AddComponent<engine::Text>();
}

// T needs the three label fields of PopupCurrency. The two amount labels share one position, and
// SetAmount leaves exactly one of them active, so it has to run before the pop-up shows.
template <class T>
T* Build(const char* objectName) {
    T* popup = economy::BuildPopup<T>(objectName);
    engine::Transform* root = popup->gameObject()->transform();
    popup->txtAmount = AddLabel("Amount", root, -120.0f);
    popup->txtAmountRed = AddLabel("AmountRed", root, -120.0f);
    popup->txtError = AddLabel("Error", root, -160.0f);
    popup->txtError->gameObject()->SetActive(false);
    return popup;
}

}  // namespace

// A fraction of a gem costs a whole one: ratio 0.25 for 10 gold gives 2.5, so 3 gems.
int32_t PopupCurrency::GemPrice(float ratio, int32_t gold) {
    return static_cast<int32_t>(std::ceil(ratio * static_cast<float>(gold)));
}

bool PopupCurrency::IsCleanReply(const core::Value& reply) {
    if (!reply.IsTable()) {
        return false;
    }
    const core::Table& table = *reply.AsTable();
    // The key alone fails the reply, whatever its value.
    if (table.Contains("error")) {
        return false;
    }
    // A missing "success" passes, and so does a value other than boolean false or the exact text
    // "false".
    if (const core::Value* success = table.Find(std::string_view("success"));
        success != nullptr && ((success->IsBool() && !success->AsBool()) ||
                               (success->IsText() && success->AsText() == "false"))) {
        return false;
    }
    if (const core::Value* envelope = table.Find(std::string_view("GatewayMessage"))) {
        if (!envelope->IsTable()) {
            return false;
        }
        const core::Value* errors = envelope->AsTable()->Find(std::string_view("errors"));
        // Missing, null and an empty list all mean no errors. An envelope with "errors": [] is
        // clean, one with "errors": ["x"] is not, and neither is one whose "errors" is some other
        // type.
        if (errors != nullptr && !(errors->IsList() && errors->AsList()->Count() == 0) &&
            !errors->IsNull()) {
            return false;
        }
    }
    return true;
}

// A positive softamount is priced by the ratio and hardamount is ignored; otherwise hardamount is
// both the price and the amount sent. At ratio 0.25, (10, 0) sends 10 and costs 3, while (0, 20)
// sends 20 and costs 20. SetConfirmCustomCallback must get the same softamount, because it picks
// the command that tells the server which currency `amount` is in.
void PopupCurrency::SetAmount(int32_t softamount, int32_t hardamount, int32_t sourcePanel) {
    source = sourcePanel;
    if (softamount <= 0) {
        amount = hardamount;
        gemPrice = hardamount;
    } else {
        amount = softamount;
        try {
            gemPrice = GemPrice(GDDefines::GetFloat("_RATIO_SOFT_TO_HARD"), amount);
        } catch (const std::exception& error) {
            // Without the ratio the gold has no price: nothing can be converted.
            core::Log::Error(kDomain, error.what());
            gemPrice = std::numeric_limits<int32_t>::max();
        }
    }
    PlayerData* player = PlayerData::instance().get();
    // The maximum stands for "no price" and is refused by name, since the balance comparison alone
    // would accept a balance that large. Missing player data also rules out a conversion.
    canConvert = player != nullptr && gemPrice != std::numeric_limits<int32_t>::max() &&
                 player->GetHardCurrencyBalance().validatedAmount >= gemPrice;
    for (engine::Text* label : {txtAmount.get(), txtAmountRed.get()}) {
        if (label != nullptr) {
            label->SetText(std::to_string(gemPrice));
        }
    }
    if (txtAmount) {
        txtAmount->gameObject()->SetActive(canConvert);
    }
    if (txtAmountRed) {
        txtAmountRed->gameObject()->SetActive(!canConvert);
    }
}

void PopupCurrency::SetConfirmCustomCallback(Action callback, int32_t softamount,
                                             int32_t /*hardamount*/) {
    if (confirmButton) {
        // Clears what the button did before, so that a second call replaces the conversion
        // listener instead of stacking another.
        confirmButton->onClick.RemoveAllListeners();
    }
    confirmAction_ = std::move(callback);
    engine::Ref<PopupCurrency> self(this);
    const bool byRatio = softamount > 0;
    if (confirmButton) {
        // The choice of command is fixed here, not at press time. The Ref is checked on each press
        // in case the pop-up is gone.
        confirmButton->onClick.AddListener([self, byRatio] {
            if (PopupCurrency* popup = self.get()) {
                if (byRatio) {
                    popup->ConvertHardToSoftRatio();
                } else {
                    popup->ConvertHardToSoft();
                }
            }
        });
    }
}

void PopupCurrency::ConvertHardToSoft() {
    Send("PlayerGateway_convertHardToSoft");
}

void PopupCurrency::ConvertHardToSoftRatio() {
    Send("PlayerGateway_convertHardToSoftRatio");
}

void PopupCurrency::Send(const char* command) {
    PlaySound("AudioS UIExit");
    if (waiting) {
        return;
    }
    // Too few gems or no known price: the press closes the pop-up, sends nothing and leaves
    // confirmAction_ unrun.
    if (!canConvert) {
        Close();
        return;
    }
    // Set before the request goes out: the reply lambda drops an answer while `waiting` is false,
    // even one delivered during the call itself.
    waiting = true;
    SetButtonsShown(false);
    if (txtError) {
        txtError->gameObject()->SetActive(false);
    }
    // Sending and ending a request both raise the counter: the first send is 1, its answer makes
    // it 2, a retry is 3. The timeout of request 1 then finds 3 and does nothing, although
    // `waiting` is true again.
    const int32_t attempt = ++attempt_;
    engine::Ref<PopupCurrency> self(this);
    QGateway::ExecuteWithCallback(
        command, core::Value::Table({{"amount", amount}}),
        [self, attempt](const core::Value& reply) {
            PopupCurrency* popup = self.get();
            if (popup != nullptr && popup->waiting && popup->attempt_ == attempt) {
                popup->ConvertHardToSoftCB(reply);
            }
        });
    StartCoroutine(ReplyTimeout(attempt));
}

engine::Routine PopupCurrency::ReplyTimeout(int32_t attempt) {
    co_await engine::WaitForSecondsRealtime(REPLY_TIMEOUT_SECONDS);
    if (waiting && attempt_ == attempt) {
        // A text value is not a table, so IsCleanReply refuses it and a timeout takes the same
        // path as a failed reply.
        ConvertHardToSoftCB(core::Value("no answer"));
    }
}

// Resets the request state before judging the reply, so that after a failure the next press can
// send the same amount again.
void PopupCurrency::ConvertHardToSoftCB(const core::Value& reply) {
    waiting = false;
    ++attempt_;  // a late answer to this request is not read
    SetButtonsShown(true);
    if (!IsCleanReply(reply)) {
        // The purchase was not paid: nothing is retried, the player may try again or close.
        core::Log::Warning(kDomain, "the gold conversion failed");
        if (txtError) {
            txtError->SetText(
                TextManager::Tr("_CONVERSION_FAILED", "The conversion failed, please try again"));
            txtError->gameObject()->SetActive(true);
        }
        return;
    }
    OnConverted();
    if (confirmAction_) {
        // Runs while the pop-up is still open; closing comes last.
        confirmAction_();
    }
    Close();
}

void PopupCurrency::SetButtonsShown(bool shown) {
    SetButtonActive(confirmButton.get(), shown);
    SetButtonActive(closeButton.get(), shown);
}

PopupCurrency* PopupCurrency::Show(const std::string& title, const std::string& message,
                                   int32_t softamount, int32_t hardamount, int32_t source,
                                   Action confirmCallback, Action closeCallback, bool force) {
    auto* popup = Build<PopupCurrency>("Popup Currency");
    popup->SetTitle(title);
    popup->SetMessage(message);
    popup->forced = force;
    popup->SetAmount(softamount, hardamount, source);
    popup->SetConfirmCustomCallback(std::move(confirmCallback), softamount, hardamount);
    popup->SetCloseCallback(std::move(closeCallback));
    // Qualified because the static Show of this class hides the inherited one.
    popup->Popup::Show();
    return popup;
}

PopupPurchaseGold* PopupPurchaseGold::Show(const std::string& title, const std::string& message,
                                           int32_t softamount, int32_t hardamount, int32_t source,
                                           const std::string& imageName, Action confirmCallback,
                                           Action closeCallback, bool force) {
    // Takes the same steps as PopupCurrency::Show. The type makes the difference: its OnConverted
    // override adds the reward sound.
    auto* popup = Build<PopupPurchaseGold>("Popup Currency");
    popup->imageName = imageName;
    popup->SetTitle(title);
    popup->SetMessage(message);
    popup->forced = force;
    popup->SetAmount(softamount, hardamount, source);
    popup->SetConfirmCustomCallback(std::move(confirmCallback), softamount, hardamount);
    popup->SetCloseCallback(std::move(closeCallback));
    popup->Popup::Show();
    return popup;
}

void PopupPurchaseGold::OnConverted() {
    PlaySound("AudioS ChestReward");
}
