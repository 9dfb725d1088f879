#pragma once

#include <memory>
#include <string>

#include "core/Color.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "ui/popups/Popup.h"

namespace engine {
class InputField;
class Texture2D;
}  // namespace engine

// Offers to share a picture (a recorded game) with a text the player may edit; the suggested
// text stands while the player typed nothing. The share button runs the caller's share action
// (which reads GetMessageToShare()) and closes.
class PopupShareContent : public Popup {
public:
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Text> shareTitleButtonText;
    engine::Ref<engine::Button> shareButton;
    engine::Ref<engine::InputField> textInputFieldToShare;
    // Shows the picture in its raw image.
    engine::Ref<engine::GameObject> imageToShare;
    // The input's placeholder (the suggested text) and its typed text.
    engine::Ref<engine::Text> placeholderToShare;
    engine::Ref<engine::Text> messageToShare;
    Action shareCallback;

    // The base hook; the share button runs OnClick(); the input takes several lines and Enter
    // submits.
    void Awake() override;

    // Runs the share callback (when set), then Close().
    void OnClick();

    std::string GetMessage() const;
    void SetMessage(const std::string& message);
    void SetMessage(const std::string& message, const core::Color& color);
    std::string GetShareText() const;
    void SetShareText(const std::string& title);
    // The share button runs the callback (when given), then Close().
    void SetConfirmCallback(Action callback);
    void SetImageToShare(std::shared_ptr<engine::Texture2D> texture);
    // The suggested text (the input's placeholder).
    void SetMessageToShare(const std::string& msgToShare);
    // What the player typed; the suggested text when that is empty.
    std::string GetMessageToShare() const;

    // VornhalPopupTemplate::defaultPopupShareContent, named "Popup share content".
    static PopupShareContent* Create();
    static PopupShareContent* Show(const std::string& title, const std::string& message,
                                   const std::string& msgToShare,
                                   std::shared_ptr<engine::Texture2D> image,
                                   Action confirmCallback = {}, Action closeCallback = {},
                                   bool force = false);
    static PopupShareContent* Show(const std::string& title, const std::string& message,
                                   const std::string& msgToShare,
                                   std::shared_ptr<engine::Texture2D> image, Action shareCallback,
                                   Action closeCallback, const PopupTemplate& popupTemplate,
                                   bool force = false);
    static void Show(PopupShareContent* popup, const std::string& title, const std::string& message,
                     const std::string& msgToShare, std::shared_ptr<engine::Texture2D> image,
                     Action confirmCallback, Action closeCallback, bool force);

    const engine::MethodTable& Methods() const override;
    static void Register();
};
