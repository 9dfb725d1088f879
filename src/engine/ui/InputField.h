#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UITypes.h"

namespace engine {

class Graphic;
class Text;

// A single- or multi-line text entry. Selecting it (a press, or Select()) focuses it; while
// focused it reads the frame's typed text and keys: characters are validated (by the content
// type's rule, or onValidateInput) and refused past characterLimit (in characters, 0 = none);
// Backspace/Delete/arrows/Home/End edit; Return ends the edit on single-line fields and
// MultiLineSubmit ones (a new line on MultiLineNewline ones); Escape cancels it, restoring the
// text it had when focused. The edit also ends when the field loses the selection.
// onValueChanged fires on every change of the text, onEndEdit when an edit ends.
// textComponent shows the text (asterisks for passwords); placeholder shows while it is empty.
class InputField : public Selectable,
                   public IUpdateSelectedHandler,
                   public IPointerClickHandler,
                   public ISubmitHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    LineType lineType = LineType::SingleLine;
    InputType inputType = InputType::Standard;
    CharacterValidation characterValidation = CharacterValidation::None;
    KeyboardType keyboardType = KeyboardType::Default;
    bool readOnly = false;
    uint32_t asteriskChar = '*';
    UIEvent<std::string> onValueChanged;
    UIEvent<std::string> onEndEdit;
    // Returns the character to insert (possibly changed) or 0 to refuse it.
    std::function<uint32_t(const std::string& text, int32_t position, uint32_t character)>
        onValidateInput;

    const std::string& text() const { return text_; }
    // Validated and cut to the limit, like typing it would be; notifies when it changed.
    void SetText(const std::string& value) { SetTextInternal(value, true); }
    void SetTextWithoutNotify(const std::string& value) { SetTextInternal(value, false); }

    ContentType contentType() const { return contentType_; }
    // Sets the line type, input type, keyboard and validation that go with the content type.
    void SetContentType(ContentType type);
    int32_t characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int32_t limit);

    bool isFocused() const { return focused_; }
    bool wasCanceled() const { return wasCanceled_; }
    bool multiLine() const { return lineType != LineType::SingleLine; }
    int32_t caretPosition() const { return caret_; }
    void SetCaretPosition(int32_t position);

    void ActivateInputField();
    void DeactivateInputField();

    // The rule of characterValidation for one character at a position (0 = refused).
    uint32_t Validate(const std::string& text, int32_t position, uint32_t character) const;

    void OnUpdateSelected(BaseEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;

    const MethodTable& Methods() const override;

private:
    void SetTextInternal(const std::string& value, bool sendCallback);
    // False once the edit ended (the rest of the frame's keys are dropped).
    bool ProcessKey(KeyCode key);
    void Append(uint32_t character);
    void Changed();
    void UpdateLabel();

    std::string text_;
    std::string originalText_;
    ContentType contentType_ = ContentType::Standard;
    int32_t characterLimit_ = 0;
    int32_t caret_ = 0;
    bool focused_ = false;
    bool wasCanceled_ = false;
};

}  // namespace engine
