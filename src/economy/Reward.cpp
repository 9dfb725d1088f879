/*
 * Shows one reward as a coloured amount with an optional picture, and lends the same component to
 * the match's end screen. Register makes the component known to scenes and installs an adapter
 * that the match calls through the MatchRewardView interface. The adapter puts a Reward on a plain
 * view the first time and reuses it afterwards, then leaves the display to Reward::Init.
 */
#include "economy/Reward.h"

#include "app/util/ColorUtils.h"
#include "economy/EconomyPopupBuilder.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/api/MatchRewardView.h"

namespace {
// The end screen of a match fills its reward views through this.
class EndScreenRewardView final : public MatchRewardView {
    // Gold, gems, experience, score: the pictures the lobby and the match already ship.
    static const std::vector<std::shared_ptr<engine::Sprite>>& KindPictures() {
        // Built once, on first use, and shared by the views. The order is the index that
        // Reward::Init uses: type 2 takes the third picture, the experience orb.
        static const std::vector<std::shared_ptr<engine::Sprite>> pictures = [] {
            std::vector<std::shared_ptr<engine::Sprite>> list;
            for (const char* name : {"pictures/lobby/coin", "pictures/lobby/gem",
                                     "pictures/lobby/xp_orb", "pictures/match/cup"}) {
                // One entry is pushed per name whatever the load gives, so the pictures after it
                // keep their index.
                list.push_back(engine::Sprite::FromTexture(engine::TextureCache::TryLoad(name)));
            }
            return list;
        }();
        return pictures;
    }

public:
    bool Init(engine::GameObject& view, int32_t kind, int32_t amount) override {
        // The match's views are plain: the reward takes the view's label.
        Reward* reward = view.GetComponent<Reward>();
        if (reward == nullptr) {
            auto* label = view.GetComponentInChildren<engine::Text>(true);
            // Tested before the component is added, so a view without a label is refused
            // unchanged.
            if (label == nullptr) {
                return false;
            }
            reward = view.AddComponent<Reward>();
            reward->text = label;
            // A view with an "Icon" shows each kind's picture there.
            if (engine::Transform* icon = view.transform()->Find("Icon")) {
                reward->image = icon->gameObject()->GetComponent<engine::Image>();
                reward->imageList = KindPictures();
                // An "Icon" object without an Image could show no picture, so it is hidden.
                icon->gameObject()->SetActive(reward->image != nullptr);
            }
        }
        // A Reward found on the view may have been set up without a label, and Init below uses the
        // label without testing it.
        if (!reward->text) {
            return false;
        }
        reward->Init(kind, amount);
        return true;
    }
};
}  // namespace

// Makes a label and no image, so a Reward built here shows its amount alone.
Reward* Reward::Create(engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("Reward", parent);
    auto* reward = go->AddComponent<Reward>();
    reward->text = economy::AddText("Text", go->transform(), {0.0f, 0.0f}, {200.0f, 50.0f});
    return reward;
}

void Reward::Init(int32_t rewardType, int32_t value) {
    type = rewardType;
    // The list size bounds the index, so a negative type or one above 3 takes the default colour
    // and leaves the picture as it was.
    const bool known = rewardType >= 0 && rewardType < static_cast<int32_t>(colorList.size());
    text->color = ColorUtils::HexToColor(known ? colorList[size_t(rewardType)] : "BFAD7EFF");
    if (engine::Image* icon = image.get();
        icon != nullptr && rewardType >= 0 && rewardType < static_cast<int32_t>(imageList.size())) {
        icon->sprite = imageList[size_t(rewardType)];
    }
    // 25 gives "+25", 0 gives "0" and -5 gives "-5", the minus coming from the number itself.
    text->SetText(value > 0 ? "+" + std::to_string(value) : std::to_string(value));
}

void Reward::Register() {
    engine::ComponentRegistry::Register<Reward>("Reward")
        .Member("text", &Reward::text)
        .Member("image", &Reward::image)
        .Member("imageList", &Reward::imageList);
    // Static because Install is given its address: the adapter has to outlive this call.
    static EndScreenRewardView endScreen;
    MatchRewardView::Install(&endScreen);
}
