#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "ui/popups/PopupAlert.h"

// An alert whose body is a list of paragraphs, copied from a template label. The confirm button
// shows only with a confirm action, the back button only with a back action. The back key runs
// the back action when set, else the close action when set, then closes.
class PopupAlertMultiText : public PopupAlert {
public:
    using Popup::Close;
    using Popup::Show;

    PopupAlertMultiText();
    ~PopupAlertMultiText() override;

    int32_t nbText = 0;  // unused
    engine::Ref<engine::RectTransform> panelText;
    engine::Ref<engine::Text> textToDuplicate;
    std::vector<engine::Ref<engine::Text>> paragraphs;
    Action previewCallback;
    // The close action as given to Show (Popup::closeCallback holds the same one).
    Action closeCallback;

    void CloseWithBackButton() override;

    // A copy of textToDuplicate, active, with the text, last under panelText at scale 1; kept at
    // that index of paragraphs (replacing what was there).
    void AddParagraph(int32_t numberParagraph, const std::string& textParagraph);

    // BasicPopupTemplate::defaultAlertMultiText, named "Popup PopupAlertMultiText".
    static PopupAlertMultiText* Create();
    static PopupAlertMultiText* Show(const std::string& title, const std::string& messageTitle,
                                     const std::vector<std::string>& messageParagraph,
                                     Action confirmCallback = {}, Action previewCallBack = {},
                                     Action closeCallback = {}, bool force = false);
    static PopupAlertMultiText* Show(const std::string& title, const std::string& messageTitle,
                                     const std::vector<std::string>& messageParagraph,
                                     Action confirmCallback, Action previewCallBack,
                                     Action closeCallback, const PopupTemplate& popupTemplate,
                                     bool force = false);
    static void Show(PopupAlertMultiText* popup, const std::string& title,
                     const std::string& messageTitle,
                     const std::vector<std::string>& messageParagraph, Action confirmCallback,
                     Action previewCallBack, Action closeCallback, bool force);

    static void Register();
};
