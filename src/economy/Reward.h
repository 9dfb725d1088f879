#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

// One reward shown as its icon and amount ("+25"): the reward pop-up, the league list and the
// top lists use it. Types: 0 gold, 1 gems, 2 experience, 3 score.
class Reward : public engine::Behaviour {
public:
    static constexpr int32_t TYPE_SOFT = 0;
    static constexpr int32_t TYPE_HARD = 1;
    static constexpr int32_t TYPE_XP = 2;
    static constexpr int32_t TYPE_SCORE = 3;

    engine::Ref<engine::Text> text;
    // The reward's icon and its picture per type (none: the icon is left as it is).
    engine::Ref<engine::Image> image;
    std::vector<std::shared_ptr<engine::Sprite>> imageList;
    std::array<std::string, 4> colorList{"BFAD7EFF", "BFAD7EFF", "BFAD7EFF", "BFAD7EFF"};
    int32_t type = -1;

    static Reward* Create(engine::Transform* parent);

    // "+" and the value when above 0, the value alone otherwise, in the type's colour, beside
    // the type's icon. A type outside 0..3 shows the amount in the default colour.
    void Init(int32_t rewardType, int32_t value);

    static void Register();
};
