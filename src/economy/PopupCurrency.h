#pragma once

#include <cstdint>
#include <string>

#include "ui/popups/PopupAlert.h"

// The not-enough-currency pop-up, which offers to convert gems into the missing gold. The
// conversion itself comes with the shop: until then confirming closes the pop-up without
// running the confirm action, since no gold was bought.
class PopupCurrency : public PopupAlert {
public:
    int32_t softAmount = 0;    // missing gold
    int32_t hardAmount = 0;    // missing gems
    int32_t source = 0;        // the caller's lobby panel
    Action convertedCallback;  // to run after a successful conversion

    // The back key closes the pop-up and runs its close action.
    void CloseWithBackButton() override { Close(true, false); }

    static PopupCurrency* Show(const std::string& title, const std::string& message,
                               int32_t softamount, int32_t hardamount, int32_t source,
                               Action confirmCallback, Action closeCallback, bool force);
};
