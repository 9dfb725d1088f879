#pragma once

#include <string>

#include "engine/Ref.h"
#include "ui/popups/Popup.h"

// A message with a positive and a negative button; the negative action may sit on the close
// button instead. The player cannot close it (no background tap, no CloseByClient); the back
// key runs the negative action and closes it.
class PopupConfirm : public Popup {
public:
    using Popup::Show;
    PopupConfirm();
    ~PopupConfirm() override;

    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Text> positiveTitleButtonText;
    engine::Ref<engine::Text> negativeTitleButtonText;
    engine::Ref<engine::Button> positiveButton;
    engine::Ref<engine::Button> negativeButton;
    Action positiveCallback;
    Action negativeCallback;

    // The base hook; both buttons close the pop-up; the player may not close it.
    void Awake() override;
    // Runs the negative callback (when set), then Close() without the close callback.
    void CloseWithBackButton() override;

    std::string GetMessage() const;
    // The empty text hides the message label.
    void SetMessage(const std::string& message);
    std::string GetPositiveText() const;
    std::string GetNegativeText() const;
    void SetPositiveText(const std::string& positiveText);
    void SetNegativeText(const std::string& negativeText);
    // Each button runs its callback (when given), then Close().
    void SetPositiveCallback(Action callback);
    void SetNegativeCallback(Action callback);

    // BasicPopupTemplate::defaultPositiveNegative, named "Popup Positive Negative".
    static PopupConfirm* Create();
    static PopupConfirm* Show(const std::string& title, const std::string& message,
                              const std::string& positiveText, const std::string& negativeText,
                              Action positiveCallback, Action negativeCallback,
                              bool showNegativeBtnHasCancelBtn, bool force = false,
                              Action closeCallback = {});
    static PopupConfirm* Show(const PopupTemplate& popupTemplate, const std::string& title,
                              const std::string& message, const std::string& positiveText,
                              const std::string& negativeText, Action positiveCallback,
                              Action negativeCallback, bool showNegativeBtnHasCancelBtn,
                              bool force = false, Action closeCallback = {});
    // With showNegativeBtnHasCancelBtn the negative button is hidden and the close button runs
    // the negative action (replacing closeCallback); negativeCallback then stays unset, so the
    // back key closes without any callback.
    static void ShowPopup(PopupConfirm* popup, const std::string& title, const std::string& message,
                          const std::string& positiveText, const std::string& negativeText,
                          Action positiveCallback, Action negativeCallback,
                          bool showNegativeBtnHasCancelBtn, bool force, Action closeCallback);

    static void Register();
};
