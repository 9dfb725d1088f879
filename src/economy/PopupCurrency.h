#pragma once

#include <cstdint>
#include <string>

#include "core/Value.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupAlert.h"

// The gold-conversion pop-up: it prices gold in gems and, when the player has the gems, sends
// the conversion and runs the confirm action (the purchase the gold was missing for) once the
// server has answered. Two commands: "PlayerGateway_convertHardToSoftRatio" {"amount": gold
// wanted} when a gold amount is given, "PlayerGateway_convertHardToSoft" {"amount": gems}
// otherwise. Only a clean reply counts as a conversion; any other answer, or none within
// REPLY_TIMEOUT_SECONDS, gives the buttons back with an error and runs nothing.
class PopupCurrency : public PopupAlert {
public:
    static constexpr float REPLY_TIMEOUT_SECONDS = 20.0f;

    engine::Ref<engine::Text> txtAmount;     // the gem price
    engine::Ref<engine::Text> txtAmountRed;  // the same, shown when the gems are short
    engine::Ref<engine::Text> txtError;      // a failed conversion's message
    bool canConvert = false;
    int32_t amount = 0;  // what the command sends
    int32_t gemPrice = 0;
    int32_t source = 0;  // the caller's lobby panel
    bool waiting = false;

    void SetAmount(int32_t softamount, int32_t hardamount, int32_t sourcePanel);
    // The confirm button converts instead of closing; the action runs after a conversion.
    void SetConfirmCustomCallback(Action callback, int32_t softamount, int32_t hardamount);
    void ConvertHardToSoft();
    void ConvertHardToSoftRatio();
    void ConvertHardToSoftCB(const core::Value& reply);

    // The back key closes the pop-up and runs its close action.
    void CloseWithBackButton() override { Close(true, false); }

    // The gem price of `gold` at `ratio` gems per gold: the single-precision product, rounded
    // up (0.3 x 100 costs 31).
    static int32_t GemPrice(float ratio, int32_t gold);
    // A reply that carries no error: a table without "error", without "success" false and,
    // for the envelope, without errors.
    static bool IsCleanReply(const core::Value& reply);

    static PopupCurrency* Show(const std::string& title, const std::string& message,
                               int32_t softamount, int32_t hardamount, int32_t source,
                               Action confirmCallback, Action closeCallback, bool force);

protected:
    // The effect of a good conversion before the confirm action (the gold pack's).
    virtual void OnConverted() {}
    void Send(const char* command);
    void SetButtonsShown(bool shown);
    engine::Routine ReplyTimeout(int32_t attempt);
    Action confirmAction_;
    int32_t attempt_ = 0;
};

// The shop's gold-pack confirmation: the same conversion of the pack's gem price, with the
// pack's picture and a reward sound.
class PopupPurchaseGold : public PopupCurrency {
public:
    std::string imageName;

    static PopupPurchaseGold* Show(const std::string& title, const std::string& message,
                                   int32_t softamount, int32_t hardamount, int32_t source,
                                   const std::string& imageName, Action confirmCallback,
                                   Action closeCallback, bool force);

protected:
    void OnConverted() override;
};
