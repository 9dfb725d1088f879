#pragma once

#include <cstdint>

namespace engine {
class GameObject;
}

// One reward view of the end screen (a kind and an amount), which the shop's screens own: the
// match hands the view to the installed implementation, which fills it (its colour by kind,
// "+25"). Without one the end screen writes the amount on the view's label itself.
class MatchRewardView {
public:
    virtual ~MatchRewardView() = default;

    // Fills the reward component on `view`; false when the view carries none.
    virtual bool Init(engine::GameObject& view, int32_t kind, int32_t amount) = 0;

    // Not owned; null removes it.
    static void Install(MatchRewardView* view);
    static MatchRewardView* Get();
};
