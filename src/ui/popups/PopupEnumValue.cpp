/*
 * Links one button to its pop-up: Awake hooks the click, SetData stores the value and label, and a
 * click passes the entry itself to the owner, which reads the value back.
 */
#include "ui/popups/PopupEnumValue.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupEnum.h"

void PopupEnumValue::Awake() {
    // Wired by code so that every copy reports its own click.
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.AddListener(Callback<>(this, &PopupEnumValue::OnEnumValueClick));
    }
}

void PopupEnumValue::SetData(const core::Value& data, const std::string& enumValueButtonTitle) {
    // Stored even when there is no label, so the pick still reports the right value.
    enumData = data;
    if (enumValueButtonTitleText) {
        enumValueButtonTitleText->SetText(enumValueButtonTitle);
    }
}

void PopupEnumValue::OnEnumValueClick() {
    if (PopupEnum* owner = popupEnum.get()) {
        owner->OnEnumValueClicked(this);
    }
}

const engine::MethodTable& PopupEnumValue::Methods() const {
    // Built on the first call, shared by all entries and chained to the base table.
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods())
            .Add("OnEnumValueClick", &PopupEnumValue::OnEnumValueClick);
    return table;
}

void PopupEnumValue::Register() {
    engine::ComponentRegistry::Register<PopupEnumValue>("PopupEnumValue")
        .Member("popupEnum", &PopupEnumValue::popupEnum)
        .Member("enumValueButtonTitleText", &PopupEnumValue::enumValueButtonTitleText);
}
