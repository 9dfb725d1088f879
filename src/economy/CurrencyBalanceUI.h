#pragma once

#include "engine/Behaviour.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

// One currency counter of the lobby: each frame it writes the player's displayed amount and the
// amount the server holds. It does no animation: the counter moves when the displayed amount
// does (a farm coin landing).
class CurrencyBalanceUI : public engine::Behaviour {
public:
    void Update() override;

    // Scene settings.
    engine::Ref<engine::Text> currencyText;
    engine::Ref<engine::Text> serverCurrencyText;
    // Where flying coins head for.
    engine::Ref<engine::RectTransform> iconTransform;
    // True: the gold wallet; false: the gems.
    bool IsSoftCurrency = true;

    static void Register();
};
