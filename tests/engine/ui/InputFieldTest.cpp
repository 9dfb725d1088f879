/*
 * Drives a text field with queued taps, text and keys, then checks its text, its label, its focus
 * and the events it raises. The fixture wires a field to a label and a placeholder, and two
 * listeners collect each reported change and each ended edit. Every input helper steps at least
 * one frame, so its effect can be checked at once. Typing needs focus, so the tests tap the field
 * first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestKit.h"
#include "support/EngineFixture.h"

namespace {

using engine::CharacterValidation;
using engine::ContentType;
using engine::KeyCode;
using uitest::At;

class InputFieldTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetResolution(800, 600);
        system_ = uitest::MakeEventSystem();
        engine::GameObject* canvas = uitest::MakeCanvas();
        // Something else to press: tapping it at (550, 550) takes the focus from the field.
        uitest::MakeImage("Elsewhere", canvas, At(500, 500, 100, 100));
        engine::GameObject* go = uitest::MakeImage("Field", canvas, At(0, 0, 200, 40));
        // Label and hint are anchored from corner to corner with no extra size, so both cover the
        // whole field.
        engine::GameObject* label =
            uitest::MakeRect("Text", go, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        engine::GameObject* hint =
            uitest::MakeRect("Placeholder", go, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        field_ = go->AddComponent<engine::InputField>();
        field_->textComponent = label->AddComponent<engine::Text>();
        auto* hintText = hint->AddComponent<engine::Text>();
        hintText->SetText("Your name");
        field_->placeholder = hintText;
        field_->onValueChanged.AddListener([this](const std::string& t) { changes_.push_back(t); });
        field_->onEndEdit.AddListener([this](const std::string& t) { ends_.push_back(t); });
    }

    void Tap(core::Vector2 p) {
        engine::Input::QueuePointerDown(0, p);
        Step(0.02);
        engine::Input::QueuePointerUp(0, p);
        Step(0.02);
    }
    // Sends the whole string in one frame; the field still handles it character by character.
    void Type(const std::string& text) {
        engine::Input::QueueText(text);
        Step(0.02);
    }
    void Press(KeyCode key) {
        engine::Input::QueueKeyPress(key);
        Step(0.02);
    }
    engine::Text* label() { return field_->textComponent.get(); }

    engine::EventSystem* system_ = nullptr;
    engine::InputField* field_ = nullptr;
    std::vector<std::string> changes_;
    std::vector<std::string> ends_;
};

TEST_F(InputFieldTest, TypingEditsAndReturnEndsTheEdit) {
    EXPECT_TRUE(field_->placeholder->enabled());
    Tap({100, 20});
    ASSERT_TRUE(field_->isFocused());
    Type("Alicx");
    Press(KeyCode::Backspace);
    Type("e");
    EXPECT_EQ(field_->text(), "Alice");
    EXPECT_EQ(label()->text(), "Alice");
    EXPECT_FALSE(field_->placeholder->enabled());
    // Five changes for "Alicx", though it came in one frame, then one for the Backspace and one
    // for the "e".
    EXPECT_EQ(changes_,
              (std::vector<std::string>{"A", "Al", "Ali", "Alic", "Alicx", "Alic", "Alice"}));
    // Home and "_" give "_Alice". End and the left arrow put the caret before the "e", which
    // Delete then removes, leaving "_Alic".
    Press(KeyCode::Home);
    Type("_");
    Press(KeyCode::End);
    Press(KeyCode::LeftArrow);
    Press(KeyCode::Delete);
    EXPECT_EQ(field_->text(), "_Alic");
    EXPECT_TRUE(ends_.empty());
    Press(KeyCode::Return);
    EXPECT_FALSE(field_->isFocused());
    EXPECT_EQ(ends_, std::vector<std::string>{"_Alic"});
}

TEST_F(InputFieldTest, EscapeRestoresTheTextAndLeavingTheFieldEndsTheEdit) {
    field_->SetText("Bob");
    // Drops whatever SetText reported, so the last entry checked below comes from the edit.
    changes_.clear();
    Tap({100, 20});
    Type("by");
    Press(KeyCode::Escape);
    // The edit had reached "Bobby". Escape goes back to the text from before the tap, and both
    // events report that text, not the abandoned one.
    EXPECT_EQ(field_->text(), "Bob");
    EXPECT_TRUE(field_->wasCanceled());
    EXPECT_EQ(ends_, std::vector<std::string>{"Bob"});
    EXPECT_EQ(changes_.back(), "Bob");

    Tap({100, 20});
    Type("!");
    Tap({550, 550});  // pressing another object takes the selection away
    EXPECT_FALSE(field_->isFocused());
    EXPECT_EQ(ends_.back(), "Bob!");
    // The pressed image does not become the selection itself, so nothing is selected afterwards.
    EXPECT_EQ(system_->currentSelectedGameObject(), nullptr);
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes) {
    field_->SetCharacterLimit(4);
    Tap({100, 20});
    // Five characters in seven bytes, as each "é" takes two. A limit of four keeps six bytes;
    // counting bytes would have cut the text inside the second "é".
    Type("\xC3\xA9t\xC3\xA9s!");  // "étés!"
    EXPECT_EQ(field_->text(), "\xC3\xA9t\xC3\xA9s");
    field_->SetText("abcdefgh");  // code is held to the same limit
    EXPECT_EQ(field_->text(), "abcd");
    // Lowering the limit also trims the text already in the field.
    field_->SetCharacterLimit(2);
    EXPECT_EQ(field_->text(), "ab");
}

// One row of the table below: what is typed into an emptied field, and what should be left of it.
struct ValidationCase {
    const char* name;
    ContentType type;
    const char* typed;
    const char* kept;
};

TEST_F(InputFieldTest, ContentTypesValidateWhatIsTyped) {
    // Integers take a minus only at the start, decimals only the first point. Names get a capital
    // for each word and lower case after it, one space between words and a single apostrophe.
    // Email drops a second "@", a repeated dot and spaces.
    const ValidationCase cases[] = {
        {"integer", ContentType::IntegerNumber, "-12-3a4", "-1234"},
        {"decimal", ContentType::DecimalNumber, "3.1.4,1", "3.141"},
        {"alphanumeric", ContentType::Alphanumeric, "ab_12 C!", "ab12C"},
        {"name", ContentType::Name, "jEAN  o'neil''", "Jean O'neil"},
        {"email", ContentType::EmailAddress, "a..b@c@d.e f", "a.b@cd.ef"},
        {"pin", ContentType::Pin, "12a34", "1234"},
        {"standard keeps everything", ContentType::Standard, "a b!?", "a b!?"},
    };
    for (const ValidationCase& c : cases) {
        SCOPED_TRACE(c.name);
        field_->SetContentType(c.type);
        // Clears the previous case's result; the Return at the end of the loop closes its edit, so
        // each case starts with a new one.
        field_->SetText("");
        Tap({100, 20});
        Type(c.typed);
        EXPECT_EQ(field_->text(), c.kept);
        Press(KeyCode::Return);
    }
    // Passwords show asterisks, one per character.
    field_->SetContentType(ContentType::Password);
    // The literal is split because a hex escape takes in every hex digit after it: the "c" of
    // "cret" would otherwise become part of \xA9. The text has six characters in seven bytes,
    // hence six asterisks.
    field_->SetText(
        "s\xC3\xA9"
        "cret");
    EXPECT_EQ(label()->text(), "******");
    EXPECT_EQ(field_->lineType, engine::LineType::SingleLine);
}

TEST_F(InputFieldTest, MultiLineNewlineFieldsTakeReturnAsALineBreak) {
    field_->lineType = engine::LineType::MultiLineNewline;
    Tap({100, 20});
    Type("one");
    Press(KeyCode::Return);
    Type("two");
    EXPECT_EQ(field_->text(), "one\ntwo");
    // Return went into the text as a line break, so it did not end the edit.
    EXPECT_TRUE(field_->isFocused());
    field_->lineType = engine::LineType::SingleLine;
    field_->SetText("a\nb");  // a single-line field keeps no line break
    EXPECT_EQ(field_->text(), "ab");
}

TEST_F(InputFieldTest, ReadOnlyAndNonInteractableFieldsRefuseInput) {
    field_->readOnly = true;
    Tap({100, 20});
    Type("x");
    EXPECT_EQ(field_->text(), "");
    // Ends any edit the first tap opened before the flags change.
    Press(KeyCode::Return);
    field_->readOnly = false;
    field_->SetInteractable(false);
    Tap({100, 20});
    EXPECT_FALSE(field_->isFocused());
    Type("y");
    EXPECT_EQ(field_->text(), "");
}

TEST_F(InputFieldTest, CustomValidatorDecides) {
    // Returns the character to insert, or 0 to refuse it. For "b" that is 98 - 97 + 65 = 66, a
    // "B"; the "1" falls outside the range and is dropped.
    field_->onValidateInput = [](const std::string&, int32_t, uint32_t c) -> uint32_t {
        return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : 0;
    };
    Tap({100, 20});
    Type("ab1c");
    EXPECT_EQ(field_->text(), "ABC");
}

}  // namespace
