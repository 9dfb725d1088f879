#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "ui/popups/PopupAlertInputText.h"

// Confirms loading another account: its level and nickname, what to type, and a single-line
// field the caller gates (the confirm button opens on the exact word).
class PopupConfirmChangeAccount : public PopupAlertInputText {
public:
    using Popup::Close;
    using Popup::Show;

    PopupConfirmChangeAccount();
    ~PopupConfirmChangeAccount() override;

    engine::Ref<engine::Text> rankText;
    engine::Ref<engine::Text> nicknameText;
    engine::Ref<engine::Text> typeInText;

    std::string GetRank() const;
    std::string GetNickname() const;
    std::string GetTypeIn() const;
    void SetAccount(int32_t rank, const std::string& nickname);
    void SetTypeIn(const std::string& text);

    // The template "popups/lobby/PopupConfirmChangeAccount", named "Popup Confirm Change
    // Account".
    static PopupConfirmChangeAccount* Create();
    static PopupConfirmChangeAccount* Show(const std::string& title, const std::string& message,
                                           const std::string& confirmText, int32_t rank,
                                           const std::string& nickname,
                                           const std::string& typeInText, Action confirmCallback,
                                           Action closeCallback, bool force = false);

    static void Register();
};
