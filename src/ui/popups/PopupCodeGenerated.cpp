/*
 * Shows a code with a time left that a coroutine on the pop-up keeps up to date. Show fills the
 * labels and opens the pop-up but does not start the clock; the caller does that with
 * StartCountdown, which runs SetTime and keeps its handle in countdown_. Close and a restart use
 * that handle to stop a running countdown, and SetTime clears it before its end action.
 */
#include "ui/popups/PopupCodeGenerated.h"

#include "app/texts/TextManager.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

constexpr const char* kTemplate = "popups/lobby/PopupCodeGenerated";

}  // namespace

PopupCodeGenerated::PopupCodeGenerated() = default;
PopupCodeGenerated::~PopupCodeGenerated() = default;

void PopupCodeGenerated::CloseWithBackButton() {
    // The back action wins over the close action, so one of them runs at most. closeCallback is
    // the inherited field here, since this class declares none.
    if (backCallback) {
        backCallback();
    } else if (closeCallback) {
        closeCallback();
    }
    Close();
}

void PopupCodeGenerated::Close() {
    // Stopped before the base closes, so the end action cannot fire for a pop-up that was closed
    // early.
    if (countdown_.isRunning()) {
        StopCoroutine(countdown_);
    }
    countdown_ = {};
    Popup::Close();
}

std::string PopupCodeGenerated::TimeLeftText(int32_t seconds) {
    // Integer division drops the remainder: 125 gives 2 minutes, 60 gives 1, and 59 switches to 59
    // seconds.
    if (seconds >= 60) {
        return std::to_string(seconds / 60) + TextManager::Tr("_ABREVIATION_NB_MINUTES", " m");
    }
    return std::to_string(seconds) + TextManager::Tr("_ABREVIATION_NB_SECONDES", " s");
}

engine::Routine PopupCodeGenerated::SetTime(int32_t seconds, Action endAction) {
    // Ticks fall on whole seconds from the start, so frame lengths never add up to a drift.
    const double start = engine::Time::timeAsDouble();
    // For 3 seconds the label shows 3, 2 and 1, waiting for start + 1, + 2 and + 3; the 0 is
    // written after the loop. Zero or a negative count skips the loop and goes straight to 0 and
    // the end action.
    for (int32_t elapsed = 1; seconds > 0; ++elapsed) {
        ui::SetLabel(timeText, TimeLeftText(seconds));
        // The microsecond taken off lets a frame that lands a rounding error short of the whole
        // second still count as that tick.
        const double tick = start + elapsed - 1e-6;
        co_await engine::WaitUntil([tick] { return engine::Time::timeAsDouble() >= tick; });
        --seconds;
    }
    ui::SetLabel(timeText, TimeLeftText(0));
    // The end action usually closes this pop-up: the countdown must not stop itself then.
    countdown_ = {};
    if (endAction) {
        endAction();
    }
}

void PopupCodeGenerated::StartCountdown(int32_t seconds, Action endAction) {
    // A new countdown replaces the running one; otherwise two routines would write to timeText and
    // both would run their end actions.
    if (countdown_.isRunning()) {
        StopCoroutine(countdown_);
    }
    countdown_ = StartCoroutine(SetTime(seconds, std::move(endAction)));
}

std::string PopupCodeGenerated::GetCode() const {
    return codeText ? codeText->text() : std::string();
}

std::string PopupCodeGenerated::GetTimeLeft() const {
    return timeText ? timeText->text() : std::string();
}

PopupCodeGenerated* PopupCodeGenerated::Create() {
    return InstantiateAs<PopupCodeGenerated>(PopupTemplate(kTemplate), "Popup Code Generated");
}

PopupCodeGenerated* PopupCodeGenerated::Show(
    const std::string& title, const std::string& leaveScreenText, const std::string& codeText,
    const std::string& code, const std::string& validityText, const std::string& /*timeText*/,
    const std::string& warningText, Action backCallback, Action closeCallback, bool force) {
    PopupCodeGenerated* popup = Create();
    popup->SetTitle(title);
    ui::SetLabel(popup->leaveScreenText, leaveScreenText);
    // The names cross here: the parameter codeText is the caption and goes to codeLabelText, while
    // the member codeText receives the code itself.
    ui::SetLabel(popup->codeLabelText, codeText);
    ui::SetLabel(popup->codeText, code);
    ui::SetLabel(popup->validityText, validityText);
    // Cleared so that the template's own text does not show until the countdown writes the first
    // value.
    ui::SetLabel(popup->timeText, "");
    ui::SetLabel(popup->warningText, warningText);
    // Copied first because the next line moves the parameter away; the button state is then
    // decided from the stored member.
    popup->backCallback = backCallback;
    popup->SetPreviewButton(std::move(backCallback));
    SetButtonActive(popup->backButton.get(), static_cast<bool>(popup->backCallback));
    popup->SetCloseCallback(std::move(closeCallback));
    popup->forced = force;
    popup->Popup::Show();
    return popup;
}

void PopupCodeGenerated::Register() {
    engine::ComponentRegistry::Register<PopupCodeGenerated>("PopupCodeGenerated")
        .Base<Popup>()
        .Member("leaveScreenText", &PopupCodeGenerated::leaveScreenText)
        .Member("codeLabelText", &PopupCodeGenerated::codeLabelText)
        .Member("codeText", &PopupCodeGenerated::codeText)
        .Member("validityText", &PopupCodeGenerated::validityText)
        .Member("timeText", &PopupCodeGenerated::timeText)
        .Member("warningText", &PopupCodeGenerated::warningText);
}
