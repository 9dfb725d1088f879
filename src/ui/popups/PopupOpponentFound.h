#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "ui/popups/PopupBlockAlert.h"

// The matchmaking notice: a block alert that also shows the opponent's score.
class PopupOpponentFound : public PopupBlockAlert {
public:
    using Popup::Show;
    engine::Ref<engine::Text> playerScore;
    // What the score counts, beside it; its text comes from the caller, localised.
    engine::Ref<engine::Text> scoreCaption;

    // VornhalPopupTemplate::defaultPopupOpponentFound, named "Popup Block Alert".
    static PopupOpponentFound* Create();
    static PopupOpponentFound* Show(const std::string& title, const std::string& message,
                                    int32_t playerScore, bool force = false);
    static PopupOpponentFound* Show(const std::string& title, const std::string& message,
                                    const PopupTemplate& popupTemplate, int32_t playerScore,
                                    bool force = false);
    // Title, message, the score in decimal, forced, then Popup::Show().
    static void Show(PopupOpponentFound* popup, const std::string& title,
                     const std::string& message, int32_t playerScore, bool force);

    static void Register();
};
