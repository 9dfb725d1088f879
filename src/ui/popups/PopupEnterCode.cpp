/*
 * Turns free typing into an upper-case code with a space between groups. Each typed character
 * first passes a validator, then the value-changed event reaches Regroup, which rebuilds the whole
 * text through GroupCode, writes it back and restores the caret. DisplayOfCodeInTheInpuflied has
 * to run first, since it stores the sizes Regroup works with and adds the listener. The confirm
 * button's state is judged again after each rewrite.
 */
#include "ui/popups/PopupEnterCode.h"

#include <stdexcept>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

constexpr const char* kTemplate = "popups/lobby/PopupEnterCode";

bool IsCodeCharacter(uint32_t ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

uint32_t Upper(uint32_t ch) {
    return ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch;
}

}  // namespace

PopupEnterCode::PopupEnterCode() = default;
PopupEnterCode::~PopupEnterCode() = default;

// With a back action set, the base handling is skipped entirely, so only one of the two paths
// runs.
void PopupEnterCode::CloseWithBackButton() {
    if (backCallback) {
        backCallback();
        Close();
        return;
    }
    PopupAlertInputText::CloseWithBackButton();
}

std::string PopupEnterCode::GetInfo() const {
    return infoText ? infoText->text() : std::string();
}

void PopupEnterCode::SetInfo(const std::string& info) {
    ui::SetLabel(infoText, info);
}

void PopupEnterCode::SetBackCallback(Action callback) {
    // Kept as a copy for the back key; the argument itself is moved to the button on the next
    // line, so the test for showing the button reads the member.
    backCallback = callback;
    SetPreviewButton(std::move(callback));
    SetButtonActive(backButton.get(), static_cast<bool>(backCallback));
}

std::string PopupEnterCode::GroupCode(const std::string& typed, int32_t group, int32_t maxLetters) {
    std::string grouped;
    int32_t letters = 0;
    for (unsigned char ch : typed) {
        if (!IsCodeCharacter(ch) || letters == maxLetters) {
            continue;
        }
        // The space goes in just before a group's first letter, so no trailing space appears: with
        // groups of 4, "abcd" gives "ABCD" and "abcde" gives "ABCD E". Only letters are counted,
        // never the spaces.
        if (letters > 0 && group > 0 && letters % group == 0) {
            grouped += ' ';
        }
        grouped += static_cast<char>(Upper(ch));
        ++letters;
    }
    return grouped;
}

void PopupEnterCode::DisplayOfCodeInTheInpuflied(int32_t nbLettersGroup, int32_t nbLettersMax) {
    // Checked before anything is stored, as the size is a divisor just below.
    if (nbLettersGroup <= 0) {
        throw std::invalid_argument("DisplayOfCodeInTheInpuflied: nbLettersGroup must be positive");
    }
    group_ = nbLettersGroup;
    // For 14 shown characters in groups of 4: 14 - 14 / 4 + 1 = 12 letters, which with their 2
    // spaces fill the 14.
    maxLetters_ = nbLettersMax - nbLettersMax / nbLettersGroup + 1;
    shownLength_ = nbLettersMax;
    // The confirm gate counts the shown form, spaces included; it sets the field's limit to the
    // letters alone, which the shown form needs lifted again.
    ButtonChangeColorOnInputSize(nbLettersGroup, nbLettersMax);
    if (!inputField) {
        return;
    }
    inputField->lineType = engine::LineType::SingleLine;
    // Spaces pass so that the grouped form set back into the field survives validation.
    inputField->onValidateInput = [](const std::string&, int32_t, uint32_t ch) -> uint32_t {
        return IsCodeCharacter(ch) || ch == ' ' ? Upper(ch) : 0;
    };
    inputField->SetCharacterLimit(nbLettersMax);
    // A later call with other sizes only updates the stored numbers; a second listener would
    // regroup twice per change.
    if (!listening_) {
        inputField->onValueChanged.AddListener(
            Callback<std::string>(this, &PopupEnterCode::Regroup));
        listening_ = true;
    }
    // Text already in the field takes the new grouping at once, without waiting for a key press.
    Regroup(inputField->text());
}

void PopupEnterCode::Regroup(std::string) {
    if (regrouping_ || !inputField) {
        return;
    }
    // The text is read from the field and the argument is ignored. Grouping a grouped text gives
    // the same text, so a settled field is not rewritten and its caret is left alone.
    const std::string text = inputField->text();
    const std::string grouped = GroupCode(text, group_, maxLetters_);
    if (grouped != text) {
        // The caret stays after the same letter (the text is plain ASCII once validated).
        const int32_t caret = inputField->caretPosition();
        int32_t lettersBefore = 0;
        for (int32_t i = 0; i < caret && i < static_cast<int32_t>(text.size()); ++i) {
            lettersBefore += IsCodeCharacter(static_cast<unsigned char>(text[i])) ? 1 : 0;
        }
        // Walks the new text until as many letters have passed as stood before the caret: "ABCDE"
        // with the caret at 5 becomes "ABCD E" with the caret at 6.
        int32_t position = 0;
        for (int32_t seen = 0;
             position < static_cast<int32_t>(grouped.size()) && seen < lettersBefore; ++position) {
            seen += grouped[position] != ' ' ? 1 : 0;
        }
        regrouping_ = true;
        inputField->SetTextWithoutNotify(grouped);
        regrouping_ = false;
        inputField->SetCaretPosition(position);
    }
    // The gate listened before this did and may have judged the ungrouped text.
    ChangeStateButton(shownLength_);
}

PopupEnterCode* PopupEnterCode::Create() {
    return InstantiateAs<PopupEnterCode>(PopupTemplate(kTemplate), "Popup Enter Code");
}

PopupEnterCode* PopupEnterCode::Show(const std::string& title, const std::string& message,
                                     const std::string& confirmText, const std::string& infoText,
                                     Action confirmCallback, Action backCallback,
                                     Action closeCallback, bool force) {
    PopupEnterCode* popup = Create();
    popup->SetConfirmText(confirmText);
    popup->SetInfo(infoText);
    popup->SetBackCallback(std::move(backCallback));
    // Labels and the back action are in place before the shared Show puts the pop-up on screen.
    PopupAlertInputText::Show(popup, title, message, std::move(confirmCallback),
                              std::move(closeCallback), force, {});
    if (popup->inputField) {
        popup->inputField->lineType = engine::LineType::SingleLine;
    }
    return popup;
}

void PopupEnterCode::Register() {
    engine::ComponentRegistry::Register<PopupEnterCode>("PopupEnterCode")
        .Base<PopupAlertInputText>()
        .Member("infoText", &PopupEnterCode::infoText);
}
