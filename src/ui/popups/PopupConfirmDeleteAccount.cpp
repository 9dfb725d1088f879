/*
 * Puts an account's level and nickname on a question with a positive and a negative button. Show
 * creates the pop-up, fills those two labels and passes the rest to PopupConfirm::ShowPopup, which
 * also opens it. Button handling, closing and the back key are inherited unchanged from
 * PopupConfirm.
 */
#include "ui/popups/PopupConfirmDeleteAccount.h"

#include "app/texts/TextManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kTemplate = "popups/lobby/PopupConfirmDeleteAccount";
}

PopupConfirmDeleteAccount::PopupConfirmDeleteAccount() = default;
PopupConfirmDeleteAccount::~PopupConfirmDeleteAccount() = default;

std::string PopupConfirmDeleteAccount::GetRank() const {
    return rankText ? rankText->text() : std::string();
}

std::string PopupConfirmDeleteAccount::GetNickname() const {
    return nicknameText ? nicknameText->text() : std::string();
}

void PopupConfirmDeleteAccount::SetAccount(int32_t rank, const std::string& nickname) {
    // The two labels are tested separately, so a template with only one of them still shows that
    // one.
    if (rankText) {
        rankText->SetText(TextManager::Tr("_TXT_LEVEL", "Level {0}", rank));
    }
    if (nicknameText) {
        nicknameText->SetText(nickname);
    }
}

PopupConfirmDeleteAccount* PopupConfirmDeleteAccount::Create() {
    return InstantiateAs<PopupConfirmDeleteAccount>(PopupTemplate(kTemplate),
                                                    "Popup Confirm Delete Account");
}

PopupConfirmDeleteAccount* PopupConfirmDeleteAccount::Show(
    const std::string& title, const std::string& message, int32_t rank, const std::string& nickname,
    const std::string& positiveText, const std::string& negativeText, Action positiveCallback,
    Action negativeCallback, bool force) {
    PopupConfirmDeleteAccount* popup = Create();
    // Filled before ShowPopup, because that call ends by opening the pop-up.
    popup->SetAccount(rank, nickname);
    // The false keeps the negative action on its own button, so negativeCallback is set and the
    // back key runs it as well. The empty last argument gives no close action, and ShowPopup then
    // skips its SetCloseCallback step.
    PopupConfirm::ShowPopup(popup, title, message, positiveText, negativeText,
                            std::move(positiveCallback), std::move(negativeCallback), false, force,
                            {});
    return popup;
}

void PopupConfirmDeleteAccount::Register() {
    engine::ComponentRegistry::Register<PopupConfirmDeleteAccount>("PopupConfirmDeleteAccount")
        .Base<PopupConfirm>()
        .Member("rankText", &PopupConfirmDeleteAccount::rankText)
        .Member("nicknameText", &PopupConfirmDeleteAccount::nicknameText);
}
