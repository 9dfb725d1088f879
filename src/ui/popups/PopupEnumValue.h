#pragma once

#include <string>

#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}
class PopupEnum;

// One entry of a PopupEnum: a button with a label and the value it stands for. The button on
// its object reports the click to the owning pop-up.
class PopupEnumValue : public engine::Behaviour {
public:
    engine::Ref<PopupEnum> popupEnum;
    engine::Ref<engine::Text> enumValueButtonTitleText;
    core::Value enumData;

    void Awake() override;

    void SetData(const core::Value& data, const std::string& enumValueButtonTitle);
    const core::Value& GetData() const { return enumData; }
    void OnEnumValueClick();

    const engine::MethodTable& Methods() const override;
    static void Register();
};
