#pragma once

#include "core/Math.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UITypes.h"

namespace engine {

class Scrollbar;

// Moves `content` inside the viewport (the scroll rect's own rectangle when there is none) by
// dragging and scrolling, on the enabled axes. Clamped keeps the content covering the view;
// Elastic lets it overshoot while dragged (with growing resistance) and springs back over about
// `elasticity` seconds; Unrestricted lets it go anywhere. After a drag the content glides on
// (inertia) with its velocity multiplied by decelerationRate each second. The normalised
// position runs 0..1 per axis (0 = left / bottom edge of the content in view); scrollbars
// follow it and move it. onValueChanged fires in LateUpdate when the position or the sizes
// changed. Motion runs on unscaled time.
class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    UIEvent<core::Vector2> onValueChanged;

    const core::Vector2& velocity() const { return velocity_; }
    void SetVelocity(const core::Vector2& v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }

    core::Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(const core::Vector2& v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    // The rectangle the content is seen through.
    RectTransform* viewRect() const;
    // In the view rectangle's local space.
    core::Rect viewBounds() const;
    core::Rect contentBounds() const;
    bool dragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

    const MethodTable& Methods() const override;

private:
    void SetNormalizedPosition(float value, int axis);
    core::Vector2 CalculateOffset(const core::Vector2& delta) const;
    void SetContentAnchoredPosition(core::Vector2 position);
    void UpdateScrollbars(const core::Vector2& offset);
    void UpdatePrevData();
    static float RubberDelta(float overStretching, float viewSize);

    core::Vector2 velocity_;
    bool dragging_ = false;
    bool scrolling_ = false;
    core::Vector2 pointerStartLocalCursor_;
    core::Vector2 contentStartPosition_;
    core::Vector2 prevPosition_;
    core::Rect prevViewBounds_;
    core::Rect prevContentBounds_;
    bool hasPrev_ = false;
};

}  // namespace engine
