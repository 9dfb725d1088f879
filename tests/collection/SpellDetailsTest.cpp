// The spell panel of the hero-details screen: the catalogue row's texts, and nothing for an
// id without a row.
#include "collection/SpellDetails.h"

#include <gtest/gtest.h>

#include <string>

#include "app/texts/TextManager.h"
#include "core/Value.h"
#include "data/SpellsDatas.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistration.h"
#include "support/EngineFixture.h"

namespace {

// Builds a panel with a real label behind each text field and a catalogue of one spell. Every
// label starts as "before", so a field that was left alone can be told from one that was set to an
// empty text.
class SpellDetailsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterUIComponents();
        panel_ = engine::GameObject::CreateUI("SpellPanel")->AddComponent<SpellDetails>();
        // The loop walks pointers to the panel's own references, so assigning through label wires
        // the new text into the panel.
        for (engine::Ref<engine::Text>* label :
             {&panel_->txtName, &panel_->txtDescription, &panel_->txtDescriptionShort,
              &panel_->txtDuration, &panel_->txtValues, &panel_->txtRatio, &panel_->txtQTE}) {
            engine::Text* text =
                engine::GameObject::CreateUI("Label")->AddComponent<engine::Text>();
            text->SetText("before");
            *label = text;
        }
        TextManager::dictionaryUI["UPON_HITTING_AN_ALLY"] = "When it hits an ally";
        // DisplaySpell finds the row by id, 320; client_id differs on purpose of the lookup and is
        // not what the tests pass.
        SpellsDatas::instance().LoadExternal(core::Value::List(
            {core::Value::Table({{"id", 320},
                                 {"client_id", 20},
                                 {"name", "Lucky day"},
                                 {"description_short", "Luck on tap"},
                                 {"txt_duration", "1 turn"},
                                 {"txt_values", "+5"},
                                 {"txt_ratio", "x2"},
                                 {"trigger_type", "TAP"},
                                 {"trigger_condition", "UPON_HITTING_AN_ALLY"}})}));
    }
    SpellDetails* panel_ = nullptr;
};

// Two fields do not follow their names: txtDescription shows description_short, while
// txtDescriptionShort shows the trigger condition, looked up in the UI dictionary. The trigger
// type appears as it stands in the row.
TEST_F(SpellDetailsTest, ARowFillsEachLabelFromItsField) {
    panel_->DisplaySpell(320);
    EXPECT_EQ(panel_->txtName->text(), "Lucky day");
    EXPECT_EQ(panel_->txtDescription->text(), "Luck on tap");
    EXPECT_EQ(panel_->txtDescriptionShort->text(), "When it hits an ally");
    EXPECT_EQ(panel_->txtQTE->text(), "TAP");
    EXPECT_EQ(panel_->txtDuration->text(), "1 turn");
    EXPECT_EQ(panel_->txtValues->text(), "+5");
    EXPECT_EQ(panel_->txtRatio->text(), "x2");
}

// A missing row must not blank the panel: the labels keep their earlier text.
TEST_F(SpellDetailsTest, AnIdWithoutARowLeavesThePanelAsItWas) {
    panel_->DisplaySpell(999);
    EXPECT_EQ(panel_->txtName->text(), "before");
    EXPECT_EQ(panel_->txtQTE->text(), "before");
}

}  // namespace
