#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "ui/popups/Popup.h"

// One button per label of the caller's ordered table, each copied from a template button; a
// button runs its action, then closes the pop-up. The back key runs the back action when set,
// else the close action when set, then closes.
class PopupMultiChoices : public Popup {
public:
    using Popup::Close;
    using Popup::Show;
    // Button label -> action, in the order the buttons appear.
    using ButtonCallbacks = std::vector<std::pair<std::string, Action>>;

    PopupMultiChoices();
    ~PopupMultiChoices() override;

    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Text> messageChoices;
    int32_t nbButtons = 0;
    engine::Ref<engine::RectTransform> panelButton;
    engine::Ref<engine::Button> buttonToDuplicate;
    std::vector<engine::Ref<engine::Button>> buttons;
    std::vector<Action> buttonsCallback;
    Action previewCallback;
    // The close action as given to Show (Popup::closeCallback holds the same one).
    Action closeCallback;

    void CloseWithBackButton() override;

    std::string GetMessage() const;
    // With a message (the empty text included) the label shows it; with none it is hidden.
    void SetMessage(const std::optional<std::string>& message);
    std::string GetMessageChoices() const;
    void SetMessageChoices(const std::optional<std::string>& message);
    // The first label inside that button. Throws std::out_of_range for a button that does not
    // exist.
    std::string GetConfirmText(int32_t numButton) const;
    void SetConfirmText(int32_t numButton, const std::string& title);
    // A copy of buttonToDuplicate, active, closing the pop-up, stored at that index (replacing
    // what was there, appended past the end), last under panelButton at scale 1; an empty
    // action is inserted at that index of buttonsCallback.
    void AddButton(int32_t index);
    // That button runs the action (when given), then Close(). Throws std::out_of_range.
    void SetButtonCallback(int32_t numButton, Action confirmCallback);

    // OtherPopupTemplate::defaultMultiChoices, named "Popup Multi Choices".
    static PopupMultiChoices* Create();
    static PopupMultiChoices* Show(const std::string& title,
                                   const std::optional<std::string>& message,
                                   const std::optional<std::string>& messageChoices,
                                   const ButtonCallbacks& buttonCallBack, Action previewButton = {},
                                   Action closeCallback = {}, bool force = false);
    static PopupMultiChoices* Show(const std::string& title,
                                   const std::optional<std::string>& message,
                                   const std::optional<std::string>& messageChoices,
                                   const ButtonCallbacks& buttonCallBack, Action previewButton,
                                   Action closeCallback, const PopupTemplate& popupTemplate,
                                   bool force = false);
    static void Show(PopupMultiChoices* popup, const std::string& title,
                     const std::optional<std::string>& message,
                     const std::optional<std::string>& messageChoices,
                     const ButtonCallbacks& buttonCallBack, Action previewButton = {},
                     Action closeCallback = {}, bool force = false);

    static void Register();

private:
    engine::Button* CheckedButton(int32_t numButton) const;
};
