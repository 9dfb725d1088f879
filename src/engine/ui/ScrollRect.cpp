/*
 * Keeps a content rectangle positioned against a view. The pointer handlers turn drags and wheel
 * steps into a wanted anchored position, CalculateOffset tells how far that position leaves the
 * view uncovered, and SetContentAnchoredPosition writes the result. LateUpdate then springs or
 * glides content that is not being dragged, measures the drag speed, and brings scrollbars and
 * listeners up to date. Bounds are compared in the view's local space. The prev fields hold the
 * state of the last report and are refreshed after it.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Mathf.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

namespace {

// Slack for CalculateOffset, so that rounding in the corner transforms does not count as a gap to
// be closed.
constexpr float kEpsilon = 0.001f;

core::Vector2 Min(const core::Rect& r) {
    return r.min();
}
core::Vector2 Max(const core::Rect& r) {
    return r.max();
}

// Compares with a tolerance because the bounds are recomputed through transforms and may differ in
// the last digits while nothing moved.
bool Same(const core::Rect& a, const core::Rect& b) {
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f &&
           std::fabs(a.width - b.width) < 1e-4f && std::fabs(a.height - b.height) < 1e-4f;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get())
        return v;
    return rectTransform();
}

core::Rect ScrollRect::viewBounds() const {
    RectTransform* view = viewRect();
    return view ? RectTransformUtility::GetRect(*view) : core::Rect{};
}

// Takes the content's world corners into the view's local space and boxes them, so scale or
// rotation between the two is accounted for. Without content or a view the result is an empty
// rectangle.
core::Rect ScrollRect::contentBounds() const {
    RectTransform* c = content.get();
    RectTransform* view = viewRect();
    if (c == nullptr || view == nullptr)
        return {};
    const auto corners = RectTransformUtility::GetWorldCorners(*c);
    RectTransformUtility::UpdatePlacementChain(*view);
    // Starting from an inverted, infinite box lets the first corner set both limits.
    core::Vector2 lo(std::numeric_limits<float>::infinity(),
                     std::numeric_limits<float>::infinity());
    core::Vector2 hi = -lo;
    for (const core::Vector3& w : corners) {
        const core::Vector2 p(view->InverseTransformPoint(w));
        lo = core::Vector2::Min(lo, p);
        hi = core::Vector2::Max(hi, p);
    }
    // Content smaller than the view counts as filling it, kept at its pivot's side.
    const core::Rect vb = viewBounds();
    core::Vector2 size = hi - lo;
    core::Vector2 center = (lo + hi) * 0.5f;
    const core::Vector2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = vb.size()[axis] - size[axis];
        if (excess > 0.0f) {
            // Moves the centre so that the edge at the pivot stays put while the box grows. With a
            // view 100 wide and content from -30 to 30 with pivot 0, the excess is 40, the centre
            // moves from 0 to 20 and the box becomes -30 to 70.
            center[axis] -= excess * (pivot[axis] - 0.5f);
            size[axis] = vb.size()[axis];
        }
    }
    return core::Rect(center - size * 0.5f, size);
}

// Returns the correction that would bring the content back over the view after a trial move by
// delta, without moving anything. For a view 0..100 and content 0..300, a delta of +20 gives edges
// 20..320 and a correction of -20. A disabled axis, or unrestricted movement, gives 0.
core::Vector2 ScrollRect::CalculateOffset(const core::Vector2& delta) const {
    core::Vector2 offset;
    if (movementType == MovementType::Unrestricted)
        return offset;
    const core::Rect vb = viewBounds();
    const core::Rect cb = contentBounds();
    core::Vector2 lo = Min(cb) + delta;
    core::Vector2 hi = Max(cb) + delta;
    if (horizontal) {
        const float maxOffset = Max(vb).x - hi.x;
        const float minOffset = Min(vb).x - lo.x;
        if (minOffset < -kEpsilon) {
            offset.x = minOffset;
        } else if (maxOffset > kEpsilon) {
            offset.x = maxOffset;
        }
    }
    if (vertical) {
        const float maxOffset = Max(vb).y - hi.y;
        const float minOffset = Min(vb).y - lo.y;
        if (maxOffset > kEpsilon) {
            offset.y = maxOffset;
        } else if (minOffset < -kEpsilon) {
            offset.y = minOffset;
        }
    }
    return offset;
}

float ScrollRect::horizontalNormalizedPosition() const {
    const core::Rect vb = viewBounds();
    const core::Rect cb = contentBounds();
    if (cb.width <= vb.width + 1e-5f)
        return Min(vb).x > Min(cb).x ? 1.0f : 0.0f;
    return (Min(vb).x - Min(cb).x) / (cb.width - vb.width);
}

float ScrollRect::verticalNormalizedPosition() const {
    const core::Rect vb = viewBounds();
    const core::Rect cb = contentBounds();
    if (cb.height <= vb.height + 1e-5f)
        return Min(vb).y > Min(cb).y ? 1.0f : 0.0f;
    return (Min(vb).y - Min(cb).y) / (cb.height - vb.height);
}

void ScrollRect::SetNormalizedPosition(const core::Vector2& v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

// The inverse of the normalised getters: finds where the content's lower edge must lie and shifts
// the anchored position by the difference. With 200 hidden, a view starting at 0 and value 0.25,
// that edge goes to -50. The value is not clamped, and the horizontal and vertical flags are not
// consulted.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.get();
    if (c == nullptr)
        return;
    const core::Rect vb = viewBounds();
    const core::Rect cb = contentBounds();
    const float hidden = cb.size()[axis] - vb.size()[axis];
    const float targetMin = Min(vb)[axis] - value * hidden;
    core::Vector2 position = c->anchoredPosition();
    const float next = position[axis] + targetMin - Min(cb)[axis];
    // Differences up to 0.01 are dropped, and the velocity on this axis survives them. A real jump
    // stops the glide, which would otherwise carry the content away from the requested place.
    if (std::fabs(position[axis] - next) > 0.01f) {
        position[axis] = next;
        c->SetAnchoredPosition(position);
        velocity_[axis] = 0.0f;
    }
}

// A disabled axis keeps its present coordinate whatever the caller computed, and an unchanged
// position is not written again.
void ScrollRect::SetContentAnchoredPosition(core::Vector2 position) {
    RectTransform* c = content.get();
    if (c == nullptr)
        return;
    if (!horizontal)
        position.x = c->anchoredPosition().x;
    if (!vertical)
        position.y = c->anchoredPosition().y;
    if (position.x != c->anchoredPosition().x || position.y != c->anchoredPosition().y)
        c->SetAnchoredPosition(position);
}

// Maps an overshoot to a damped one that keeps its sign and stays below viewSize however far the
// pointer goes. For a view of 100, an overshoot of 20 becomes about 9.9 and one of 100 about 35.5.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f)
        return 0.0f;
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           core::Mathf::Sign(overStretching);
}

// Pressing on gliding content stops it, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left)
        velocity_ = {};
}

// Records the pointer and content positions that OnDrag measures from. The cursor is kept in the
// view's space, which does not shift as the content moves.
void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* view = viewRect();
    if (eventData.button != InputButton::Left || !IsActive() || content.get() == nullptr ||
        view == nullptr)
        return;
    pointerStartLocalCursor_ = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position,
                                                             pointerStartLocalCursor_);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left)
        dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* view = viewRect();
    if (!dragging_ || eventData.button != InputButton::Left || !IsActive() ||
        content.get() == nullptr || view == nullptr)
        return;
    core::Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position, local))
        return;
    const core::Vector2 pointerDelta = local - pointerStartLocalCursor_;
    // Computed from the drag's start instead of the last frame, so the rubber resistance is not
    // applied on top of itself.
    core::Vector2 position = contentStartPosition_ + pointerDelta;
    // CalculateOffset measures from where the content is now, so it gets the remaining move, not
    // the whole drag.
    const core::Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position = position + offset;
    // The position is now fully corrected; subtracting the damped correction gives part of the
    // overshoot back. A correction of -20 in a view of 100 leaves the content about 9.9 past its
    // limit.
    if (movementType == MovementType::Elastic) {
        const core::Rect vb = viewBounds();
        if (offset.x != 0.0f)
            position.x -= RubberDelta(offset.x, vb.width);
        if (offset.y != 0.0f)
            position.y -= RubberDelta(offset.y, vb.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActive() || content.get() == nullptr)
        return;
    core::Vector2 delta = eventData.scrollDelta;
    // Wheel up shows what lies above: the content moves down.
    delta.y *= -1.0f;
    // With a single enabled axis, the stronger wheel component drives it, so a sideways wheel can
    // still move a vertical list.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y))
            delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x))
            delta.x = delta.y;
        delta.y = 0.0f;
    }
    // Lasts until the end of the next LateUpdate, where it makes the elastic spring three times
    // slower so that it does not fight the wheel.
    if (eventData.IsScrolling())
        scrolling_ = true;
    core::Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Elastic content may overshoot here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped)
        position = position + CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (c == nullptr)
        return;
    const float dt = Time::unscaledDeltaTime();
    core::Vector2 offset = CalculateOffset({});
    // A zero time step skips all motion, and with it the division by dt below. Changes are still
    // reported.
    if (dt > 0.0f) {
        if (!dragging_ && (offset.sqrMagnitude() != 0.0f || velocity_.sqrMagnitude() != 0.0f)) {
            core::Vector2 position = c->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                // The spring takes precedence over inertia on an axis that is out of bounds; the
                // other axis may go on gliding. SmoothDamp carries its speed from frame to frame
                // through velocity_.
                if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                    float speed = velocity_[axis];
                    const float smoothTime = scrolling_ ? elasticity * 3.0f : elasticity;
                    position[axis] = core::Mathf::SmoothDamp(
                        c->anchoredPosition()[axis], c->anchoredPosition()[axis] + offset[axis],
                        speed, smoothTime, core::Mathf::Infinity, dt);
                    if (std::fabs(speed) < 1.0f)
                        speed = 0.0f;
                    velocity_[axis] = speed;
                } else if (inertia) {
                    // Raising the rate to dt makes the decay independent of the frame rate. At
                    // 0.135, a velocity of 1000 is about 367 after half a second, in however many
                    // steps.
                    velocity_[axis] *= std::pow(decelerationRate, dt);
                    if (std::fabs(velocity_[axis]) < 1.0f)
                        velocity_[axis] = 0.0f;
                    position[axis] += velocity_[axis] * dt;
                } else {
                    velocity_[axis] = 0.0f;
                }
            }
            // A glide can run past the edge within one frame, so the new position is corrected
            // before it is written.
            if (movementType == MovementType::Clamped) {
                offset = CalculateOffset(position - c->anchoredPosition());
                position = position + offset;
            }
            SetContentAnchoredPosition(position);
        }
        // Blends the measured drag speed in gradually, by a fifth at dt = 0.02, so one jerky frame
        // does not decide the glide after release. Holding still measures 0 and lets the velocity
        // fade. This must run before UpdatePrevData overwrites prevPosition_.
        if (dragging_ && inertia) {
            const core::Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
            velocity_ = core::Vector2::Lerp(velocity_, newVelocity, dt * 10.0f);
        }
    }
    const core::Rect vb = viewBounds();
    const core::Rect cb = contentBounds();
    const core::Vector2 pos = c->anchoredPosition();
    if (!hasPrev_ || !Same(vb, prevViewBounds_) || !Same(cb, prevContentBounds_) ||
        pos.x != prevPosition_.x || pos.y != prevPosition_.y) {
        UpdateScrollbars(offset);
        onValueChanged.Invoke(normalizedPosition());
        // Taken after the listeners have run, so a move made by one of them becomes part of the
        // new baseline and is not reported again next frame.
        UpdatePrevData();
    }
    scrolling_ = false;
}

void ScrollRect::UpdateScrollbars(const core::Vector2& offset) {
    const core::Rect vb = viewBounds();
    const core::Rect cb = contentBounds();
    if (Scrollbar* h = horizontalScrollbar.get()) {
        h->SetSize(cb.width > 0.0f
                       ? core::Mathf::Clamp01((vb.width - std::fabs(offset.x)) / cb.width)
                       : 1.0f);
        h->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Scrollbar* v = verticalScrollbar.get()) {
        v->SetSize(cb.height > 0.0f
                       ? core::Mathf::Clamp01((vb.height - std::fabs(offset.y)) / cb.height)
                       : 1.0f);
        v->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

void ScrollRect::UpdatePrevData() {
    prevPosition_ = content.get() ? content->anchoredPosition() : core::Vector2{};
    prevViewBounds_ = viewBounds();
    prevContentBounds_ = contentBounds();
    hasPrev_ = true;
}

// Connects the scrollbars assigned at this moment.
void ScrollRect::OnEnable() {
    hasPrev_ = false;  // the next late update brings the scrollbars and listeners up to date
    if (Scrollbar* h = horizontalScrollbar.get())
        h->onValueChanged.AddListener({this, &ScrollRect::SetHorizontalNormalizedPosition});
    if (Scrollbar* v = verticalScrollbar.get())
        v->onValueChanged.AddListener({this, &ScrollRect::SetVerticalNormalizedPosition});
}

// Ends any drag and drops the velocity, so the content does not resume an old movement when
// enabled again.
void ScrollRect::OnDisable() {
    if (Scrollbar* h = horizontalScrollbar.get())
        h->onValueChanged.RemoveListener({this, &ScrollRect::SetHorizontalNormalizedPosition});
    if (Scrollbar* v = verticalScrollbar.get())
        v->onValueChanged.RemoveListener({this, &ScrollRect::SetVerticalNormalizedPosition});
    dragging_ = false;
    scrolling_ = false;
    velocity_ = {};
}

const MethodTable& ScrollRect::Methods() const {
    static const MethodTable table =
        MethodTable(&UIBehaviour::Methods())
            .Add("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
            .Add("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
            .Add("StopMovement", &ScrollRect::StopMovement);
    return table;
}

}  // namespace engine
