#pragma once

#include <cstdint>

#include "engine/Ref.h"
#include "match/api/GameConstants.h"

class MenuItem_Item;
namespace engine {
class GameObject;
}

// The hand's guidance through the in-match shop, for the matches that teach the powers bought
// with match gold. Once the gold is above the cost of a power of the player's shop, that power
// is the target; in the computer's turns the hand then taps on the shop button, on the switch to
// the player's own powers or on the target, whichever comes next, until the first power is
// activated.
//
// The step forwards its shop hooks to the Guide* members after its base's hook.
class TutorialShopGuide {
public:
    // The hand's tap: pressed, then released, looping; offset on the shop button.
    static constexpr float HAND_PRESS_SECONDS = 0.5f;
    static constexpr float HAND_RELEASE_SECONDS = 1.0f;
    static constexpr float SHOP_BUTTON_OFFSET = 50.0f;

    // The gold has once been above a power's cost (set with targetItem).
    bool enoughtGoldToBuyItem = false;
    // The player's first power has been activated: no more guidance.
    bool firstItemUsed = false;
    // The shop entry the hand points at; chosen once (an entry of a match since left counts as
    // none).
    engine::Ref<MenuItem_Item> targetItem;

    static void HideHand();

protected:
    // `hideWhenMissing`: a shop, button or target that is not there hides the hand (otherwise
    // the hand is left as it is).
    explicit TutorialShopGuide(bool hideWhenMissing) : hideWhenMissing(hideWhenMissing) {}

    void GuideGoldObtained(int32_t newGoldBalance);
    void GuideLaunchRound(GameConstants::PLAYER_ID player);
    void GuideShowMenuItem();
    void GuideSetMenuItemVisibility();
    void GuideHideMenuItem();
    void GuideSelectedItem();
    void GuideUnselectedItem();
    // A power was activated: the guidance is over.
    void GuideItemActivation();

private:
    // A power to buy and none used yet.
    bool Wanted() const { return !firstItemUsed && enoughtGoldToBuyItem; }
    bool TargetPending() const;
    // The next tap for the shop as it stands (`inScene`: its panels judged through their
    // parents too).
    void PointAtNext(bool inScene);
    void PointAt(engine::GameObject* object, float offset) const;
    void PointAtShopButton() const;
    void PointAtSwitchButton() const;
    void PointAtTarget() const;

    bool hideWhenMissing;
};
