#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "ui/popups/PopupAlertInputText.h"

// Asks for a code that is read out in groups ("ABCD EFGH JKLM"): a message, a line of help
// under the field, a confirm button and a back button. The field holds the code as it is shown,
// group spaces included, so what is read from it is what the player saw; the back key runs the
// back action (else the close action) and closes.
class PopupEnterCode : public PopupAlertInputText {
public:
    using Popup::Close;
    using Popup::Show;

    PopupEnterCode();
    ~PopupEnterCode() override;

    engine::Ref<engine::Text> infoText;
    Action backCallback;

    void CloseWithBackButton() override;

    std::string GetInfo() const;
    void SetInfo(const std::string& info);
    // The back button runs the action (when given), then Close().
    void SetBackCallback(Action callback);

    // A code of nbLettersMax characters shown, groups of nbLettersGroup letters with one space
    // between groups: the field takes nbLettersMax - nbLettersMax / nbLettersGroup + 1 letters
    // or digits (typed in either case, shown in upper case) and regroups them after every
    // change, so the field's text is always the grouped form. Its limit is nbLettersMax itself:
    // the engine's field cuts text set by code at its limit too, and the grouped form is longer
    // than the letters. nbLettersGroup must be positive (std::invalid_argument otherwise).
    void DisplayOfCodeInTheInpuflied(int32_t nbLettersGroup, int32_t nbLettersMax);
    // The grouped form of what was typed: letters and digits only, upper case, at most
    // maxLetters of them, one space after every group of `group`.
    static std::string GroupCode(const std::string& typed, int32_t group, int32_t maxLetters);

    // The template "popups/lobby/PopupEnterCode", named "Popup Enter Code".
    static PopupEnterCode* Create();
    static PopupEnterCode* Show(const std::string& title, const std::string& message,
                                const std::string& confirmText, const std::string& infoText,
                                Action confirmCallback, Action backCallback,
                                Action closeCallback = {}, bool force = false);

    static void Register();

private:
    void Regroup(std::string text);

    int32_t group_ = 0;
    int32_t maxLetters_ = 0;
    int32_t shownLength_ = 0;
    bool regrouping_ = false;
    bool listening_ = false;
};
