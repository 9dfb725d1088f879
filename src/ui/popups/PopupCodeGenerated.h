#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/popups/Popup.h"

// Shows a link code to type on another device, with what to do, its remaining validity and a
// warning. The countdown (SetTime) runs on the pop-up in game time; closing the pop-up stops
// it. The back key runs the back action (else the close action) and closes.
class PopupCodeGenerated : public Popup {
public:
    using Popup::Close;
    using Popup::Show;

    PopupCodeGenerated();
    ~PopupCodeGenerated() override;

    engine::Ref<engine::Text> leaveScreenText;
    engine::Ref<engine::Text> codeLabelText;
    engine::Ref<engine::Text> codeText;
    engine::Ref<engine::Text> validityText;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> warningText;
    Action backCallback;

    void CloseWithBackButton() override;
    // Stops the countdown, then closes.
    void Close() override;

    // Once a second of game time: shows the time left (whole minutes with " m" while a minute
    // or more is left, then seconds with " s") and counts down by one; at zero runs endAction
    // and ends. Run it on the pop-up (StartCountdown does).
    engine::Routine SetTime(int32_t seconds, Action endAction);
    void StartCountdown(int32_t seconds, Action endAction);
    bool IsCountingDown() const { return countdown_.isRunning(); }
    // The remaining time as the countdown writes it.
    static std::string TimeLeftText(int32_t seconds);

    std::string GetCode() const;
    std::string GetTimeLeft() const;

    // The template "popups/lobby/PopupCodeGenerated", named "Popup Code Generated".
    static PopupCodeGenerated* Create();
    // timeText is not shown: the countdown writes the time there.
    static PopupCodeGenerated* Show(const std::string& title, const std::string& leaveScreenText,
                                    const std::string& codeText, const std::string& code,
                                    const std::string& validityText, const std::string& timeText,
                                    const std::string& warningText, Action backCallback,
                                    Action closeCallback = {}, bool force = false);

    static void Register();

private:
    engine::Coroutine countdown_;
};
