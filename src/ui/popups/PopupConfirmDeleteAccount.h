#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "ui/popups/PopupConfirm.h"

// Confirms replacing the current account with another one, shown with its level and nickname.
class PopupConfirmDeleteAccount : public PopupConfirm {
public:
    using Popup::Close;
    using Popup::Show;

    PopupConfirmDeleteAccount();
    ~PopupConfirmDeleteAccount() override;

    engine::Ref<engine::Text> rankText;
    engine::Ref<engine::Text> nicknameText;

    std::string GetRank() const;
    std::string GetNickname() const;
    void SetAccount(int32_t rank, const std::string& nickname);

    // The template "popups/lobby/PopupConfirmDeleteAccount", named "Popup Confirm Delete
    // Account".
    static PopupConfirmDeleteAccount* Create();
    // The negative button closes after its action (none allowed); the close button is hidden.
    static PopupConfirmDeleteAccount* Show(const std::string& title, const std::string& message,
                                           int32_t rank, const std::string& nickname,
                                           const std::string& positiveText,
                                           const std::string& negativeText, Action positiveCallback,
                                           Action negativeCallback, bool force = false);

    static void Register();
};
