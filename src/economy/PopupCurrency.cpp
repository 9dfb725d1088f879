#include "economy/PopupCurrency.h"

#include "core/Log.h"
#include "economy/EconomyPopupBuilder.h"

PopupCurrency* PopupCurrency::Show(const std::string& title, const std::string& message,
                                   int32_t softamount, int32_t hardamount, int32_t source,
                                   Action confirmCallback, Action closeCallback, bool force) {
    auto* popup = economy::BuildPopup<PopupCurrency>("Popup Currency");
    popup->softAmount = softamount;
    popup->hardAmount = hardamount;
    popup->source = source;
    popup->convertedCallback = std::move(confirmCallback);
    popup->SetTitle(title);
    popup->SetMessage(message);
    // No conversion yet: confirming must not run the purchase it would have paid for.
    popup->SetConfirmCallback(Action(
        [] { core::Log::Info("economy", "gold conversion is not available in this build"); }));
    popup->SetCloseCallback(std::move(closeCallback));
    popup->forced = force;
    popup->Popup::Show();
    return popup;
}
