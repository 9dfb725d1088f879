/*
 * Fetches the hand from the tutorial manager on each call, so nothing is kept between Show and
 * Hide.
 */
#include "match/tutorial/SwapHint.h"

#include "tutorial/HandHelper.h"
#include "tutorial/TutorialManager.h"

namespace {
HandHelper* Hand() {
    TutorialManager* manager = TutorialManager::_instance.get();
    return manager != nullptr ? manager->hand.get() : nullptr;
}
}  // namespace

namespace SwapHint {

void Show(engine::GameObject* from, engine::GameObject* to) {
    HandHelper* hand = Hand();
    if (hand == nullptr || from == nullptr || to == nullptr ||
        !hand->gameObject()->activeInHierarchy()) {
        return;
    }
    hand->PutUp();
    hand->Show();
    hand->AnimateMoveLinear(from, to, 1.0f, 0.5f, 0.5f, 1.0f, true);
}

// Does not ask whether the hand is active in the hierarchy, so a hint can be ended while the layer
// is off.
void Hide() {
    if (HandHelper* hand = Hand()) {
        hand->StopCurrentAnimation();
        hand->Hide();
    }
}

}  // namespace SwapHint
