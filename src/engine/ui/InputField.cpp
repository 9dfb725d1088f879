/*
 * Runs the editing of a text field: focus, caret, character filter, length limit and label. While
 * focused, OnUpdateSelected replays the frame's text and key events into Append and ProcessKey;
 * SetTextInternal instead filters a whole string at once. The text is stored as UTF-8 but the
 * caret and the limit count code points, so an edit decodes, changes and encodes again. Losing
 * focus goes through DeactivateInputField, which puts the old text back after Escape and then
 * raises onEndEdit.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

using CodePoints = std::vector<uint32_t>;

std::string Encode(const CodePoints& cps) {
    std::string out;
    for (uint32_t cp : cps)
        AppendUtf8(out, cp);
    return out;
}

bool IsDigit(uint32_t c) {
    return c >= '0' && c <= '9';
}
bool IsAsciiLetter(uint32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// Letters beyond ASCII count as letters (names in other scripts); they have no case here.
bool IsLetter(uint32_t c) {
    // From 0xC0 up everything passes except the multiplication sign (0xD7) and the division sign
    // (0xF7), which sit among the Latin letters.
    return IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}
bool IsLower(uint32_t c) {
    return c >= 'a' && c <= 'z';
}
bool IsUpper(uint32_t c) {
    return c >= 'A' && c <= 'Z';
}

bool Contains(const CodePoints& cps, uint32_t c) {
    return std::find(cps.begin(), cps.end(), c) != cps.end();
}

// The dot and the at sign are left out because Validate has rules of their own for them.
constexpr std::string_view kEmailSpecials = "!#$%&'*+-/=?^_`{|}~";

}  // namespace

// Applies a preset to the separate settings. Standard and Autocorrected leave lineType as it was,
// and Custom leaves all settings alone. Text already in the field is not filtered again; only the
// label is refreshed, since the preset may switch password masking on or off.
void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    switch (type) {
        case ContentType::Standard:
            inputType = InputType::Standard;
            keyboardType = KeyboardType::Default;
            characterValidation = CharacterValidation::None;
            break;
        case ContentType::Autocorrected:
            inputType = InputType::AutoCorrect;
            keyboardType = KeyboardType::Default;
            characterValidation = CharacterValidation::None;
            break;
        case ContentType::IntegerNumber:
            lineType = LineType::SingleLine;
            inputType = InputType::Standard;
            keyboardType = KeyboardType::NumberPad;
            characterValidation = CharacterValidation::Integer;
            break;
        case ContentType::DecimalNumber:
            lineType = LineType::SingleLine;
            inputType = InputType::Standard;
            keyboardType = KeyboardType::NumbersAndPunctuation;
            characterValidation = CharacterValidation::Decimal;
            break;
        case ContentType::Alphanumeric:
            lineType = LineType::SingleLine;
            inputType = InputType::Standard;
            keyboardType = KeyboardType::ASCIICapable;
            characterValidation = CharacterValidation::Alphanumeric;
            break;
        case ContentType::Name:
            lineType = LineType::SingleLine;
            inputType = InputType::Standard;
            keyboardType = KeyboardType::Default;
            characterValidation = CharacterValidation::Name;
            break;
        case ContentType::EmailAddress:
            lineType = LineType::SingleLine;
            inputType = InputType::Standard;
            keyboardType = KeyboardType::EmailAddress;
            characterValidation = CharacterValidation::EmailAddress;
            break;
        case ContentType::Password:
            lineType = LineType::SingleLine;
            inputType = InputType::Password;
            keyboardType = KeyboardType::Default;
            characterValidation = CharacterValidation::None;
            break;
        case ContentType::Pin:
            lineType = LineType::SingleLine;
            inputType = InputType::Password;
            keyboardType = KeyboardType::NumberPad;
            characterValidation = CharacterValidation::Integer;
            break;
        case ContentType::Custom:
            break;
    }
    UpdateLabel();
}

void InputField::SetCharacterLimit(int32_t limit) {
    // 0 means no limit, and negative values become 0.
    characterLimit_ = std::max(0, limit);
    // Runs the present text through the filter again, so that a longer one is cut at once: "hello"
    // with limit 3 becomes "hel". Listeners hear of it only if the text changed.
    SetTextInternal(text_, true);
}

void InputField::SetCaretPosition(int32_t position) {
    // Counted in code points: the end of "né" is 2, although it takes three bytes.
    caret_ = std::clamp(position, 0, static_cast<int32_t>(Utf8Length(text_)));
}

// Returns the character to insert before position pos, possibly with its case changed, or 0 to
// refuse it. It changes nothing in the field, so the callers do the inserting.
uint32_t InputField::Validate(const std::string& text, int32_t pos, uint32_t ch) const {
    const CodePoints cps = DecodeUtf8(text);
    const int32_t n = static_cast<int32_t>(cps.size());
    pos = std::clamp(pos, 0, n);
    switch (characterValidation) {
        case CharacterValidation::None:
            return ch;
        case CharacterValidation::Integer:
        case CharacterValidation::Decimal: {
            // Nothing may go in front of a leading minus sign.
            if (pos == 0 && n > 0 && cps[0] == '-')
                return 0;
            if (IsDigit(ch))
                return ch;
            // In "12" a minus is accepted at position 0, giving "-12", and refused at position 1.
            if (ch == '-' && pos == 0 && !Contains(cps, '-'))
                return ch;
            // Dot and comma count as the same separator: once "1.5" holds a dot, a comma is
            // refused too.
            if ((ch == '.' || ch == ',') && characterValidation == CharacterValidation::Decimal &&
                !Contains(cps, '.') && !Contains(cps, ',')) {
                return ch;
            }
            return 0;
        }
        case CharacterValidation::Alphanumeric:
            return IsAsciiLetter(ch) || IsDigit(ch) ? ch : 0;
        case CharacterValidation::Name: {
            // The start of the text counts as following a space, so the first letter becomes a
            // capital.
            const uint32_t last = pos > 0 ? cps[static_cast<size_t>(pos - 1)] : ' ';
            if (IsLetter(ch)) {
                // Capital at the start of each word, small letters inside it.
                if (IsLower(ch) && last == ' ')
                    return ch - 'a' + 'A';
                // After an apostrophe either case is kept: "O'Neil" stays as typed, while "o'neil"
                // becomes "O'neil".
                if (IsUpper(ch) && last != ' ' && last != '\'')
                    return ch - 'A' + 'a';
                return ch;
            }
            // One apostrophe in the whole text, and only inside or at the end of a word.
            if (ch == '\'' && last != ' ' && last != '\'' && !Contains(cps, '\''))
                return ch;
            // Refuses a leading space, a second space in a row and a space right after an
            // apostrophe.
            if (ch == ' ' && pos > 0 && last != ' ' && last != '\'')
                return ch;
            return 0;
        }
        case CharacterValidation::EmailAddress: {
            if (IsAsciiLetter(ch) || IsDigit(ch))
                return ch;
            if (ch == '@')
                return Contains(cps, '@') ? 0 : ch;
            if (ch < 0x80 && kEmailSpecials.find(static_cast<char>(ch)) != std::string_view::npos)
                return ch;
            if (ch == '.') {
                // Both neighbours are checked because the caret may stand inside the text: in
                // "a.b" a dot is refused at position 1, before the present dot, and at position 2,
                // after it.
                const uint32_t last = pos > 0 ? cps[static_cast<size_t>(pos - 1)] : ' ';
                const uint32_t next = pos < n ? cps[static_cast<size_t>(pos)] : ' ';
                return last != '.' && next != '.' ? ch : 0;
            }
            return 0;
        }
    }
    return 0;
}

// Builds the text anew as if each character were typed at the end, so every one is checked against
// what was accepted before it. With Integer validation "1-2a3" becomes "123": the minus is no
// longer at the front and the letter is no digit. The limit counts accepted characters, so a limit
// of 2 gives "12".
void InputField::SetTextInternal(const std::string& value, bool sendCallback) {
    const CodePoints input = DecodeUtf8(value);
    CodePoints accepted;
    // Without a limit the input's own length serves as one, which cannot stop the loop early.
    const size_t limit = characterLimit_ > 0 ? static_cast<size_t>(characterLimit_) : input.size();
    const bool validating = onValidateInput || characterValidation != CharacterValidation::None;
    for (uint32_t c : input) {
        if (accepted.size() >= limit)
            break;
        if (!multiLine() && (c == '\n' || c == '\r'))
            continue;
        if (validating) {
            const std::string sofar = Encode(accepted);
            // A custom validator replaces the built-in rules altogether; it does not run on top of
            // them.
            c = onValidateInput ? onValidateInput(sofar, static_cast<int32_t>(accepted.size()), c)
                                : Validate(sofar, static_cast<int32_t>(accepted.size()), c);
            if (c == 0)
                continue;
        }
        accepted.push_back(c);
    }
    std::string next = Encode(accepted);
    // Unchanged text raises no event, so a listener that sets the same text again does not start
    // an endless round.
    if (next == text_)
        return;
    // value may refer to text_ itself, as in SetCharacterLimit, so it must not be read from here
    // on.
    text_ = std::move(next);
    caret_ = std::min(caret_, static_cast<int32_t>(accepted.size()));
    // Outside editing the caret goes to the end; during editing it keeps its place as far as the
    // new length allows.
    if (!focused_)
        caret_ = static_cast<int32_t>(accepted.size());
    UpdateLabel();
    if (sendCallback)
        onValueChanged.Invoke(text_);
}

// Inserts at the caret, not necessarily at the end. Line breaks and the limit are checked before
// the validator runs, so a full field does not call it.
void InputField::Append(uint32_t ch) {
    if (readOnly)
        return;
    if (!multiLine() && (ch == '\n' || ch == '\r'))
        return;
    CodePoints cps = DecodeUtf8(text_);
    if (characterLimit_ > 0 && static_cast<int32_t>(cps.size()) >= characterLimit_)
        return;
    if (onValidateInput) {
        ch = onValidateInput(text_, caret_, ch);
    } else if (characterValidation != CharacterValidation::None) {
        ch = Validate(text_, caret_, ch);
    }
    if (ch == 0)
        return;
    cps.insert(cps.begin() + std::clamp(caret_, 0, static_cast<int32_t>(cps.size())), ch);
    text_ = Encode(cps);
    // Moved before Changed, so that listeners find the caret already behind the new character.
    ++caret_;
    Changed();
}

void InputField::Changed() {
    UpdateLabel();
    onValueChanged.Invoke(text_);
}

// Returns false once the key has ended the editing, which tells OnUpdateSelected to leave the rest
// of the frame's events alone. Keys without a meaning here, and edits refused by readOnly, return
// true.
bool InputField::ProcessKey(KeyCode key) {
    CodePoints cps = DecodeUtf8(text_);
    const int32_t n = static_cast<int32_t>(cps.size());
    switch (key) {
        case KeyCode::Backspace:
            if (!readOnly && caret_ > 0) {
                // Backspace takes the character before the caret, Delete the one after it. With
                // "abc" and the caret at 2, Backspace leaves "ac" with the caret at 1, and Delete
                // leaves "ab" with the caret still at 2.
                cps.erase(cps.begin() + (caret_ - 1));
                --caret_;
                text_ = Encode(cps);
                Changed();
            }
            return true;
        case KeyCode::Delete:
            if (!readOnly && caret_ < n) {
                cps.erase(cps.begin() + caret_);
                text_ = Encode(cps);
                Changed();
            }
            return true;
        case KeyCode::LeftArrow:
            caret_ = std::max(0, caret_ - 1);
            return true;
        case KeyCode::RightArrow:
            caret_ = std::min(n, caret_ + 1);
            return true;
        case KeyCode::Home:
            caret_ = 0;
            return true;
        case KeyCode::End:
            caret_ = n;
            return true;
        case KeyCode::Return:
        case KeyCode::KeypadEnter:
            // Under every other line type, Return ends the editing.
            if (lineType == LineType::MultiLineNewline) {
                Append('\n');
                return true;
            }
            DeactivateInputField();
            return false;
        case KeyCode::Escape:
            // Set before the call, because DeactivateInputField reads it to decide whether to
            // restore the old text.
            wasCanceled_ = true;
            DeactivateInputField();
            return false;
        default:
            return true;
    }
}

void InputField::OnUpdateSelected(BaseEventData& eventData) {
    if (!focused_)
        return;
    // Listeners run by Append and ProcessKey may destroy this field, so self is tested before
    // members are used again.
    Ref<InputField> self(this);
    // Reads the raw events rather than the polled state to keep their order: "ab", Backspace and
    // "c" in one frame give "ac". Repeated KeyDown events of a held key act each time as well.
    for (const InputEvent& e : Input::frameEvents()) {
        if (!self || !focused_)
            break;
        if (e.type == InputEvent::Type::Text) {
            for (uint32_t cp : DecodeUtf8(e.text)) {
                if (!self)
                    break;
                Append(cp);
            }
        } else if (e.type == InputEvent::Type::KeyDown) {
            if (!ProcessKey(e.key))
                break;
        }
    }
    // Touches only the caller's event data, so it can run even when the field is gone.
    eventData.Use();
}

void InputField::ActivateInputField() {
    // A call while focused must do nothing: a click into a field being edited would otherwise
    // replace originalText_ with the half-edited text, and Escape would restore that.
    if (focused_ || !IsActive() || !IsInteractable())
        return;
    focused_ = true;
    wasCanceled_ = false;
    originalText_ = text_;
    caret_ = static_cast<int32_t>(Utf8Length(text_));
}

void InputField::DeactivateInputField() {
    if (!focused_)
        return;
    // Cleared before any listener runs. If one of them disables or deselects the field, the nested
    // call returns at the check above and onEndEdit is raised once.
    focused_ = false;
    // The restored text is announced through onValueChanged before onEndEdit reports it.
    // wasCanceled_ stays set until the next activation.
    if (wasCanceled_ && text_ != originalText_) {
        text_ = originalText_;
        caret_ = static_cast<int32_t>(Utf8Length(text_));
        Changed();
    }
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left)
        return;
    ActivateInputField();
}

// Does nothing during editing, when Return is handled by ProcessKey.
void InputField::OnSubmit(BaseEventData&) {
    if (!focused_)
        ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Ends the editing first, or the field would still count as focused when enabled again.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.get()) {
        if (inputType == InputType::Password) {
            std::string masked;
            // One mask character per code point, not per byte, so "né" shows two.
            const size_t count = Utf8Length(text_);
            for (size_t i = 0; i < count; ++i)
                AppendUtf8(masked, asteriskChar);
            label->SetText(masked);
        } else {
            label->SetText(text_);
        }
    }
    // The placeholder shows only while the field is empty. It follows the real text, so it works
    // the same for masked input.
    if (Graphic* p = placeholder.get())
        p->SetEnabled(text_.empty());
}

const MethodTable& InputField::Methods() const {
    // Built on the first call and shared by all fields. It starts from Selectable's table, so the
    // base class's methods can be found by name here too.
    static const MethodTable table =
        MethodTable(&Selectable::Methods())
            .Add("SetText", &InputField::SetText)
            .Add("ActivateInputField", &InputField::ActivateInputField)
            .Add("DeactivateInputField", &InputField::DeactivateInputField);
    return table;
}

}  // namespace engine
