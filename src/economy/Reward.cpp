#include "economy/Reward.h"

#include "app/util/ColorUtils.h"
#include "economy/EconomyPopupBuilder.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

Reward* Reward::Create(engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("Reward", parent);
    auto* reward = go->AddComponent<Reward>();
    reward->text = economy::AddText("Text", go->transform(), {0.0f, 0.0f}, {200.0f, 50.0f});
    return reward;
}

void Reward::Init(int32_t rewardType, int32_t value) {
    type = rewardType;
    const bool known = rewardType >= 0 && rewardType < static_cast<int32_t>(colorList.size());
    text->color = ColorUtils::HexToColor(known ? colorList[size_t(rewardType)] : "BFAD7EFF");
    text->SetText(value > 0 ? "+" + std::to_string(value) : std::to_string(value));
}
