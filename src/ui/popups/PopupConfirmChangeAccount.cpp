/*
 * Adds an account's level, its nickname and a typing instruction to the alert with an input field.
 * Show creates the pop-up, fills the labels declared by this class, and leaves the title, message,
 * actions and forced flag to PopupAlertInputText::Show. The getters read the labels back, since
 * the account data is not stored anywhere else in this class.
 */
#include "ui/popups/PopupConfirmChangeAccount.h"

#include "app/texts/TextManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/widgets/WidgetSteps.h"

namespace {
constexpr const char* kTemplate = "popups/lobby/PopupConfirmChangeAccount";
}

PopupConfirmChangeAccount::PopupConfirmChangeAccount() = default;
PopupConfirmChangeAccount::~PopupConfirmChangeAccount() = default;

std::string PopupConfirmChangeAccount::GetRank() const {
    // Gives the text on the label, not the number: rank 12 reads back as "Level 12" in the
    // fallback wording.
    return rankText ? rankText->text() : std::string();
}

std::string PopupConfirmChangeAccount::GetNickname() const {
    return nicknameText ? nicknameText->text() : std::string();
}

std::string PopupConfirmChangeAccount::GetTypeIn() const {
    return typeInText ? typeInText->text() : std::string();
}

void PopupConfirmChangeAccount::SetAccount(int32_t rank, const std::string& nickname) {
    if (rankText) {
        // The rank fills {0}, so a translation can put the number wherever its word order needs
        // it.
        rankText->SetText(TextManager::Tr("_TXT_LEVEL", "Level {0}", rank));
    }
    if (nicknameText) {
        nicknameText->SetText(nickname);
    }
}

void PopupConfirmChangeAccount::SetTypeIn(const std::string& text) {
    ui::SetLabel(typeInText, text);
}

PopupConfirmChangeAccount* PopupConfirmChangeAccount::Create() {
    return InstantiateAs<PopupConfirmChangeAccount>(PopupTemplate(kTemplate),
                                                    "Popup Confirm Change Account");
}

PopupConfirmChangeAccount* PopupConfirmChangeAccount::Show(
    const std::string& title, const std::string& message, const std::string& confirmText,
    int32_t rank, const std::string& nickname, const std::string& typeInText,
    Action confirmCallback, Action closeCallback, bool force) {
    PopupConfirmChangeAccount* popup = Create();
    popup->SetConfirmText(confirmText);
    popup->SetAccount(rank, nickname);
    popup->SetTypeIn(typeInText);
    // The qualified name is required, because the Show overloads declared in this class hide those
    // of PopupAlertInputText.
    PopupAlertInputText::Show(popup, title, message, std::move(confirmCallback),
                              std::move(closeCallback), force, {});
    // One word is typed: Enter must not add a line to it.
    if (popup->inputField) {
        // Applied after the base Show, so a line type set by the template or by that call does not
        // win over this one.
        popup->inputField->lineType = engine::LineType::SingleLine;
    }
    return popup;
}

void PopupConfirmChangeAccount::Register() {
    engine::ComponentRegistry::Register<PopupConfirmChangeAccount>("PopupConfirmChangeAccount")
        .Base<PopupAlertInputText>()
        .Member("rankText", &PopupConfirmChangeAccount::rankText)
        .Member("nicknameText", &PopupConfirmChangeAccount::nicknameText)
        .Member("typeInText", &PopupConfirmChangeAccount::typeInText);
}
