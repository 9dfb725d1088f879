/*
 * Takes its own rectangle in Start and matches it to the target in Update. A null on either side
 * switches the component off there, and SetTarget switches it on again.
 */
#include "ui/effects/RecTransformFollower.h"

#include "engine/ui/RectTransformUtility.h"

void RecTransformFollower::Start() {
    rect_ = rectTransform();
}

void RecTransformFollower::Update() {
    engine::RectTransform* target = targetToFollow.get();
    engine::RectTransform* own = rect_.get();
    if (target == nullptr || own == nullptr) {
        SetEnabled(false);
        return;
    }
    // The parent goes first: local scale and position mean the same on both sides only under a
    // common parent. The comparison spares a SetParent call in frames where nothing changed.
    if (own->parent() != target->parent())
        own->SetParent(target->parent());
    own->SetLocalScale(target->localScale());
    own->SetLocalPosition(target->localPosition());
    // Sizes through the anchors, so that the size matches whatever anchoring each side has.
    const core::Vector2 size = engine::RectTransformUtility::GetSize(*target);
    engine::RectTransformUtility::SetSizeWithCurrentAnchors(*own, engine::RectAxis::Horizontal,
                                                            size.x);
    engine::RectTransformUtility::SetSizeWithCurrentAnchors(*own, engine::RectAxis::Vertical,
                                                            size.y);
}

void RecTransformFollower::SetTarget(engine::RectTransform* target) {
    // A null target is accepted; the next Update then switches the component off again.
    targetToFollow = target;
    SetEnabled(true);
}
